# Money in base R's verbs: what base R and its packages (ggplot2, stats)
# ask of an atomic vector, answered for the amounts.

#' @export
is.finite.tavix_money <- function(x) is.finite(amount_of(x))

#' @export
is.infinite.tavix_money <- function(x) is.infinite(amount_of(x))

#' @export
is.nan.tavix_money <- function(x) is.nan(amount_of(x))
