#' Options of tavix: the default locale
#'
#' One option sets the locale amounts are written in when a call gives none:
#'
#' * `tavix.locale`: `NULL` (the default: no locale), or one locale id as
#'   the `locale` arguments take it, such as `"de_DE"`.
#'
#' The functions that write amounts for people read it when their `locale`
#' is not given: [format_currency()], [format()][format.tavix_money()] of
#' money and so its printing (in the console, in data frames and tibbles),
#' [currency_labeller()], [scale_x_money()] and [scale_y_money()]. With
#' `options(tavix.locale = "de_DE")`, `format_currency(1234.5)` writes
#' `"1.234,50 \u20ac"`, as `format_currency(1234.5, locale = "de_DE")` does,
#' and `format_currency(1234.5, currency = "USD")` writes `"1.234,50 $"`.
#' `locale = NULL`, given, writes without a locale whatever the option
#' says. A labeller and a money scale take the option when they are made,
#' so a plot or a labeller saved, or sent to another process, writes the
#' labels it was made to write.
#'
#' The readers ([parse_currency()], [parse_money()],
#' [parse_currency_range()], [currency_problems()],
#' [guess_decimal_mark()]) do not read it. How a string is read depends on
#' where it was written, not on where it is read: without a `locale` they
#' read the strings of any locale and leave a symbol that several
#' currencies share (`"$5"`) of unknown currency, and a locale that says
#' where the strings come from is given as their `locale`. Functions that
#' describe a locale ([currency_notation()], [currency_names()]) take the
#' one they are given.
#'
#' The option must be `NULL` or one locale id: anything else is refused, by
#' the first function that reads it, with an error of class
#' `tavix_error_locale`; an id that ICU does not know is refused as the
#' `locale` argument refuses it.
#'
#' @name tavix_options
#' @examples
#' old <- options(tavix.locale = "de_DE")
#' format_currency(1234.5)
#' format(money(1234.5, "USD"))
#' format_currency(1234.5, locale = NULL)
#' default_locale()
#' # Reading is not changed: "$5" stays of unknown currency without a locale
#' money_currency(parse_money("$5", problems = "quiet"))
#' options(old)
NULL

#' @rdname tavix_options
#' @return `default_locale()`: the locale a writer called without one uses,
#'   the option's value (`NULL` for none).
#' @export
default_locale <- function() {
  # The routine gives FALSE for an option that is no locale id.
  locale <- .Call(tavix_locale_option_)
  if (!is.logical(locale)) return(locale)
  abort_tavix(sprintf("The option `tavix.locale` must be one locale id such as \"de_DE\", or NULL, not %s.",
                      describe(getOption("tavix.locale"))), kind = "locale")
}
