#' What a locale calls each currency
#'
#' ICU's names of every current ISO 4217 currency in a locale: the symbols,
#' the display name, the name for each plural category of the locale's
#' language ("1 US dollar", "5 US dollars"), and the decimals. These are the
#' texts [format_currency()] writes and [parse_money()] reads back, in
#' every plural form and regardless of case. The currencies registered with
#' [register_currency()] have rows too, with the texts they were registered
#' with, the same in every locale.
#'
#' The table is made from ICU on the first call for a locale and kept for
#' the session (a few locales at a time), so later calls cost a copy.
#'
#' @param locale A locale id, as for [currency_notation()].
#' @return A data frame with one row per current currency, sorted by
#'   `code`: `symbol` and `narrow` (the standard and narrow symbols),
#'   `name` (the display name), then one column per plural category the
#'   locale's language has, among `zero`, `one`, `two`, `few`, `many` and
#'   `other` in that order, holding the name for it; `digits` (the usual
#'   decimals), `cash_digits` (those of cash) and `cash_increment` (the
#'   step cash is rounded to, 0 where there is none). Strings are UTF-8.
#' @seealso [parse_money()], which reads these names.
#' @export
#' @examples
#' head(currency_names())
#' pl <- currency_names("pl_PL")
#' pl[pl$code == "PLN", ]
#' names(currency_names("ar"))
#' subset(currency_names("de_CH"), cash_increment > 0)[, c("code", "cash_increment")]
currency_names <- function(locale = "en") {
  check_string(locale)
  columns <- .Call(tavix_currency_names_, enc2utf8(locale))
  as.data.frame(columns, stringsAsFactors = FALSE, optional = TRUE)
}
