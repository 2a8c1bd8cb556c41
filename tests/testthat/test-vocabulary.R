# One mistake, one refusal: the same bad value through every function that
# takes the argument gives the same classes and the same words, whichever
# side (R or C++) refuses it.

refusal_of <- function(call, env = parent.frame()) {
  condition <- tryCatch({
    eval(call, env)
    NULL
  }, error = identity)
  if (is.null(condition)) return(list(class = "no error", message = ""))
  list(class = class(condition), message = conditionMessage(condition))
}

test_that("the same mistake gives the same class and words on every path", {
  m <- money(1, "USD")
  mistakes <- list(
    unknown_currency = alist(
      format_currency(1, currency = "XYZ"), parse_currency("5", currency = "XYZ"),
      parse_money("5", currency = "XYZ"), currency_problems("5", currency = "XYZ"),
      money(1, "XYZ"), as_money(1, "XYZ"), currency_notation("en", "XYZ"),
      currency_labeller(currency = "XYZ")),
    unknown_locale = alist(
      format_currency(1, locale = "xx"), parse_currency("5", locale = "xx"),
      parse_money("5", locale = "xx"), currency_problems("5", locale = "xx"),
      currency_notation("xx"), currency_names("xx"), currency_labeller(locale = "xx"),
      format(m, locale = "xx")),
    locales_too_many = alist(
      format_currency(1, locale = c("en", "de")), parse_currency("5", locale = c("en", "de")),
      parse_money("5", locale = c("en", "de")), currency_problems("5", locale = c("en", "de"))),
    currency_not_text = alist(
      format_currency(1, currency = 5), parse_currency("5", currency = 5),
      parse_money("5", currency = 5), currency_problems("5", currency = 5), money(1, 5)),
    reading_mark = alist(
      parse_currency("5", decimal_mark = "x"), parse_money("5", decimal_mark = "x"),
      currency_problems("5", decimal_mark = "x")),
    negative = alist(
      format_currency(1, negative = "q"), currency_labeller(negative = "q"),
      format(m, negative = "q")),
    display = alist(
      format_currency(1, currency = "USD", display = "wide"),
      currency_notation("en", display = "wide"),
      currency_labeller(currency = "USD", display = "wide"), format(m, display = "wide")),
    compact_style = alist(
      format_currency(1, compact = "medium"), currency_labeller(compact = "medium"),
      format(m, compact = "medium")),
    compact_flag = alist(
      parse_currency("5", compact = "medium"), currency_notation("en", compact = "medium"),
      parse_money("5", compact = "medium"), currency_problems("5", compact = "medium"))
  )
  for (mistake in names(mistakes)) {
    calls <- mistakes[[mistake]]
    first <- refusal_of(calls[[1L]])
    expect_true("tavix_error" %in% first$class, label = mistake)
    for (call in calls[-1L]) {
      expect_identical(refusal_of(call), first,
                       label = sprintf("%s: %s", mistake, deparse(call)))
    }
  }
})

test_that("the C++ side takes every choice R lists, and refuses others in R's words", {
  for (setting in c("negative", "rounding", "display", "positive", "compact")) {
    for (choice in setting_choices[[setting]]) {
      settings <- format_settings(1, currency = "USD")
      settings[[setting]] <- choice
      expect_type(.Call("tavix_format_amounts_", 1, settings), "character")
    }
    settings[[setting]] <- "none_of_them"
    from_r <- refusal_of(call("check_choice", "none_of_them", setting_choices[[setting]],
                              arg = setting))
    from_cpp <- refusal_of(quote(.Call("tavix_format_amounts_", 1, settings)))
    expect_identical(from_cpp$message, from_r$message, label = setting)
    expect_identical(from_cpp$class[[1L]], "tavix_error_argument")
  }
  for (display in setting_choices$display) {
    expect_type(currency_notation("en", "USD", display = display)$symbol, "character")
  }
  # The defaults that show the choices in the functions' usage list them all.
  for (fn in c("format_currency", "currency_notation", "parse_currency", "parse_money",
              "round_money")) {
    defaults <- formals(fn)
    for (setting in intersect(names(defaults), names(setting_choices))) {
      if (is.call(defaults[[setting]])) {
        expect_identical(eval(defaults[[setting]]), setting_choices[[setting]],
                         label = paste(fn, setting))
      }
    }
  }
})

test_that("every kind of refusal is listed in ?tavix, and no other kind is raised", {
  rd <- paste(as.character(tools::Rd_db("tavix")[["tavix-package.Rd"]]), collapse = "")
  for (kind in names(error_kinds)) {
    expect_match(rd, sprintf('"tavix_error_%s"', kind), fixed = TRUE, label = kind)
  }
  expect_error(abort_tavix("x", kind = "nonsense"), "no kind of error \"nonsense\"")
  # Refusals raised by the C++ side take the listed classes too.
  raised <- list(
    locale = quote(format_currency(1, locale = "xx")),
    no_currency = quote(format_currency(1, locale = "en_001")),
    text = quote(format_currency("$5")),
    argument = quote(format_currency(1, currency = "USD", display = "name", symbol = "x"))
  )
  for (kind in names(raised)) {
    expect_identical(refusal_of(raised[[kind]])$class,
                     c(paste0("tavix_error_", kind), "tavix_error", "rlang_error", "error",
                       "condition"), label = kind)
  }
})

test_that("a refusal names the function that was called, from R or from C++", {
  labels <- currency_labeller(locale = "de_DE")
  m <- money(c(1, 2), c("USD", "EUR"))
  calls <- list(
    quote(format_currency(1, symbol = NA)),
    quote(format_currency(1, locale = "xx")),
    quote(parse_money("5", currency = "XYZ")),
    quote(labels("$5")),
    quote(m[1] + m[2])
  )
  for (call in calls) {
    condition <- tryCatch(eval(call), tavix_error = identity)
    expect_identical(conditionCall(condition), call)
  }
  shown <- format(tryCatch(format_currency(1, locale = "xx"), error = identity))
  expect_match(shown, "Error in `format_currency()`:\n! `locale` must be", fixed = TRUE)
  # A refusal raised from the routine itself, past every R function.
  direct <- tryCatch(.Call("tavix_format_amounts_", 1, list()), error = identity)
  expect_null(conditionCall(direct))
})

test_that("a refusal nothing catches is shown as tidyverse errors are, and signalled once", {
  script <- tempfile(fileext = ".R")
  on.exit(unlink(script))
  writeLines(c(
    "library(tavix)",
    "seen <- 0",
    "withCallingHandlers(format_currency(1, locale = \"xx\"),",
    "                    error = function(e) { seen <<- seen + 1; cat(\"seen\", seen, \"\\n\") })"
  ), script)
  out <- suppressWarnings(system2(file.path(R.home("bin"), "Rscript"), shQuote(script),
                                  stdout = TRUE, stderr = TRUE))
  expect_identical(attr(out, "status"), 1L)
  expect_identical(trimws(grep("^seen", out, value = TRUE)), "seen 1")
  expect_identical(out[grep("^Error", out) + 0:1],
                   c("Error in `format_currency()`:",
                     "! `locale` must be a locale that ICU has data for, not \"xx\"."))
})
