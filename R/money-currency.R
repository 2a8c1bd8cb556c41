# The one rule of which elements of money share a currency: an element with
# a missing amount and an unknown currency is no amount in any currency, and
# fits every other; with `skip_missing` every missing amount is left out.

# The currency all counting elements of `amount` and `currency` share, NA
# when none counts or they share an unknown one, and NULL when they differ.
common_currency <- function(amount, currency, skip_missing = FALSE) {
  at <- .Call(tavix_shared_currency_, amount, currency, skip_missing)
  if (at[[2L]] != 0) return(NULL)
  if (at[[1L]] == 0) NA_character_ else currency[[at[[1L]]]]
}

# As common_currency(), refusing money of several currencies for `what`.
shared_currency <- function(x, what, skip_missing = FALSE) {
  amount <- amount_of(x)
  currency <- currency_of(x)
  code <- common_currency(amount, currency, skip_missing)
  if (is.null(code)) {
    counting <- !is.na(amount) | (!skip_missing & !is.na(currency))
    codes <- unique(currency[counting])
    abort_tavix(sprintf("`%s()` needs money of one currency, not of %s.", what,
                        list_currencies(codes)), kind = "mixed_currencies")
  }
  code
}

# "EUR and USD", "EUR, USD and an unknown currency".
list_currencies <- function(codes) {
  codes <- c(sort(codes[!is.na(codes)]), if (anyNA(codes)) "an unknown currency")
  if (length(codes) > 6L) codes <- c(codes[1:5], sprintf("%d others", length(codes) - 5L))
  if (length(codes) == 1L) return(codes)
  paste(paste(codes[-length(codes)], collapse = ", "), "and", codes[[length(codes)]])
}

# The currency of each pair of elements of equal length, for `verb`
# ("add", "compare"): refused at the first pair of different currencies.
paired_currency <- function(x_amount, x_currency, y_amount, y_currency, verb) {
  fits <- (x_currency == y_currency) %in% TRUE |
    (is.na(x_currency) & (is.na(y_currency) | is.na(x_amount))) |
    (is.na(y_currency) & is.na(y_amount))
  if (!all(fits)) {
    at <- which(!fits)[[1L]]
    abort_tavix(sprintf(
      "Can't %s money of different currencies: `x` is %s and `y` is %s at position %d.",
      verb, currency_name(x_currency[[at]]), currency_name(y_currency[[at]]), at),
      kind = "mixed_currencies")
  }
  unknown <- is.na(x_currency)
  if (any(unknown)) x_currency[unknown] <- y_currency[unknown]
  x_currency
}
