# Combining and casting: money joins money (each element keeping its
# currency) and nothing else, since a plain number has no currency.

#' @method vec_ptype2 tavix_money.tavix_money
#' @export
vec_ptype2.tavix_money.tavix_money <- function(x, y, ...) new_money()

#' @method vec_cast tavix_money.tavix_money
#' @export
vec_cast.tavix_money.tavix_money <- function(x, to, ...) x

#' @method vec_ptype2 tavix_money.double
#' @export
vec_ptype2.tavix_money.double <- function(x, y, ...) refuse_plain_numbers()

#' @method vec_ptype2 double.tavix_money
#' @export
vec_ptype2.double.tavix_money <- function(x, y, ...) refuse_plain_numbers()

#' @method vec_ptype2 tavix_money.integer
#' @export
vec_ptype2.tavix_money.integer <- function(x, y, ...) refuse_plain_numbers()

#' @method vec_ptype2 integer.tavix_money
#' @export
vec_ptype2.integer.tavix_money <- function(x, y, ...) refuse_plain_numbers()

# A number put into money (`x[i] <- 5`, rbind() of a data frame of numbers
# onto one of money) is refused as combining is.
#' @method vec_cast tavix_money.double
#' @export
vec_cast.tavix_money.double <- function(x, to, ...) refuse_plain_numbers()

#' @method vec_cast tavix_money.integer
#' @export
vec_cast.tavix_money.integer <- function(x, to, ...) refuse_plain_numbers()

#' @method vec_cast double.tavix_money
#' @export
vec_cast.double.tavix_money <- function(x, to, ...) unname(amount_of(x))

refuse_plain_numbers <- function() {
  abort_tavix(paste("Can't combine money with plain numbers: no currency is made up",
                    "(make them money with `money()`)."), kind = "money_operation")
}

# Order by currency, then amount (an unknown currency last).
#' @method vec_proxy_order tavix_money
#' @export
vec_proxy_order.tavix_money <- function(x, ...) {
  vctrs::new_data_frame(list(currency = .Call(tavix_money_order_codes_, x),
                             amount = unname(amount_of(x))))
}

#' @method vec_proxy_compare tavix_money
#' @export
vec_proxy_compare.tavix_money <- vec_proxy_order.tavix_money

# Equal where amount and currency are (0 and -0 alike, NaN and NA apart),
# and missing where the amount is: what unique(), vec_match(), tidyr and
# dplyr see.
#' @method vec_proxy_equal tavix_money
#' @export
vec_proxy_equal.tavix_money <- function(x, ...) .Call(tavix_money_keys_, x, FALSE)
