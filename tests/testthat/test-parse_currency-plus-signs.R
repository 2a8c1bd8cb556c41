# Amounts written with their sign shown ("+$5.00"), as ICU writes them with
# sign-always in every locale, and as people type them.

icu_format_signed <- function(x, locale, currency = "") {
  icu_format(x, locale, currency, positive = "plus")
}

test_that("what ICU writes with a plus sign in every locale reads back", {
  amounts <- c(5, 1234.5, 0.25, 1234567)
  wrong <- character()
  for (locale in currency_locales()) {
    own <- own_currency(locale)
    if (is.null(own)) next
    digits <- currency_notation(locale)$fraction_digits
    value <- round(amounts, digits)
    text <- icu_format_signed(value, locale)
    read <- parse_currency(text, locale = locale)
    m <- parse_money(text, locale = locale)
    bad <- is.na(read) | read != value | money_amount(m) != value |
      (!is.na(money_currency(m)) & money_currency(m) != own)
    wrong <- c(wrong, sprintf("%s: %s read %s", locale, encodeString(text[bad]), read[bad]))
    problems <- currency_problems(text, locale = locale)
    wrong <- c(wrong, sprintf("%s %s: %s", locale, problems$text, problems$problem))
  }
  expect_identical(utils::head(wrong, 10), character())
})

test_that("plus signs before or after the symbol read as positive", {
  texts <- c("+$5.00", "$+5.00", "+5,00 \u20ac", "+ $5", "+5.00 USD", "USD +5.00",
             "+5.00")
  expect_equal(parse_currency(texts), rep(5, 7))
  # "$" is USD in en_US; without a locale it is no currency.
  expect_identical(money_currency(parse_money(texts[1:6], locale = "en_US")),
                   c("USD", "USD", "EUR", "USD", "USD", "USD"))
  expect_equal(parse_currency("+5,00 \u20ac", locale = "de"), 5)
  # The locale's own plus sign, marks and all, from ICU.
  for (locale in c("ar", "he", "fa", "ar_EG", "ur_IN", "ckb")) {
    text <- icu_format_signed(c(5, 12.5), locale, "EUR")
    expect_equal(parse_currency(text, locale = locale), c(5, 12.5), info = locale)
    expect_identical(money_currency(parse_money(text, locale = locale)), c("EUR", "EUR"),
                     info = locale)
  }
})
