#' The currency notation of a locale
#'
#' What ICU's locale data (CLDR) says about writing an amount of money in a
#' locale: the currency symbol, the text around the digits for positive and
#' negative amounts, the digits of the locale's numbering system, the marks
#' and the grouping. [format_currency()] writes amounts from exactly this.
#'
#' In the affixes, `"\u00a4"` stands for the currency symbol, as in CLDR's
#' patterns: `positive = c(prefix = "", suffix = "\u00a0\u00a4")` with the
#' symbol `"\u20ac"` writes `"1.234,50\u00a0\u20ac"`.
#'
#' @param locale A locale id as ICU takes it: `"de_DE"`, `"de-DE"` (BCP 47),
#'   `"de"`, `"sr_Latn_RS"`, or with keywords such as
#'   `"ar_EG@numbers=latn"`.
#' @param currency An ISO 4217 currency code such as `"EUR"`, or `NULL` for
#'   the locale's own currency.
#' @param display `"symbol"` for the locale's symbol of the currency (`"US$"`
#'   where the locale writes that), `"narrow"` for the narrow symbol
#'   (`"$"`), `"code"` for the ISO code, or `"name"` for the currency's name
#'   (its plural form for other amounts, as [format_currency()] writes it;
#'   the affixes hold the name where the symbol would stand).
#'
#' @param compact `TRUE` to add the locale's compact forms (see
#'   [format_currency()]'s `compact`) as the element `compact`.
#'
#' @return A list with the elements `locale` (the locale's canonical id, the
#'   same for every spelling of it: `"de_DE"` for `"de-DE"` and
#'   `"de_DE.UTF-8"`),
#'   `currency`, `symbol`; `positive`, `negative`, `accounting_positive` and
#'   `accounting_negative`, each a named pair of `prefix` and `suffix`;
#'   `digits` (the ten digits 0 to 9), `decimal_mark`, `group_mark`,
#'   `group_sizes` (the group next to the decimal mark, then the others; 0
#'   for none), `accounting_group_sizes` (the same for the accounting form,
#'   which some locales group differently), `minimum_grouping` (the integer part is grouped only with at
#'   least this many digits beyond the first group), `fraction_digits` (the
#'   currency's usual decimals) and `minus_sign`. With `compact = TRUE`,
#'   also `compact`: a list of `forms`, a data frame with one row for each
#'   power of ten from 10^0 to 10^21 (`magnitude`), the power the amount is
#'   divided by (`shift`, 0 for amounts written in full), the compact word
#'   and the affixes of the positive and negative forms, and those of a
#'   scaled amount of exactly one (`one_compact`, `one_positive_prefix`,
#'   `one_positive_suffix`), where a language writes one differently; the
#'   `decimal_mark`, the `minimum_grouping` of compact amounts and
#'   `one_with_decimals`, whether a scaled "1.00" takes the forms for one.
#' @seealso [currency_locales()] for the locale ids, [format_currency()].
#' @export
#' @examples
#' str(currency_notation("de_DE"))
#' currency_notation("en_IN")$group_sizes
#' currency_notation("ar_EG")$digits
#' currency_notation("es_MX", "USD", display = "code")$positive
#' head(currency_notation("en_IN", compact = TRUE)$compact$forms[, 1:5], 14)
currency_notation <- function(locale, currency = NULL,
                              display = c("symbol", "narrow", "code", "name"), compact = FALSE) {
  check_string(locale)
  if (!is.null(currency)) check_string(currency)
  display <- check_choice(display, setting_choices$display)
  check_flag(compact)
  currency <- if (is.null(currency)) "" else enc2utf8(currency)
  out <- .Call(tavix_describe_notation_, enc2utf8(locale), currency, display)
  if (compact) out$compact <- compact_forms(locale, currency, display)
  out
}

# The compact forms of currency_notation(compact = TRUE), as a person reads
# them.
compact_forms <- function(locale, currency, display) {
  compact <- .Call(tavix_describe_compact_, enc2utf8(locale), currency, display, FALSE)
  forms <- compact$forms
  list(
    forms = data.frame(
      magnitude = forms$magnitude, shift = forms$shift,
      compact_before = forms$compact_before, compact = forms$compact,
      positive_prefix = forms$positive_prefix, positive_suffix = forms$positive_suffix,
      negative_prefix = forms$negative_prefix, negative_suffix = forms$negative_suffix,
      one_compact = forms$one_compact,
      one_positive_prefix = forms$one_positive_prefix,
      one_positive_suffix = forms$one_positive_suffix,
      stringsAsFactors = FALSE
    ),
    decimal_mark = compact$decimal_mark,
    minimum_grouping = compact$minimum_grouping,
    one_with_decimals = compact$one_with_decimals
  )
}

#' The locales ICU has data for
#'
#' @param with_currency `TRUE` (the default) for the locales that have a
#'   currency of their own, which [format_currency()] writes without a
#'   `currency`; `FALSE` for every locale ICU lists, also those of a region
#'   without a currency such as `"en_001"` (English as written worldwide)
#'   and `"es_419"` (Latin American Spanish), which need a `currency`.
#' @return A character vector of locale ids, such as `"de_DE"`, that
#'   [format_currency()], [parse_currency()] and [currency_notation()] take.
#' @export
#' @examples
#' head(currency_locales())
#' length(currency_locales())
#' setdiff(currency_locales(FALSE), currency_locales())
currency_locales <- function(with_currency = TRUE) {
  .Call(tavix_list_locales_, check_flag(with_currency))
}
