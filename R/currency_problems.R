#' The currency strings that do not read cleanly
#'
#' Reads `x` as [parse_currency()] does, with the same arguments, and lists
#' the strings whose amount is doubtful, with their kind and a short reason
#' for each: the very list that `parse_currency()` and [parse_money()] warn
#' about, made in the same reading. Run `currency_problems()` on a column to
#' see all of what they made of the strings they could not read cleanly.
#'
#' A string is a problem when it has:
#'
#' * no digit at all (`"n/a"`, `""`, `"-"`): `parse_currency()` gives `NA`;
#' * the decimal mark between digits more than once (`"1.234.567"` with
#'   `decimal_mark = "."`, `"1,2,3"` with `","`), as a column in the other
#'   convention has: the last mark is taken as the decimal point;
#' * a range: two amounts joined by a dash (`-`, U+2010 to U+2015, U+2212),
#'   a tilde (`~`, U+301C, U+FF5E) or the word "to" or "bis", with spaces
#'   around and a compact word before it if any (`"5-10"`, `"12 to 15"`,
#'   `"5\u201310 \u20ac"`, `"5K-10K"`): the digits are read as one number;
#' * runs of digits joined by anything else but the decimal mark, a space
#'   (also the no-break and narrow no-break spaces) or a usual group mark
#'   (`,` `.` `'` `\u2019` `_`, and the Arabic `\u066c`), such as `"1e5x"`
#'   or `"A1B2"`: the digits are read as one number too;
#' * an amount too large for a double, read as `Inf`;
#' * a direction embedding, override or isolate character (U+202A to
#'   U+202E, U+2066 to U+2069), which makes the string display otherwise
#'   than it reads: `"\u202e00.001$"` shows as "$100.00";
#' * with `compact = FALSE`, a compact word after the digits (`"$1.2K"`,
#'   `"1,2 Mio. \u20ac"`, `"$3bn"`, `"\u20b91.2 lakh"`): one of the words
#'   `compact = TRUE` reads, the locale's own or the common ones ("k",
#'   "mn", "bn", "Mio", "million", "lakh", "crore" ...), which is read as
#'   text, so the amount is a thousand times or more too small. Other words
#'   (`"$5 USD"`, `"5 kr"`) are no problem;
#' * a group mark after the decimal mark (`"1.234,56"` with `"."`), or one
#'   not followed by a full group of digits (`"1,23"`, `"1,234,56"`, and
#'   with `decimal_mark = "auto"` `"1.234.56"`); the Indian `"12,34,567"` is
#'   clean. With `"auto"` the decimal mark is the one decided for the string;
#' * with `decimal_mark = "auto"`, a single mark followed by three digits
#'   that only the three-digit rule decided (`"1,234"` read as 1234), in a
#'   column whose other strings show by their own marks that this mark is
#'   their decimal mark (`"1.234,56"`, `"12,5"`). Where all of those that
#'   decide agree and no locale is given, the string is read as they read
#'   it (kind `"column_mark"`); where they differ, or with a locale that
#'   decided it the other way (`"1.234"` read as 1.234 with `"en_US"`), it is
#'   listed as read (kind `"three_digit_mark"`). With `locale` given per
#'   string, only the strings of the same locale count.
#'
#' Only the first of these is given for each string, and a problem quotes at
#' most 40 characters of a mark, joiner or word. Missing values and the
#' text `"NA"` are no problems.
#'
#' @inheritParams parse_currency
#' @param compact As for [parse_currency()]: with `TRUE` a compact word
#'   after the digits ("$1.2K") is read, and no problem.
#' @param money `TRUE` to list also the strings whose currency
#'   [parse_money()] leaves unknown although their text names one: a symbol
#'   several currencies share that `currency` does not settle (`currency
#'   "kr" could be DKK, ISK, NOK or SEK`), or two different currencies named
#'   (`currencies "USD" and "EUR" named`). A string with a problem of its
#'   amount lists that one.
#'
#' @return A data frame with one row per doubtful string, in the order of
#'   `x`, and the columns `row` (the integer index in `x`), `text` (the
#'   string), `kind` (why it is listed, a name that stays as it is for code
#'   to test: `"no_digits"`, `"direction_override"`, `"repeated_mark"`,
#'   `"range"`, `"joined_runs"`, `"out_of_range"`, `"short_group"`,
#'   `"group_after_decimal"`, `"percent"`, `"not_amount"`, `"two_numbers"`,
#'   `"compact_as_text"`, `"compact_ambiguous"`, `"compact_run_on"`,
#'   `"three_digit_mark"`, `"column_mark"`, and with `money = TRUE`
#'   `"ambiguous_currency"` and `"two_currencies"`) and `problem` (the
#'   reason, in words that may change). With no problem it has no rows.
#' @seealso [parse_currency()], [guess_decimal_mark()].
#' @export
#' @examples
#' x <- c("$1,234.56", "n/a", "1.234.567", "5-10", "12 to 15", "", NA, "1e400",
#'        "$1.2K", "1.234.56")
#' currency_problems(x)
#' parse_currency(x)
#'
#' # With the decimal comma, "1.234.567" is a fine amount and "1,5,0" is not
#' currency_problems(c("1.234.567", "1,5,0"), decimal_mark = ",")
#'
#' # Currencies parse_money() cannot tell
#' currency_problems(c("USD 5 EUR", "5 kr", "$5"), locale = "en_US", money = TRUE)
currency_problems <- function(x, locale = NULL, currency = NULL, decimal_mark = "auto",
                              compact = FALSE, money = FALSE) {
  check_flag(money)
  text <- parse_input(x)
  if (is.double(text)) text <- character()
  settings <- parse_settings(text, locale, currency, decimal_mark, compact, problems = "warn")
  # The very reading of parse_currency() or parse_money(), which lists the
  # doubtful strings as it reads them.
  read <- if (money) read_money(text, settings)
    else .Call(tavix_parse_amounts_, text, settings)
  problems_frame(if (is.list(read) && !is.null(read$problems)) read$problems else no_problems,
                 text)
}

