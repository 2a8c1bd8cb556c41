# One row per preset. Adding a locale is adding a row here; the names of the
# columns are the arguments of format_currency() they stand for.
style_table <- data.frame(
  style = c("en_US", "en_GB", "de_DE", "fr_FR", "de_CH", "ja_JP"),
  symbol = c("$", "\u00a3", "\u00a0\u20ac", "\u00a0\u20ac", "CHF\u00a0", "\u00a5"),
  symbol_first = c(TRUE, TRUE, FALSE, FALSE, TRUE, TRUE),
  group_mark = c(",", ",", ".", "\u202f", "\u2019", ","),
  decimal_mark = c(".", ".", ",", ",", ".", "."),
  digits = c(2L, 2L, 2L, 2L, 2L, 0L),
  stringsAsFactors = FALSE
)

#' Currency presets
#'
#' The named styles that [format_currency()] and [parse_currency()] take as
#' `style`: the symbol and where it goes, the group and decimal marks, and
#' the number of decimals usual for a currency in a locale.
#'
#' The symbols and marks hold non-breaking spaces where the locale writes
#' them: `"\u00a0"` between the amount and `"\u20ac"`, and a narrow one
#' (`"\u202f"`) between French digit groups, so an amount never breaks across
#' two lines of a table.
#'
#' @return A data frame with one row per style and the columns `style`,
#'   `symbol`, `symbol_first`, `group_mark`, `decimal_mark` and `digits`.
#' @seealso [format_currency()], [parse_currency()].
#' @export
#' @examples
#' currency_styles()
#'
#' format_currency(1234567.891, style = "de_DE")
#' format_currency(1234567.891, style = "ja_JP")
currency_styles <- function() {
  style_table
}

# The settings of a preset as a list, or NULL for no preset.
preset <- function(style) {
  if (is.null(style)) {
    return(NULL)
  }
  check_choice(style, style_table$style, all_is_first = FALSE)
  as.list(style_table[style_table$style == style, -1L])
}
