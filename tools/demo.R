# Formats and parses a handful of real amounts in several locales.
library(tavix)

amounts <- c(rent = 1250, salary = 4876.5, car = 23999.99, house = 1234567.891,
             refund = -42.1, unknown = NA)

cat("Formatting, in the notation of a locale (ICU's data, written by tavix)\n")
print(data.frame(
  amount = amounts,
  en_US = format_currency(amounts, locale = "en_US"),
  accounts = format_currency(amounts, locale = "en_US", negative = "accounting"),
  de_DE = format_currency(amounts, locale = "de_DE"),
  de_CH = format_currency(amounts, locale = "de_CH"),
  en_IN = format_currency(amounts, locale = "en_IN"),
  ja_JP = format_currency(amounts, locale = "ja_JP"),
  ar_EG = format_currency(amounts, locale = "ar_EG")
))

cat("\nThe same amounts in euros, in a few of the", length(currency_locales()),
    "locales ICU knows\n")
for (locale in c("fr_FR", "es_ES", "pl_PL", "nl_NL", "fa_IR", "hi_IN", "sr_Latn_RS")) {
  cat(sprintf("%-11s %s\n", locale,
              paste(format_currency(c(1234.5, -1234567.891), currency = "EUR",
                                    locale = locale), collapse = "   ")))
}

cat("\nBy hand, without a locale\n")
print(format_currency(amounts, symbol = " kr", symbol_first = FALSE,
                      decimal_mark = ",", group_mark = "."))

cat("\nWhat ICU says about a notation\n")
str(currency_notation("de_CH", "CHF"))

cat("\nParsing\n")
dollar_text <- c("$1,234.56", "-$5", "(1,000.00)", "USD 7.5", "Rs. 1,234", "n/a", NA)
print(data.frame(text = dollar_text, amount = parse_currency(dollar_text)))

cat("\nRound trips\n")
for (locale in c("de_DE", "ar_EG", "fa_IR", "en_IN")) {
  written <- format_currency(amounts, locale = locale)
  cat(sprintf("%-6s %s\n", locale,
              paste(parse_currency(written, locale = locale), collapse = " ")))
}
