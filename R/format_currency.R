#' Format amounts as currency strings
#'
#' Writes each amount with a currency symbol, digit groups and a decimal
#' mark, such as `"$1,234,567.50"`, `"-$42.00"` or `"1.234.567,50 \u20ac"`:
#' in the notation of any locale that ICU knows, or with settings given by
#' hand.
#'
#' @section Locales:
#' With a `locale` or a `currency`, the amounts are written exactly as ICU's
#' number formatter writes them in that locale (CLDR data): its numbering
#' system's digits, its decimal and group marks for money, its group sizes
#' (`"\u20b912,34,567.89"` in `"en_IN"`) and minimum grouping
#' (`"1234,00 z\u0142"` but `"12\u00a0345,00 z\u0142"` in `"pl_PL"`), its
#' placement of the symbol and the minus sign, with the direction marks and
#' spacing it writes. ICU is asked once per locale, currency and display;
#' the session keeps what it said (for the few hundred most recently used),
#' and every amount is then written by tavix's own engine. Two things
#' differ from ICU on purpose: an amount that rounds to zero is written
#' without a minus sign, and `NA`, `NaN` and infinities give `NA`.
#'
#' `symbol`, `symbol_first`, `group_size`, `decimal_mark` and `group_mark`,
#' when given, replace that piece of the locale's notation: `symbol` takes
#' the place of the locale's symbol (its spacing stays), `symbol_first`
#' moves the symbol with the space beside it to the other side of the
#' digits.
#'
#' @section Numbers:
#' A number is taken as the shortest decimal that reads back to the same
#' double, so `2.675` is the 2.675 that was typed, not the binary value
#' just below it. That decimal is then rounded to `digits` places and padded
#' with zeros; it is never written in scientific notation. With the default
#' `rounding = "half_up"` a tie goes away from zero, as money is rounded:
#' 2.675 gives 2.68 and -0.5 gives -1 at no decimals. `"half_even"` sends a
#' tie to the even digit: 0.125 gives 0.12. An amount that rounds to zero is
#' never negative. `NA`, `NaN`, `Inf` and `-Inf` give `NA`.
#'
#' @section Text:
#' Text is an exact decimal: an optional `-` or `+`, digits of one script,
#' and optionally a full stop followed by more digits (`"1234.5"`,
#' `"-0.125"`, `"\u0661\u0662\u0663"`). It is written in the notation as a
#' number is: its sign in the negative form that `negative` asks for and
#' the plus form of `positive` (its own `+` shows none: `"+5"` is written
#' as `"5"` is), its digits in the notation's digits, ASCII without a
#' locale (`"\u0661\u0662\u0663\u0664"` gives `"$1,234"`), its marks the
#' notation's. Its digits are otherwise kept exactly as given, never
#' rounded to `digits` or padded: `"1234.5"` gives `"$1,234.5"`, `"-0.5"`
#' gives `"-$0.5"`, `"007"` gives `"$007"`, and a zero written with a minus
#' sign (`"-0"`) keeps it. `digits` does not apply to text; it is rounded
#' only to a step asked for with `increment` or `cash` (see Rounding to a
#' step), exactly, with `rounding` for ties. Any
#' other text (`"$5"`, `"1,234.56"`, `"1e5"`) is refused with an error that
#' names the first such element: currency strings are read with
#' [parse_currency()]. `NA` and `"NA"` give `NA`.
#'
#' @section Rounding to a step:
#' `increment` rounds each amount to the nearest multiple of a step, as
#' prices and cash are rounded: `0.05` writes 1.13 as `"$1.15"`, `0.25`
#' writes it as `"$1.25"`, `5` writes 1234 as `"$1,235"`. A tie goes by
#' `rounding`: away from zero with `"half_up"`, to the even multiple with
#' `"half_even"` (1.225 to the nearest 0.05 is 1.25, or 1.20). The amount
#' is taken as its shortest decimal, as without a step, and rounded exactly
#' in decimal, whatever its size. It is written with the decimals the step
#' has (`0.5` gives `"$1.5"`), or with `digits` decimals where `digits` is
#' given, at least as many as the step has (`increment = 0.05, digits = 3`
#' gives `"$1.150"`). `cash = TRUE` rounds to the currency's cash step and
#' decimals, as ICU's cash rounding does: Swiss francs to 0.05
#' (`"CHF 1.25"` for 1.23 in `"de_CH"`), Swedish kronor to whole units
#' (`"1 kr"`); a currency without a cash step is rounded to its cash
#' decimals. With a locale, amounts are written as ICU writes them with
#' `precision-increment/STEP` or `precision-currency-cash`, except that
#' tavix is exact where ICU divides by a step in about 16 significant
#' digits (steps other than one or five times a power of ten, on amounts
#' of more digits than that). Text and 64-bit integers are rounded to the
#' step too: the step is a rounding that was asked for, unlike the
#' currency's decimals. `cash` and `increment` are not combined with each
#' other, with `compact` (whose amounts are rounded in their own scale), or,
#' for `cash`, with `digits`.
#'
#' @section Money:
#' Money (see [money()]) is written each amount in its own currency, with
#' every setting given, as `currency = ` its codes would write its amounts:
#' `format_currency(money(c(5, 5), c("USD", "EUR")), locale = "de_DE",
#' digits = 0)` gives `"5 $"` and `"5 \u20ac"`. An amount of unknown currency
#' (`NA`) is written as a plain amount, without a symbol, a locale or a cash
#' step, with two decimals unless `digits` says. A `currency` given with money
#' must be the money's own (one code, or one per element): a different one
#' is refused with an error of class `tavix_error_mixed_currencies`, as
#' [as_money()] refuses it, since formatting converts nothing. The names of
#' the money are kept. `format()` of money writes the same, without `digits`
#' (see [format.tavix_money()]).
#'
#' @section Integers of 64 bits:
#' bit64's `integer64` amounts are written exactly from their 64-bit
#' integers, whether or not bit64 is loaded: 9007199254740993 is written
#' with all its digits, which a double cannot hold.
#'
#' @section Per amount:
#' `locale` and `currency` take one value, or one per amount (as long as
#' `x`), so a column of amounts in several currencies is written in one
#' call: `format_currency(amount, currency = code)`. Each amount is written
#' in its own currency's notation for its locale; an `NA` locale or
#' currency gives `NA`.
#'
#' @section Settings that contradict:
#' A `decimal_mark` equal to the group mark in effect (the locale's, where
#' only one mark is given), an empty `decimal_mark` where decimals are
#' written, marks or a `symbol` that contain a digit, a sign (a minus, a
#' plus or a bracket) or a direction embedding, override or isolate
#' character (U+202A to U+202E, U+2066 to U+2069), and a `symbol` that begins
#' with a decimal or group mark of any script (`"."`, `","`, `"\u066b"`,
#' `"\uff0e"`, or the marks in effect), or ends with one other than after a
#' letter, spaces aside, are refused: each would write amounts that read as
#' other amounts (`"1,234.50."` reads as 123450). A full stop that ends a
#' word (`"kr."`, `"Rs."`, `"S/."`), marks inside a symbol, spaces and
#' direction marks are fine. A mark given alone that the symbol in effect
#' begins or ends with is refused as well.
#'
#' @section Compact amounts:
#' With `compact = TRUE` and a locale, amounts are written exactly as ICU
#' writes them with the skeleton `compact-short currency/XXX`: the locale's
#' compact words (thousands, lakh and crore in `"en_IN"`, `"\u4e07"` and `"\u5104"`
#' in `"ja_JP"`, "Mio." and "Mrd." in `"de_DE"`) and its rounding, two
#' significant digits while the scaled amount is below 100 and whole numbers
#' above (`"$1.2K"`, `"$12K"`, `"$150K"`), an amount that rounds up to the
#' next power of ten taking its form (999,999 is `"$1M"`). Amounts below
#' the locale's first compact magnitude are written in full, with no
#' digit groups below five digits (`"1234 \u20ac"`, `"12.345 \u20ac"` in
#' `"de_DE"`). Without a locale, the English short scale K, M, B and T
#' follows the digits, with the given `symbol`, marks and `negative`
#' style. An explicit `digits` fixes the decimals of the scaled amount
#' (`"$1.23K"` with `digits = 2`). Text is read as numbers first. ICU is
#' asked once per locale, currency and display in a session; the same two
#' differences from ICU hold as without `compact`.
#'
#' The compact word takes the plural form of the scaled amount as written
#' (`"1 Million Euro"` but `"1,2 Millionen Euro"` in `"de_DE"`; Russian,
#' Polish and Arabic have more forms), and a currency name that of the
#' whole amount as the compact rounding leaves it (`"1.2 million US
#' dollars"` for 1,200,000), as ICU chooses them; a locale's
#' form for exactly one stands for a scaled one (`"mille euros"` in
#' `"fr_FR"`). `compact = "long"` writes ICU's `compact-long` forms: the
#' long words beside currency names (`display = "name"`), and beside a
#' symbol what ICU writes there, in most locales the short forms.
#'
#' @param x Amounts: a numeric vector (bit64's `integer64` too), a
#'   character vector of exact decimal text such as `"1234567.5"` (see the
#'   section Text), or money (see the section Money). A factor is formatted
#'   from its labels.
#' @param symbol The currency symbol. Without a locale it is written exactly
#'   as given, so put a space in it for a space between symbol and amount
#'   (`" kr"`).
#' @param symbol_first `TRUE` to write the symbol before the amount, `FALSE`
#'   to write it after.
#' @param group_size Number of digits in each group of the integer part,
#'   counted from the right. `NA` writes the integer part without groups.
#' @param decimal_mark Written between the integer and the fractional digits.
#' @param group_mark Written between two groups of digits.
#' @param digits For numeric `x`, the number of decimals to write (0 to 50).
#'   `NULL` (the default) gives the currency's usual number (0 for `"JPY"`,
#'   3 for `"BHD"`), or 2 without a currency.
#' @param negative For numeric `x`, how a negative amount is shown:
#'   `"minus"` writes a minus sign, in front of everything without a locale
#'   (`"-$1,234.50"`) and where the locale puts it with one
#'   (`"-1.234,50 \u20ac"`, `"CHF-1\u2019234.50"`); `"parens"` encloses the
#'   positive form in parentheses (`"($1,234.50)"`); `"accounting"` is the
#'   locale's accounting form (`"($1,234.50)"` in `"en_US"`, the minus form
#'   where the locale has none), and `"parens"` without a locale.
#' @param rounding For numeric `x`, and for any amount rounded to a step,
#'   how a tie is rounded: `"half_up"` (away from zero) or `"half_even"`.
#' @param locale `NULL`, or a locale id as ICU takes it (`"de_DE"`,
#'   `"de-DE"`, `"de"`, `"sr_Latn_RS"`, `"ar_EG@numbers=latn"`) or as the
#'   system names it (`"de_DE.UTF-8"`; `"C"` and `"POSIX"` are
#'   `"en_US_POSIX"`); see [currency_locales()]. One value, or one per
#'   amount. By default the option `tavix.locale`, `NULL` where it is not
#'   set (see [tavix_options]). With a `currency` and no `locale`, `"en"`.
#' @param currency `NULL`, or an ISO 4217 code such as `"EUR"` (or a code
#'   registered with [register_currency()]), one value or one per amount. `NULL` with a locale gives the locale's own currency
#'   (`"EUR"` for `"de"`).
#' @param display With a locale or currency: `"symbol"` for the locale's
#'   symbol of the currency (`"US$"` where it writes that), `"narrow"` for
#'   the narrow symbol (`"$"`), `"code"` for the ISO code (`"USD 1,234.50"`),
#'   `"name"` for the currency's name in the plural form of the amount as
#'   written (`"1,234.50 US dollars"`, `"1 US dollar"` with `digits = 0`;
#'   `"pl_PL"`: `"1,00 z\u0142otego polskiego"`, `"2 z\u0142ote polskie"`).
#'   The form is chosen by the locale's plural rules from the digits
#'   written, so `"1.00"` takes the form of `"2"` in English. `symbol`
#'   cannot be given with names.
#'
#' @param compact `TRUE` to write amounts in compact form, as plots and
#'   dashboards show them: `"$1.2K"`, `"1,2 Mio. \u20ac"` (`"de_DE"`),
#'   `"\u20b912L"` (`"en_IN"`), `"\uffe5123\u4e07"` (`"ja_JP"`). See the
#'   section Compact amounts. `"short"` is the same as `TRUE`; `"long"`
#'   writes the long words with `display = "name"` (`"1.2 thousand US
#'   dollars"`, `"1,2 Millionen Euro"`) and, with a symbol, what ICU writes
#'   there (mostly the short forms). `display = "name"` with `TRUE` gives
#'   `"1.2K US dollars"`.
#' @param positive How an amount that is not negative is shown: `"plain"`
#'   without a sign; `"plus"` with the locale's plus sign (its direction
#'   marks included), zero too (`"+$0.00"`); `"plus_except_zero"` with it on
#'   every amount not written as zero (`"+$5.00"` but `"$0.00"`). The plus
#'   sign stands where the locale's negative form has its minus sign
#'   (`"\u20ac +5,00"` beside `"\u20ac -5,00"` in `"nl_NL"`), or before
#'   the amount where that form has brackets (`"+$5.00"` beside `"($5.00)"`
#'   with `negative = "accounting"` or `"parens"`), as ICU writes it.
#'   Without a locale, `"+"` stands where the minus would (`"+$5.00"`,
#'   `"+5,00 kr"`). An amount is written as zero when every digit is 0 after
#'   rounding (-0.001 at two decimals): with `"plus"` it is `"+$0.00"` where
#'   ICU writes `"-$0.00"`. Text, with or without its own `+`, takes the
#'   plus form (`"+5"` and `"5"` both give `"+$5"`). A text zero with a
#'   minus sign (`"-0"`) keeps it with `"plus"` and, like every zero, shows
#'   no sign with `"plus_except_zero"`.
#' @param cash `TRUE` to round to the currency's cash increment and
#'   decimals (`"CHF 1.25"` for 1.23 in `"de_CH"`); needs a `locale` or a
#'   `currency`. See the section Rounding to a step.
#' @param increment `NULL`, or a positive step to round amounts to, such as
#'   `0.05` or `0.25` (`"$1.25"` for 1.13), with at most 50 decimals,
#'   written with the decimals the step has, or with `digits`. See the
#'   section Rounding to a step.
#'
#' @return A character vector as long as `x`, with the names, `dim` and
#'   `dimnames` of `x`. Missing amounts give `NA`.
#' @seealso [parse_currency()] to read currency strings back into numbers,
#'   [currency_labeller()] for plot axes, [currency_notation()] for what a
#'   locale's notation holds.
#' @export
#' @examples
#' format_currency(c(1234567.5, 0.5, -42, NA))
#'
#' # In a locale, with its own currency or another
#' format_currency(c(1234567.891, -1234.5), locale = "de_DE")
#' format_currency(1234567.891, locale = "en_IN")
#' format_currency(1234567.891, locale = "ar_EG")
#' format_currency(c(1234.5, -1234.5), currency = "CHF", locale = "de_CH")
#' format_currency(1234.5, currency = "USD", locale = "es_MX", display = "code")
#' format_currency(1234567.891, currency = "JPY", locale = "ja_JP")
#' format_currency(-1234.5, locale = "en_US", negative = "accounting")
#'
#' # Currency names, in the plural form of each amount as written
#' format_currency(c(1, 2, 5, 1234.5), locale = "pl_PL", display = "name", digits = 0)
#' format_currency(c(1, 1.5), currency = "USD", display = "name")
#'
#' # Money rounding: ties away from zero, or to even
#' format_currency(c(2.675, 0.125, 1.005))
#' format_currency(c(0.125, 2.5), rounding = "half_even")
#'
#' # Plus signs, where the locale puts its minus sign
#' format_currency(c(5, -5, 0), positive = "plus")
#' format_currency(c(5, -5, 0), locale = "nl_NL", positive = "plus_except_zero")
#' format_currency(c(5, -5), locale = "en_US", negative = "accounting",
#'                 positive = "plus")
#'
#' # Accounting style without a locale
#' format_currency(c(1234.5, -1234.5), negative = "parens")
#'
#' # Swedish style, by hand
#' format_currency(c(1234567.5, 99), symbol = " kr", symbol_first = FALSE,
#'                 decimal_mark = ",", group_mark = ".")
#'
#' # Whole units, groups of four
#' format_currency(123456789, symbol = "Rs ", digits = 0, group_size = 4)
#'
#' # Compact amounts, for plots and dashboards
#' format_currency(c(999, 1234, 1.5e5, -2.5e9, 1.2e12), compact = TRUE)
#' format_currency(c(1234, 1.2e6, 2.5e9), locale = "de_DE", compact = TRUE)
#' format_currency(c(1.2e6, 2.5e9), locale = "en_IN", compact = TRUE)
#' format_currency(1.23e6, locale = "ja_JP", compact = TRUE)
#' format_currency(1234, compact = TRUE, digits = 2)
#' format_currency(c(1, 1234, 1.2e6), locale = "en_US", display = "name",
#'                 compact = "long")
#' format_currency(c(1e6, 1.2e6), locale = "de_DE", display = "name", compact = "long")
#' format_currency(1.2e6, locale = "ja_JP", display = "name", compact = TRUE)
#'
#' # Rounding to a step, or to the currency's coins
#' format_currency(c(1.13, 1.225, 1234.567), increment = 0.05)
#' format_currency(1.225, increment = 0.05, rounding = "half_even")
#' format_currency(c(1.13, 7.4), increment = 0.25, digits = 3)
#' format_currency(c(1.23, 1.225), locale = "de_CH", cash = TRUE)
#' format_currency(c(1.23, 100.5), locale = "sv_SE", cash = TRUE)
#'
#' # Text is taken literally: its decimals are kept as written
#' format_currency(c(price = "1234.567", fee = "0.5"))
#'
#' # One currency per amount
#' format_currency(c(1234.5, 1234.5, 1234.5), currency = c("USD", "EUR", "JPY"))
#' format_currency(c(1234.5, 1234.5), currency = c("EUR", "CHF"),
#'                 locale = c("de_DE", "de_CH"))
#'
#' # Money, each amount in its own currency
#' price <- money(c(1234.5, 99, NA), c("EUR", "JPY", "EUR"))
#' format_currency(price, locale = "de_DE")
#' format_currency(price, display = "code", digits = 0)
format_currency <- function(x, locale = default_locale(), currency = NULL, symbol = "$",
                            symbol_first = TRUE, group_size = 3L, decimal_mark = ".",
                            group_mark = ",", digits = NULL,
                            negative = c("minus", "parens", "accounting"),
                            rounding = c("half_up", "half_even"),
                            display = c("symbol", "narrow", "code", "name"),
                            compact = FALSE,
                            positive = c("plain", "plus", "plus_except_zero"),
                            cash = FALSE, increment = NULL) {
  if (is.object(x)) {
    if (is_money(x)) return(format_money(x, locale, currency, format_settings_given()))
    amounts <- format_input(x)
  } else {
    amounts <- if (is.double(x) || is.character(x)) x else format_input(x)
  }
  if (missing(locale)) {
    # default_locale() without the price of its call, a tenth of a call on
    # one amount; it is called to refuse an option that is no locale.
    locale <- .Call(tavix_locale_option_)
    if (is.logical(locale)) default_locale()
  }
  # The record of format_settings(), built here in this frame rather than by
  # a call (R/format_settings.R puts it in place); made once for a call that
  # gives no setting.
  settings <- if (nargs() == 1L && is.null(locale)) default_format_settings else format_settings_record
  out <- .Call(tavix_format_amounts_, amounts, settings)
  if (is.null(attributes(x))) out else keep_shape(out, x)
}

