# valgrind: yes
test_that("numbers are taken as their shortest decimal and rounded as money is", {
  cases <- data.frame(
    x = c(2.675, 0.125, 1.005, 0.5, -0.5, 2.5, 1.5, 0.285, 1.115, 9.995, 99.995, 0.995,
          1e15, 2^53, 1e22, 1e23, 1e-10, 5e-324, -0.001, -0, 0, 1234.5, 123456789012.34,
          0.1 + 0.2, 1 / 3, 2 / 3, 1234567.891, 99999999999.995),
    digits = c(2L, 2L, 2L, 0L, 0L, 0L, 0L, 2L, 2L, 2L, 2L, 2L,
               0L, 0L, 0L, 0L, 2L, 2L, 2L, 2L, 2L, 2L, 2L,
               2L, 5L, 5L, 1L, 2L),
    half_up = c("$2.68", "$0.13", "$1.01", "$1", "-$1", "$3", "$2", "$0.29", "$1.12",
                "$10.00", "$100.00", "$1.00", "$1,000,000,000,000,000",
                "$9,007,199,254,740,992", "$10,000,000,000,000,000,000,000",
                "$100,000,000,000,000,000,000,000", "$0.00", "$0.00", "$0.00", "$0.00",
                "$0.00", "$1,234.50", "$123,456,789,012.34", "$0.30", "$0.33333",
                "$0.66667", "$1,234,567.9", "$100,000,000,000.00"),
    half_even = c("$2.68", "$0.12", "$1.00", "$0", "$0", "$2", "$2", "$0.28", "$1.12",
                  "$10.00", "$100.00", "$1.00", "$1,000,000,000,000,000",
                  "$9,007,199,254,740,992", "$10,000,000,000,000,000,000,000",
                  "$100,000,000,000,000,000,000,000", "$0.00", "$0.00", "$0.00", "$0.00",
                  "$0.00", "$1,234.50", "$123,456,789,012.34", "$0.30", "$0.33333",
                  "$0.66667", "$1,234,567.9", "$100,000,000,000.00"),
    stringsAsFactors = FALSE
  )
  render <- function(rounding) {
    mapply(function(x, digits) format_currency(x, digits = digits, rounding = rounding),
           cases$x, cases$digits, USE.NAMES = FALSE)
  }
  expect_identical(render("half_up"), cases$half_up)
  expect_identical(render("half_even"), cases$half_even)

  expect_identical(format_currency(0.1, digits = 20), "$0.10000000000000000000")
  expect_identical(format_currency(5e-324, digits = 50, group_size = NA),
                   paste0("$0.", strrep("0", 50)))
  expect_identical(format_currency(.Machine$double.xmax, symbol = "", group_size = NA,
                                   digits = 0),
                   paste0("17976931348623157", strrep("0", 292)))
  # 15 to 17 significant digits come out as typed.
  expect_identical(format_currency(c(1234567890.12345, 0.1234567890123456,
                                     12345678901234.56), digits = 17, group_size = NA,
                                   symbol = ""),
                   c("1234567890.12345000000000000", "0.12345678901234560",
                     "12345678901234.56000000000000000"))
})

test_that("ties at every digit count follow the rounding mode", {
  # k / 10^j is, as a shortest decimal, exactly the digits of k; round those
  # with whole-number arithmetic and compare.
  set.seed(11)
  k <- c(sample(0:1e6, 3000, replace = TRUE) * 10 + 5, sample(0:1e9, 3000, replace = TRUE))
  k <- c(k, -k)
  for (j in 1:4) {
    for (digits in 0:(j - 1)) {
      step <- 10^(j - digits)
      units <- floor(abs(k) / step)
      rest <- abs(k) - units * step
      tie <- rest == step / 2
      up <- units + (rest > step / 2 | tie)
      even <- units + (rest > step / 2 | (tie & units %% 2 == 1))
      written <- function(units) {
        text <- formatC(units, format = "f", digits = 0, width = digits + 1, flag = "0")
        if (digits > 0) {
          text <- paste0(substr(text, 1, nchar(text) - digits), ".",
                         substring(text, nchar(text) - digits + 1))
        }
        ifelse(k < 0 & units > 0, paste0("-", text), text)
      }
      plain <- function(rounding) {
        format_currency(k / 10^j, symbol = "", group_size = NA, digits = digits,
                        rounding = rounding)
      }
      expect_identical(plain("half_up"), written(up), label = sprintf("half_up j=%d d=%d", j, digits))
      expect_identical(plain("half_even"), written(even), label = sprintf("half_even j=%d d=%d", j, digits))
    }
  }
})

