# Runs `code` with the option `tavix.locale` set to `locale`.
with_locale_option <- function(locale, code) {
  old <- options(tavix.locale = locale)
  on.exit(options(old))
  code
}

test_that("every writer takes the option as its default locale", {
  amounts <- c(1234.5, -0.5, 1e6, NA)
  m <- money(c(a = 1234.5, b = 99, c = NA, d = 7), c("EUR", "JPY", "USD", NA))
  breaks <- c(0, 2500, 5000)
  for (locale in c("de_DE", "ja_JP", "ar_EG", "fr_CH")) {
    given <- list(format_currency(amounts, locale = locale),
                  format_currency(amounts, locale = locale, currency = "USD", display = "code"),
                  format_currency(amounts, locale = locale, compact = TRUE),
                  format(m, locale = locale),
                  format_currency(m, locale = locale, digits = 1),
                  currency_labeller(locale = locale)(breaks))
    defaulted <- with_locale_option(locale, list(
      format_currency(amounts),
      format_currency(amounts, currency = "USD", display = "code"),
      format_currency(amounts, compact = TRUE),
      format(m),
      format_currency(m, digits = 1),
      currency_labeller()(breaks)))
    expect_identical(defaulted, given, info = locale)
  }
  # No locale for an amount of unknown currency: it is written plainly.
  expect_identical(with_locale_option("de_DE", format(m)[["d"]]), "7.00")
  # `locale = NULL`, given, writes without a locale.
  expect_identical(with_locale_option("de_DE", list(format_currency(amounts, locale = NULL),
                                                    format(m, locale = NULL))),
                   list(format_currency(amounts), format(m)))
})

test_that("an option that is no locale id is refused by every writer", {
  writers <- list(function() format_currency(1), function() format_currency(1, currency = "USD"),
                  function() format(money(1, "USD")), function() currency_labeller())
  for (option in list(c("de_DE", "fr_FR"), 5, NA_character_, "xx_NOWHERE")) {
    for (writer in writers) {
      expect_error(with_locale_option(option, writer()), class = "tavix_error_locale")
    }
  }
  expect_error(with_locale_option(5, format_currency(1)), "option `tavix.locale`")
})

test_that("the readers read as they did, whatever the option says", {
  text <- c("1.234", "1,234", "$5", "5 kr", "1.234,50 \u20ac", "US$7", "12")
  read <- function() {
    list(parse_currency(text, problems = "quiet"), parse_money(text, problems = "quiet"),
         currency_problems(text), parse_currency_range("5-10"))
  }
  expect_identical(with_locale_option("de_DE", read()), read())
})
