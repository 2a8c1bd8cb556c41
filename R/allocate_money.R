# Splitting money into shares that add up to it exactly. The work is done
# in whole minor units (cents, or cash steps) held in doubles, which are
# exact up to 2^53, so no share is ever a binary fraction off.

#' Split money into shares without losing a cent
#'
#' `allocate_money()` splits each amount of `x` into parts in proportion to
#' `ratios`, each part a whole number of the currency's minor unit (a cent
#' of USD, a yen, a thousandth of KWD, as ICU's data says), and the parts
#' adding up to exactly the amount.
#'
#' The parts are found by the largest remainder: each part first gets the
#' whole minor units of its exact share (rounded down), and the units left
#' over go one each to the parts with the largest fractions lost; where
#' those fractions are equal, to the earlier parts first. So `$100` split
#' three ways is `$33.34`, `$33.33`, `$33.33`; every part is within one minor
#' unit of its exact share, and a part of ratio 0 gets nothing. A negative
#' amount is split as its opposite and the parts negated, so the earlier
#' parts of `-$100` are the larger in size.
#'
#' With `cash = TRUE` the parts are whole cash steps instead (ICU's cash
#' rounding: 0.05 for CHF and CAD, 1 for SEK and CZK, whose coins have no
#' cents).
#'
#' An amount that is not a whole number of the minor unit (or of the cash
#' step) is refused, naming it: nothing is rounded unasked. Round it first
#' (`round(x, 2)` for cents) if that is what is meant. An amount of unknown
#' currency has no minor unit and is refused; a missing amount gives missing
#' parts.
#'
#' @param x Money.
#' @param ratios The parts' shares: non-negative numbers, not all 0, such
#'   as `c(1, 1, 1)`, `c(50, 30, 20)` or `c(0.5, 0.3, 0.2)`; their names
#'   name the parts. They are taken as the decimals R prints (15
#'   significant digits, so `0.1 + 0.2` is 0.3), and must split exactly:
#'   ratios of many digits, such as `1/3`, are refused (give `c(1, 2)` for
#'   a third and two thirds).
#' @param cash `TRUE` to split into the currency's cash steps.
#' @return For one amount, money of its currency with one part per ratio,
#'   named as `ratios`. For any other number of amounts, a data frame with
#'   one row per amount (named as `x`, where its names are unique) and one
#'   money column per part, named as `ratios` (or `part1`, `part2`, ...).
#' @seealso [convert_money()].
#' @export
#' @examples
#' allocate_money(money(100, "USD"), c(1, 1, 1))
#' allocate_money(money(-100, "USD"), c(1, 1, 1))
#' allocate_money(money(1000, "JPY"), c(rent = 0.7, food = 0.2, rest = 0.1))
#' allocate_money(money(10, "CHF"), c(1, 1, 1), cash = TRUE)
#' allocate_money(money(c(a = 10, b = 0.05, c = NA), "EUR"), c(alice = 1, bob = 2))
#' try(allocate_money(money(1.005, "USD"), c(1, 1)))
allocate_money <- function(x, ratios, cash = FALSE) {
  check_money(x)
  check_flag(cash)
  weights <- whole_ratios(ratios)
  amount <- amount_of(x)
  currency <- currency_of(x)
  step <- minor_steps(currency, amount, cash)
  units <- minor_units(x, step, cash)
  parts <- split_units(abs(units), weights) * sign(units)
  parts <- parts * step$size / 10^step$decimals
  part_names <- names(ratios)
  if (length(amount) == 1L) {
    out <- new_money(parts[1L, ], rep(currency, length(weights)))
    names(out) <- part_names
    return(out)
  }
  if (is.null(part_names)) part_names <- character(length(weights))
  unnamed <- is.na(part_names) | part_names == ""
  part_names[unnamed] <- paste0("part", seq_along(weights))[unnamed]
  columns <- lapply(seq_along(weights), function(j) new_money(parts[, j], currency))
  names(columns) <- part_names
  rows <- names(amount)
  if (is.null(rows) || anyNA(rows) || anyDuplicated(rows)) rows <- .set_row_names(length(amount))
  structure(columns, class = "data.frame", row.names = rows)
}

# The largest whole number a double holds with every smaller one.
exact_whole_limit <- 2^53