test_that("negative amounts are shown in either style, on either side", {
  x <- c(-1234.5, 1234.5, -0.004, -5)
  cases <- list(
    list(args = list(), expected = c("-$1,234.50", "$1,234.50", "$0.00", "-$5.00")),
    list(args = list(negative = "parens"),
         expected = c("($1,234.50)", "$1,234.50", "$0.00", "($5.00)")),
    list(args = list(symbol = " \u20ac", symbol_first = FALSE, decimal_mark = ",",
                     group_mark = "."),
         expected = c("-1.234,50 \u20ac", "1.234,50 \u20ac", "0,00 \u20ac", "-5,00 \u20ac")),
    list(args = list(symbol = " \u20ac", symbol_first = FALSE, negative = "parens"),
         expected = c("(1,234.50 \u20ac)", "1,234.50 \u20ac", "0.00 \u20ac", "(5.00 \u20ac)"))
  )
  for (case in cases) {
    expect_identical(do.call(format_currency, c(list(x), case$args)), case$expected)
  }
  # Text takes the same forms; its own plus sign shows none.
  expect_identical(format_currency(c("-5", "+5"), negative = "parens"), c("($5)", "$5"))
})

test_that("missing and infinite numbers give NA; integers take the number path", {
  expect_identical(format_currency(c(NA, NaN, Inf, -Inf, 1)), c(NA, NA, NA, NA, "$1.00"))
  expect_identical(format_currency(c(1L, -25L, NA)), c("$1.00", "-$25.00", NA))
  expect_identical(format_currency(NA), NA_character_)
  expect_identical(format_currency(numeric()), character())
})

test_that("names, dim and dimnames are kept", {
  expect_identical(format_currency(c(a = 1, b = NA)), c(a = "$1.00", b = NA))
  expect_identical(format_currency(c(a = "1000")), c(a = "$1,000"))
  m <- matrix(c(1, -2, 3, NA), 2, dimnames = list(c("r1", "r2"), c("c1", "c2")))
  expect_identical(format_currency(m),
                   matrix(c("$1.00", "-$2.00", "$3.00", NA), 2, dimnames = dimnames(m)))
  expect_identical(format_currency(array(1:2, 2)), array(c("$1.00", "$2.00"), 2))
  expect_identical(parse_currency(format_currency(m)), m)
})

test_that("other notations are written as asked", {
  x <- c(1234567.5, 99, -0.5)
  expect_identical(
    format_currency(x, symbol = " kr", symbol_first = FALSE, decimal_mark = ",", group_mark = "."),
    c("1.234.567,50 kr", "99,00 kr", "-0,50 kr")
  )
  expect_identical(format_currency(x, symbol = "\u20ac", group_mark = "\u202f", digits = 1),
                   c("\u20ac1\u202f234\u202f567.5", "\u20ac99.0", "-\u20ac0.5"))
  expect_identical(format_currency(123456789, symbol = "Rs ", group_size = 4, digits = 0),
                   "Rs 1,2345,6789")
  expect_identical(format_currency(1234567, group_size = NA, digits = 0), "$1234567")
})

