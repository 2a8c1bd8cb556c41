# Currency names in the plural form of each amount as written, held byte for
# byte to ICU's formatter with full names in every locale ICU lists.

# Amounts whose plural forms differ somewhere (0, 1, 2, the few and many of
# the Slavic and Arabic rules, millions in French), with the ties and
# near-zeros of icu_amounts().
name_amounts <- function() {
  whole <- c(1, 2, 3, 5, 11, 21, 22, 101, 1e6, 1.5)
  c(icu_amounts(), whole, -whole)
}

# Some currencies per locale beside its own, taking turns, so that every
# sample currency is seen in many locales without writing all of them.
sample_currencies <- function(locale, index) {
  others <- c("USD", "EUR", "JPY", "KWD", "PLN", "EGP")
  unique(c(own_currency(locale), others[(index + 0:1) %% length(others) + 1]))
}

name_differences <- function(amounts, locale, currency, digits, negative, rounding) {
  got <- format_currency(amounts, locale = locale, currency = currency, display = "name",
                         digits = digits, negative = negative, rounding = rounding)
  places <- if (is.null(digits)) currency_notation(locale, currency)$fraction_digits else digits
  asked <- ifelse(rounds_to_zero(amounts, places, rounding), 0, amounts)
  want <- icu_format(asked, locale, currency, display = "name",
                     accounting = negative == "accounting", rounding = rounding,
                     digits = if (is.null(digits)) -1L else digits)
  differences(got, want, paste(locale, currency, digits, negative, rounding))
}

test_that("names are written as ICU writes them in every locale, both roundings", {
  amounts <- name_amounts()
  locales <- currency_locales(FALSE)
  found <- character()
  for (index in seq_along(locales)) {
    locale <- locales[[index]]
    for (currency in sample_currencies(locale, index)) {
      for (negative in c("minus", "accounting")) {
        rounding <- c("half_up", "half_even")[(index + (negative == "minus")) %% 2 + 1]
        found <- c(found, name_differences(amounts, locale, currency, NULL, negative,
                                           rounding))
      }
    }
  }
  expect_identical(utils::head(found, 20), character())
})

test_that("names follow the decimals written when `digits` is given", {
  amounts <- name_amounts()
  locales <- currency_locales(FALSE)
  found <- character()
  for (index in seq_along(locales)) {
    locale <- locales[[index]]
    currency <- sample_currencies(locale, index)[[1]]
    for (digits in c(0L, 1L, 3L)) {
      rounding <- c("half_up", "half_even")[(index + digits) %% 2 + 1]
      found <- c(found, name_differences(amounts, locale, currency, digits, "minus",
                                         rounding))
    }
  }
  expect_identical(utils::head(found, 20), character())
})

test_that("text amounts take the plural form of their decimals as written", {
  texts <- c("1", "1.0", "1.00", "2", "2.000", "0", "0.0", "3", "5", "11", "21.5",
             "-1", "-2.50", "1000000", "1000000.0", "101")
  decimals <- nchar(sub("^[^.]*\\.?", "", texts))
  locales <- c("en_US", "pl_PL", "ar_EG", "fr_FR", "ru_RU", "lv_LV", "cy_GB", "he_IL",
               "sl_SI", "ga_IE", "lt_LT", "cs_CZ")
  found <- character()
  for (locale in locales) {
    got <- format_currency(texts, locale = locale, currency = "EUR", display = "name")
    want <- vapply(seq_along(texts), function(i) {
      icu_format(as.numeric(texts[[i]]), locale, "EUR", display = "name",
                 digits = decimals[[i]])
    }, "")
    found <- c(found, differences(got, want, paste(locale, "text")))
  }
  expect_identical(found, character())
})

test_that("integer64 amounts and numbers written alike take the same name", {
  skip_if_not_installed("bit64")
  whole <- c(0, 1, 2, 3, 5, 11, 21, 101, 1e6, -1, -2, -11)
  for (locale in c("en_US", "pl_PL", "ar_EG", "fr_FR")) {
    expect_identical(
      format_currency(bit64::as.integer64(whole), locale = locale, currency = "PLN",
                      display = "name", digits = 0),
      icu_format(whole, locale, "PLN", display = "name", digits = 0L)
    )
  }
})

test_that("parentheses go around the positive name form; other values are NA", {
  amounts <- c(-1, -2, -3, -5, -11, -1234.5)
  for (locale in c("en_US", "pl_PL", "ar_EG", "de_CH")) {
    expect_identical(
      format_currency(amounts, locale = locale, currency = "EUR", display = "name",
                      negative = "parens"),
      paste0("(", icu_format(-amounts, locale, "EUR", display = "name"), ")")
    )
  }
  expect_identical(
    format_currency(c(NA, Inf, -Inf, NaN), locale = "pl_PL", currency = "PLN",
                    display = "name"),
    rep(NA_character_, 4)
  )
})

test_that("without a locale a named currency is written as in English", {
  amounts <- c(1, 2, -1, 1234.5)
  expect_identical(format_currency(amounts, currency = "GBP", display = "name"),
                   icu_format(amounts, "en", "GBP", display = "name"))
  expect_identical(format_currency(1, currency = "GBP", display = "name", digits = 0),
                   icu_format(1, "en", "GBP", display = "name", digits = 0L))
})

test_that("a locale and currency per amount each take their own name forms", {
  locales <- c("en_US", "pl_PL", "ar_EG", "pl_PL", NA, "ru_RU")
  currencies <- c("USD", "PLN", "EGP", "EUR", "EUR", "RUB")
  amounts <- c(1, 2, 11, 5, 1, 21)
  want <- vapply(seq_along(amounts), function(i) {
    if (is.na(locales[[i]])) NA_character_
    else icu_format(amounts[[i]], locales[[i]], currencies[[i]], display = "name",
                    digits = 0L)
  }, "")
  expect_identical(format_currency(amounts, locale = locales, currency = currencies,
                                   display = "name", digits = 0),
                   want)
})

test_that("a symbol with names, or names without a currency, are refused", {
  expect_error(format_currency(1, locale = "en_US", display = "name", symbol = "$"),
               "`symbol`.*display = \"name\"", class = "tavix_error")
  expect_error(format_currency(1, display = "name"), "display", class = "tavix_error")
})

test_that("names written in every locale read back as the amounts written", {
  amounts <- name_amounts()
  found <- character()
  for (locale in currency_locales(FALSE)) {
    currency <- own_currency(locale)
    if (is.null(currency)) currency <- "EUR"
    digits <- currency_notation(locale, currency)$fraction_digits
    expected <- as.numeric(format_currency(amounts, symbol = "", group_mark = "",
                                           digits = digits))
    written <- format_currency(amounts, locale = locale, currency = currency,
                               display = "name")
    got <- parse_currency(written, locale = locale)
    bad <- which(!(got == expected) | is.na(got))
    found <- c(found, sprintf("%s: %s read as %s", locale, encodeString(written[bad]),
                              got[bad]))
  }
  expect_identical(utils::head(found, 20), character())
})
