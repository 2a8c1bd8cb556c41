# valgrind: yes
test_that("amounts take symbol, groups and decimal separator in both styles", {
  cases <- data.frame(
    input = c("1234567.5", "1234.50", "123456", "999", "1234.", ".75", "1.2.3", "",
              "NA ", "na", "-123", "-1234567", "+1234", "-", "-.5", "12345678901234567890"),
    dollar = c("$1,234,567.5", "$1,234.50", "$123,456", "$999", "$1,234", "$.75",
               "$1.2.3", "$", "$NA ", "$na", "$-123", "$-1,234,567", "$+1,234", "$-",
               "$-.5", "$12,345,678,901,234,567,890"),
    krona = c("1.234.567,5 kr", "1.234,50 kr", "123.456 kr", "999 kr", "1.234 kr",
              ",75 kr", "1,2.3 kr", " kr", "NA  kr", "na kr", "-123 kr",
              "-1.234.567 kr", "+1.234 kr", "- kr", "-,5 kr",
              "12.345.678.901.234.567.890 kr")
  )
  expect_identical(fmt(cases$input), cases$dollar)
  expect_identical(fmt(cases$input, " kr", FALSE, 3L, ",", "."), cases$krona)
})

test_that("missing elements stay missing and the result carries no attributes", {
  x <- c(a = "1234", b = NA, c = "NA", d = "NAN")
  expect_identical(fmt(x), c("$1,234", NA, NA, "$NAN"))
  expect_identical(fmt(character()), character())
  expect_identical(fmt(matrix("1000", 1, 1)), "$1,000")
})

test_that("grouping follows the group size and inserts separators whole", {
  cases <- data.frame(
    input = c("1234", "1234567", "1234567", "1234567", "123", "1234567.1234"),
    size = c(1L, 4L, 3L, 7L, 100L, 2L),
    group = c(",", ",", "||", ",", ",", "  "),
    expected = c("1,2,3,4", "123,4567", "1||234||567", "1234567", "123",
                 "1  23  45  67.1234")
  )
  got <- mapply(function(input, size, group) fmt(input, "", size = size, group = group),
                cases$input, cases$size, cases$group, USE.NAMES = FALSE)
  expect_identical(got, cases$expected)
  expect_identical(fmt("1234.5", "", TRUE, 3L, "", ""), "12345")
})

# The routine marks its results native, so non-ASCII bytes compare equal to
# the expected strings only where native means UTF-8.
test_that("multi-byte symbols and separators are written whole", {
  skip_if_not(l10n_info()[["UTF-8"]], "not a UTF-8 session")
  expect_identical(fmt("1234567.5", "\u20ac", FALSE, 3L, "\u066b", "\u066c"),
                   "1\u066c234\u066c567\u066b5\u20ac")
  expect_identical(fmt("1234567", group = "\u00a0"), "$1\u00a0234\u00a0567")
})

test_that("a missing group size writes no separators; zero and negative are refused", {
  expect_identical(fmt(c("1234567", ""), size = NA_integer_), c("$1234567", "$"))
  for (size in c(0L, -1L, -3L)) {
    expect_error(fmt("1234", size = size), "The group size must be positive or NA")
    expect_error(fmt(character(), size = size), "The group size must be positive or NA")
  }
})

test_that("missing text settings are refused in a fixed order", {
  expect_error(fmt("1", NA_character_, decimal = NA_character_), "^currency_symbol cannot be NA$")
  expect_error(fmt("1", decimal = NA_character_, group = NA_character_),
               "^The decimal separator cannot be NA$")
  expect_error(fmt("1", group = NA_character_), "^The group separator cannot be NA$")
  expect_error(fmt(character(), NA_character_), "currency_symbol cannot be NA")
  expect_identical(fmt("5", symbol = "NA"), "NA5")
})

test_that("arguments are converted as R would coerce them, or refused", {
  expect_identical(fmt("1234", first = NA), "$1,234")
  expect_identical(fmt("1234", first = 0), "1,234$")
  expect_identical(fmt("1234567", size = 3.9), "$1,234,567")
  expect_identical(fmt(1234.5), "$1,234.5")
  # R's own text for a number is taken as it is, exponent and all.
  expect_identical(fmt(c(1e5, NA)), c("$1e,+05", NA))

  expect_error(fmt(list("1")), "STRSXP")
  expect_error(fmt(NULL), "STRSXP")
  expect_error(fmt(list("1"), NA_character_), "STRSXP")
  expect_error(fmt("1", first = "TRUE"), "not compatible", ignore.case = TRUE)
  expect_error(fmt("1", first = c(TRUE, FALSE)), "single value")
  expect_error(fmt("1", size = 1:2), "single value")
  for (bad in list(c("$", "#"), character(), 1)) {
    expect_error(fmt("1", symbol = bad), "single string value for `currency_symbol`")
    expect_error(fmt("1", decimal = bad), "single string value for `decimal_separator`")
    expect_error(fmt("1", group = bad), "single string value for `group_separator`")
  }
})

test_that("routines are registered with their argument counts", {
  expect_error(.Call("tavix_currency_format_", "1", "$"), "Incorrect number of arguments")
  expect_error(.Call("tavix_currency_unformat_", "1"), "Incorrect number of arguments")
})

test_that("a failed call leaves nothing behind for the next one", {
  expect_error(fmt("1", NA_character_))
  expect_error(fmt(list()))
  set.seed(1)
  before <- runif(1)
  set.seed(1)
  expect_identical(fmt("1000"), "$1,000")
  expect_identical(runif(1), before)
})

test_that("results are marked native and bytes pass through untouched", {
  skip_if_not(l10n_info()[["UTF-8"]], "not a UTF-8 session")
  out <- fmt(enc2utf8("1\u00e9"), symbol = enc2utf8("\u00a3"))
  expect_identical(Encoding(out), "unknown")
  expect_identical(charToRaw(out), charToRaw(enc2native("\u00a31\u00e9")))
})

test_that("long vectors are formatted across interrupt checks", {
  x <- rep(c("1000", NA, "2.5"), length.out = 25001)
  out <- fmt(x)
  expect_length(out, 25001)
  at <- c(1, 2, 3, 10000, 10001, 10002, 25001)
  expect_identical(out[at], c("$1,000", NA, "$2.5")[(at - 1) %% 3 + 1])
})
