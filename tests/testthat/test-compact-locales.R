# valgrind: no (every locale's compact forms: ASan+UBSan run the sweep, valgrind the compact paths through test-compact.R)
# Compact amounts in every locale that the ICU on this machine lists, held
# byte for byte to ICU's own compact formatter (skeleton "compact-short
# currency/XXX"), and read back. Under valgrind (TAVIX_LOCALE_AMOUNTS=few)
# a sample of the locales is visited, with fewer amounts and settings; the
# sanitizers run every locale.

few <- identical(Sys.getenv("TAVIX_LOCALE_AMOUNTS"), "few")
sampled_locales <- function(every) {
  locales <- currency_locales(FALSE)
  if (few) locales[seq(1, length(locales), by = every)] else locales
}

# ICU's compact formatter, one amount at a time.
icu_compact <- function(x, locale, currency, display = "symbol", accounting = FALSE,
                        rounding = "half_up", digits = -1L) {
  .Call("tavix_test_format_compact_with_icu_", as.double(x), locale, currency, display, accounting,
        rounding, as.integer(digits))
}

# Every magnitude from 1 to 1e21 and beyond, the amounts that round up to
# the next power of ten, ties of two significant digits and of whole
# numbers, amounts written in full and below one, both signs.
compact_amounts <- function() {
  powers <- 10^(0:21)
  positive <- c(0.004, 0.0125, 0.5, 7, 12.5, 99.5, 999, 999.5, 1250, 1234.5, 9950,
                99999, 123456, 999999, 1.05e6, 1.25e6, 2.5e7, 1.5e8, 9.95e9, 1.2e12,
                1.2e15, 1.2e16, 1.234e17, 7.7e18, 1e22, powers, 7.7 * powers,
                2 * powers)
  c(positive, -positive, 0)
}

test_that("every locale writes compact amounts as ICU writes them", {
  amounts <- compact_amounts()
  if (few) amounts <- amounts[seq(1, length(amounts), by = 4)]
  found <- character()
  for (locale in sampled_locales(5)) {
    currencies <- unique(c(own_currency(locale), if (!few) c("USD", "JPY")))
    if (length(currencies) == 0L) currencies <- "EUR"
    for (currency in currencies) {
      for (negative in if (few) "minus" else c("minus", "accounting")) {
        for (rounding in if (few) "half_up" else c("half_up", "half_even")) {
          got <- format_currency(amounts, locale = locale, currency = currency,
                                 negative = negative, rounding = rounding, compact = TRUE)
          want <- icu_compact(amounts, locale, currency, accounting = negative == "accounting",
                              rounding = rounding)
          found <- c(found, differences(got, want, paste(locale, currency, negative,
                                                         rounding)))
        }
      }
    }
  }
  expect_identical(utils::head(found, 20), character())
})

test_that("compact amounts with fixed decimals and other displays are ICU's", {
  amounts <- compact_amounts()
  if (few) amounts <- amounts[seq(1, length(amounts), by = 4)]
  found <- character()
  for (locale in sampled_locales(25)) {
    for (digits in c(0L, 2L)) {
      got <- format_currency(amounts, locale = locale, currency = "EUR", digits = digits,
                             compact = TRUE)
      # tavix writes an amount that rounds to zero without a sign.
      asked <- ifelse(abs(amounts) < 1 & rounds_to_zero(amounts, digits, "half_up"), 0,
                      amounts)
      want <- icu_compact(asked, locale, "EUR", digits = digits)
      found <- c(found, differences(got, want, paste(locale, "EUR", digits)))
    }
    for (display in c("narrow", "code")) {
      got <- format_currency(amounts, locale = locale, currency = "USD", display = display,
                             compact = TRUE)
      want <- icu_compact(amounts, locale, "USD", display = display)
      found <- c(found, differences(got, want, paste(locale, "USD", display)))
    }
  }
  expect_identical(utils::head(found, 20), character())
})

# The amount that a compact string stands for, from the amount it was made
# of: within the rounding to two significant digits, and exactly the
# decimal of its scaled digits times its power of ten.
readback_problems <- function(read, scaled, amounts, what) {
  power <- ifelse(scaled == 0, 0, round(log10(read / scaled)))
  exact <- as.numeric(sprintf("%.15ge%d", scaled, as.integer(power)))
  bad <- which(is.na(read) | abs(read - amounts) > 0.051 * abs(amounts) | read != exact)
  utils::head(sprintf("%s: %s read as %s", what[bad], amounts[bad], read[bad]), 3)
}

test_that("what ICU and tavix write in compact form in every locale reads back", {
  amounts <- compact_amounts()
  amounts <- amounts[abs(amounts) < 1e21]
  if (few) amounts <- amounts[seq(1, length(amounts), by = 4)]
  found <- character()
  for (locale in sampled_locales(25)) {
    currency <- own_currency(locale)
    if (is.null(currency)) next
    for (accounting in c(FALSE, TRUE)) {
      written <- icu_compact(amounts, locale, currency, accounting = accounting)
      read <- parse_currency(written, locale = locale, compact = TRUE)
      scaled <- parse_currency(written, locale = locale, problems = "quiet")
      found <- c(found, readback_problems(read, scaled, amounts,
                                          paste(locale, encodeString(written))))
    }
    ours <- format_currency(amounts, locale = locale, compact = TRUE)
    read <- parse_currency(ours, locale = locale, compact = TRUE, problems = "quiet")
    found <- c(found, readback_problems(read, parse_currency(ours, locale = locale, problems = "quiet"), amounts,
                                        paste(locale, encodeString(ours))))
  }
  expect_identical(utils::head(found, 20), character())
})