test_that("text is formatted literally and factors by their labels", {
  expect_identical(format_currency(c("1234.567", "-5", "+5", "NA", NA)),
                   c("$1,234.567", "-$5", "$5", NA, NA))
  expect_identical(format_currency(factor(c("1000", "2.5", "1000"))),
                   c("$1,000", "$2.5", "$1,000"))
  expect_identical(format_currency(character()), character())
  expect_identical(format_currency(NULL), character())
  expect_identical(format_currency(numeric()), character())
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
  expect_error(format_currency(1, negative = "brackets"),
               '`negative` must be one of "minus", "parens", "accounting", not "brackets"')
  expect_error(format_currency(1, rounding = NA), "`rounding` must be one of")
  expect_error(format_currency(1, rounding = c("half_even", "half_up")), "`rounding` must be one of")
})

test_that("non-ASCII symbols survive a session that is not UTF-8", {
  old <- Sys.getlocale("LC_CTYPE")
  on.exit(Sys.setlocale("LC_CTYPE", old), add = TRUE)
  skip_if(Sys.setlocale("LC_CTYPE", "C") == "", "cannot switch to the C locale")
  skip_if(isTRUE(l10n_info()[["UTF-8"]]), "the C locale is UTF-8 here")

  out <- format_currency(c(1234.5, -2), symbol = " \u20ac", symbol_first = FALSE, group_mark = "\u00a0")
  expect_identical(Encoding(out), c("UTF-8", "UTF-8"))
  expect_identical(out, c("1\u00a0234.50 \u20ac", "-2.00 \u20ac"))
  expect_identical(parse_currency(out), c(1234.5, -2))
})

test_that("locale and currency may be given per amount", {
  x <- c(1234.5, -1234.5, 1234.5, 1234.5)
  codes <- c("USD", "EUR", "JPY", "CHF")
  locales <- c("en_US", "de_DE", "ja_JP", "de_CH")
  one_by_one <- function(...) {
    args <- list(...)
    vapply(seq_along(x), function(i) {
      do.call(format_currency, c(list(x[[i]]), lapply(args, `[[`, i)))
    }, "")
  }
  expect_identical(format_currency(x, currency = codes), one_by_one(currency = codes))
  expect_identical(format_currency(x, currency = codes, locale = locales),
                   one_by_one(currency = codes, locale = locales))
  expect_identical(format_currency(x, locale = locales, compact = TRUE),
                   one_by_one(locale = locales, compact = rep(TRUE, 4)))
  expect_identical(format_currency(x, currency = "EUR", locale = locales),
                   one_by_one(currency = rep("EUR", 4), locale = locales))
  # A column of many amounts in a few currencies, in runs and mixed.
  many <- rep(codes, length.out = 1e4)
  amounts <- seq_len(1e4) * 1.25
  at <- c(1, 2, 5000, 9999, 10000)
  expect_identical(format_currency(amounts, currency = many)[at],
                   vapply(at, function(i) format_currency(amounts[[i]], currency = many[[i]]), ""))
  expect_identical(format_currency(x, currency = c("USD", NA, "JPY", "CHF")),
                   c(one_by_one(currency = codes)[1], NA, one_by_one(currency = codes)[3:4]))
  expect_identical(format_currency(x[1:2], locale = c(NA, "de_DE")),
                   c(NA, format_currency(x[[2]], locale = "de_DE")))
  expect_identical(format_currency(c(a = 1, b = 2), currency = c("EUR", "USD")),
                   c(a = "\u20ac1.00", b = "$2.00"))
  expect_error(format_currency(1:3, currency = c("EUR", "USD")),
               "`currency` must have length 1 or one value per amount (3), not 2.", fixed = TRUE)
  expect_error(format_currency(1:2, currency = c("EUR", "XYZ")), "\"XYZ\"",
               class = "tavix_error_currency")
})

