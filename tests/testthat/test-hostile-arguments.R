# valgrind: yes
# Arguments that no caller should pass, for every argument of every routine
# and R function. R's vectors live in R's heap, where neither ASan nor
# valgrind sees a read past the end of a vector, so only the outcome shows a
# fault of that class: each call must give an R error whose message says
# what is wrong, or a valid result, and a good call must still work after it.
# Warnings count as errors here: a warning raised inside a routine becomes an
# R error under options(warn = 2), one that jumps past the C++ destructors.

hostile <- list(
  null = NULL, list = list("1"), environment = new.env(), closure = function(x) x,
  factor = factor("12"), na = NA, na_integer = NA_integer_, na_real = NA_real_,
  na_character = NA_character_, na_complex = NA_complex_, nan = NaN,
  empty = character(), two = c("1", "2"), two_numbers = c(1, 2),
  megabyte = strrep("9", 2^20), utf8 = "\u20ac1\u00a0234",
  latin1 = iconv("\u00a31234", "UTF-8", "latin1"),
  bytes = "12\xff34", huge = 1e10, complex = 1+2i
)
Encoding(hostile$bytes) <- "bytes"

# What each kind of argument does with each value: "ok" for a valid result,
# otherwise a code for the error message expected.
outcomes <- utils::read.table(header = TRUE, row.names = 1, text = "
value fc_x pc_x r_str r_dmark r_mark r_flag r_size r_digits c_str c_text c_flag c_size r_choice r_locale fa_x fa_set
null ok ok arg arg arg arg arg ok str text one one arg ok arg set
list arg arg arg arg arg arg arg arg str text type type arg arg arg set
environment arg arg arg arg arg arg arg arg str text one one arg arg arg set
closure arg arg arg arg arg arg arg arg str text type type arg arg arg set
factor ok ok arg arg arg arg arg arg ok text ok ok arg arg ok set
na ok ok arg arg arg arg ok arg ok text ok ok arg arg ok set
na_integer ok ok arg arg arg arg ok arg ok text ok ok arg arg ok set
na_real ok ok arg arg arg arg ok arg ok text ok ok arg arg ok set
na_character ok ok arg arg arg arg arg arg ok na type type arg ok ok set
na_complex arg arg arg arg arg arg arg arg ok text ok type arg arg arg set
nan ok ok arg arg arg arg ok arg ok text ok ok arg arg ok set
empty ok ok arg arg arg arg arg arg ok text one one arg arg ok set
two ok ok arg arg arg arg arg arg ok text one one arg arg ok set
two_numbers ok ok arg arg arg arg arg arg ok text one one arg arg ok set
megabyte ok ok ok arg arg arg arg arg ok ok type type arg arg ok set
utf8 xtext ok ok arg arg arg arg arg ok ok type type arg arg xtext set
latin1 xtext ok ok arg arg arg arg arg ok ok type type arg arg xtext set
bytes xtext ok ok arg arg arg arg arg ok ok type type arg arg xtext set
huge ok ok arg arg arg arg arg arg ok text ok range arg arg ok set
complex arg arg arg arg arg arg arg arg ok text ok type arg arg arg set
")
messages <- c(
  arg = "^`%s` must ", str = "^Not compatible with STRSXP",
  type = "^Not compatible with requested type", one = "^Expecting a single value",
  text = "^Expecting a single string value for `%s`", na = "cannot be NA$",
  digits = "^The number of digits must be between 0 and 50$",
  range = "integer range",
  xtext = "^`x` must be amounts as plain decimal text",
  set = "^the settings must be a named list"
)

fmt_routine <- function(x = "1234.5", currency_symbol = "$", symbol_first = TRUE,
                        group_size = 3L, decimal_separator = ".", group_separator = ",") {
  .Call("tavix_currency_format_", x, currency_symbol, symbol_first, group_size,
        decimal_separator, group_separator)
}
format_routine <- function(x = 1234.5, settings = NULL) {
  if (missing(settings)) settings <- format_settings(numeric())
  .Call("tavix_format_amounts_", x, settings)
}
unfmt_routine <- function(x = "$1,234.50", decimal = ".") {
  .Call("tavix_currency_unformat_", x, decimal)
}

# Each argument with the kind of outcome it has and the type of result.
arguments <- data.frame(
  fun = c(rep("format_currency", 12), rep("parse_currency", 3), rep("fmt_routine", 6),
          rep("format_routine", 2), rep("unfmt_routine", 2)),
  arg = c("x", "symbol", "symbol_first", "group_size", "decimal_mark", "group_mark",
          "digits", "negative", "rounding", "locale", "currency", "display",
          "x", "decimal_mark", "locale", "x",
          "currency_symbol", "symbol_first", "group_size", "decimal_separator",
          "group_separator", "x", "settings", "x", "decimal"),
  kind = c("fc_x", "r_mark", "r_flag", "r_size", "r_mark", "r_mark", "r_digits", "r_choice",
           "r_choice", "r_locale", "r_locale", "r_choice", "pc_x", "r_dmark", "r_locale",
           "c_str", "c_text", "c_flag", "c_size",
           "c_text", "c_text", "fa_x", "fa_set", "c_str", "c_text"),
  result = c(rep("character", 12), rep("double", 3), rep("character", 8),
             rep("double", 2))
)

good_calls <- list(
  format_currency = list(x = 1234.5, expected = "$1,234.50"),
  parse_currency = list(x = "$1,234.50", expected = 1234.5),
  fmt_routine = list(x = "1234.50", expected = "$1,234.50"),
  format_routine = list(x = 1234.5, expected = "$1,234.50"),
  unfmt_routine = list(x = "$1,234.50", expected = 1234.5)
)

test_that("every argument refuses hostile values clearly or gives a valid result", {
  old <- options(warn = 2)
  on.exit(options(old), add = TRUE)
  for (i in seq_len(nrow(arguments))) {
    fun <- get(arguments$fun[[i]])
    arg <- arguments$arg[[i]]
    for (value_name in names(hostile)) {
      args <- list(hostile[[value_name]])
      names(args) <- arg
      if (arg != "x" && arguments$fun[[i]] %in% c("format_currency", "parse_currency")) {
        args <- c(list(x = good_calls[[arguments$fun[[i]]]]$x), args)
      }
      # Doubtful strings warn by design; here only refusals count.
      if (arguments$fun[[i]] == "parse_currency") args$problems <- "quiet"
      label <- sprintf("%s(%s = <%s>)", arguments$fun[[i]], arg, value_name)
      expected <- outcomes[value_name, arguments$kind[[i]]]
      if (expected == "ok") {
        failure <- NULL
        out <- tryCatch(do.call(fun, args), error = function(e) failure <<- conditionMessage(e))
        expect(is.null(failure), sprintf("%s failed: %s", label, failure))
        expect_type(out, arguments$result[[i]])
        if (arg == "x") expect_length(out, length(hostile[[value_name]]))
      } else {
        pattern <- gsub("%s", arg, messages[[expected]], fixed = TRUE)
        expect_error(do.call(fun, args), pattern, label = label)
      }
      good <- good_calls[[arguments$fun[[i]]]]
      expect_identical(fun(good$x), good$expected, label = paste("a good call after", label))
    }
  }
})

test_that("calls with the wrong arguments by name are refused", {
  expect_error(.Call("tavix_currency_format_", x = "1", currency_symbol = "$"),
               "Incorrect number of arguments \\(2\\), expecting 6")
  expect_error(.Call("tavix_format_amounts_", x = 1),
               "Incorrect number of arguments \\(1\\), expecting 2")
  expect_error(.Call("tavix_currency_unformat_", x = "1", decimal = ".", extra = 1),
               "Incorrect number of arguments \\(3\\), expecting 2")
  expect_error(format_currency(1, style = "de_DE"), "unused argument")
  expect_error(parse_currency("1", mark = ","), "unused argument")
  expect_identical(format_currency(1), "$1.00")
})