# What a reading without problems lists.
no_problems <- list(row = integer(), kind = character(), problem = character())

# The data frame of the problems a reading listed, with their strings.
# Made directly: data.frame() checks and converts its columns, which costs
# a call on one string ten times the reading.
problems_frame <- function(found, text) {
  structure(list(row = found$row, text = as.character(text[found$row]), kind = found$kind,
                 problem = found$problem),
            names = c("row", "text", "kind", "problem"),
            row.names = .set_row_names(length(found$row)), class = "data.frame")
}

# Says what a reading listed, as `problems` asks: a warning of class
# "tavix_warning_problems", an error of class "tavix_error_problems", or
# nothing. Either carries the data frame of currency_problems() as
# `problems`.
report_problems <- function(found, text, problems) {
  count <- length(found$row)
  if (count == 0L || identical(problems, "quiet")) {
    return(invisible())
  }
  frame <- problems_frame(found, text)
  message <- problems_message(frame, length(text))
  if (identical(problems, "error")) {
    abort_tavix(message, kind = "problems", problems = frame)
  }
  warning(structure(
    class = c("tavix_warning_problems", "tavix_warning", "rlang_warning", "warning", "condition"),
    list(message = message, call = entry_call(), problems = frame)
  ))
}

# "2 of 5 strings are doubtful ...", with the first few and their reasons.
problems_message <- function(frame, total, shown = 5L) {
  count <- nrow(frame)
  first <- seq_len(min(count, shown))
  lines <- sprintf("* row %d %s: %s", frame$row[first],
                   vapply(frame$text[first], shown_text, "", USE.NAMES = FALSE),
                   frame$problem[first])
  more <- if (count > shown) sprintf("* and %d more", count - shown)
  paste(c(sprintf("%d of %d %s doubtful; `currency_problems()` lists %s:",
                  count, total, if (total == 1L) "string is" else "strings are",
                  if (count == 1L) "it" else "them all"),
          lines, more),
        collapse = "\n")
}
