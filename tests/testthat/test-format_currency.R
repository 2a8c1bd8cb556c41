test_that("numbers are written with fixed decimals and never an exponent", {
  cases <- data.frame(
    x = c(1e5, 1234567.891, -1234567.891, 0.5, -0.001, -0, 0.125, 2.675, 1e15, 1e22,
          123456789012.34, Inf, -Inf),
    expected = c("$100,000.00", "$1,234,567.89", "$-1,234,567.89", "$0.50", "$0.00",
                 "$0.00", "$0.12", "$2.67", "$1,000,000,000,000,000.00",
                 "$10,000,000,000,000,000,000,000.00", "$123,456,789,012.34", "$Inf",
                 "$-Inf")
  )
  expect_identical(format_currency(cases$x), cases$expected)
  expect_identical(format_currency(c(1L, -25L, NA)), c("$1.00", "$-25.00", NA))
  expect_identical(format_currency(c(NA, NaN, 1)), c(NA, NA, "$1.00"))
  expect_identical(format_currency(NA), NA_character_)
  expect_identical(format_currency(123.456, digits = 0), "$123")
  expect_identical(format_currency(0.1, digits = 20), "$0.10000000000000000555")
})

test_that("fixed decimals agree with sprintf over many values", {
  set.seed(42)
  x <- c(round(rnorm(2000, sd = 1e6), sample(0:4, 2000, TRUE)), runif(500),
         10^runif(500, -8, 22), c(0.125, 0.375, 2.5, 3.5, 1.005, 2.675, 1e-300, 4503599627370495.5))
  x <- c(x, -x)
  for (digits in c(0L, 1L, 2L, 3L, 6L, 15L, 17L)) {
    expected <- sprintf("%.*f", digits, x)
    expected <- sub("^-(0\\.?0*)$", "\\1", expected)
    plain <- format_currency(x, symbol = "", group_size = NA, digits = digits)
    expect_identical(plain, expected, label = sprintf("%d digits", digits))
  }
})

test_that("other notations are written as asked", {
  x <- c(1234567.5, 99, -0.5)
  expect_identical(
    format_currency(x, " kr", FALSE, decimal_mark = ",", group_mark = "."),
    c("1.234.567,50 kr", "99,00 kr", "-0,50 kr")
  )
  expect_identical(format_currency(x, "\u20ac", group_mark = "\u202f", digits = 1),
                   c("\u20ac1\u202f234\u202f567.5", "\u20ac99.0", "\u20ac-0.5"))
  expect_identical(format_currency(123456789, "Rs ", group_size = 4, digits = 0),
                   "Rs 1,2345,6789")
  expect_identical(format_currency(1234567, group_size = NA, digits = 0), "$1234567")
})

test_that("text is formatted literally and factors by their labels", {
  expect_identical(format_currency(c("1234.567", "-5", "NA", NA, "")),
                   c("$1,234.567", "$-5", NA, NA, "$"))
  expect_identical(format_currency(factor(c("1000", "2.5", "1000"))),
                   c("$1,000", "$2.5", "$1,000"))
  expect_identical(format_currency(character()), character())
  expect_identical(format_currency(NULL), character())
  expect_identical(format_currency(numeric()), character())
})

test_that("names are kept, other attributes are not", {
  expect_identical(format_currency(c(a = 1, b = NA)), c(a = "$1.00", b = NA))
  expect_identical(format_currency(c(a = "1000")), c(a = "$1,000"))
  expect_identical(format_currency(matrix(1:2, 1)), c("$1.00", "$2.00"))
})

test_that("bad arguments are refused with the argument's name", {
  expect_error(format_currency(list(1)), "`x` must be a numeric or character vector, not a list")
  expect_error(format_currency(Sys.Date()), "`x` must be a numeric or character vector")
  expect_error(format_currency(1, symbol = NA), "`symbol` must be a single string, not `NA`")
  expect_error(format_currency(1, symbol = c("$", "#")), "`symbol` must be a single string")
  expect_error(format_currency(1, symbol = 1), "`symbol` must be a single string")
  expect_error(format_currency(1, symbol_first = NA), "`symbol_first` must be `TRUE` or `FALSE`")
  expect_error(format_currency(1, symbol_first = "yes"), "`symbol_first`")
  for (size in list(0, -3, 2.5, "3", 1:2, Inf)) {
    expect_error(format_currency(1, group_size = size), "`group_size` must be a single whole number")
  }
  expect_error(format_currency(1, decimal_mark = NA_character_), "`decimal_mark` must be a single string")
  expect_error(format_currency(1, group_mark = character()), "`group_mark` must be a single string")
  for (digits in list(-1, 51, 1.5, NA, "2")) {
    expect_error(format_currency(1, digits = digits), "`digits` must be a single whole number from 0 to 50")
  }
})

test_that("non-ASCII symbols survive a session that is not UTF-8", {
  old <- Sys.getlocale("LC_CTYPE")
  on.exit(Sys.setlocale("LC_CTYPE", old), add = TRUE)
  skip_if(Sys.setlocale("LC_CTYPE", "C") == "", "cannot switch to the C locale")
  skip_if(isTRUE(l10n_info()[["UTF-8"]]), "the C locale is UTF-8 here")

  out <- format_currency(c(1234.5, -2), " \u20ac", FALSE, group_mark = "\u00a0")
  expect_identical(Encoding(out), c("UTF-8", "UTF-8"))
  expect_identical(out, c("1\u00a0234.50 \u20ac", "-2.00 \u20ac"))
  expect_identical(parse_currency(out), c(1234.5, -2))
})
