# Direct calls of the routines, by name, as callers outside the R functions
# make them.
fmt <- function(x, symbol = "$", first = TRUE, size = 3L, decimal = ".", group = ",") {
  .Call("tavix_currency_format_", x, symbol, first, size, decimal, group)
}

unfmt <- function(x, decimal = ".") {
  .Call("tavix_currency_unformat_", x, decimal)
}
