#' Read currency strings back into numbers
#'
#' Reads amounts such as `"$1,234.56"`, `"1.234,56 kr"`, `"-$5"`,
#' `"(12.50)"` or `"\u200f\u0661\u066c\u0662\u0663\u0664\u066b\u0665\u0666"`.
#' Of each string only the digits count, with the decimal point where the
#' last `decimal_mark` stands beside a digit; symbols, letters, spaces and
#' group marks are skipped. A minus sign before the first digit or after the
#' last one (`"123.45-"`, `"$ 5.00 -"`, as bank exports write it), or
#' parentheses around the amount, make it negative; a minus on both sides, or
#' with parentheses, is still one minus (`"-5-"` and `"(5)-"` are -5). The
#' dashes people write as minus signs count as `-` does: `\u2212`, the figure
#' and en dashes U+2012 and U+2013, the small and fullwidth hyphen-minus
#' U+FE63 and U+FF0D, and the hyphens U+2010 and U+2011 right before the first
#' digit. A dash between two letters is part of a word (`"1 234,50
#' VSA-dollar"` is positive), accents on the letters included. A plus sign
#' leaves the amount positive, wherever a minus sign could stand (`"+$5.00"`,
#' `"$+5.00"`, `"+5,00 \u20ac"`), and so does the locale's own plus sign with
#' the direction marks ICU writes around it. A currency symbol or a three-letter code with a
#' lone dash and no digit (`"$ -"`, `"- \u20ac"`, `"USD -"`) is 0, as
#' spreadsheets write zero in accounting format; a dash alone is `NA`.
#'
#' A full stop or comma right after a letter of any script, or after a `/`
#' after a letter, belongs to the word: `"Rs.500"` is 500, `"S/.100"` 100,
#' `"Fr.500"` 500, while `"$.50"` and `".5"` are 0.5.
#'
#' With `decimal_mark = "auto"`, each string's own marks decide which of
#' `.` and `,` is its decimal mark:
#'
#' * with two different marks between digits, the last is the decimal mark
#'   (`"1,234.56"`, `"1.234,56"`);
#' * a mark between digits more than once is a group mark (`"1.234.567"`);
#' * a single mark followed by other than three digits, or with no digit
#'   before it (`".5"`, `"$.500"`), is the decimal mark (`"12,5"`);
#' * a single mark followed by exactly three digits (`"1,234"`, `"1.234 \u20ac"`,
#'   `"\u00a5123,456"`) is a group mark, as money is written in most
#'   currencies; it is the decimal mark after a lone 0 (`"0,500"`), before
#'   an exponent, where a currency that ICU writes with three decimals is
#'   named, by the text (its code, symbol or English name: BHD, JOD, KWD,
#'   LYD, OMR, TND: `"KWD 1.500"`, `"1,500 \u062f.\u062a."`; IQD, which ICU
#'   writes without decimals, is not one) or by `currency`, unless the mark
#'   is one of the `locale`'s own group marks (`"12.000 \u062f.\u0644."` in
#'   ar_LY is twelve thousand; ar_KW, which writes U+066B and U+066C, says
#'   nothing of `"."`), and, with a `locale`, where it is that locale's
#'   decimal mark. With a `locale`, the locale's marks decide wherever the
#'   string's own marks do not.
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
#' digits and whatever exponent it has:
#' `parse_currency(as.character(x), decimal_mark = ".")` is
#' `as.numeric(as.character(x))` (but for the few long numbers with large
#' negative exponents that R's own reader takes to a neighbouring double),
#' and a double written with 17 significant digits reads back as itself. As
#' in [as.numeric()], an amount too large for a double gives `Inf` (or
#' `-Inf`), and one too small gives 0. (The registered routine
#' `tavix_currency_unformat_`, whose behaviour callers rely on, gives the
#' largest finite double instead, and reads no exponent.)
#'
#' A string that does not read cleanly ("n/a", "5-10", "1.234.567" with
#' `decimal_mark = "."`) still gives a number or `NA`, and the call warns
#' once, with a condition of class `"tavix_warning_problems"` that says how
#' many strings are doubtful and the first few with their reasons; its
#' `problems` is the data frame [currency_problems()] gives, found in the
#' same reading. `problems = "quiet"` reads the same amounts and says
#' nothing; `problems = "error"` refuses the strings instead, with an error
#' of class `"tavix_error_problems"` carrying the same `problems`.
#' [guess_decimal_mark()] tells the decimal mark a column uses.
#'
#' With `decimal_mark = "auto"` and no `locale`, the column decides what a
#' string alone cannot: where every string whose own marks decide its
#' decimal mark decides alike, a single mark before three digits is read as
#' they read it (`"$3.125"` is 3.125 beside `"$1,234.50"` and `"$12.99"`;
#' `"1,234"` is 1.234 beside `"12,5"`), and listed where that changes its
#' reading (kind `"column_mark"`). Where they differ, each string is read
#' alone, by the three-digit rule below. A `locale` decides its strings as
#' before. Strings read per `locale` or per `currency` count only beside
#' strings of the same one.
#'
#' @param x Currency strings: a character vector, or a factor (read from its
#'   labels). Numbers (a column that [utils::read.csv()] has already read as
#'   numbers) are passed through as doubles; bit64's `integer64` too, where a
#'   double holds them exactly. Other classes, such as dates, are refused.
#' @param decimal_mark `"auto"` (the default) to decide the decimal mark of
#'   each string by its own marks, as described below; or the decimal mark of
#'   the whole column (`"."`, `","`, `"\u066b"`, ...), each of its characters
#'   counting on its own. `".,"` is refused: `"auto"` reads either. The
#'   fullwidth full stop and comma (U+FF0E, U+FF0C) count as `.` and `,`, and
#'   the Arabic decimal separator U+066B is a decimal mark with every setting
#'   (its group separator U+066C, like the reversed comma U+2E41, a group
#'   mark). A mark that is empty or holds a digit, a letter or a sign is
#'   refused.
#' @param locale `NULL`, or a locale id (see [currency_locales()]), one value
#'   or one per string: its decimal mark for money and its minus sign are
#'   read, unless `decimal_mark` is given. An `NA` locale gives `NA`.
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
#' @param currency `NULL`, or the ISO 4217 code of the currency the
#'   strings are in (any case; one value or one per string, `NA` for
#'   unknown). With a `locale`, amounts are read with the marks the locale
#'   writes that currency with, so what `format_currency(x, locale = L,
#'   currency = C)` wrote reads back with `locale = L, currency = C`. A
#'   string whose text names a currency (by the locale's symbol or an ISO
#'   code, see [parse_money()]) is read with the marks of the currency it
#'   names: `"\u20ac1,234.50"` with `locale = "en_DK"` is 1234.5, as en_DK
#'   writes euros with a decimal point and kroner with a comma. Without a
#'   locale, `currency` changes nothing: each string's own marks decide.
#'
#' @param problems What to do when some strings are doubtful (those
#'   [currency_problems()] lists): `"warn"` (the default) warns once per
#'   call, `"quiet"` says nothing, `"error"` refuses the call.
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
#' # The warning, and its data frame
#' x <- c("$1,234.50", "n/a", "5-10")
#' tryCatch(parse_currency(x), tavix_warning_problems = function(w) w$problems)
#' parse_currency(x, problems = "quiet")
#'
#' # The column decides a single mark before three digits
#' parse_currency(c("$1,234.50", "$12.99", "$3.125"), problems = "quiet")
#'
#' # Round trip
#' amounts <- c(a = 1234567.89, b = -0.5)
#' parse_currency(format_currency(amounts))
parse_currency <- function(x, locale = NULL, currency = NULL, decimal_mark = "auto",
                           compact = FALSE, problems = c("warn", "quiet", "error")) {
  text <- parse_input(x)
  if (is.double(text)) {
    return(keep_shape(text, x))
  }
  # The record of parse_settings(), built here in this frame
  # (R/parse_settings.R puts it in place).
  settings <- if (nargs() == 1L) default_parse_settings else parse_settings_record
  out <- .Call(tavix_parse_amounts_, text, settings)
  if (!is.double(out)) {
    # Listed as they were read: "quiet" gives the amounts alone.
    if (length(out$problems$row) > 0L) report_problems(out$problems, text, settings$problems)
    out <- out$amount
  }
  if (is.null(attributes(x))) out else keep_shape(out, x)
}
