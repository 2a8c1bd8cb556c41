# Inputs that once aborted R: each runs in a child R, so that an abort fails
# the test instead of ending the test run.

in_child <- function(f, ...) {
  callr::r(f, list(...), libpath = .libPaths(), env = c(callr::rcmd_safe_env(), LC_ALL = "C.UTF-8"))
}

test_that("amounts beyond the largest double are NA in compact form, as Inf, in every writer", {
  skip_if_not_installed("callr")
  skip_if_not_installed("bit64")
  got <- in_child(function() {
    library(tavix)
    beyond <- paste0("2", strrep("0", 308))
    largest <- format(.Machine$double.xmax, digits = 17, scientific = FALSE)
    writers <- list(
      plain = list(), locale = list(locale = "de_DE"), long = list(locale = "en_US", compact = "long"),
      names = list(locale = "ja_JP", display = "name"), plus = list(locale = "en_US", positive = "plus"),
      fixed = list(locale = "fr_FR", digits = 2L))
    lapply(writers, function(settings) {
      write <- function(x) {
        do.call(format_currency, c(list(x), utils::modifyList(list(compact = TRUE), settings)))
      }
      list(beyond = write(c(beyond, paste0("-", beyond))),
           infinite = write(c(Inf, -Inf)),
           largest_text = write(c(largest, paste0("-", largest))),
           largest = write(c(.Machine$double.xmax, -.Machine$double.xmax)),
           smallest = write(c(5e-324, -5e-324)),
           integer64 = write(bit64::as.integer64(c("9007199254740992", "-9007199254740992"))))
    })
  })
  for (writer in names(got)) {
    each <- got[[writer]]
    expect_identical(each$beyond, c(NA_character_, NA_character_), info = writer)
    expect_identical(each$infinite, each$beyond, info = writer)
    # The text of the largest double is that double, written the same way.
    expect_identical(each$largest_text, each$largest, info = writer)
    expect_false(anyNA(each$smallest), info = writer)
    for (finite in each[c("largest", "integer64")]) {
      expect_true(grepl("[0-9]", finite[1]) && finite[1] != finite[2], info = writer)
    }
  }
})

test_that("over-long and malformed locale ids are refused as locale errors by every function", {
  skip_if_not_installed("callr")
  ids <- c(
    long_variant = paste0("en_US_", strrep("X", 160)),
    many_variants = paste0("en_US", strrep("_ABCDE", 30)),
    long_keyword = paste0("en_US@numbers=", strrep("a", 150)),
    many_keywords = paste0("en@", paste0("k", 1:30, "=v", collapse = ";")),
    long_tag = paste0("en-US-", paste(rep("abcde", 40), collapse = "-")),
    long_private_tag = paste0("en-x-", paste(rep("abcdefgh", 30), collapse = "-")),
    long_codeset = paste0("de_DE.", strrep("U", 200)),
    long_modifier = paste0("de_DE@", strrep("latin", 40)),
    megabyte = strrep("a", 2^20),
    bad_byte = "en_US\001", bad_subtag = "en_!!")
  got <- in_child(function(ids) {
    library(tavix)
    calls <- list(
      format = function(id) format_currency(1, locale = id),
      compact = function(id) format_currency(1, locale = id, compact = TRUE),
      names = function(id) format_currency(1, locale = id, display = "name", compact = "long"),
      per_element = function(id) format_currency(1:2, locale = c("en_US", id)),
      parse = function(id) parse_currency("$1", locale = id),
      parse_compact = function(id) parse_currency("$1K", locale = id, compact = TRUE),
      parse_money = function(id) parse_money("$1", locale = id),
      notation = function(id) currency_notation(id),
      notation_compact = function(id) currency_notation(id, compact = TRUE),
      currency_names = function(id) currency_names(id),
      money = function(id) format(money(1, "USD"), locale = id),
      labeller = function(id) currency_labeller(locale = id)(1))
    # The longest id ICU is given: the locale itself, with a variant.
    at_limit <- paste0("en_US_", strrep("X", 141))
    classes <- sapply(names(ids), function(id) {
      sapply(calls, function(call) {
        tryCatch({ call(ids[[id]]); "no error" }, error = function(e) class(e)[1])
      })
    })
    list(classes = classes, at_limit = format_currency(1234.5, locale = at_limit),
         own = format_currency(1234.5, locale = "en_US"),
         names_at_limit = nrow(currency_names(at_limit)))
  }, ids)
  wrong <- which(got$classes != "tavix_error_locale", arr.ind = TRUE)
  expect_identical(paste(rownames(got$classes)[wrong[, 1]], colnames(got$classes)[wrong[, 2]],
                         got$classes[wrong]), character())
  expect_identical(got$at_limit, got$own)
  expect_gt(got$names_at_limit, 100)
})
