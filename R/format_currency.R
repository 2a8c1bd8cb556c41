#' Format amounts as currency strings
#'
#' Writes each amount with a currency symbol, digit groups and a decimal
#' mark, such as `"$1,234,567.50"`, `"-$42.00"` or `"1.234.567,50 \u20ac"`.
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
#' Text is formatted as it stands: it is split at its first full stop, the
#' part before it is grouped and the part after it is kept unchanged, so
#' `"1234.5"` gives `"$1,234.5"`. A leading `-` or `+` stays in front of the
#' digits and takes no place in the groups (`"$-5"`); `digits`, `negative`
#' and `rounding` do not apply to text.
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
#' @param negative For numeric `x`, how a negative amount is shown:
#'   `"minus"` puts a minus sign in front of everything (`"-$1,234.50"`,
#'   `"-1.234,50 kr"`), `"parens"` encloses the whole in parentheses
#'   (`"($1,234.50)"`).
#' @param rounding For numeric `x`, how a tie is rounded: `"half_up"` (away
#'   from zero) or `"half_even"`.
#' @param style `NULL`, or the name of a preset from [currency_styles()],
#'   such as `"de_DE"`. Its values stand in for the arguments that are not
#'   given; arguments given explicitly win.
#'
#' @return A character vector as long as `x`, with the names, `dim` and
#'   `dimnames` of `x`. Missing amounts give `NA`.
#' @seealso [parse_currency()] to read currency strings back into numbers,
#'   [currency_labeller()] for plot axes, [currency_styles()] for presets.
#' @export
#' @examples
#' format_currency(c(1234567.5, 0.5, -42, NA))
#'
#' # Money rounding: ties away from zero, or to even
#' format_currency(c(2.675, 0.125, 1.005))
#' format_currency(c(0.125, 2.5), rounding = "half_even")
#'
#' # Accounting style
#' format_currency(c(1234.5, -1234.5), negative = "parens")
#'
#' # A preset, with one of its values overridden
#' format_currency(1234567.891, style = "de_DE")
#' format_currency(1234567.891, style = "de_DE", digits = 0)
#'
#' # Swedish style, by hand
#' format_currency(c(1234567.5, 99), symbol = " kr", symbol_first = FALSE,
#'                 decimal_mark = ",", group_mark = ".")
#'
#' # Whole units, groups of four
#' format_currency(123456789, symbol = "Rs ", digits = 0, group_size = 4)
#'
#' # Text is taken literally: its decimals are kept as written
#' format_currency(c(price = "1234.567", fee = "0.5"))
format_currency <- function(x, symbol = "$", symbol_first = TRUE, group_size = 3L,
                            decimal_mark = ".", group_mark = ",", digits = 2L,
                            negative = c("minus", "parens"),
                            rounding = c("half_up", "half_even"), style = NULL) {
  settings <- preset(style)
  if (!is.null(settings)) {
    if (missing(symbol)) symbol <- settings$symbol
    if (missing(symbol_first)) symbol_first <- settings$symbol_first
    if (missing(decimal_mark)) decimal_mark <- settings$decimal_mark
    if (missing(group_mark)) group_mark <- settings$group_mark
    if (missing(digits)) digits <- settings$digits
  }
  check_string(symbol)
  check_flag(symbol_first)
  check_group_size(group_size)
  check_string(decimal_mark)
  check_string(group_mark)
  check_digits(digits)
  negative <- check_choice(negative, c("minus", "parens"))
  rounding <- check_choice(rounding, c("half_up", "half_even"))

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
                 rounding, negative, symbol, symbol_first, group_size, decimal_mark,
                 group_mark)
  } else {
    refuse("x", "a numeric or character vector", x)
  }
  if (!utf8_session) {
    Encoding(out) <- "UTF-8"
  }
  keep_shape(out, x)
}

# Gives `out` the names, or the dim and dimnames, of `x`.
keep_shape <- function(out, x) {
  if (!is.null(dim(x))) {
    dim(out) <- dim(x)
    dimnames(out) <- dimnames(x)
  } else {
    names(out) <- names(x)
  }
  out
}
