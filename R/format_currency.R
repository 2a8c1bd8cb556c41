#' Format amounts as currency strings
#'
#' Writes each amount with a currency symbol, digit groups and a decimal
#' mark, such as `"$1,234,567.50"` or `"1.234.567,50 kr"`.
#'
#' Numbers are first written with exactly `digits` decimals, rounded from
#' their binary value as [sprintf()] does, and never in scientific notation.
#' Text is formatted as it stands: it is split at its first full stop, the
#' part before it is grouped and the part after it is kept unchanged, so
#' `"1234.5"` gives `"$1,234.5"`. A leading `-` or `+` stays in front of the
#' digits and takes no place in the groups.
#'
#' @param x Amounts: a numeric vector, or a character vector of plain decimal
#'   text such as `"1234567.5"`. A factor is formatted from its labels.
#' @param symbol The currency symbol. It is written exactly as given, so
#'   put a space in it for a space between symbol and amount (`" kr"`).
#' @param symbol_first `TRUE` to write the symbol before the amount, `FALSE`
#'   to write it after.
#' @param group_size Number of digits in each group of the integer part,
#'   counted from the right. `NA` writes the integer part without groups.
#' @param decimal_mark Written between the integer and the fractional digits.
#' @param group_mark Written between two groups of digits.
#' @param digits For numeric `x`, the number of decimals to write (0 to 50).
#'   Ignored for character `x`.
#'
#' @return A character vector as long as `x`, with the names of `x`. Missing
#'   amounts (`NA`, `NaN`, and the text `"NA"`) give `NA`.
#' @seealso [parse_currency()] to read currency strings back into numbers.
#' @export
#' @examples
#' format_currency(c(1234567.5, 0.5, -42, NA))
#'
#' # Swedish style
#' format_currency(c(1234567.5, 99), symbol = " kr", symbol_first = FALSE,
#'                 decimal_mark = ",", group_mark = ".")
#'
#' # Whole units, Indian-style symbol, groups of four
#' format_currency(123456789, symbol = "Rs ", digits = 0, group_size = 4)
#'
#' # Text is taken literally: its decimals are kept as written
#' format_currency(c(price = "1234.567", fee = "0.5"))
format_currency <- function(x, symbol = "$", symbol_first = TRUE, group_size = 3L,
                            decimal_mark = ".", group_mark = ",", digits = 2L) {
  check_string(symbol)
  check_flag(symbol_first)
  check_group_size(group_size)
  check_string(decimal_mark)
  check_string(group_mark)
  check_digits(digits)

  # The engine joins the bytes it is given and marks the result as native.
  # In a UTF-8 session that is right once every input is native; elsewhere a
  # symbol such as "\u20ac" may have no native form, so work in UTF-8 and
  # mark the result as such.
  utf8_session <- isTRUE(l10n_info()[["UTF-8"]])
  same_encoding <- if (utf8_session) enc2native else enc2utf8
  symbol <- same_encoding(symbol)
  decimal_mark <- same_encoding(decimal_mark)
  group_mark <- same_encoding(group_mark)
  group_size <- as.integer(group_size)

  text <- amounts_as_text(x)
  if (!is.null(text)) {
    out <- .Call(tavix_currency_format_, same_encoding(text), symbol, symbol_first,
                 group_size, decimal_mark, group_mark)
  } else if (is.numeric(x) || is.logical(x)) {
    out <- .Call(tavix_currency_format_number_, as.double(x), as.integer(digits),
                 symbol, symbol_first, group_size, decimal_mark, group_mark)
  } else {
    refuse("x", "a numeric or character vector", x)
  }
  if (!utf8_session) {
    Encoding(out) <- "UTF-8"
  }
  names(out) <- names(x)
  out
}
