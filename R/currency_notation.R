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
#'   (`"$"`), or `"code"` for the ISO code.
#'
#' @param compact `TRUE` to add the locale's compact forms (see
#'   [format_currency()]'s `compact`) as the element `compact`.
#'
#' @return A list with the elements `locale` (the name ICU used),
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
currency_notation <- function(locale, currency = NULL, display = c("symbol", "narrow", "code"),
                              compact = FALSE) {
  check_string(locale)
  if (!is.null(currency)) check_string(currency)
  display <- check_choice(display, c("symbol", "narrow", "code"))
  check_flag(compact)
  out <- locale_notation(locale, currency, display)
  if (compact) out$compact <- compact_forms(locale, currency, display)
  out
}

#' The locales ICU has data for
#'
#' @return A character vector of locale ids, such as `"de_DE"`, that
#'   [format_currency()], [parse_currency()] and [currency_notation()] take.
#' @export
#' @examples
#' head(currency_locales())
#' length(currency_locales())
currency_locales <- function() {
  .Call(tavix_currency_locales_)
}

# ICU is asked once per locale, currency and display in a session: a call on
# a single amount, such as a plot label, then costs no more than the engine.
notation_cache <- new.env(parent = emptyenv())

# The value kept under `key`, or `make` (evaluated only then) kept under it.
# A NULL key (see cache_key()) is not kept.
cached <- function(key, make) {
  if (is.null(key)) return(make)
  found <- notation_cache[[key]]
  if (is.null(found)) {
    found <- make
    notation_cache[[key]] <- found
  }
  found
}

# The value made for the last call under `slot`, when `args` are the last
# call's, or `make` (evaluated only then) kept for the next. Calls on a few
# amounts each mostly repeat the settings of the call before, and this test
# costs a fraction of making and checking a key.
remembered <- function(slot, args, make) {
  last <- notation_cache[[slot]]
  if (identical(args, last$args)) return(last$value)
  value <- make
  notation_cache[[slot]] <- list(args = args, value = value)
  value
}

locale_notation <- function(locale, currency, display) {
  currency <- if (is.null(currency)) "" else currency
  cached(cache_key(locale, currency, display, ""),
         .Call(tavix_currency_notation_, enc2utf8(locale), enc2utf8(currency), display))
}

# The notation as the engine takes it, with no setting given in place of
# the locale's: what a call on one amount needs, ready made.
locale_form <- function(locale, currency, display, negative) {
  remembered("last form", list(locale, currency, display, negative), cached(
    cache_key(locale, if (is.null(currency)) "" else currency, display, negative),
    engine_notation(locale_notation(locale, currency, display), negative, list())
  ))
}

# The key of a notation in the cache. Names of R's environments are limited
# to 10,000 bytes and are translated to the session's encoding; every
# locale id and currency code is short ASCII, so anything else (which ICU
# will refuse) is not cached.
cache_key <- function(locale, currency, display, form) {
  key <- paste(locale, currency, display, form, sep = "|")
  # Tested on the bytes: a regular expression costs several times as much,
  # and this runs on every call.
  bytes <- charToRaw(key)
  if (length(bytes) <= 500L && all(bytes >= as.raw(0x20) & bytes <= as.raw(0x7e))) key
}

# The notation that the engine writes: one form of the locale's notation,
# the symbol put in, and any setting the caller gave in place of the
# locale's. `given` holds only the settings given explicitly.
engine_notation <- function(about, negative, given) {
  form <- switch(negative,
    minus = list(positive = about$positive, negative = about$negative),
    accounting = list(positive = about$accounting_positive,
                      negative = about$accounting_negative),
    parens = list(
      positive = about$positive,
      negative = c(prefix = paste0("(", about$positive[["prefix"]]),
                   suffix = paste0(about$positive[["suffix"]], ")"))
    )
  )
  if (!is.null(given$symbol_first)) {
    form <- lapply(form, move_symbol, first = given$symbol_first)
  }
  symbol <- if (is.null(given$symbol)) about$symbol else enc2utf8(given$symbol)
  fill <- function(text) gsub("\u00a4", symbol, text, fixed = TRUE)
  sizes <- if (negative == "accounting") about$accounting_group_sizes else about$group_sizes
  if (!is.null(given$group_size)) {
    size <- if (is.na(given$group_size)) 0L else as.integer(given$group_size)
    sizes <- c(size, size)
  }
  list(
    positive_prefix = fill(form$positive[["prefix"]]),
    positive_suffix = fill(form$positive[["suffix"]]),
    negative_prefix = fill(form$negative[["prefix"]]),
    negative_suffix = fill(form$negative[["suffix"]]),
    digits = about$digits,
    decimal_mark = if (is.null(given$decimal_mark)) about$decimal_mark
                   else enc2utf8(given$decimal_mark),
    group_mark = if (is.null(given$group_mark)) about$group_mark
                 else enc2utf8(given$group_mark),
    group_sizes = sizes,
    minimum_grouping = about$minimum_grouping,
    fraction_digits = about$fraction_digits
  )
}

# Moves the symbol of one form (prefix and suffix) to the other side of the
# digits, with the space that stood between it and them; signs and other
# text stay where they were.
move_symbol <- function(around, first) {
  prefix <- around[["prefix"]]
  suffix <- around[["suffix"]]
  space <- "[ \u00a0\u202f]*"
  if (!first && grepl("\u00a4", prefix, fixed = TRUE)) {
    pattern <- paste0("^(.*)\u00a4(", space, ")(.*)$")
    gap <- sub(pattern, "\\2", prefix)
    prefix <- sub(pattern, "\\1\\3", prefix)
    suffix <- paste0(gap, "\u00a4", suffix)
  } else if (first && grepl("\u00a4", suffix, fixed = TRUE)) {
    pattern <- paste0("^(.*?)(", space, ")\u00a4(.*)$")
    gap <- sub(pattern, "\\2", suffix, perl = TRUE)
    suffix <- sub(pattern, "\\1\\3", suffix, perl = TRUE)
    prefix <- paste0(prefix, "\u00a4", gap)
  }
  c(prefix = prefix, suffix = suffix)
}
