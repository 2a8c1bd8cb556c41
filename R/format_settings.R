# The settings record of format_currency() and of all that formats through
# it (currency_labeller(), the money scales, format() of money): a named
# list, read by name in one place (routines/call_settings.cpp); NULL for a
# piece of the notation not given. A new setting is an argument of
# format_currency(), an element here and a field in format_call_of().
#
# Calls on a few amounts are common (plot labels, table cells, loops), so
# each setting of the usual shape passes a quick test here, and only others
# meet the full check, which names what is wrong; the C++ side refuses what
# is still unusable.
format_settings_record <- quote(list(
  locale = if (!is.null(locale)) {
    if (is_text(locale)) locale else check_per_amount(locale, length(amounts))
  },
  currency = if (!is.null(currency)) {
    if (is_text(currency)) currency else check_per_amount(currency, length(amounts))
  },
  symbol = if (!missing(symbol)) { if (is_text(symbol)) symbol else check_string(symbol) },
  symbol_first = if (!missing(symbol_first)) check_flag(symbol_first),
  group_size = if (!missing(group_size)) check_group_size(group_size),
  decimal_mark = if (!missing(decimal_mark)) {
    if (is_text(decimal_mark)) decimal_mark else check_string(decimal_mark)
  },
  group_mark = if (!missing(group_mark)) {
    if (is_text(group_mark)) group_mark else check_string(group_mark)
  },
  digits = if (!is.null(digits)) {
    if (is.integer(digits) && length(digits) == 1L && !is.na(digits) &&
        digits >= 0L && digits <= 50L) digits else check_digits(digits)
  },
  negative = if (missing(negative)) "minus" else if (is_text(negative)) negative
    else check_choice(negative, setting_choices$negative),
  rounding = if (missing(rounding)) "half_up" else if (is_text(rounding)) rounding
    else check_choice(rounding, setting_choices$rounding),
  display = if (missing(display)) "symbol" else check_display(display, locale, currency),
  compact = if (identical(compact, FALSE) || identical(compact, TRUE)) compact
    else check_compact(compact),
  positive = if (missing(positive)) "plain" else check_choice(positive, setting_choices$positive),
  cash = if (identical(cash, FALSE)) cash else check_cash(cash, locale, currency, increment),
  increment = if (!is.null(increment)) check_increment(increment)
))

# The builder of the record, for tests and tools: format_currency()'s
# arguments, with the amounts (as format_input() gives them) for `x`.
format_settings <- function(amounts) NULL
formals(format_settings) <- c(alist(amounts = ), formals(format_currency)[-1L])
body(format_settings) <- format_settings_record

# The record of a call that gives no setting and meets no default locale
# (made when the package is built, before its routines can be called).
default_format_settings <- format_settings(numeric(), locale = NULL)

# format_currency() builds the record in its own frame: a call with its
# sixteen arguments would cost as much again as formatting one amount.
body(format_currency) <- do.call(substitute, list(
  body(format_currency), list(format_settings_record = format_settings_record)
))
