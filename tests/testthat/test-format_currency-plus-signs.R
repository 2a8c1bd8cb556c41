# Plus signs on positive amounts, held byte for byte to ICU's formatter
# (sign-always, sign-except-zero and their accounting forms) in every locale
# ICU lists; the plain notation without a locale against a table.

test_that("every locale writes plus signs as ICU writes them", {
  amounts <- icu_amounts()
  found <- character()
  for (locale in currency_locales(FALSE)) {
    for (currency in unique(c(own_currency(locale), "USD"))) {
      digits <- currency_notation(locale, currency)$fraction_digits
      for (rounding in c("half_up", "half_even")) {
        # tavix writes an amount that rounds to zero as a positive zero.
        asked <- ifelse(rounds_to_zero(amounts, digits, rounding), 0, amounts)
        for (display in c("symbol", "narrow", "code")) {
          for (negative in c("minus", "accounting")) {
            for (positive in c("plus", "plus_except_zero")) {
              got <- format_currency(amounts, locale = locale, currency = currency,
                                     display = display, negative = negative,
                                     rounding = rounding, positive = positive)
              want <- icu_format(asked, locale, currency, display,
                                 accounting = negative == "accounting", rounding = rounding,
                                 positive = positive)
              found <- c(found, differences(got, want, paste(locale, currency, display,
                                                             negative, rounding, positive)))
            }
          }
        }
      }
    }
  }
  expect_identical(utils::head(found, 20), character())
})

test_that("plus signs with a fixed number of decimals are ICU's", {
  amounts <- icu_amounts()
  found <- character()
  for (locale in currency_locales(FALSE)) {
    for (digits in c(0L, 3L)) {
      asked <- ifelse(rounds_to_zero(amounts, digits, "half_up"), 0, amounts)
      for (positive in c("plus", "plus_except_zero")) {
        got <- format_currency(amounts, locale = locale, currency = "EUR", digits = digits,
                               positive = positive)
        want <- icu_format(asked, locale, "EUR", digits = digits, positive = positive)
        found <- c(found, differences(got, want, paste(locale, digits, positive)))
      }
    }
  }
  expect_identical(utils::head(found, 20), character())
})

test_that("compact amounts take plus signs as ICU writes them", {
  amounts <- c(0, 0.004, 0.5, 7, 12.5, 999, 999.5, 1234.5, 99999, 999999, 1.25e6, 2.5e9,
               1.2e12, 1e22)
  amounts <- c(amounts, -amounts[-1])
  found <- character()
  for (locale in currency_locales(FALSE)) {
    currency <- own_currency(locale)
    if (is.null(currency)) currency <- "EUR"
    for (digits in c(-1L, 2L)) {
      asked <- if (digits < 0) amounts else
        ifelse(rounds_to_zero(amounts, digits, "half_up"), 0, amounts)
      for (negative in c("minus", "accounting")) {
        for (positive in c("plus", "plus_except_zero")) {
          got <- format_currency(amounts, locale = locale, currency = currency,
                                 compact = TRUE, negative = negative, positive = positive,
                                 digits = if (digits >= 0) digits)
          want <- icu_format(asked, locale, currency, compact = "short", digits = digits,
                             accounting = negative == "accounting", positive = positive)
          found <- c(found, differences(got, want, paste(locale, currency, digits, negative,
                                                         positive)))
        }
      }
    }
  }
  expect_identical(utils::head(found, 20), character())
})

test_that("a symbol given in place of the locale's keeps the plus sign's place", {
  amounts <- c(5, -5, 0, 1234.5)
  found <- character()
  for (locale in currency_locales(FALSE)) {
    about <- currency_notation(locale, "USD")
    for (positive in c("plus", "plus_except_zero")) {
      got <- format_currency(amounts, locale = locale, currency = "USD", symbol = "Xq",
                             positive = positive)
      want <- gsub(about$symbol, "Xq", icu_format(amounts, locale, "USD", positive = positive),
                   fixed = TRUE)
      found <- c(found, differences(got, want, paste(locale, positive)))
    }
  }
  expect_identical(utils::head(found, 20), character())
  # Moved to the other side, the symbol takes its spaces along; the sign
  # stays beside the digits.
  expect_identical(format_currency(c(5, 0), locale = "de_DE", symbol_first = TRUE,
                                   positive = "plus"), c("+\u20ac\u00a05,00", "+\u20ac\u00a00,00"))
  expect_identical(format_currency(c(5, 0), locale = "nl_NL", symbol_first = FALSE,
                                   positive = "plus_except_zero"),
                   c("+5,00\u00a0\u20ac", "0,00\u00a0\u20ac"))
})

