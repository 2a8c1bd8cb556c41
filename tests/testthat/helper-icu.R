# ICU's own NumberFormatter, one amount at a time, through a routine kept
# for the tests and benchmarks: the reference that locale output is held to.
icu_format <- function(x, locale, currency, display = "symbol", accounting = FALSE,
                       rounding = "half_up", digits = -1L, compact = "none",
                       positive = "plain", cash = FALSE, increment = "") {
  .Call("tavix_test_format_with_icu_options_", as.double(x), locale, currency,
        list(display, accounting, rounding, as.integer(digits), compact, positive, cash,
             increment))
}

# Amounts from 0.5 to 1e9 with ties at two and three decimals, both signs,
# and a few that round to zero.
icu_amounts <- function() {
  positive <- c(0.5, 0.005, 0.015, 0.125, 1.005, 2.675, 12.5, 99.995, 999.5, 1234.5,
                1234.565, 12345.675, 123456.7, 1234567.891, 999999.995, 12345678.5,
                123456789.125, 1e9, 0.001, 0.004, 0.0005)
  c(positive, -positive, 0)
}

# Whether each amount is written as zero at `digits` decimals, by the plain
# path, whose rounding the tests check against whole-number arithmetic.
rounds_to_zero <- function(x, digits, rounding) {
  plain <- format_currency(abs(x), symbol = "", group_mark = "", digits = digits,
                           rounding = rounding)
  as.numeric(plain) == 0
}

# Up to `limit` differences, each as "what: got | ICU".
differences <- function(got, want, what, limit = 3L) {
  bad <- which(!(got == want) | is.na(got) != is.na(want))
  if (length(bad) == 0L) return(character())
  bad <- utils::head(bad, limit)
  sprintf("%s: %s | %s", what, encodeString(got[bad]), encodeString(want[bad]))
}

own_currency <- function(locale) {
  tryCatch(currency_notation(locale)$currency, error = function(e) NULL)
}
