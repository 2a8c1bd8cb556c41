# Compact amounts whose forms differ by plural category ("1 Million" but
# "1,2 Millionen", "5 миллионов" but "2 миллиона") and the long words
# beside currency names, in every locale ICU lists, held byte for byte to
# ICU's own formatter, and read back.

# Scaled amounts of every category the rules name (one, two, few, many and
# zero in ru, pl, ar, he, lv, ro, fr ...) at several magnitudes, in full and
# below one, both signs.
plural_amounts <- function() {
  scaled <- c(1, 2, 3, 5, 11, 21, 1.5, 100, 0.5, 0.1, 0)
  positive <- unique(c(outer(scaled, 10^c(0, 3, 6, 9), `*`), 1234567, 101e3, 111e3, 1e12))
  c(positive, -positive[positive != 0])
}

test_that("compact amounts take the form of their plural category in every locale", {
  amounts <- plural_amounts()
  found <- character()
  for (locale in currency_locales(FALSE)) {
    currency <- own_currency(locale)
    if (is.null(currency)) currency <- "EUR"
    for (compact in c("short", "long")) {
      for (display in c("symbol", "name")) {
        got <- format_currency(amounts, locale = locale, currency = currency,
                               display = display, compact = compact)
        want <- icu_format(amounts, locale, currency, display = display, compact = compact)
        found <- c(found, differences(got, want, paste(locale, compact, display)))
      }
    }
  }
  expect_identical(utils::head(found, 20), character())
})

test_that("plural compact forms hold for every display, negative form, rounding and decimals", {
  amounts <- plural_amounts()
  locales <- currency_locales(FALSE)
  named <- c("ru_RU", "pl_PL", "ar_EG", "fr_FR", "he_IL", "lv_LV", "ro_RO", "de_DE", "ja_JP",
             "cy_GB", "ga_IE", "sl_SI", "lt_LT", "br_FR", "es_ES", "pt_PT", "it_IT")
  locales <- unique(c(intersect(named, locales), locales[seq(1, length(locales), by = 9)]))
  found <- character()
  for (locale in locales) {
    currency <- own_currency(locale)
    if (is.null(currency)) currency <- "EUR"
    for (compact in c("short", "long")) {
      for (display in c("symbol", "narrow", "code", "name")) {
        for (negative in c("minus", "accounting")) {
          for (rounding in c("half_up", "half_even")) {
            for (digits in list(NULL, 0L, 2L)) {
              got <- format_currency(amounts, locale = locale, currency = currency,
                                     display = display, compact = compact,
                                     negative = negative, rounding = rounding,
                                     digits = digits)
              icu_digits <- if (is.null(digits)) -1L else digits
              # tavix writes an amount that rounds to zero without a sign.
              asked <- if (is.null(digits)) amounts else
                ifelse(abs(amounts) < 1 & rounds_to_zero(amounts, digits, rounding), 0,
                       amounts)
              want <- icu_format(asked, locale, currency, display = display,
                                 accounting = negative == "accounting", rounding = rounding,
                                 digits = icu_digits, compact = compact)
              found <- c(found, differences(got, want, paste(locale, compact, display,
                                                             negative, rounding,
                                                             deparse(digits))))
            }
          }
        }
      }
    }
  }
  expect_identical(utils::head(found, 20), character())
})

