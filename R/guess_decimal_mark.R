#' Guess the decimal mark of a column of amounts
#'
#' Tells whether the strings of `x` write their decimals after a full stop
#' (`"1,234.56"`) or after a comma (`"1.234,56"`), from the evidence the
#' strings themselves show.
#'
#' Each string gives its evidence from the full stops and commas that stand
#' between digits (of any script):
#'
#' * when both stand between digits, the last of them is the decimal mark
#'   (`"1.234,56"`, `"1,234.56"`);
#' * a mark that stands between digits more than once is a group mark, which
#'   makes the other one the decimal mark (`"1.234.567"` says `","`);
#' * a single mark followed by other than three digits is the decimal mark
#'   (`"12,50"`, `"0.5"`), and so is one followed by three digits in a string
#'   that names a currency of three decimals (`"KWD 1.500"`); any other
#'   single mark followed by exactly three digits (`"3.000"`, `"1,234"`) says
#'   nothing, since it may be either.
#'
#' A column whose strings show both is `"mixed"`: read it with
#' `decimal_mark = "auto"` (the default of [parse_currency()]), which decides
#' the mark of each string. Missing values are ignored. A column in which no
#' string decides (`"1.234"`, `"5.000"`: whole euros or thousands of
#' dollars) gives `NA`: nothing in it tells the mark, and only its source
#' can, through `locale` or `decimal_mark`.
#'
#' @param x Currency strings: a character vector. Other atomic vectors are
#'   read from their [as.character()] text, factors from their labels.
#'
#' @return `"."`, `","`, `"mixed"`, or `NA_character_` where no string shows
#'   its decimal mark.
#' @seealso [parse_currency()], [currency_problems()].
#' @export
#' @examples
#' guess_decimal_mark(c("1.234,56", "12,50", "3.000"))
#' guess_decimal_mark(c("$1,234.56", "$0.50"))
#' guess_decimal_mark(c("1.234,5", "1,234.5"))
#' # No string decides: a full stop before three digits may be either mark.
#' guess_decimal_mark(c("1.234", "5.000"))
#'
#' # A column whose mark is known, read with it; one whose mark is not
#' # (NA), with the locale it comes from.
#' x <- c("1.234,56 \u20ac", "12,50 \u20ac", "3.000 \u20ac")
#' mark <- guess_decimal_mark(x)
#' if (mark %in% c(".", ",")) parse_currency(x, decimal_mark = mark)
#' whole <- c("1.234 \u20ac", "5.000 \u20ac")
#' guess_decimal_mark(whole)
#' parse_currency(whole, locale = "de_DE")
guess_decimal_mark <- function(x) {
  text <- parse_input(x)
  if (is.double(text)) text <- as.character(text)
  votes <- .Call(tavix_count_decimal_marks_, text)
  if (votes[["comma"]] > 0 && votes[["full_stop"]] > 0) {
    return("mixed")
  }
  if (votes[["comma"]] > 0) return(",")
  if (votes[["full_stop"]] > 0) return(".")
  NA_character_
}
