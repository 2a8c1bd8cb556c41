# valgrind: yes
test_that("the decimal mark is guessed from the strings' evidence", {
  expect_identical(guess_decimal_mark(c("1.234,56", "12,50", "3.000")), ",")
  expect_identical(guess_decimal_mark(c("1,234", "5,000")), ".")
  expect_identical(guess_decimal_mark(c("$1,234.56", "$0.50", "$3,000")), ".")
  expect_identical(guess_decimal_mark("1.234.567"), ",")
  expect_identical(guess_decimal_mark("1,234,567"), ".")
  expect_identical(guess_decimal_mark("1,2,3"), ".")
  expect_identical(guess_decimal_mark(c("12,5", "7,25 kr", "1 000,00")), ",")
  expect_identical(guess_decimal_mark(c("1'234.5", "CHF 12.50")), ".")
  # A column that shows both marks is mixed, however many strings show each.
  expect_identical(guess_decimal_mark(c("1.234,5", "1,234.5", "0.5")), "mixed")
  expect_identical(guess_decimal_mark(c("1.234,5", "1,234.5", "0,5")), "mixed")
  expect_identical(guess_decimal_mark(c("1.234,5", "3.000", "0,5")), ",")
})

test_that("no evidence, missing values and marks beside no digits give a full stop", {
  expect_identical(guess_decimal_mark(character()), ".")
  expect_identical(guess_decimal_mark(NULL), ".")
  expect_identical(guess_decimal_mark(c(NA, "NA", "n/a", "")), ".")
  expect_identical(guess_decimal_mark(c("5,", ",5", "Rs. 5", "1, 2")), ".")
  expect_identical(guess_decimal_mark(c(NA, "12,50", NA)), ",")
  expect_identical(guess_decimal_mark(c(1.5, 2.25)), ".")
  expect_identical(guess_decimal_mark(factor(c("1,5", "2,5"))), ",")
})

test_that("digits of other scripts count, and texts in other encodings are read", {
  expect_identical(guess_decimal_mark("\u0661\u0662,\u0665\u0660"), ",")
  expect_identical(guess_decimal_mark("\uff11.\uff12\uff13\uff14,\uff15"), ",")
  latin1 <- iconv(c("12,50 \u00a3", "3,5 \u00a3"), "UTF-8", "latin1")
  expect_identical(guess_decimal_mark(latin1), ",")
})

test_that("a column of either convention is read with the guessed mark", {
  set.seed(3)
  cents <- round(runif(200, -1e6, 1e6)) / 100
  euro <- format_currency(cents, symbol = " \u20ac", symbol_first = FALSE, decimal_mark = ",", group_mark = ".")
  dollar <- format_currency(cents)
  expect_identical(parse_currency(euro, decimal_mark = guess_decimal_mark(euro)), cents)
  expect_identical(parse_currency(dollar, decimal_mark = guess_decimal_mark(dollar)), cents)
})

test_that("bad arguments are refused by name", {
  expect_error(guess_decimal_mark(list("1,5")), "`x` must be a character vector")
})
