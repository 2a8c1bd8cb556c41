#' Guess the decimal mark of a column of amounts
#'
#' Tells whether the strings of `x` write their decimals after a full stop
#' (`"1,234.56"`) or after a comma (`"1.234,56"`), so that a column of
#' either convention can be read with
#' `parse_currency(x, decimal_mark = guess_decimal_mark(x))`.
#'
#' Each string gives its evidence from the full stops and commas that stand
#' between digits (of any script):
#'
#' * when both stand between digits, the last of them is the decimal mark
#'   (`"1.234,56"`, `"1,234.56"`);
#' * a mark that stands between digits more than once is a group mark, which
#'   makes the other one the decimal mark (`"1.234.567"` says `","`);
#' * a single mark followed by other than three digits is the decimal mark
#'   (`"12,50"`, `"0.5"`); one followed by exactly three digits (`"3.000"`,
#'   `"1,234"`) says nothing, since it may be either.
#'
#' A column whose strings show both is `"mixed"`: read it with
#' `decimal_mark = "auto"` (the default of [parse_currency()]), which decides
#' the mark of each string. Missing values are ignored, and with no evidence
#' either way the answer is `"."`.
#'
#' @param x Currency strings: a character vector. Other atomic vectors are
#'   read from their [as.character()] text, factors from their labels.
#'
#' @return `"."`, `","` or `"mixed"`.
#' @seealso [parse_currency()], [currency_problems()].
#' @export
#' @examples
#' guess_decimal_mark(c("1.234,56", "12,50", "3.000"))
#' guess_decimal_mark(c("1,234", "5,000"))
#' guess_decimal_mark(c("$1,234.56", "$0.50"))
#'
#' x <- c("1.234,56 \u20ac", "12,50 \u20ac", "3.000 \u20ac")
#' parse_currency(x, decimal_mark = guess_decimal_mark(x))
guess_decimal_mark <- function(x) {
  text <- parse_input(x)
  if (is.double(text)) text <- as.character(text)
  votes <- .Call(tavix_count_decimal_marks_, text)
  if (votes[["comma"]] > 0 && votes[["full_stop"]] > 0) {
    return("mixed")
  }
  if (votes[["comma"]] > votes[["full_stop"]]) "," else "."
}
