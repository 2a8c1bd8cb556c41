# Formats and parses a handful of real amounts in two notations.
library(tavix)

amounts <- c(rent = 1250, salary = 4876.5, car = 23999.99, house = 1234567.891,
             refund = -42.1, unknown = NA)

us <- format_currency(amounts)
se <- format_currency(amounts, symbol = " kr", symbol_first = FALSE,
                      decimal_mark = ",", group_mark = ".")

books <- format_currency(amounts, negative = "parens")
euros <- format_currency(amounts, style = "de_DE")
yen <- format_currency(amounts, style = "ja_JP")

cat("Formatting\n")
print(data.frame(amount = amounts, dollars = us, accounts = books, kronor = se,
                 euros = euros, yen = yen))

cat("\nPresets\n")
print(currency_styles())

cat("\nParsing\n")
dollar_text <- c("$1,234.56", "-$5", "(1,000.00)", "USD 7.5", "Rs. 1,234", "n/a", NA)
print(data.frame(text = dollar_text, amount = parse_currency(dollar_text)))

krona_text <- c("1.234,50 kr", "-0,5 kr", "12 345,67", "\u20ac 99,90")
print(data.frame(text = krona_text,
                 amount = parse_currency(krona_text, decimal_mark = ",")))

cat("\nRound trip of the Swedish and German strings:\n")
print(parse_currency(se, decimal_mark = ","))
print(parse_currency(euros, style = "de_DE"))