test_that("text takes the locale's plus form, as ICU writes the same numbers", {
  # A text zero with a minus sign is a negative zero, which ICU writes with
  # its sign under sign-always and without under sign-except-zero.
  text <- c("+5.00", "5.00", "-5.00", "0.00", "+0.00", "-0.00", "1234567.89", "-0.01")
  found <- character()
  for (locale in currency_locales(FALSE)[seq(1, length(currency_locales(FALSE)), by = 7)]) {
    currency <- own_currency(locale)
    if (is.null(currency)) currency <- "EUR"
    for (positive in c("plain", "plus", "plus_except_zero")) {
      for (negative in c("minus", "accounting")) {
        got <- format_currency(text, locale = locale, currency = currency,
                               positive = positive, negative = negative)
        want <- icu_format(as.numeric(text), locale, currency, digits = 2L,
                           positive = positive, accounting = negative == "accounting")
        found <- c(found, differences(got, want, paste(locale, positive, negative)))
      }
    }
  }
  expect_identical(utils::head(found, 20), character())
})

test_that("without a locale the plus sign stands where the minus would", {
  cases <- list(
    list(x = c(5, -5, 0, -0.001, 1234.5), args = list(),
         plus = c("+$5.00", "-$5.00", "+$0.00", "+$0.00", "+$1,234.50"),
         except = c("+$5.00", "-$5.00", "$0.00", "$0.00", "+$1,234.50")),
    list(x = c(5, -5, 0), args = list(negative = "parens"),
         plus = c("+$5.00", "($5.00)", "+$0.00"),
         except = c("+$5.00", "($5.00)", "$0.00")),
    list(x = c(5, -5, 0), args = list(symbol = " kr", symbol_first = FALSE,
                                      decimal_mark = ",", group_mark = "."),
         plus = c("+5,00 kr", "-5,00 kr", "+0,00 kr"),
         except = c("+5,00 kr", "-5,00 kr", "0,00 kr")),
    list(x = c(0.4, 0.5, -0.5), args = list(digits = 0L),
         plus = c("+$0", "+$1", "-$1"),
         except = c("$0", "+$1", "-$1")),
    # Text takes the same forms, with or without its own plus sign, in
    # ASCII digits; a zero loses any sign with plus_except_zero.
    list(x = c("5", "+5", "-5", "0", "+0", "-0", "0.10"), args = list(),
         plus = c("+$5", "+$5", "-$5", "+$0", "+$0", "-$0", "+$0.10"),
         except = c("+$5", "+$5", "-$5", "$0", "$0", "$0", "+$0.10")),
    list(x = "\u0665", args = list(),
         plus = "+$5", except = "+$5"),
    list(x = c(0, 1234, -1.5e6), args = list(compact = TRUE),
         plus = c("+$0", "+$1.2K", "-$1.5M"),
         except = c("$0", "+$1.2K", "-$1.5M")),
    list(x = c(0.001, 1234), args = list(compact = TRUE, digits = 2L),
         plus = c("+$0.00", "+$1.23K"),
         except = c("$0.00", "+$1.23K"))
  )
  for (case in cases) {
    for (positive in c("plus", "plus_except_zero")) {
      want <- if (positive == "plus") case$plus else case$except
      got <- do.call(format_currency, c(list(case$x, positive = positive), case$args))
      expect_identical(got, want, label = paste(deparse(case$x), deparse(case$args), positive))
    }
  }
})

test_that("64-bit integers and per-amount locales take the same plus forms", {
  skip_if_not_installed("bit64")
  big <- bit64::as.integer64(c("9007199254740993", "-5", "0"))
  for (positive in c("plus", "plus_except_zero")) {
    expect_identical(format_currency(big, locale = "nl_NL", positive = positive)[2:3],
                     format_currency(c(-5, 0), locale = "nl_NL", positive = positive))
    expect_identical(format_currency(big, positive = positive)[1],
                     "+$9,007,199,254,740,993.00")
    locales <- c("en_US", "nl_NL", "ar_EG", "he_IL")
    expect_identical(format_currency(c(5, 5, 0, 0), locale = locales, positive = positive),
                     vapply(seq_along(locales), function(i) {
                       format_currency(c(5, 5, 0, 0)[i], locale = locales[i],
                                       positive = positive)
                     }, ""))
  }
})

test_that("an unknown positive style is refused by name", {
  expect_error(format_currency(5, positive = "always"), "`positive`", class = "tavix_error")
  expect_error(format_currency(5, positive = NA_character_), "`positive`",
               class = "tavix_error")
})
