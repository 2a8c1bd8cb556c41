# What the routines are handed as amounts. Formatting takes numbers (64-bit
# integers of bit64 among them, exactly) and exact decimal text; reading
# takes text, and passes numbers through as they are.

# The amounts of format_currency(): numbers and text as they are, factors
# by their labels.
format_input <- function(x) {
  if (is.character(x) || is.logical(x) || inherits(x, "integer64") ||
      ((is.double(x) || is.integer(x)) && is.numeric(x))) {
    return(x)
  }
  if (is.factor(x)) {
    return(as.character(x))
  }
  if (is.null(x)) {
    return(character())
  }
  refuse("x", "a numeric or character vector", x)
}

# The text of parse_currency(), currency_problems() and
# guess_decimal_mark(), or the amounts themselves when `x` is already
# numbers (a column read.csv() has read as such). Dates and other classes
# are refused: their numbers are no amounts of money.
parse_input <- function(x) {
  if (is.character(x) && !is.object(x)) {
    return(x)
  }
  if (is.factor(x)) {
    return(as.character(x))
  }
  if (inherits(x, "integer64")) {
    return(.Call(tavix_read_integer64_, x))
  }
  if (is.object(x) && !inherits(x, c("AsIs", "noquote", "glue"))) {
    abort_tavix(sprintf(
      "`x` must be currency strings (a character vector or a factor) or numbers, not %s.",
      with_article(paste0("<", shown_text(class(x)[[1L]], ""), "> object"))))
  }
  if (is.character(x)) {
    return(as.character(x))
  }
  if (is.numeric(x) || is.logical(x)) {
    return(as.double(x))
  }
  if (is.null(x)) {
    return(character())
  }
  refuse("x", "a character vector", x)
}
