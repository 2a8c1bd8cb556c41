test_that("money is written each amount in its currency, with every setting", {
  set.seed(31)
  amount <- c(round(rnorm(30, 0, 1e5), 3), 0, -0.004, NA)
  codes <- sample(c("USD", "EUR", "JPY", "BHD", "CHF", "INR"), length(amount), replace = TRUE)
  m <- money(amount, codes)
  # The reference: the amounts with their codes as `currency`, one call each.
  each <- function(...) {
    mapply(function(a, c) format_currency(a, currency = c, ...), amount, codes,
           USE.NAMES = FALSE)
  }
  settings <- list(
    list(),
    list(locale = "de_DE", digits = 0L),
    list(locale = "ar_EG", display = "code", negative = "parens"),
    list(locale = "en_US", negative = "accounting", positive = "plus", rounding = "half_even"),
    list(locale = "de_CH", cash = TRUE),
    list(increment = 0.25, digits = 3L),
    list(locale = "fr_FR", compact = "long", display = "name"),
    list(symbol = "\u00a4", symbol_first = FALSE, decimal_mark = ",", group_mark = ".",
         group_size = 4L)
  )
  for (setting in settings) {
    expect_identical(do.call(format_currency, c(list(m), setting)), do.call(each, setting),
                     info = deparse(setting))
  }
  # A locale per element, and the money's own currency given.
  locales <- rep_len(c("de_DE", "ja_JP", "en_IN"), length(amount))
  expect_identical(format_currency(m, locale = locales, currency = codes),
                   mapply(function(a, c, l) format_currency(a, currency = c, locale = l),
                          amount, codes, locales, USE.NAMES = FALSE))
  # format() of money writes what format_currency() writes, without `digits`.
  expect_identical(format(m, locale = "de_DE", display = "code"),
                   format_currency(m, locale = "de_DE", display = "code"))
})

test_that("unknown currencies are plain amounts, and names are kept", {
  m <- money(c(a = 1234.5, b = -2, c = NA, d = 3), c(NA, NA, "EUR", "EUR"))
  expect_identical(format_currency(m, locale = "de_DE"),
                   c(a = "1,234.50", b = "-2.00", c = NA, d = "3,00\u00a0\u20ac"))
  expect_identical(format_currency(m, digits = 0, display = "code"),
                   c(a = "1,235", b = "-2", c = NA, d = "EUR\u00a03"))
  expect_identical(format_currency(m, cash = TRUE, symbol = "E"),
                   c(a = "1,234.50", b = "-2.00", c = NA, d = "E3.00"))
  expect_identical(format_currency(money(double(), "EUR")), character())
})

test_that("a currency given with money must be the money's own", {
  m <- money(c(1, 2), c("USD", "EUR"))
  expect_identical(format_currency(m, currency = c("usd", "EUR")), format_currency(m))
  expect_identical(format_currency(money(5, "JPY"), currency = "JPY"), "\u00a55")
  expect_error(format_currency(m, currency = "USD"), "at position 2",
               class = "tavix_error_mixed_currencies")
  expect_error(format_currency(money(5), currency = "USD"), class = "tavix_error_mixed_currencies")
  # Settings of the wrong length are refused, as for plain amounts.
  expect_error(format_currency(money(1:3, c("USD", NA, "EUR")), locale = c("de_DE", "fr_FR")),
               "one value per amount")
})
