# What parse_money() makes of ICU's own strings: for each locale, currency
# and display, the strings format_currency() writes for `amounts`, read
# back with the locale, each judged as
#   right   the currency that wrote it, and its amount;
#   NA      an unknown currency (the locale's symbol is ambiguous), the
#           amount still right;
#   other   another currency C2 whose standard symbol in the locale is the
#           very symbol the string was written with (en_US writes CAD's
#           narrow symbol "$", USD's symbol), so it reads as C2 by the rule;
#   wrong   anything else.
# Shared by the tests and tools/currency-reading-figures.R.
money_reading_currencies <- c("USD", "EUR", "GBP", "JPY", "DKK", "SEK", "KWD", "CHF",
                              "INR", "CNY", "BRL")
money_reading_amounts <- c(1234, -5, 1234567, 0, 1234.5)

money_reading_cases <- function(locales, currencies = money_reading_currencies,
                                displays = c("symbol", "narrow", "code"),
                                amounts = money_reading_amounts, read = NULL) {
  rows <- list()
  for (locale in locales) {
    own <- currency_notation(locale)$currency
    for (currency in unique(c(own, currencies))) {
      digits <- currency_notation(locale, currency = currency)$fraction_digits
      # An amount the currency has no decimals for is written rounded.
      shown <- amounts[amounts == round(amounts, digits)]
      standard <- format_currency(shown, locale = locale, currency = currency)
      for (display in displays) {
        text <- format_currency(shown, locale = locale, currency = currency, display = display)
        m <- parse_money(text, locale = locale, problems = "quiet")
        rows[[length(rows) + 1L]] <- data.frame(
          locale = locale, currency = currency, display = display, amount = shown,
          text = text, read_amount = money_amount(m),
          read_currency = money_currency(m), stringsAsFactors = FALSE)
      }
    }
  }
  cases <- do.call(rbind, rows)
  cases$outcome <- money_reading_outcome(cases)
  cases
}

money_reading_outcome <- function(cases) {
  amount_right <- !is.na(cases$read_amount) & cases$read_amount == cases$amount
  outcome <- ifelse(!amount_right, "wrong",
             ifelse(is.na(cases$read_currency), "NA",
             ifelse(cases$read_currency == cases$currency, "right", "other")))
  # "other" stands only where the symbol written is the other currency's
  # standard symbol in the locale.
  other <- which(outcome == "other")
  for (k in other) {
    written <- currency_notation(cases$locale[k], currency = cases$currency[k],
                                 display = cases$display[k])$symbol
    standard <- currency_notation(cases$locale[k], currency = cases$read_currency[k])$symbol
    if (!identical(written, standard)) outcome[k] <- "wrong"
  }
  outcome
}
