# valgrind: yes
test_that("an e after a digit followed by a signed number is an exponent", {
  expect_identical(parse_currency(c("1e+06", "1.5E+06", "-2.5e-3", "$1.2e3", "1E5", "5.e3",
                                    ".5e1", "1e5 kr", "1e5\u20ac", "1e\u22123", "7e0")),
                   c(1e6, 1.5e6, -0.0025, 1200, 1e5, 5000, 5, 1e5, 1e5, 0.001, 7))
  expect_identical(parse_currency("1,5E+06", decimal_mark = ","), 1.5e6)
  expect_identical(parse_currency("1.234,5e2", decimal_mark = ","), 123450)
  expect_identical(parse_currency(as.character(c(1e6, 1e-20, -3.5e15, 1e100))),
                   c(1e6, 1e-20, -3.5e15, 1e100))
  expect_identical(parse_currency(c(1e6, -2.5e-10)), c(1e6, -2.5e-10))
})

test_that("an e that starts no exponent is text as before", {
  expect_identical(parse_currency(c("12EUR", "5 EUR", "2.5e", "1e5x", "1e5kr", "1e+", "e5",
                                    "1 e5", "1e5 5", "1e5\u0440")),
                   c(12, 5, 2.5, 15, 15, 1, 5, 15, 155, 15))
})

test_that("the registered reader still reads exponents as digits", {
  expect_identical(.Call("tavix_currency_unformat_", c("1e5", "2.5E3", "1e400", "1e+06"), "."),
                   c(15, 2.53, 1400, 106))
  big <- paste0("1", strrep("0", 400))
  expect_identical(.Call("tavix_currency_unformat_", big, "."), .Machine$double.xmax)
  expect_identical(.Call("tavix_currency_unformat_", "123.45-", "."), 123.45)
})

# R's own reader (as.numeric(), scan()) is not always correctly rounded for
# long mantissas with large negative exponents: it may be a unit in the last
# place off, where glibc's strtod and tavix agree (the fuzzers hold tavix to
# strtod). So against as.numeric() a difference of one unit is allowed, and
# counted.
within_one_unit <- function(actual, expected) {
  same <- actual == expected | (is.na(actual) & is.na(expected))
  unit <- pmax(abs(expected) * 2^-52, 2^-1074)
  all(same | abs(actual - expected) <= unit) && mean(!same) < 0.01
}

test_that("values are correctly rounded over the whole range of doubles", {
  set.seed(12)
  bits <- c(runif(3000, -308, 308), runif(500, -323.6, -307))
  x <- sign(runif(length(bits)) - 0.5) * 10^bits
  x <- c(x, .Machine$double.xmax, -.Machine$double.xmax, .Machine$double.xmin,
         4.9406564584124654e-324, 2.2250738585072009e-308, 0.1 + 0.2, 1 / 3, 2^53 + 2,
         123456789012345678, 0, 5e-324 * 3, 1e23, 8.98846567431158e307)
  x <- x[is.finite(x)]
  # as.numeric() reads one mark for the whole column: the full stop.
  read_point <- function(text) parse_currency(text, decimal_mark = ".")
  # Seventeen significant digits always write a double exactly enough.
  expect_identical(read_point(sprintf("%.17g", x)), x)
  expect_identical(read_point(sprintf("%.17e", x)), x)
  expect_identical(read_point(sprintf("%.17G", x)), x)
  # What R writes: as.character(), format() and print() use 15 digits or
  # fewer, so the double read back is the one nearest to that text.
  written <- as.character(x)
  expect_true(within_one_unit(read_point(written), as.numeric(written)))
  written <- format(x, digits = 15)
  expect_true(within_one_unit(read_point(written), as.numeric(written)))
  # Amounts of money, and numbers as.numeric() reads exactly.
  cents <- round(runif(2000, -1e9, 1e9)) / 100
  expect_identical(read_point(as.character(cents)), cents)
  expect_identical(read_point(as.character(x[abs(x) > 1e-20 & abs(x) < 1e20])),
                   as.numeric(as.character(x[abs(x) > 1e-20 & abs(x) < 1e20])))
  # Where as.character() writes a double exactly, it comes back.
  back <- x[as.numeric(as.character(x)) == x & abs(x) > 1e-20 & abs(x) < 1e20]
  expect_identical(read_point(as.character(back)), back)
  fixed <- sprintf("%.40f", x[abs(x) < 1e10 & abs(x) > 1e-30])
  expect_identical(read_point(fixed), as.numeric(fixed))
})

test_that("too large gives Inf, too small gives 0", {
  big <- paste0("1", strrep("0", 400))
  expect_identical(parse_currency(c(big, paste0("-", big), "1e400", "-1e400", "1.8e308",
                                    "1e-400", "-1e-400", "1e999999999999", "0e99999")),
                   c(Inf, -Inf, Inf, -Inf, Inf, 0, 0, Inf, 0))
  expect_identical(parse_currency(paste0("0.", strrep("0", 400), "1")), 0)
  expect_identical(parse_currency("1.7976931348623157e308"), .Machine$double.xmax)
  expect_identical(parse_currency(c("1e400", "1e-400")), as.numeric(c("1e400", "1e-400")))
})

test_that("a minus after the last digit makes the amount negative", {
  expect_identical(parse_currency(c("123.45-", "$ 5.00 -", "-5-", "(5)-", "(5-)", "5-10",
                                    "1e5-", "1e-5-", "-1e-5", "- 7")),
                   c(-123.45, -5, -5, -5, -5, NA, -1e5, -1e-5, -1e-5, -7))
  expect_identical(parse_currency("1.234,50-", decimal_mark = ","), -1234.5)
  expect_identical(parse_currency("\u20ac 5,00\u2212", decimal_mark = ","), -5)
})

test_that("parse_currency() returns a plain double vector and warns only with its own class", {
  x <- c("n/a", "5-10", "1.234.567", "1e400", "", NA, "NA")
  expect_warning(out <- parse_currency(x), class = "tavix_warning_problems")
  expect_silent(quiet <- parse_currency(x, problems = "quiet"))
  expect_identical(quiet, out)
  expect_identical(attributes(out), NULL)
  expect_identical(out, c(NA, NA, 1234567, Inf, NA, NA, NA))
})
