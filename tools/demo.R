# Formats and parses a handful of real amounts in two notations.
library(tavix)

amounts <- c(rent = 1250, salary = 4876.5, car = 23999.99, house = 1234567.891,
             refund = -42.1, unknown = NA)

us <- format_currency(amounts)
se <- format_currency(amounts, symbol = " kr", symbol_first = FALSE,
                      decimal_mark = ",", group_mark = ".")

cat("Formatting\n")
print(data.frame(amount = amounts, dollars = us, kronor = se))

cat("\nParsing\n")
messy <- c("$1,234.56", "-$5", "(1,000.00)", "USD 7.5", "1.234,50 kr", "n/a", NA)
print(data.frame(text = messy,
                 dot_decimal = parse_currency(messy),
                 comma_decimal = parse_currency(messy, decimal_mark = ",")))

cat("\nRound trip of the Swedish strings:\n")
print(parse_currency(se, decimal_mark = ","))
