# valgrind: yes
# The routines called directly with their settings records, made by the
# builders the R functions use (R/format_settings.R, R/parse_settings.R) and
# then changed past the builders' checks.
format_routine <- function(x, ...) {
  settings <- format_settings(numeric())
  given <- list(...)
  settings[names(given)] <- given
  .Call("tavix_format_amounts_", x, settings)
}
parse_routine <- function(x, decimal_mark = ".", locale = NULL, compact = FALSE) {
  settings <- parse_settings(character())
  settings[c("decimal_mark", "locale", "compact")] <- list(decimal_mark, locale, compact)
  .Call("tavix_parse_amounts_", x, settings)
}

test_that("a settings list is refused by the setting at fault", {
  expect_identical(format_routine(1234.5, locale = "de_DE"), "1.234,50\u00a0\u20ac")
  broken <- list(
    list(what = "not a list", call = quote(.Call("tavix_format_amounts_", 1, "x")),
         message = "the settings must be a named list"),
    list(what = "unnamed", call = quote(.Call("tavix_format_amounts_", 1, list(NULL))),
         message = "the settings must be a named list"),
    list(what = "a setting missing",
         call = quote(.Call("tavix_format_amounts_", 1, format_settings(1)[-3])),
         message = "the settings lack `symbol`"),
    list(what = "an unknown setting",
         call = quote(.Call("tavix_format_amounts_", 1, c(format_settings(1), colour = "red"))),
         message = "the settings have no setting \"colour\""),
    list(what = "a setting twice",
         call = quote(.Call("tavix_format_amounts_", 1, c(format_settings(1), digits = 2L))),
         message = "the settings give \"digits\" twice"),
    list(what = "two symbols", call = quote(format_routine(1, symbol = c("$", "#"))),
         message = "`symbol` must be a single string"),
    list(what = "NA symbol_first", call = quote(format_routine(1, symbol_first = NA)),
         message = "`symbol_first` must be TRUE or FALSE"),
    list(what = "group size 0", call = quote(format_routine(1, group_size = 0)),
         message = "`group_size` must be a whole number from 1"),
    list(what = "digits 51", call = quote(format_routine(1, digits = 51)),
         message = "`digits` must be a whole number from 0 to 50"),
    list(what = "negative", call = quote(format_routine(1, negative = "brackets")),
         message = "`negative` must be one of"),
    list(what = "rounding NA", call = quote(format_routine(1, rounding = NA_character_)),
         message = "`rounding` must be a single string"),
    list(what = "display", call = quote(format_routine(1, display = "wide")),
         message = "`display` must be one of"),
    list(what = "locale length", call = quote(format_routine(1:3, locale = c("de", "fr"))),
         message = "`locale` must be a character vector of length 1 or 3"),
    list(what = "currency type", call = quote(format_routine(1, currency = 1)),
         message = "`currency` must be a character vector"),
    list(what = "compact NA", call = quote(format_routine(1, compact = NA)),
         message = "`compact` must be TRUE or FALSE"),
    list(what = "complex x", call = quote(format_routine(1i)),
         message = "`x` must be a numeric or character vector")
  )
  for (case in broken) {
    expect_error(eval(case$call), case$message, fixed = TRUE, class = "tavix_error_argument",
                 label = case$what)
  }
  expect_error(.Call("tavix_format_amounts_", 1), "Incorrect number of arguments \\(1\\), expecting 2")
})

test_that("the routines read numbers of every type, and text", {
  expect_identical(format_routine(c(1.5, NA, Inf)), c("$1.50", NA, NA))
  expect_identical(format_routine(c(2L, NA)), c("$2.00", NA))
  expect_identical(format_routine(c(TRUE, NA)), c("$1.00", NA))
  expect_identical(format_routine(c("-1234.5", NA, "NA")), c("-$1,234.5", NA, NA))
  expect_identical(parse_routine(c("\u2212\u0661\u066b\u0665", NA, "x"), "\u066b"),
                   c(-1.5, NA, NA))
  expect_identical(parse_routine(c("1.234,5", "1,234.5"), NULL, c("de_DE", "en_US")),
                   c(1234.5, 1234.5))
  expect_error(parse_routine(1), "`x` must be a character vector", class = "tavix_error")
  expect_error(.Call("tavix_parse_amounts_", "1", parse_settings("1")[-4]),
               "the settings lack `compact`")
  # The record is read by name, whatever its order.
  expect_identical(.Call("tavix_format_amounts_", 1234.5, rev(format_settings(1, locale = "de_DE"))),
                   "1.234,50\u00a0\u20ac")
})

test_that("the description and reference routines refuse what they cannot take", {
  expect_error(.Call("tavix_describe_notation_", "de", "", "wide"), "`display` must be one of")
  expect_error(.Call("tavix_describe_notation_", c("de", "fr"), "", "symbol"),
               "Expecting a single string value for `locale`")
  expect_error(.Call("tavix_test_format_with_icu_", 1, "de", "EUR", "symbol", FALSE, "half_up",
                     99L),
               "The number of digits")
  expect_error(.Call("tavix_test_format_with_icu_", 1, "xx", "EUR", "symbol", FALSE, "half_up",
                     -1L),
               "`locale` must be a locale", class = "tavix_error_locale")
})

test_that("the session's caches stay within their bounds", {
  for (locale in head(currency_locales(), 40)) {
    try(format_currency(1, locale = locale, currency = "EUR"), silent = TRUE)
  }
  caches <- tavix:::session_cache_sizes()
  expect_gt(caches$size[caches$cache == "notations"], 0L)
  expect_true(all(caches$size <= caches$bound))
})
