# valgrind: yes
test_that("the decimal mark is guessed from the strings' evidence", {
  expect_identical(guess_decimal_mark(c("1.234,56", "12,50", "3.000")), ",")
  expect_identical(guess_decimal_mark(c("1,234", "5,000", "12.5")), ".")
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

test_that("a column in which no string decides gives NA", {
  # Whole euros and thousands of dollars alike: a single mark before three
  # digits may be either.
  expect_identical(guess_decimal_mark(c("1.234", "5.000 \u20ac")), NA_character_)
  expect_identical(guess_decimal_mark(c("1,234", "$5,000")), NA_character_)
  expect_identical(guess_decimal_mark(character()), NA_character_)
  expect_identical(guess_decimal_mark(NULL), NA_character_)
  expect_identical(guess_decimal_mark(c(NA, "NA", "n/a", "")), NA_character_)
  expect_identical(guess_decimal_mark(c("5,", ",5", "Rs. 5", "1, 2")), NA_character_)
  expect_identical(guess_decimal_mark(c(1500, 2000)), NA_character_)
  expect_identical(guess_decimal_mark(c(NA, "12,50", NA)), ",")
  expect_identical(guess_decimal_mark(c(1.5, 2.25)), ".")
  expect_identical(guess_decimal_mark(factor(c("1,5", "2,5"))), ",")
})

test_that("a single mark before three digits decides where a currency of three decimals is named", {
  expect_identical(guess_decimal_mark(c("KWD 1.500", "2.000")), ".")
  expect_identical(guess_decimal_mark(c("1,500 BHD", "2.000")), ",")
  expect_identical(guess_decimal_mark("12.500 Kuwaiti dinars"), ".")
  expect_identical(guess_decimal_mark("1.500 \u062f.\u0643."), ".")
  # Of other decimals, it says nothing.
  expect_identical(guess_decimal_mark(c("IQD 1.500", "EUR 2.000")), NA_character_)
  # What the column says is what parse_currency() reads each string as.
  x <- c("KWD 1.500", "KWD 12.250", "KWD 0.125")
  expect_identical(parse_currency(x, decimal_mark = guess_decimal_mark(x)),
                   parse_currency(x))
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
