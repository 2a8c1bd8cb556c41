#' The symbols and words people write for currencies beside ICU's own
#'
#' [parse_money()] reads, besides the symbols and names ICU has for every
#' locale, the symbols and words of this table: those that exports, shops
#' and bank statements write where ICU writes another (`"Rs."` for ICU's
#' `"\u20b9"`, `"Fr."` for `"CHF"`, `"\u5186"` for `"\uffe5"`), and the bare
#' words of a language (`"reais"`, `"z\u0142otych"`).
#'
#' A row of one candidate means that currency. A row of several means, with
#' a `locale` whose own currency is one of them and that writes the text
#' for no other currency, the locale's own (`"Rs."` is INR in `"en_IN"`,
#' `"\u00a5"` JPY in `"ja_JP"`); otherwise the text is ambiguous: the
#' string's currency is `NA` and [currency_problems()] lists it with the
#' candidates, unless `currency =` is one of them. Arabic symbols are also
#' read without their direction marks and final full stop.
#'
#' @return A data frame with one row per text: `symbol` (the text, UTF-8),
#'   `candidates` (the ISO 4217 codes it is written for, separated by
#'   spaces), `name` (`TRUE` for a word read as names are, regardless of
#'   ASCII case and with any run of spaces as one) and `written` (where it
#'   is written).
#' @seealso [parse_money()], [currency_names()] for ICU's own names.
#' @export
#' @examples
#' currency_informal_symbols()
#' money_currency(parse_money(c("Rs. 1,234", "Rs. 1,234"), locale = c("en_IN", "en_US")))
currency_informal_symbols <- function() {
  columns <- .Call(tavix_currency_informal_symbols_)
  as.data.frame(columns, stringsAsFactors = FALSE, optional = TRUE)
}
