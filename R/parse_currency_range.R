#' Read ranges of money ("$5-$10", "5K-10K") as their two ends
#'
#' People write a price range as one string: `"$5\u2013$10"`, `"12 to 15
#' USD"`, `"\u20ac1M - \u20ac1.1M"`. [parse_currency()] reads no range as
#' one number; `parse_currency_range()` reads its two ends, each exactly as
#' [parse_currency()] reads an amount, with the same settings.
#'
#' A range is two amounts joined by a dash (`-`, the dashes U+2010 to
#' U+2015 and U+2212), a tilde (`~`, U+301C, U+FF5E) or the word `"to"` or
#' `"bis"` (in any case), with or without spaces around it; a dash between
#' two letters is part of a word (`"Suid-Afrikaanse rand"`). The first
#' joiner between two runs of digits is tried: the letters on either side of
#' it must be the first amount's currency or compact word and the second
#' amount's currency or compact word, so that `"1e-5"` and `"5 apples - 10"`
#' are no ranges. A string whose digits [parse_currency()] reads as one amount
#' (`"1.5E-3"`, an exponent) is none either.
#'
#' What one end writes stands for both where the other end leaves it out:
#' the currency symbol or code and the compact word (with `compact = TRUE`)
#' beside the digits, so `"$420-440K"` is 420,000 to 440,000 dollars and
#' `"12 to 15 USD"` 12 to 15 dollars. Where both ends name a currency, each
#' end is read as it is written: `"$500 - $1.2M"` is 500 to 1.2 million.
#'
#' A string that holds one amount gives it as both `low` and `high`, as
#' [parse_currency()] reads it; one that holds no amount, or a range one of
#' whose ends holds more than one amount (`"5-10-15"`), gives `NA` for both.
#' A range written high to low (`"10-5"`) is kept as written: `low` is then
#' greater than `high`.
#'
#' `currency` is the ISO 4217 code that [parse_money()] would give the
#' string, or, where it gives none, the one currency an end names
#' (`"1234 CVE - 20000"`); `NA` where neither names one, or where the two
#' ends name two different currencies (`"5 USD - 10 EUR"`).
#'
#' @inheritParams parse_currency
#' @param currency `NULL`, or the ISO 4217 code of the strings that name no
#'   currency, as for [parse_money()].
#' @return A data frame with one row per element of `x` and the columns
#'   `low` and `high` (doubles) and `currency` (character). Unique, non-empty
#'   names of `x` become its row names, as [data.frame()] takes them; other
#'   names are dropped.
#' @seealso [parse_currency()] and [parse_money()] for single amounts.
#' @export
#' @examples
#' parse_currency_range(c("$5\u2013$10", "12 to 15 USD", "$7.50", "n/a"))
#'
#' # Compact words, on both ends or one
#' parse_currency_range(c("5K-10K", "\u20ac1M - \u20ac1.1M", "$420-440K"), compact = TRUE)
#'
#' # Settings as for parse_currency()
#' parse_currency_range("1.234,50 \u2013 2.000,00 \u20ac", locale = "de_DE")
#' parse_currency_range(c(low = "5-10", high = "20-30"), currency = "CAD")
parse_currency_range <- function(x, locale = NULL, currency = NULL, decimal_mark = "auto",
                                 compact = FALSE) {
  text <- parse_input(x)
  settings <- parse_settings(if (is.double(text)) character(length(text)) else text,
                             locale, currency, decimal_mark, compact)
  if (is.double(text)) {
    # Numbers have no text to name a currency: the one given, if any.
    codes <- settings$currency
    codes <- if (is.null(codes)) rep(NA_character_, length(text)) else rep_len(codes, length(text))
    ends <- list(low = as.vector(text), high = as.vector(text), currency = codes)
  } else {
    ends <- .Call(tavix_parse_ranges_, text, settings)
  }
  structure(ends, class = "data.frame", row.names = range_row_names(names(x), length(text)))
}

range_row_names <- function(names, n) {
  if (is.null(names) || anyNA(names) || !all(nzchar(names)) || anyDuplicated(names)) {
    return(.set_row_names(n))
  }
  names
}