test_that("long compact words beside currency names read back in every locale", {
  # No ties at two significant digits, so that the value ICU's text means is
  # the amount at the few significant digits it shows.
  amounts <- c(1, 2, 5, 21, 1.5, 7.7, 1234, 21e3, 1.2e6, 2e6, 5e6, 1.1e7, 3.4e8, 2e9, 1.7e12)
  amounts <- c(amounts, -amounts)
  found <- character()
  for (locale in currency_locales(FALSE)) {
    currency <- own_currency(locale)
    if (is.null(currency)) next
    written <- icu_format(amounts, locale, currency, display = "name", compact = "long")
    read <- parse_currency(written, locale = locale, compact = TRUE)
    meant <- vapply(seq_along(amounts), function(i) {
      near <- signif(amounts[i], 1:4)
      if (any(near == read[i], na.rm = TRUE)) read[i] else NA_real_
    }, numeric(1))
    bad <- which(is.na(read) | is.na(meant))
    found <- c(found, utils::head(sprintf("%s: %s read as %s", locale,
                                          encodeString(written[bad]), read[bad]), 3))
    problems <- currency_problems(written, locale = locale, compact = TRUE)
    found <- c(found, utils::head(sprintf("%s: %s listed: %s", locale,
                                          encodeString(problems$text), problems$problem), 3))
  }
  expect_identical(utils::head(found, 20), character())
})

test_that("a compact word of two powers of ten reads by the currency beside it, or not at all", {
  # Nepali writes "करोड" for 10^7 beside the symbol, for 10^6 beside the name.
  cases <- data.frame(
    text = c("१.२ करोड नेपाली रूपैयाँ", "नेरू १.२ करोड", "१.२ करोड", "-२ करोड"),
    value = c(1.2e6, 1.2e7, NA, NA),
    listed = c(FALSE, FALSE, TRUE, TRUE)
  )
  expect_identical(parse_currency(cases$text, locale = "ne_NP", compact = TRUE), cases$value)
  problems <- currency_problems(cases$text, locale = "ne_NP", compact = TRUE)
  expect_identical(problems$row, which(cases$listed))
  expect_match(problems$problem, "compact word \"करोड\" means 10^6 or 10^7", fixed = TRUE)
})

test_that("a long word with a hyphen reads whole, and a word letters run on from is listed", {
  cases <- data.frame(
    text = c("1,2 miliãu-ita Reau-ita Brasiuwara", "-2 biliãu-ita Reau-ita Brasiuwara",
             "R$ 1,2 mi", "1,2 miliãu Reau-ita Brasiuwara", "1,2 mixiãu Reau-ita Brasiuwara"),
    value = c(1.2e6, -2e9, 1.2e6, 1.2e6, 1.2),
    listed = c(FALSE, FALSE, FALSE, FALSE, TRUE)
  )
  expect_identical(parse_currency(cases$text, locale = "yrl_BR", compact = TRUE), cases$value)
  problems <- currency_problems(cases$text, locale = "yrl_BR", compact = TRUE)
  expect_identical(problems$row, which(cases$listed))
  expect_match(problems$problem, "compact word \"mi\" runs on into \"mixiãu\"", fixed = TRUE)
})

test_that("a power of ten written without digits reads as that power", {
  cases <- data.frame(
    text = c("mille euros", "mille euro", "1,2 millier euros", "mille", "-mille euros"),
    locale = c("fr_FR", "it_IT", "fr_FR", "fr_FR", "fr_FR"),
    value = c(1000, 1000, 1200, NA, NA),
    listed = c(FALSE, FALSE, FALSE, TRUE, TRUE)
  )
  read <- parse_currency(cases$text, locale = cases$locale, compact = TRUE)
  expect_identical(read, cases$value)
  problems <- currency_problems(cases$text, locale = cases$locale, compact = TRUE)
  expect_identical(problems$row, which(cases$listed))
  # Without compact = TRUE the words are text, and nothing reads.
  expect_identical(parse_currency("mille euros", locale = "fr_FR"), NA_real_)
})

test_that("long English words read without a locale, short words as before", {
  cases <- data.frame(
    text = c("1.2 thousand US dollars", "$3 million", "1.5 billion", "2 trillion dollars",
             "$1.2K", "-4.5M", "USD 7B"),
    value = c(1200, 3e6, 1.5e9, 2e12, 1200, -4.5e6, 7e9)
  )
  read <- parse_currency(cases$text, compact = TRUE)
  expect_identical(read, cases$value)
  expect_length(currency_problems(read)$row, 0L)
})
