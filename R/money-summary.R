# Summaries and elementwise maths of money. They run on the amounts, after
# one check that the values share a currency, so that sum() of a million
# amounts costs little more than sum() of the doubles. Amounts are rounded
# and added as the decimals they are written as: round(2.675, 2) is 2.68,
# as format_currency() writes it, and 0.1 + 0.2 sums to 0.3.

# The one implementation behind Summary, Math, mean(), median() and
# vec_math(): `fn` applied to the amounts, as money. The summaries give
# money of the values' one currency; the elementwise functions keep each
# element's. round() and signif() round decimals (decimal_rounding());
# abs(), floor(), ceiling() and trunc() are exact on the doubles already,
# whose integers are their decimals' integers.
money_math <- function(fn, x, ..., na.rm = FALSE) {
  switch(fn,
    sum = , mean = , median = , min = , max = , range = , cumsum = , cummin = ,
    cummax = NULL,
    round = return(round_money(x, ...)),
    signif = return(signif_money(x, ...)),
    abs = , floor = , ceiling = , trunc = {
      amount <- amount_of(x)
      out <- get(fn, envir = baseenv())(amount, ...)
      names(out) <- names(amount)
      return(new_money(out, currency_of(x)))
    },
    abort_tavix(paste0(sprintf("`%s()` is not defined for money.", fn), axis_transformation_hint(fn)),
                kind = "money_operation")
  )
  currency <- shared_currency(x, fn, skip_missing = na.rm)
  out <- if (fn %in% c("sum", "mean", "cumsum")) {
    decimal_sums(x, fn, na.rm)
  } else {
    amount <- amount_of(x)
    switch(fn,
      median = stats::median(amount, na.rm = na.rm),
      min = min(amount, na.rm = na.rm),
      max = max(amount, na.rm = na.rm),
      range = range(amount, na.rm = na.rm),
      get(fn, envir = baseenv())(amount)
    )
  }
  new_money(out, if (length(out) == 1L) currency else rep_len(currency, length(out)))
}

# sum(), mean() or cumsum() (`what`) of amounts (doubles, or money, read
# in place) as the decimals they are written as, exactly where they have
# few enough decimals; base R's own where an amount is infinite, or NA or
# NaN and not removed.
decimal_sums <- function(amount, what, na.rm = FALSE) {
  na.rm <- isTRUE(as.logical(na.rm))
  out <- .Call(tavix_decimal_sums_, amount, na.rm, what)
  if (!is.null(out)) return(out)
  if (is_money(amount)) amount <- amount_of(amount)
  switch(what,
    sum = sum(amount, na.rm = na.rm),
    mean = mean(amount, na.rm = na.rm),
    cumsum = cumsum(amount)
  )
}

#' Round money as it is written
#'
#' `round_money()` rounds each amount as [format_currency()] writes it: the
#' shortest decimal that reads back as the amount is rounded, so 2.675 to
#' two places is 2.68 and 1.005 is 1.01, where the binary double just below
#' would give 2.67 and 1.00. Ties go away from zero with `rounding =
#' "half_up"`, or to the even digit with `"half_even"` (2.665 gives 2.66),
#' as in [format_currency()]. The result is the double nearest the rounded
#' decimal, which is written back as that decimal.
#'
#' `round(x, digits)` and `signif(x, digits)` of money round the same way,
#' ties half up; `round(x, rounding = "half_even")` rounds to whole units.
#' [round()] of some versions of R (4.2 among them) takes two arguments
#' only, refusing a third before money's method sees it: ties to even at
#' other places are `round_money(x, digits, "half_even")` there. `floor()`,
#' `ceiling()` and `trunc()` keep the amount's currency.
#'
#' @param x Money.
#' @param digits The decimals to round to: a whole number, or one per
#'   amount; negative to round to tens (-1), hundreds (-2) and so on.
#' @param rounding How a tie is rounded: `"half_up"` (away from zero) or
#'   `"half_even"`.
#' @return Money as `x`, each amount rounded, in its currency, with its
#'   names.
#' @seealso [format_currency()], whose `digits` and `rounding` these are.
#' @export
#' @examples
#' m <- money(c(2.675, 1.005, 2.665, -0.125), "USD")
#' round(m, 2)
#' round_money(m, 2, rounding = "half_even")
#' round(money(1234.5, "EUR"), -2)
#' signif(money(9.995, "GBP"), 3)
round_money <- function(x, digits = 0, rounding = c("half_up", "half_even")) {
  decimal_rounding(x, digits, rounding, significant = FALSE)
}

# signif() of money: `digits` significant digits of each amount's decimal.
signif_money <- function(x, digits = 6, rounding = "half_up") {
  decimal_rounding(x, digits, rounding, significant = TRUE)
}

# The one rounding of money's amounts, to places or significant digits.
decimal_rounding <- function(x, digits, rounding, significant) {
  check_money(x)
  rounding <- check_choice(rounding, setting_choices$rounding)
  if (!is.numeric(digits) || is.object(digits) || anyNA(digits) ||
      any(digits != trunc(digits))) {
    refuse("digits", "whole numbers", digits)
  }
  if (length(digits) != 1L && length(digits) != length(x)) {
    abort_tavix(sprintf("`digits` must have length 1 or one value per amount (%d), not %d.",
                        length(x), length(digits)))
  }
  rounded <- .Call(tavix_round_decimals_, amount_of(x), as.double(digits), rounding,
                   significant)
  new_money(rounded, currency_of(x))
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
  total <- function(values) decimal_sums(values, "sum")
  out <- data.frame(
    currency = codes,
    n = tabulate(group[present], length(codes)),
    missing = tabulate(group[!present], length(codes))
  )
  out$total <- new_money(tally(total), codes)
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
