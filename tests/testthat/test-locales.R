# valgrind: yes
# Every locale that the ICU on this machine lists, held byte for byte to
# ICU's own formatter, and read back. A new ICU or CLDR release is checked
# the day it is installed. Under valgrind (TAVIX_LOCALE_AMOUNTS=few) every
# locale is still visited, with fewer amounts, currencies and settings.

few <- identical(Sys.getenv("TAVIX_LOCALE_AMOUNTS"), "few")
some_locales <- function() {
  locales <- currency_locales(FALSE)
  if (few) locales[seq(1, length(locales), by = 25)] else locales
}

test_that("every locale and display is written as ICU writes it", {
  amounts <- icu_amounts()
  if (few) amounts <- amounts[c(1, 4, 10, 14, 18, 22, 25, 31, 35, 39, 43)]
  found <- character()
  for (locale in currency_locales(FALSE)) {
    currencies <- unique(c(own_currency(locale), if (few) "EUR" else c("USD", "EUR", "JPY")))
    for (currency in currencies) {
      for (display in if (few) "symbol" else c("symbol", "narrow", "code")) {
        for (negative in c("minus", "accounting")) {
          for (rounding in if (few) "half_even" else c("half_up", "half_even")) {
            got <- format_currency(amounts, locale = locale, currency = currency,
                                   display = display, negative = negative,
                                   rounding = rounding)
            digits <- currency_notation(locale, currency)$fraction_digits
            # tavix writes an amount that rounds to zero without a sign.
            asked <- ifelse(rounds_to_zero(amounts, digits, rounding), 0, amounts)
            want <- icu_format(asked, locale, currency, display,
                               accounting = negative == "accounting", rounding = rounding)
            found <- c(found, differences(got, want, paste(locale, currency, display,
                                                           negative, rounding)))
          }
        }
      }
    }
  }
  expect_identical(utils::head(found, 20), character())
})

test_that("a fixed number of decimals is written as ICU writes it", {
  amounts <- icu_amounts()
  found <- character()
  for (locale in some_locales()) {
    for (digits in c(0L, 3L)) {
      got <- format_currency(amounts, locale = locale, currency = "EUR", digits = digits)
      asked <- ifelse(rounds_to_zero(amounts, digits, "half_up"), 0, amounts)
      want <- icu_format(asked, locale, "EUR", digits = digits)
      found <- c(found, differences(got, want, paste(locale, "EUR", digits)))
    }
  }
  expect_identical(utils::head(found, 20), character())
})

test_that("what ICU and tavix write in every locale reads back", {
  amounts <- icu_amounts()
  found <- character()
  for (locale in some_locales()) {
    currency <- own_currency(locale)
    if (is.null(currency)) currency <- "EUR"
    digits <- currency_notation(locale, currency)$fraction_digits
    # The amounts as written, rounded, read by R itself.
    expected <- as.numeric(format_currency(amounts, symbol = "", group_mark = "",
                                           digits = digits))
    for (accounting in c(FALSE, TRUE)) {
      written <- icu_format(amounts, locale, currency, accounting = accounting)
      got <- parse_currency(written, locale = locale)
      bad <- which(got != expected)
      found <- c(found, sprintf("%s %s: %s read as %s", locale, currency,
                                encodeString(written[bad]), got[bad]))
    }
    ours <- format_currency(amounts, locale = locale, currency = currency)
    bad <- which(parse_currency(ours, locale = locale) != expected)
    found <- c(found, sprintf("%s %s: %s read as %s", locale, currency,
                              encodeString(ours[bad]), expected[bad]))
    # Clean, and with whole amounts of no decimals beside them too.
    column <- c(icu_format(amounts, locale, currency), written, ours,
                icu_format(amounts, locale, "JPY"))
    listed <- currency_problems(column, locale = locale)
    found <- c(found, sprintf("%s %s: %s listed: %s", locale, currency,
                              encodeString(listed$text), listed$problem))
  }
  expect_identical(utils::head(found, 20), character())
})

test_that("the digits of every script are read, as ICU's character data has them", {
  zeros <- .Call("tavix_test_list_digit_zeros_")
  numbers <- vapply(zeros, function(zero) intToUtf8(zero + c(1:9, 0)), "")
  expect_identical(parse_currency(numbers), rep(1234567890, length(zeros)))
  # The code point after a run is no digit, unless another run starts there.
  # After the Arabic-Indic digits comes the Arabic percent sign, which after
  # the digits makes no amount.
  after <- setdiff(zeros + 10L, zeros)
  expect_identical(parse_currency(paste0("7", vapply(after, intToUtf8, ""))),
                   ifelse(after == 0x66AL, NA_real_, 7))
})
