# What the functions take as amounts: exact decimal text and 64-bit integers
# for formatting; text, factors and numbers for reading.

# An integer64 vector as bit64 keeps it, made from the two 32-bit halves of
# each integer, so that the tests need no bit64 loaded.
integer64_of <- function(low, high) {
  bits <- writeBin(as.integer(rbind(low, high)), raw(), endian = "little")
  structure(readBin(bits, "double", length(low), endian = "little"), class = "integer64")
}

test_that("text that is not an exact decimal is refused naming the element", {
  refused <- c("$5", "1,234.56", "1.234,56 \u20ac", "hello world", "1e5", "0x1A", " 5",
               "5 ", ".5", "5.", "--5", "1.2.3", "", "\u0661\u0662\u0033", "\xff",
               "Inf", "NaN", "\u0661\u066b\u0665")
  for (text in refused) {
    message <- tryCatch(format_currency(c("1", text)), tavix_error_text = conditionMessage)
    expect_match(message, "element 2", fixed = TRUE, label = encodeString(text))
    expect_match(message, "parse_currency()", fixed = TRUE)
    expect_error(format_currency(text, locale = "de_DE"), class = "tavix_error_text")
    expect_error(format_currency(text, compact = TRUE), class = "tavix_error_text")
  }
})

test_that("exact decimal text is written with its digits as given", {
  expect_identical(format_currency(c("1234.5678", "-0.125", "+7", "007")),
                   c("$1,234.5678", "$-0.125", "$+7", "$007"))
  # Without a locale the digits stay in their script, grouped by character.
  expect_identical(format_currency(c("\u0661\u0662\u0663\u0664", "\u0967\u0968\u0969\u096a.\u096b")),
                   c("$\u0661,\u0662\u0663\u0664", "$\u0967,\u0968\u0969\u096a.\u096b"))
  # With one, in the locale's digits and marks.
  expect_identical(format_currency("\u0661\u0662\u0663\u0664.\u0665", locale = "de_DE"),
                   format_currency("1234.5", locale = "de_DE"))
  expect_identical(format_currency("1234.5", locale = "ar_EG"),
                   format_currency(1234.5, locale = "ar_EG", digits = 1))
  expect_identical(format_currency(c("1234.5", "NA", NA), compact = TRUE),
                   c("$1.2K", NA, NA))
})

test_that("integer64 amounts are written exactly, with or without bit64", {
  # 2^53 + 1, 0, -1 and bit64's NA, the most negative integer. Without bit64
  # loaded, `[` drops the class: each case is made whole.
  x <- integer64_of(c(1L, 0L, -1L, 0L), c(2097152L, 0L, -1L, NA_integer_))
  big <- integer64_of(1L, 2097152L)
  expect_identical(format_currency(x), c("$9,007,199,254,740,993.00", "$0.00", "-$1.00", NA))
  expect_identical(format_currency(x, locale = "de_DE", digits = 0),
                   c("9.007.199.254.740.993\u00a0\u20ac", "0\u00a0\u20ac", "-1\u00a0\u20ac", NA))
  expect_identical(format_currency(big, currency = "JPY"), "\u00a59,007,199,254,740,993")
  expect_identical(format_currency(integer64_of(-1L, 2147483647L), digits = 0),
                   "$9,223,372,036,854,775,807")
  expect_identical(format_currency(integer64_of(1L, NA_integer_), digits = 0),
                   "-$9,223,372,036,854,775,807")
  expect_identical(format_currency(x, compact = TRUE), c("$9007T", "$0", "-$1", NA))
  # Fixed decimals of a compact amount would show digits a double lost.
  expect_error(format_currency(big, compact = TRUE, digits = 2), "element 1",
               class = "tavix_error_text")
  expect_identical(format_currency(integer64_of(5L, 0L), compact = TRUE, digits = 2), "$5.00")
  skip_if_not_installed("bit64")
  loaded <- bit64::as.integer64(c("9007199254740993", "-123456789012345678", NA))
  expect_identical(format_currency(loaded, digits = 0),
                   c("$9,007,199,254,740,993", "-$123,456,789,012,345,678", NA))
})

test_that("reading takes text and factors, passes numbers through and refuses other classes", {
  expect_identical(parse_currency(factor(c("$1.50", "$2"))), c(1.5, 2))
  expect_identical(parse_currency(c(a = 1.5, b = NA)), c(a = 1.5, b = NA))
  expect_identical(parse_currency(3L), 3)
  expect_identical(parse_currency(NA), NA_real_)
  expect_identical(parse_currency(integer64_of(c(5L, 0L), c(0L, NA_integer_))), c(5, NA))
  expect_error(parse_currency(integer64_of(1L, 2097152L)), "element 1 (9007199254740993)",
               fixed = TRUE)
  for (x in list(Sys.Date(), Sys.time(), as.difftime(1, units = "secs"))) {
    expect_error(parse_currency(x), sprintf("<%s>", class(x)[[1]]), fixed = TRUE,
                 class = "tavix_error_argument")
  }
  expect_identical(nrow(currency_problems(c(1, 2))), 0L)
  expect_error(parse_currency(list("1")), "`x` must be")
})
