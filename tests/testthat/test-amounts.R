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

# Exact decimals, each exact as a double at the decimals it shows, and the
# same in other scripts' digits.
text_amounts <- c("0.5", "-0.5", "+0.5", "1234.5678", "-1234.5", "+7", "0", "12345678.25",
                  "-0.125", "1000000", "-987654.3")
decimals_of <- function(x) {
  as.integer(ifelse(grepl(".", x, fixed = TRUE), nchar(sub("^[^.]*[.]", "", x)), 0))
}
in_script <- function(x, zero) {
  vapply(x, function(text) {
    codes <- utf8ToInt(text)
    digit <- codes >= 0x30 & codes <= 0x39
    codes[digit] <- codes[digit] - 0x30 + zero
    intToUtf8(codes)
  }, "", USE.NAMES = FALSE)
}
script_zeros <- c(ascii = 0x30, arabic_indic = 0x660, devanagari = 0x966, fullwidth = 0xff10)

test_that("text is written in the notation, signs and digits as ICU writes its number", {
  # Without a locale the notation is en_US's with dollars; "parens" is its
  # accounting form.
  locales <- list(NULL, "en_US", "de_DE", "fr_CH", "ar_EG", "en_IN", "nl_NL", "de_CH",
                  "hi_IN", "fa_IR", "he_IL")
  bad <- character()
  for (locale in locales) {
    reference <- if (is.null(locale)) "en_US" else locale
    currency <- if (is.null(locale)) "USD" else own_currency(locale)
    for (negative in c("minus", "accounting")) {
      for (positive in c("plain", "plus", "plus_except_zero")) {
        want <- character(length(text_amounts))
        for (k in unique(decimals_of(text_amounts))) {
          at <- decimals_of(text_amounts) == k
          want[at] <- icu_format(as.numeric(text_amounts[at]), reference, currency,
                                 accounting = negative == "accounting", digits = k,
                                 positive = positive)
        }
        for (script in names(script_zeros)) {
          got <- format_currency(in_script(text_amounts, script_zeros[[script]]),
                                 locale = locale, negative = negative, positive = positive)
          bad <- c(bad, differences(got, want, paste(reference, negative, positive, script)))
        }
      }
    }
  }
  expect_identical(bad, character())
})

test_that("text takes every plain setting as its number does at its decimals", {
  settings <- list(list(), list(negative = "parens"), list(positive = "plus"),
                   list(symbol = " kr", symbol_first = FALSE, decimal_mark = ",",
                        group_mark = ".", negative = "parens", positive = "plus_except_zero"),
                   list(symbol = "", group_size = NA), list(group_size = 2L))
  for (args in settings) {
    want <- vapply(text_amounts, function(amount) {
      do.call(format_currency, c(list(as.numeric(amount), digits = decimals_of(amount)), args))
    }, "", USE.NAMES = FALSE)
    for (zero in script_zeros) {
      got <- do.call(format_currency, c(list(in_script(text_amounts, zero)), args))
      expect_identical(got, want, label = paste(deparse(args), zero))
    }
  }
})

test_that("text keeps the digits it is given: leading zeros, a signed zero, all its decimals", {
  expect_identical(format_currency(c("007", "-0", "12345678901234567890.123456789")),
                   c("$007", "-$0", "$12,345,678,901,234,567,890.123456789"))
  expect_identical(format_currency(c("007", "-0"), locale = "de_DE"),
                   c("007\u00a0\u20ac", "-0\u00a0\u20ac"))
  expect_identical(format_currency(c("1234.5", "-1234.5", "NA", NA), compact = TRUE),
                   c("$1.2K", "-$1.2K", NA, NA))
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
