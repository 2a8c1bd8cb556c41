# The one rule of which elements of money share a currency: an element with
# a missing amount and an unknown currency is no amount in any currency, and
# fits every other; with `skip_missing` every missing amount is left out.

# The currency all counting elements of money `x` share, NA when none
# counts or they share an unknown one, and NULL when they differ.
common_currency <- function(x, skip_missing = FALSE) {
  code <- .Call(tavix_shared_currency_, x, skip_missing)
  if (length(code) == 0L) NULL else code
}

# As common_currency(), refusing money of several currencies for `what`.
shared_currency <- function(x, what, skip_missing = FALSE) {
  code <- common_currency(x, skip_missing)
  if (is.null(code)) {
    amount <- amount_of(x)
    currency <- currency_of(x)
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