# Money, each amount in its own currency's notation for the locale, with the
# settings given; elements of unknown currency as plain amounts, with no
# symbol, locale or cash step (no currency to take them from) and two
# decimals unless `digits` says. A `currency` other than the money's is
# refused as as_money() refuses it: formatting converts nothing.
format_money <- function(x, locale, currency, settings) {
  if (!is.null(currency)) as_money(x, currency)
  amount <- amount_of(x)
  if (length(amount) == 0L) return(character())
  codes <- currency_of(x)
  if (!is.null(locale) && !is_text(locale)) locale <- check_per_amount(locale, length(amount))
  format_amounts <- function(keep, ...) {
    do.call(format_currency, c(list(if (is.null(keep)) amount else amount[keep], ...), settings))
  }
  # One currency for all is one notation, not one per element.
  one <- common_currency(x)
  if (!is.null(one) && !is.na(one)) return(format_amounts(NULL, locale = locale, currency = one))
  if (!anyNA(codes)) return(format_amounts(NULL, locale = locale, currency = codes))
  known <- !is.na(codes)
  out <- rep(NA_character_, length(amount))
  if (any(known)) {
    out[known] <- format_amounts(known, currency = codes[known],
                                 locale = if (length(locale) > 1L) locale[known] else locale)
  }
  settings <- settings[setdiff(names(settings), c("display", "symbol", "symbol_first", "cash"))]
  if (is.null(settings$digits)) settings$digits <- 2L
  out[!known] <- format_amounts(!known, locale = NULL, symbol = "")
  names(out) <- names(amount)
  out
}