test_that("settings that contradict each other are refused naming both", {
  cases <- list(
    list(args = list(decimal_mark = ",", group_mark = ","), names = c("decimal_mark", "group_mark")),
    list(args = list(decimal_mark = ","), names = c("decimal_mark", "group_mark")),
    list(args = list(group_mark = "."), names = c("decimal_mark", "group_mark")),
    list(args = list(locale = "de_DE", decimal_mark = "."), names = c("decimal_mark", "group_mark")),
    list(args = list(locale = "de_DE", group_mark = ","), names = c("decimal_mark", "group_mark")),
    list(args = list(decimal_mark = ""), names = c("decimal_mark", "digits")),
    list(args = list(locale = "de_DE", decimal_mark = "", group_mark = "."),
         names = c("decimal_mark", "digits")),
    list(args = list(group_mark = "5"), names = "group_mark"),
    list(args = list(decimal_mark = "\u0665"), names = "decimal_mark"),
    list(args = list(symbol = "US1"), names = "symbol"),
    list(args = list(symbol = "-"), names = "symbol"),
    list(args = list(symbol = "( )", locale = "en_US"), names = "symbol"),
    list(args = list(symbol = "+", compact = TRUE), names = "symbol"),
    list(args = list(symbol = "R-"), names = "symbol"),
    list(args = list(decimal_mark = "-", group_mark = " "), names = "decimal_mark"),
    list(args = list(group_mark = "e"), names = "group_mark"),
    list(args = list(decimal_mark = ",", group_mark = ", "), names = c("decimal_mark", "group_mark"))
  )
  for (case in cases) {
    label <- paste(names(case$args), case$args, sep = "=", collapse = ", ")
    message <- tryCatch(do.call(format_currency, c(list(1234.5), case$args)),
                        tavix_error_argument = conditionMessage)
    for (name in case$names) {
      expect_match(message, paste0("`", name, "`"), fixed = TRUE, label = label)
    }
  }
  # Marks that differ, no decimals, and no groups are all fine.
  expect_identical(format_currency(1234.5, decimal_mark = ",", group_mark = "."), "$1.234,50")
  expect_identical(format_currency(1234.5, decimal_mark = "", digits = 0), "$1,235")
  expect_identical(format_currency(1234.5, decimal_mark = ",", group_size = NA), "$1234,50")
  expect_identical(format_currency(1234.5, decimal_mark = "\u066b", group_mark = "\u066c"),
                   "$1\u066c234\u066b50")
  expect_identical(format_currency(1234.5, decimal_mark = "\u00b7", group_mark = "'"), "$1'234\u00b750")
  expect_identical(format_currency("1234", decimal_mark = ""), "$1,234")
  expect_error(format_currency("1234.5", decimal_mark = ""), "`decimal_mark`")
})

test_that("refusals are classed conditions", {
  kinds <- list(
    tavix_error_argument = quote(format_currency(1, digits = 51)),
    tavix_error_argument = quote(format_currency(1, decimal_mark = ",")),
    tavix_error_text = quote(format_currency("$5")),
    tavix_error_locale = quote(format_currency(1, locale = "xx")),
    tavix_error_currency = quote(format_currency(1, currency = "XYZ")),
    tavix_error_no_currency = quote(format_currency(1, locale = "en_001"))
  )
  for (i in seq_along(kinds)) {
    expect_error(eval(kinds[[i]]), class = names(kinds)[[i]], label = deparse(kinds[[i]]))
    expect_error(eval(kinds[[i]]), class = "tavix_error")
  }
})

test_that("error messages name the argument and its value", {
  expect_error(format_currency(1, digits = 51), "not `51`", fixed = TRUE)
  expect_error(format_currency(1, group_size = 0), "not `0`", fixed = TRUE)
  expect_error(format_currency(1, negative = "x"), 'not "x"', fixed = TRUE)
  expect_error(format_currency("\xff", compact = TRUE), "`x`.*element 1 is \"\\\\xff\"")
})
