# Summaries and elementwise maths of money. They run on the amounts, after
# one check that the values share a currency, so that sum() of a million
# amounts costs little more than sum() of the doubles.

# The summaries that give money of the values' one currency.
money_summaries <- c("sum", "mean", "median", "min", "max", "range", "cumsum",
                     "cummin", "cummax")
# Elementwise functions that keep each element's currency.
money_elementwise <- c("abs", "round", "signif", "floor", "ceiling", "trunc")

# The one implementation behind Summary, Math, mean(), median() and
# vec_math(): `fn` applied to the amounts, as money.
money_math <- function(fn, x, ..., na.rm = FALSE) {
  amount <- amount_of(x)
  if (fn %in% money_elementwise) {
    out <- get(fn, envir = baseenv())(amount, ...)
    names(out) <- names(amount)
    return(new_money(out, currency_of(x)))
  }
  if (!fn %in% money_summaries) {
    abort_tavix(paste0(sprintf("`%s()` is not defined for money.", fn), axis_transformation_hint(fn)),
                kind = "money_operation")
  }
  currency <- shared_currency(x, fn, skip_missing = na.rm)
  out <- switch(fn,
    sum = sum(amount, na.rm = na.rm),
    mean = mean(amount, na.rm = na.rm),
    median = stats::median(amount, na.rm = na.rm),
    min = min(amount, na.rm = na.rm),
    max = max(amount, na.rm = na.rm),
    range = range(amount, na.rm = na.rm),
    get(fn, envir = baseenv())(amount)
  )
  new_money(out, rep_len(currency, length(out)))
}

#' @export
Summary.tavix_money <- function(..., na.rm = FALSE) {
  x <- if (...length() == 1L) ..1 else vctrs::vec_c(...)
  money_math(.Generic, x, na.rm = na.rm)
}

#' @export
Math.tavix_money <- function(x, ...) money_math(.Generic, x, ...)

#' @export
mean.tavix_money <- function(x, ..., na.rm = FALSE) money_math("mean", x, na.rm = na.rm)

#' @importFrom stats median quantile
#' @export
median.tavix_money <- function(x, na.rm = FALSE, ...) money_math("median", x, na.rm = na.rm)

#' @method vec_math tavix_money
#' @export
vec_math.tavix_money <- function(.fn, .x, ...) money_math(.fn, .x, ...)

#' @export
quantile.tavix_money <- function(x, probs = seq(0, 1, 0.25), na.rm = FALSE, ...) {
  currency <- shared_currency(x, "quantile", skip_missing = na.rm)
  out <- stats::quantile(amount_of(x), probs = probs, na.rm = na.rm, ...)
  new_money(out, rep_len(currency, length(out)))
}

#' @export
diff.tavix_money <- function(x, lag = 1L, differences = 1L, ...) {
  shared_currency(x, "diff")
  n <- length(x)
  for (i in seq_len(differences)) {
    if (lag >= n) return(x[0L])
    x <- x[-seq_len(lag)] - x[seq_len(n - lag)]
    n <- n - lag
  }
  x
}

#' @export
as.double.tavix_money <- function(x, ...) unname(amount_of(x))

#' Summary of money
#'
#' Per currency: how many amounts there are, how many are missing, their
#' total and their range.
#'
#' @param object Money.
#' @param ... Not used.
#' @return A data frame of class `"tavix_money_summary"`, one row per
#'   currency (`NA` for an unknown one), in the order of [sort()]: columns
#'   `currency`, `n`, `missing`, and money `total`, `min` and `max` of the
#'   amounts that are there.
#' @export
#' @examples
#' summary(money(c(5, 10, NA, 2000), c("USD", "USD", "USD", "JPY")))
summary.tavix_money <- function(object, ...) {
  amount <- amount_of(object)
  currency <- currency_of(object)
  codes <- sort(unique(currency), na.last = TRUE)
  group <- match(currency, codes)
  present <- !is.na(amount)
  tally <- function(fn) {
    vapply(seq_along(codes), function(i) {
      values <- amount[group == i & present]
      if (length(values) == 0L) NA_real_ else fn(values)
    }, double(1))
  }
  out <- data.frame(
    currency = codes,
    n = tabulate(group[present], length(codes)),
    missing = tabulate(group[!present], length(codes))
  )
  out$total <- new_money(tally(sum), codes)
  out$min <- new_money(tally(min), codes)
  out$max <- new_money(tally(max), codes)
  class(out) <- c("tavix_money_summary", "data.frame")
  out
}

#' @export
format.tavix_money_summary <- function(x, ...) {
  text <- sprintf("%d, total %s", x$n, format(x$total))
  names(text) <- ifelse(is.na(x$currency), "unknown", x$currency)
  text
}