# The settings given to the format_currency() call that calls this, other
# than the amounts, locale and currency: to pass them on as they were given.
format_settings_given <- function(frame = parent.frame()) {
  settings <- setdiff(names(formals(format_currency)), c("x", "locale", "currency"))
  given <- settings[!vapply(settings, function(name) eval(call("missing", as.name(name)), frame),
                            NA)]
  mget(given, envir = frame)
}

# FALSE, TRUE (the short words), "short" or "long".
check_compact <- function(compact) {
  if (is.character(compact)) check_choice(compact, setting_choices$compact) else check_flag(compact)
}

check_cash <- function(cash, locale, currency, increment) {
  check_flag(cash)
  if (cash && is.null(locale) && is.null(currency)) {
    abort_tavix("`cash` needs a `locale` or a `currency`.")
  }
  if (cash && !is.null(increment)) {
    abort_tavix("Give `cash = TRUE` or an `increment`, not both.")
  }
  cash
}

check_increment <- function(increment) {
  if (!is.numeric(increment) || length(increment) != 1L || is.na(increment) ||
      !is.finite(increment) || increment <= 0 || inherits(increment, "integer64")) {
    refuse("increment", "a positive number such as 0.05", increment)
  }
  as.double(increment)
}

check_display <- function(display, locale, currency) {
  display <- check_choice(display, setting_choices$display)
  if (is.null(locale) && is.null(currency)) {
    abort_tavix("`display` needs a `locale` or a `currency`.")
  }
  display
}
