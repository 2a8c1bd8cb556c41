# valgrind: yes
test_that("currency strings are read with a full stop as the mark", {
  cases <- data.frame(
    text = c("$1,234.56", "1,234,567", "\u20ac 12.50", "12.50 kr", "1.234.567", "1e5",
             "2.5E3", "NA1", "007", ".5", "5.", "Rs. 1,234", "1,234.56 Fr.",
             "Rs. 1,234.50", "USD 7", "1 234 567,89"),
    expected = c(1234.56, 1234567, 12.5, 12.5, 1234.567, 15, 2.53, 1, 7, 0.5, 5, 1234,
                 1234.56, 1234.5, 7, 123456789)
  )
  expect_identical(unfmt(cases$text), cases$expected)
})

test_that("a comma mark is the decimal point, wherever it stands", {
  cases <- data.frame(
    text = c("1.234,56", "0,5", ",5", "\u20ac 1.234,50", "1.234.567 kr", "12,", "1,2,3"),
    expected = c(1234.56, 0.5, 0.5, 1234.5, 1234567, 12, 12.3)
  )
  expect_identical(unfmt(cases$text, ","), cases$expected)
})

test_that("signs and accounting brackets give negative amounts", {
  cases <- data.frame(
    text = c("-1,234.56", "$-5", "-$5", "- $ 5.25", "(1,234.56)", "($5)", "-(5)",
             "(5", "5)", "5-", "1-2", "-0", "(0.00)", "+5", "USD -7"),
    expected = c(-1234.56, -5, -5, -5.25, -1234.56, -5, -5, 5, 5, 5, 12, 0, 0, 5, -7)
  )
  got <- unfmt(cases$text)
  expect_identical(got, cases$expected)
  expect_identical(1 / got[cases$expected == 0], c(Inf, Inf))
  # A minus that can be the mark is the mark.
  expect_identical(unfmt(c("-5", "12-50"), "-"), c(0.5, 12.5))
})

test_that("texts without a digit and missing elements give NA", {
  x <- c("", "abc", "N/A", "-", "na", "n.a.", ".", "()", "NA", NA, "NA ", "NAN")
  expect_identical(unfmt(x), rep(NA_real_, length(x)))
  expect_identical(unfmt(character()), numeric())
})

test_that("the mark set is each byte of the decimal on its own", {
  expect_identical(unfmt("1,234.56", ""), 123456)
  expect_identical(unfmt(c("1,234.5", "1.234,5"), ".,"), c(1234.5, 1234.5))
  expect_identical(unfmt(c("1,234.5", "1.234,5"), ",."), c(1234.5, 1234.5))
  expect_identical(unfmt("10.50", "0"), 1050)
  expect_identical(unfmt(c("5A25", "NA5"), "NA"), c(5.25, 0.5))
  expect_identical(unfmt("12\u00b750", "\u00b7"), 12.5)
})

test_that("numbers are correctly rounded at any length and clamped at overflow", {
  long <- c("0.1", "0.30000000000000004", "9007199254740993", "9007199254740995",
            "123456789012345678901234567890", "0.000000000000000000000000123456789",
            paste0(strrep("1", 300), ".", strrep("7", 300)),
            paste0("0.", strrep("0", 320), "4940656458412465441765687928682213723651"),
            "179769313486231570000000000000000000000000000000000000000000000000000000")
  expect_identical(unfmt(long), as.numeric(long))
  expect_identical(unfmt(paste0("$", long)), as.numeric(long))
  expect_gt(unfmt(long[8]), 0)
  huge <- c(paste0("1", strrep("0", 400)), paste0(strrep("9", 309), ".5"))
  expect_identical(unfmt(huge), rep(.Machine$double.xmax, 2))
  expect_identical(unfmt(paste0("-", huge[1])), -.Machine$double.xmax)
  expect_identical(unfmt(paste0("0.", strrep("0", 400), "1")), 0)
})

test_that("decimal is checked before x is looked at", {
  expect_error(unfmt("1", NA_character_), "^Decimal cannot be NA$")
  expect_error(unfmt(character(), NA_character_), "^Decimal cannot be NA$")
  expect_error(unfmt(NULL, NA_character_), "STRSXP")
  expect_error(unfmt(list("1")), "STRSXP")
  for (bad in list(character(), c(".", ","), 1)) {
    expect_error(unfmt("1", bad), "single string value for `decimal`")
  }
})

test_that("non-character x is read from its text", {
  expect_identical(unfmt(c(1.5, NA)), c(1.5, NA))
  expect_identical(unfmt(c(a = "1")), 1)
  # as.character(1e5) is "1e+05": its digits are read, the exponent is not.
  expect_identical(unfmt(1e5), 105)
})

test_that("long vectors are read across interrupt checks", {
  x <- rep(c("$1,000.25", NA, "x"), length.out = 25001)
  out <- unfmt(x)
  at <- c(1, 2, 3, 10000, 10001, 10002, 25001)
  expect_identical(out[at], c(1000.25, NA, NA)[(at - 1) %% 3 + 1])
})