# Every compact form format_currency() writes in a locale, with each display
# and with the long words, as one column over all locales: the strings, the
# amounts and the locales side by side.
written_in_every_locale <- function(amounts) {
  locales <- sampled_locales(25)
  currencies <- vapply(locales, function(locale) {
    currency <- own_currency(locale)
    if (is.null(currency)) NA_character_ else currency
  }, character(1))
  locales <- locales[!is.na(currencies)]
  currencies <- currencies[!is.na(currencies)]
  locale <- rep(locales, each = length(amounts))
  currency <- rep(currencies, each = length(amounts))
  amount <- rep(amounts, length(locales))
  forms <- expand.grid(display = c("symbol", "narrow", "code", "name"),
                       compact = c("TRUE", "long"), stringsAsFactors = FALSE)
  columns <- lapply(seq_len(nrow(forms)), function(k) {
    compact <- if (forms$compact[k] == "long") "long" else TRUE
    data.frame(text = format_currency(amount, locale = locale, currency = currency,
                                      display = forms$display[k], compact = compact),
               amount = amount, locale = locale,
               form = paste(forms$display[k], forms$compact[k]), stringsAsFactors = FALSE)
  })
  written <- do.call(rbind, columns)
  # Each locale's strings together: its reader is made once.
  written[order(match(written$locale, locales)), ]
}

# Whether each read amount is the amount written, within its rounding to
# two significant digits.
read_right <- function(read, amount) !is.na(read) & abs(read - amount) <= 0.051 * abs(amount)

test_that("every compact form of every locale reads back with its locale, and without one reads right or is listed", {
  written <- written_in_every_locale(c(1234, 56789, 1.2e6, -2.5e9, 7.7e12))
  read <- parse_currency(written$text, locale = written$locale, compact = TRUE)
  bad <- which(!read_right(read, written$amount))
  expect_identical(utils::head(sprintf("%s %s: %s read as %s", written$locale[bad],
                                       written$form[bad], encodeString(written$text[bad]),
                                       read[bad]), 20), character())

  read <- parse_currency(written$text, compact = TRUE, problems = "quiet")
  listed <- seq_along(read) %in% currency_problems(written$text, compact = TRUE)$row
  # Words English writes too ("7,7 Bn \u20ac" is a French 10^12, "1,2 t. \u20ac"
  # a Finnish thousand) are listed where a locale means them otherwise.
  bad <- which(!read_right(read, written$amount) & !listed)
  expect_identical(utils::head(sprintf("%s %s: %s read as %s", written$locale[bad],
                                       written$form[bad], encodeString(written$text[bad]),
                                       read[bad]), 20), character())
  # Most strings read right without their locale.
  expect_gt(mean(read_right(read, written$amount)), 0.8)
})

test_that("words whose meaning differs between locales follow the locale or the currency", {
  cases <- data.frame(
    text = c("\u20b91.2T", "R$ 1,2 mil", "R$ -192 mi", "1,2 tys. z\u0142", "2\u4e07\u5186",
             "167 Tsd. \u20ac", "$1.2B", "1.2B \u20ba", "1,2 Mln euro", "1,2 mld z\u0142",
             "7,7 Bn \u20ac", "\u20ac576.6bn", "1,2 t. \u20ac", "USD 7,7 B", "USD 7.7B",
             "GTQ 7.7 B", "Q 7.7 B"),
    value = c(1200, 1200, -1.92e8, 1200, 20000, 167000, 1.2e9, 1200, 1.2e6, 1.2e9,
              7.7e9, 576.6e9, 1.2e12, 7.7e9, 7.7e9, 7.7e12, 7.7e9),
    # A word the currency's main locale means otherwise than English is
    # read so and listed; so is one that the candidates of a shared symbol
    # mean otherwise ("$" may be MXN, whose "B" is 10^12), and one that
    # other locales of the currency write as the text does for another
    # power ("7,7 Bn \u20ac" of French, "USD 7,7 B" of es_EC), or any
    # locale where nothing names the currency ("Q 7.7 B"). Written against
    # the digits as English writes it, or as the main locale writes it
    # ("USD 7.7B"), it stands.
    listed = c(TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, TRUE, TRUE, FALSE, FALSE,
               TRUE, FALSE, TRUE, TRUE, FALSE, TRUE, TRUE)
  )
  expect_identical(parse_currency(cases$text, compact = TRUE, problems = "quiet"), cases$value)
  problems <- currency_problems(cases$text, compact = TRUE)
  expect_identical(problems$row, which(cases$listed))
  # With the locale, its own meaning.
  expect_identical(parse_currency(c("1.2B \u20ba", "167 Tsd. \u20ac", "1,2 Mln euro"),
                                  locale = c("tr_TR", "de_DE", "it_IT"), compact = TRUE),
                   c(1200, 167000, 1.2e6))
})
