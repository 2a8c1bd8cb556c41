# Currencies named by their names: every plural form and the display name,
# in any case, before or after the amount.

read_money <- function(x, ...) {
  m <- parse_money(x, ...)
  data.frame(amount = money_amount(m), currency = money_currency(m),
             stringsAsFactors = FALSE)
}

test_that("names in every form and case name their currency", {
  cases <- data.frame(
    locale = c(NA, NA, NA, NA, NA, NA, NA, "de", "de", "pl_PL", "pl_PL", "pl_PL", "pl_PL",
               "ar_EG", "ru", "fr"),
    text = c("1,234.50 US dollars", "1 US dollar", "US Dollar 5", "5 us dollars",
             "5 US DOLLARS", "2 Swiss francs", "euros 3", "1.234,50 Euro",
             "5 schweizer franken", "1,00 z\u0142otego polskiego", "2 Z\u0141OTE POLSKIE",
             "5 Z\u0142otych Polskich", "5 z\u0142otych polskich",
             "\u0663\u066b\u0660\u0660 \u062c\u0646\u064a\u0647\u0627\u062a \u0645\u0635\u0631\u064a\u0629",
             "5 \u0420\u041e\u0421\u0421\u0418\u0419\u0421\u041a\u0418\u0425 \u0420\u0423\u0411\u041b\u0415\u0419",
             "3 dollars des \u00c9tats-Unis"),
    amount = c(1234.5, 1, 5, 5, 5, 2, 3, 1234.5, 5, 1, 2, 5, 5, 3, 5, 3),
    currency = c("USD", "USD", "USD", "USD", "USD", "CHF", "EUR", "EUR", "CHF", "PLN",
                 "PLN", "PLN", "PLN", "EGP", "RUB", "USD"),
    stringsAsFactors = FALSE
  )
  for (i in seq_len(nrow(cases))) {
    locale <- if (is.na(cases$locale[i])) NULL else cases$locale[i]
    got <- read_money(cases$text[i], locale = locale)
    expect_identical(got$currency, cases$currency[i], info = cases$text[i])
    expect_equal(got$amount, cases$amount[i], info = cases$text[i])
  }
})

test_that("a name is a whole word, and without a locale every locale's names count", {
  texts <- c("5 US dollarsX", "XUS dollars 5", "5 US dollar s", "5 z\u0142otego polskiego")
  got <- read_money(texts)
  expect_identical(got$currency, c(NA_character_, NA, "USD", "PLN"))
  expect_identical(read_money("5 z\u0142otego polskiego", locale = "pl")$currency, "PLN")
  # A name of another currency than the symbol beside it is no currency.
  conflicting <- read_money("$5 euros")
  expect_identical(conflicting$currency, NA_character_)
  expect_equal(conflicting$amount, 5)
  expect_identical(nrow(currency_problems("$5 euros", money = TRUE)), 1L)
  # Letters beyond ASCII are read in the name's lower, upper or title case only.
  mixed <- "5 \u0420\u041e\u0421\u0421\u0418\u0419\u0421\u041a\u0418\u0425 \u0440\u0443\u0431\u043b\u0435\u0439"
  expect_identical(read_money(mixed, locale = "ru")$currency, NA_character_)
  # Codes stay upper case: "all" is a word, even where a name falls back to it.
  expect_identical(read_money(c("all 5", "5 ALL"), locale = "en")$currency, c(NA, "ALL"))
})
