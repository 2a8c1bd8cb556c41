#' Read currency strings back into numbers
#'
#' Reads amounts such as `"$1,234.56"`, `"1.234,56 kr"`, `"-$5"` or
#' `"(12.50)"`. Of each string only the digits count, with the decimal point
#' where the last `decimal_mark` stands beside a digit; symbols, letters,
#' spaces and group marks are skipped. A `-` before the first digit, or
#' parentheses around the amount, make it negative.
#'
#' Each number is rounded correctly to the nearest double, however many
#' digits it has; an amount too large for a double gives the largest finite
#' double. Exponents are not read: `"1e5"` gives 15.
#'
#' @param x Currency strings: a character vector. Other atomic vectors are
#'   read from their [as.character()] text, factors from their labels.
#' @param decimal_mark The decimal mark. Each of its characters counts on its
#'   own, so `".,"` accepts either a full stop or a comma as the mark.
#' @param style `NULL`, or the name of a preset from [currency_styles()];
#'   its decimal mark is used unless `decimal_mark` is given.
#'
#' @return A double vector as long as `x`, with the names, `dim` and
#'   `dimnames` of `x`. A string
#'   that is `NA`, is the text `"NA"` or holds no digit at all gives `NA`.
#' @seealso [format_currency()] to write numbers as currency strings.
#' @export
#' @examples
#' parse_currency(c("$1,234.56", "-$5", "(12.50)", "USD 7", "n/a", NA))
#'
#' # Comma as the decimal mark
#' parse_currency(c("1.234.567,50 kr", "0,5", "\u20ac 12,99"), decimal_mark = ",")
#'
#' # The marks of a preset
#' parse_currency(format_currency(-1234.5, style = "fr_FR"), style = "fr_FR")
#'
#' # Round trip
#' amounts <- c(a = 1234567.89, b = -0.5)
#' parse_currency(format_currency(amounts))
parse_currency <- function(x, decimal_mark = ".", style = NULL) {
  settings <- preset(style)
  if (!is.null(settings) && missing(decimal_mark)) {
    decimal_mark <- settings$decimal_mark
  }
  check_string(decimal_mark)

  text <- amounts_as_text(x)
  if (is.null(text)) {
    if (!is.atomic(x)) {
      refuse("x", "a character vector", x)
    }
    text <- as.character(x)
  }
  # Marks are compared byte by byte; a non-ASCII mark only matches a string
  # in the same encoding, so bring both to UTF-8.
  if (any(charToRaw(decimal_mark) > as.raw(0x7f))) {
    decimal_mark <- enc2utf8(decimal_mark)
    text <- enc2utf8(text)
  }
  out <- .Call(tavix_currency_unformat_, text, decimal_mark)
  keep_shape(out, x)
}