# `ratios` as whole numbers in the same proportions, as small as they go.
whole_ratios <- function(ratios) {
  if (!is.numeric(ratios) || is.object(ratios) || length(ratios) == 0L || anyNA(ratios) ||
      any(!is.finite(ratios) | ratios < 0) || all(ratios == 0)) {
    refuse("ratios", "non-negative numbers, not all 0", ratios)
  }
  shown <- signif(as.double(ratios), 15L)
  places <- vapply(shown, decimal_places, integer(1))
  decimals <- max(places)
  whole <- round(shown * 10^decimals)
  if (!is.na(decimals)) whole <- whole / Reduce(greatest_common_divisor, whole[whole > 0])
  if (is.na(decimals) || sum(whole) * max(whole) > exact_whole_limit) {
    abort_tavix(sprintf(paste(
      "`ratios` have too many digits to split exactly (%s): give whole numbers or short",
      "decimals in the same proportions, such as `c(1, 2)` for a third and two thirds."),
      describe(shown[[if (is.na(decimals)) which(is.na(places))[[1L]] else which.max(places)]])))
  }
  whole
}

greatest_common_divisor <- function(a, b) {
  while (b > 0) {
    rest <- a %% b
    a <- b
    b <- rest
  }
  a
}

# The minor unit of each amount's currency: `size` units of 10^-`decimals`
# (1 and 2 for a cent, 5 and 2 for a cash step of 0.05).
minor_steps <- function(currency, amount, cash) {
  codes <- unique(currency[!is.na(amount) & !is.na(currency)])
  if (cash) {
    held <- currency_names("en")
    at <- match(codes, held$code)
    if (anyNA(at)) {
      abort_tavix(sprintf("ICU has no cash rounding of %s: split it without `cash = TRUE`.",
                          codes[is.na(at)][[1L]]), kind = "currency")
    }
    coin <- held$cash_increment[at]
    decimals <- held$cash_digits[at]
    size <- rep(1, length(codes))
    # The cash step of a currency without coin rounding is one unit of its
    # cash decimals, as the writer takes it.
    stepped <- coin > 0
    decimals[stepped] <- vapply(coin[stepped], decimal_places, integer(1))
    size[stepped] <- round(coin[stepped] * 10^decimals[stepped])
  } else {
    decimals <- currency_fraction_digits(codes)
    size <- rep(1, length(codes))
  }
  at <- match(currency, codes)
  list(decimals = decimals[at], size = size[at])
}

# The fewest decimals that write `x` exactly as the double it is; NA for
# more than 15.
decimal_places <- function(x) {
  for (decimals in 0:15) {
    if (round(x * 10^decimals) / 10^decimals == x) return(decimals)
  }
  NA_integer_
}

# Each amount as a whole number of its minor unit (NA for a missing amount),
# refusing those that are not.
minor_units <- function(x, step, cash) {
  amount <- amount_of(x)
  scaled <- round(amount * 10^step$decimals)
  units <- scaled / step$size
  fits <- scaled / 10^step$decimals == amount & units == round(units) &
    abs(scaled) <= exact_whole_limit
  wrong <- which(!is.na(amount) & !fits %in% TRUE)
  if (length(wrong) > 0L) {
    at <- wrong[[1L]]
    code <- currency_of(x)[[at]]
    if (is.na(code)) {
      abort_tavix(sprintf("`x` at position %d is of an unknown currency, which has no minor unit.",
                          at), kind = "currency")
    }
    unit <- step$size[[at]] / 10^step$decimals[[at]]
    way <- if (abs(scaled[[at]]) > exact_whole_limit) "it is too large to split exactly" else
      if (cash) sprintf("round it to a multiple of %s first", format(unit, digits = 15L)) else
        sprintf("round it first, as `round(x, %d)` does", step$decimals[[at]])
    abort_tavix(sprintf("`x` at position %d (%s %s) is not a whole number of %s %s%s: %s.",
                        at, format(amount[[at]], digits = 15L), code,
                        format(unit, digits = 15L), code,
                        if (length(wrong) > 1L) sprintf(", nor are %d others", length(wrong) - 1L)
                        else "", way))
  }
  units
}

# `units` (whole, non-negative) split by `weights` (whole): an amount per
# row, a part per column. Each unit count is taken as a whole number of the
# weights' total and a rest, so that every product stays below 2^53.
split_units <- function(units, weights) {
  total <- sum(weights)
  k <- length(weights)
  n <- length(units)
  rounds <- units %/% total
  rest <- units - rounds * total
  share <- rep(rest, each = k) * rep(weights, n)
  lost <- share %% total
  whole <- rep(rounds, each = k) * rep(weights, n) + (share - lost) / total
  left_over <- units - colSums(matrix(whole, k))
  # The units left over go to the largest fractions lost, earlier parts
  # first among equal ones.
  row <- rep(seq_len(n), each = k)
  ranked <- order(row, -lost, method = "radix")
  place <- integer(n * k)
  place[ranked] <- rep(seq_len(k), n)
  whole <- whole + (place <= rep(left_over, each = k))
  matrix(whole, n, k, byrow = TRUE)
}
