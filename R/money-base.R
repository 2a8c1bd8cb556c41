# Money in base R's verbs: what base R and the packages that work through
# it (ggplot2, stats) ask of an atomic vector, answered in the currency.

#' @export
is.finite.tavix_money <- function(x) is.finite(amount_of(x))

#' @export
is.infinite.tavix_money <- function(x) is.infinite(amount_of(x))

#' @export
is.nan.tavix_money <- function(x) is.nan(amount_of(x))

# seq() of money of one currency: `by` in that currency, or `length.out`.
#' @export
seq.tavix_money <- function(from, to, by, length.out = NULL, along.with = NULL, ...) {
  ends <- list(from = from)
  if (!missing(to)) ends$to <- to
  if (!missing(by)) ends$by <- by
  for (end in names(ends)) {
    if (!is_money(ends[[end]]) || length(ends[[end]]) != 1L) {
      refuse(end, "money of one element (no currency is made up for a number)", ends[[end]])
    }
  }
  code <- shared_currency(do.call(vctrs::vec_c, unname(ends)), "seq")
  amounts <- lapply(ends, amount_of)
  args <- c(lapply(amounts, unname),
            list(length.out = length.out, along.with = along.with))
  new_money(as.double(do.call(seq.int, args[!vapply(args, is.null, TRUE)])), code)
}

# cut() of money of one currency at breaks in that currency (labelled as
# money is written), or into a number of intervals of the amounts.
#' @export
cut.tavix_money <- function(x, breaks, labels = NULL, right = TRUE, ...) {
  code <- shared_currency(x, "cut", skip_missing = TRUE)
  if (!is_money(breaks)) {
    if (is.numeric(breaks) && length(breaks) == 1L) {
      return(cut(amount_of(x), breaks, labels = labels, right = right, ...))
    }
    refuse("breaks", "money in the currency of `x`, or a number of intervals", breaks)
  }
  breaks_code <- shared_currency(breaks, "cut")
  if (!identical(breaks_code, code) && !is.na(code)) {
    abort_tavix(sprintf("Can't cut money in %s at breaks in %s.", currency_name(code),
                        currency_name(breaks_code)), kind = "mixed_currencies")
  }
  at <- sort(unname(amount_of(breaks)))
  if (is.null(labels)) {
    shown <- format(new_money(at, breaks_code))
    n <- length(shown)
    labels <- if (right) sprintf("(%s, %s]", shown[-n], shown[-1L])
      else sprintf("[%s, %s)", shown[-n], shown[-1L])
  }
  cut(unname(amount_of(x)), at, labels = labels, right = right, ...)
}

# Money is one column of amounts in their currencies: a matrix of it would be
# complex numbers.
#' @export
as.matrix.tavix_money <- function(x, ...) {
  abort_tavix(paste("Money can't be a matrix: `as.matrix(money_amount(x))` gives the amounts,",
                    "a data frame keeps money as a column."), kind = "money_operation")
}
