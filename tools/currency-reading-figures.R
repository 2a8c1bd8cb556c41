# The currency parse_money() recovers from ICU's own strings, beside ICU's
# own parser (unum_parseDoubleCurrency with the locale's currency pattern):
# over every locale with a currency, its own and eleven other currencies,
# in symbol, narrow and code display. Run after `make install`:
#   R_LIBS=.Rlib Rscript tools/currency-reading-figures.R
library(tavix)
source("tests/testthat/helper-money-reading.R")

cases <- money_reading_cases(currency_locales())
icu <- cases[0, c("read_amount", "read_currency")]
pieces <- split(seq_len(nrow(cases)), paste(cases$locale, cases$display))
icu_amount <- rep(NA_real_, nrow(cases))
icu_currency <- rep(NA_character_, nrow(cases))
for (rows in pieces) {
  got <- .Call("tavix_test_parse_money_with_icu_", cases$text[rows], cases$locale[rows[1]],
               cases$display[rows[1]], PACKAGE = "tavix")
  icu_amount[rows] <- got$amount
  icu_currency[rows] <- got$currency
}
icu_right <- !is.na(icu_currency) & icu_currency == cases$currency
icu_na <- is.na(icu_currency)

cat(sprintf("%-8s %8s %8s %8s %8s %8s   %8s %8s %8s\n", "display", "strings", "right",
            "NA", "other", "wrong", "ICU right", "ICU NA", "ICU wrong"))
for (display in c("symbol", "narrow", "code", "all")) {
  on <- if (display == "all") rep(TRUE, nrow(cases)) else cases$display == display
  count <- function(what) sum(cases$outcome[on] == what)
  cat(sprintf("%-8s %8d %8d %8d %8d %8d   %8d %8d %8d\n", display, sum(on), count("right"),
              count("NA"), count("other"), count("wrong"), sum(icu_right[on]),
              sum(icu_na[on]), sum(on & !icu_right & !icu_na)))
}
wrong <- cases[cases$outcome == "wrong", ]
if (nrow(wrong) > 0) {
  cat("\nwrong, the first few:\n")
  print(utils::head(wrong[, c("locale", "currency", "display", "text", "read_amount",
                              "read_currency")], 20))
}
