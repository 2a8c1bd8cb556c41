#' Read currency strings back into numbers
#'
#' Reads amounts such as `"$1,234.56"`, `"1.234,56 kr"`, `"-$5"`,
#' `"(12.50)"` or `"\u200f\u0661\u066c\u0662\u0663\u0664\u066b\u0665\u0666"`.
#' Of each string only the digits count, with the decimal point where the
#' last `decimal_mark` stands beside a digit; symbols, letters, spaces and
#' group marks are skipped. A minus sign (`-` or `\u2212`) before the first
#' digit or after the last one (`"123.45-"`, `"$ 5.00 -"`, as bank exports
#' write it), or parentheses around the amount, make it negative; a minus on
#' both sides, or with parentheses, is still one minus (`"-5-"` and `"(5)-"`
#' are -5).
#'
#' An `e` or `E` right after a digit (or after a decimal mark after a digit),
#' followed by an optional sign and at least one digit and then by the end of
#' the string or a character that is neither a letter nor a digit, is an
#' exponent, as R and spreadsheets write large and small numbers: `"1e+06"`
#' is 1e6, `"1.5E+06"` 1.5e6, `"-2.5e-3"` -0.0025, `"$1.2e3"` 1200. Otherwise
#' the letter is text like any other: `"12EUR"` is 12 and `"2.5e"` 2.5. An
#' exponent followed later by more digits is no exponent either (`"1e5 5"`
#' is 155).
#'
#' The decimal digits of every script count as digits: Arabic-Indic,
#' Devanagari, fullwidth and all the others that Unicode has, so
#' `parse_currency("\u0661\u0662\u0663")` is 123. Direction marks (U+200E,
#' U+200F, U+061C), which bidirectional text writes around numbers, are
#' passed over.
#'
#' Each number is rounded correctly to the nearest double, however many
#' digits and whatever exponent it has: `parse_currency(as.character(x))`
#' is `as.numeric(as.character(x))` (but for the few long numbers with large
#' negative exponents that R's own reader takes to a neighbouring double),
#' and a double written with 17 significant digits reads back as itself. As
#' in [as.numeric()], an amount too large for a double gives `Inf` (or
#' `-Inf`), and one too small gives 0. (The registered routine
#' `tavix_currency_unformat_`, whose behaviour callers rely on, gives the
#' largest finite double instead, and reads no exponent.)
#'
#' `parse_currency()` never warns: a string that does not read cleanly
#' ("n/a", "5-10", "1.234.567" with `decimal_mark = "."`) still gives a number
#' or `NA`. [currency_problems()] lists those strings, and
#' [guess_decimal_mark()] tells the decimal mark a column uses.
#'
#' @param x Currency strings: a character vector. Other atomic vectors are
#'   read from their [as.character()] text, factors from their labels.
#' @param decimal_mark The decimal mark. Each of its characters counts on its
#'   own, so `".,"` accepts either a full stop or a comma as the mark.
#' @param locale `NULL`, or a locale id (see [currency_locales()]): its
#'   decimal mark for money and its minus sign are read, unless
#'   `decimal_mark` is given.
#'
#' @param compact `TRUE` to read compact amounts: a compact word of the
#'   locale beside the digits multiplies the amount, so `"1,2 Mio. \u20ac"`
#'   (`"de_DE"`) is 1.2e6, `"\u20b912L"` and `"\u20b9250Cr"` (`"en_IN"`) are
#'   1.2e6 and 2.5e9, and `"\uffe5123\u4e07"` (`"ja_JP"`) is 1.23e6. Without a
#'   locale, K, M, B and T (the English short scale) after the digits. The
#'   amount is scaled on its decimal digits, so `"$1.2M"` is exactly
#'   `as.numeric("1200000")`. With `FALSE`, letters are skipped as always:
#'   `"$1.2K"` is 1.2.
#'
#' @return A double vector as long as `x`, with the names, `dim` and
#'   `dimnames` of `x`. A string
#'   that is `NA`, is the text `"NA"` or holds no digit at all gives `NA`.
#' @seealso [format_currency()] to write numbers as currency strings;
#'   [currency_problems()] for the strings that did not read cleanly;
#'   [guess_decimal_mark()].
#' @export
#' @examples
#' parse_currency(c("$1,234.56", "-$5", "(12.50)", "USD 7", "n/a", NA))
#'
#' # Comma as the decimal mark
#' parse_currency(c("1.234.567,50 kr", "0,5", "\u20ac 12,99"), decimal_mark = ",")
#'
#' # What a locale writes
#' parse_currency(format_currency(-1234.5, locale = "fr_FR"), locale = "fr_FR")
#' parse_currency(format_currency(c(1234567.891, -5), locale = "ar_EG"), locale = "ar_EG")
#'
#' # Compact amounts
#' parse_currency(c("$1.2K", "-$2.5B", "$999"), compact = TRUE)
#' parse_currency("1,2\u00a0Mio.\u00a0\u20ac", locale = "de_DE", compact = TRUE)
#' parse_currency(c("\u20b912L", "\u20b9250Cr"), locale = "en_IN", compact = TRUE)
#'
#' # Exponents, a trailing minus, overflow
#' parse_currency(c("1e+06", "1.5E+06", "123.45-", "$ 5.00 -", "1e400"))
#'
#' # Round trip
#' amounts <- c(a = 1234567.89, b = -0.5)
#' parse_currency(format_currency(amounts))
parse_currency <- function(x, decimal_mark = ".", locale = NULL, compact = FALSE) {
  check_flag(compact)
  reading <- reading_of(x, decimal_mark, locale, !missing(decimal_mark))
  # The routine reads each string as UTF-8, converting only those that need
  # it, so the vector is not passed over once more by enc2utf8().
  out <- if (compact) {
    parse_compact(reading$text, reading$decimal_mark, reading$minus_sign, locale)
  } else {
    .Call(tavix_parse_amounts_, reading$text, reading$decimal_mark, reading$minus_sign,
          native_is_utf8())
  }
  keep_shape(out, x)
}

# What the readers of currency strings read: the text of `x`, and the
# decimal mark (the locale's unless one was given) and minus sign, in UTF-8.
reading_of <- function(x, decimal_mark, locale, decimal_given) {
  check_string(decimal_mark)
  minus_sign <- "-"
  if (!is.null(locale)) {
    check_string(locale)
    marks <- locale_reading(locale)
    if (!decimal_given) decimal_mark <- marks$decimal_mark
    minus_sign <- marks$minus_sign
  }
  text <- amounts_as_text(x)
  if (is.null(text)) {
    if (!is.atomic(x)) {
      refuse("x", "a character vector", x)
    }
    text <- as.character(x)
  }
  list(text = text, decimal_mark = enc2utf8(decimal_mark), minus_sign = enc2utf8(minus_sign))
}

# The decimal mark for money and the minus sign of a locale. They belong to
# the locale, so a locale without a currency of its own is read as if its
# amounts were in no particular currency.
locale_reading <- function(locale) {
  # Kept for the next call: a loop of calls on one amount each would
  # otherwise pay for tryCatch() on every call, which costs more than the
  # reading.
  remembered("last reading", locale, tryCatch(
    locale_notation(locale, NULL, "symbol"),
    error = function(e) {
      if (!grepl("has no currency of its own", conditionMessage(e), fixed = TRUE,
                 useBytes = TRUE)) {
        stop(e)
      }
      locale_notation(locale, "XXX", "symbol")
    }
  ))
}
