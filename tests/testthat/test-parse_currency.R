# valgrind: yes
test_that("amounts come back from both notations, names kept", {
  expect_identical(parse_currency(c(a = "$1,234.56", b = "(5.00)", c = NA, d = "n/a")),
                   c(a = 1234.56, b = -5, c = NA, d = NA))
  expect_identical(parse_currency(c("1.234,56 \u20ac", "-0,5 kr"), decimal_mark = ","),
                   c(1234.56, -0.5))
  expect_identical(parse_currency(factor(c("$2", "$1"))), c(2, 1))
  expect_identical(parse_currency(c(1.5, NA)), c(1.5, NA))
  expect_identical(parse_currency(NULL), numeric())
})

test_that("formatting then parsing gives the amounts back", {
  set.seed(7)
  cents <- sample(-10^9:10^9, 5000, replace = TRUE) / 100
  cents <- c(cents, 0, 0.01, -0.01, 99999999999.99, NA)
  expect_identical(parse_currency(format_currency(cents)), cents)
  euro <- format_currency(cents, " \u20ac", FALSE, decimal_mark = ",", group_mark = ".")
  expect_identical(parse_currency(euro, decimal_mark = ","), cents)
  swiss <- format_currency(cents, "CHF ", decimal_mark = ".", group_mark = "'")
  expect_identical(parse_currency(swiss), cents)
})

test_that("a non-ASCII mark matches across encodings", {
  text <- iconv("12\u00b750", "UTF-8", "latin1")
  expect_identical(Encoding(text), "latin1")
  expect_identical(parse_currency(text, decimal_mark = "\u00b7"), 12.5)
})

test_that("bad arguments are refused with the argument's name", {
  expect_error(parse_currency(list("1")), "`x` must be a character vector, not a list")
  expect_error(parse_currency("1", decimal_mark = NA), "`decimal_mark` must be a single string")
  expect_error(parse_currency("1", decimal_mark = c(".", ",")), "`decimal_mark`")
  expect_error(parse_currency("1", decimal_mark = 1), "`decimal_mark`")
})
