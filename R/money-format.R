# Money as text: format() for people, in each element's currency;
# as.character() for files and programs, plain and exact.

#' Write money as currency strings
#'
#' `format()` writes each element in its own currency, as [format_currency()]
#' writes it (one prepared notation per currency, one call for the whole
#' vector): `"$1,234.50"`, `"1.234,50 \u20ac"` with `locale = "de_DE"`. An
#' element of unknown currency is written as the plain amount with two
#' decimals (no symbol); a missing amount gives `NA`. The arguments that R's
#' printing passes to `format()` (`justify`, `na.encode`, `width`, `digits`,
#' ...) are taken and ignored, so data frames of money print, and
#' `print(df, digits = 3)` never rounds an amount to three figures.
#'
#' `as.character()` is for files and other programs: the ISO code, a space
#' and the amount as the shortest decimal that reads back to the same
#' double, with no group marks and never in scientific notation
#' (`"EUR 1234.5"`, `"USD -0.125"`, the amount alone for an unknown
#' currency, `"EUR NA"` for a missing amount in euros, so that its currency
#' is kept, and `NA` for a missing amount of unknown currency). A fraction
#' of exactly three digits after an integer part other than 0 gets a fourth,
#' a zero
#' (`"USD 1.2340"`): `"USD 1.234"` is what a locale that groups with `"."`
#' writes for 1234, so [parse_money()] could not tell which was meant.
#' [write.csv()] writes money so, and [parse_money()] reads it back to the
#' same amounts and currencies.
#'
#' @param x Money.
#' @param locale A locale id, one or one per element: the notation the
#'   currencies are written in ([format_currency()]'s `locale`). By default
#'   the option `tavix.locale` (see [tavix_options]); `NULL` for none.
#' @param ... Settings of [format_currency()]: `display` (`"name"` too),
#'   `negative`, `positive`, `rounding`, `compact` (`"short"` or `"long"`
#'   too), `cash`, `increment`, `symbol`, `symbol_first`, `group_size`,
#'   `decimal_mark` and `group_mark`. Elements of unknown currency are
#'   written as plain amounts, without cash rounding. Each currency is
#'   written with its own
#'   decimals: `digits` is one of the printing arguments (significant
#'   digits, to R's printing), ignored like `justify`, `na.encode` and
#'   `width`. To write other decimals, format the amounts:
#'   `format_currency(x, digits = 0)`.
#' @return A character vector as long as `x`, with its names.
#' @export
#' @examples
#' m <- money(c(1234.5, -0.125, 2000, NA), c("EUR", "USD", "JPY", "USD"))
#' format(m)
#' format(m, locale = "de_DE")
#' format(m, display = "code")
#' format(money(1234.5))
#' as.character(m)
#' print(data.frame(item = c("a", "b", "c", "d"), price = m))
format.tavix_money <- function(x, locale = default_locale(), ...) {
  # The usual call: one known currency and no settings.
  if (...length() == 0L) {
    amount <- amount_of(x)
    currency <- currency_of(x)
    code <- if (length(currency) == 1L) currency else common_currency(x)
    if (!is.null(code) && !is.na(code)) {
      return(format_currency(amount, locale = locale, currency = code))
    }
  }
  settings <- list(...)
  settings <- settings[names(settings) %in% money_format_settings]
  do.call(format_currency, c(list(x, locale = locale), settings))
}

# format_currency()'s settings that format() passes on; the others R's
# printing passes (justify, na.encode, width, ...) are left out.
money_format_settings <- c("display", "negative", "rounding", "compact", "positive",
                           "cash", "increment", "symbol", "symbol_first", "group_size",
                           "decimal_mark", "group_mark")

#' @rdname format.tavix_money
#' @export
as.character.tavix_money <- function(x, ...) {
  .Call(tavix_money_text_, amount_of(x), currency_of(x))
}
