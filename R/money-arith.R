# Arithmetic and comparisons of money. Money adds only to money of its
# currency, scales by numbers, and divides by money into a number; `==` and
# `!=` compare amount and currency, the order of amounts only within one
# currency. Ops.tavix_money does it all in one step (vctrs' double dispatch
# costs tens of microseconds a call); vec_arith() gives the same for code
# that calls vctrs.

#' @importFrom vctrs vec_arith vec_arith.numeric vec_math vec_ptype2 vec_cast
#'   vec_proxy_order vec_proxy_compare vec_proxy_equal vec_ptype_abbr vec_ptype_full
#'   obj_print_data obj_print_header obj_str_data
NULL

# The operations on two money vectors, each a routine of one pass.
money_pair_ops <- c("+", "-", "/", "==", "!=", "<", ">", "<=", ">=")

#' @export
Ops.tavix_money <- function(e1, e2) {
  if (missing(e2)) return(money_unary(.Generic, e1))
  if (is_money(e1) && is_money(e2)) {
    # rank() and base R's sorting of objects compare two elements at a time
    # through .gt(): they get the order of sort(), currency then amount.
    if (.Generic == ">" && identical(sys.function(sys.parent()), base::.gt)) {
      ranks <- vctrs::vec_rank(vctrs::vec_c(e1, e2), ties = "min", incomplete = "rank")
      return(ranks[[1L]] > ranks[[2L]])
    }
    return(money_pair(.Generic, e1, e2))
  }
  if (.Generic %in% c("<", ">", "<=", ">=", "==", "!=")) {
    abort_tavix(sprintf(
      "Can't compare %s %s %s: compare money with money of its currency.",
      describe_operand(e1), .Generic, describe_operand(e2)), kind = "money_operation")
  }
  if (is_money(e1)) {
    if (!.Generic %in% c("*", "/")) refuse_money_operation(.Generic, e1, e2)
    return(scale_money(e1, e2, .Generic))
  }
  if (.Generic != "*") refuse_money_operation(.Generic, e1, e2)
  scale_money(e2, e1, .Generic)
}

# `x op y` of two money vectors, refused where a pair of elements does not
# share a currency (common_currency()'s rule).
money_pair <- function(op, x, y) {
  if (!op %in% money_pair_ops) refuse_money_operation(op, x, y)
  nx <- length(x)
  ny <- length(y)
  # vctrs' refusal of two lengths that do not recycle.
  if (nx != ny && nx != 1L && ny != 1L) vctrs::vec_recycle_common(x = x, y = y)
  out <- .Call(tavix_money_pair_, op, x, y)
  if (!is.list(out)) return(out)
  at <- out[[1L]]
  verb <- switch(op, "+" = "add", "-" = "subtract", "/" = "divide", "compare")
  abort_tavix(sprintf(
    "Can't %s money of different currencies: `x` is %s and `y` is %s at position %d.",
    verb, currency_name(currency_of(x[if (nx == 1L) 1L else at])),
    currency_name(currency_of(y[if (ny == 1L) 1L else at])), at),
    kind = "mixed_currencies")
}

money_unary <- function(op, x) {
  switch(op,
    "-" = money_with_amounts(x, -amount_of(x)),
    "+" = x,
    abort_tavix(sprintf("`%s` is not defined for money.", op), kind = "money_operation")
  )
}

# Money times or divided by numbers, element by element.
scale_money <- function(x, by, op) {
  if (is.object(by) || !is.numeric(by)) refuse_money_operation(op, x, by)
  nx <- length(x)
  nb <- length(by)
  if (nx != nb && nx != 1L && nb != 1L) vctrs::vec_recycle_common(x = x, by = by)
  amount <- if (op == "*") amount_of(x) * as.double(by) else amount_of(x) / as.double(by)
  money_with_amounts(x, amount)
}

#' @method vec_arith tavix_money
#' @export
vec_arith.tavix_money <- function(op, x, y, ...) {
  UseMethod("vec_arith.tavix_money", y)
}

#' @method vec_arith.tavix_money default
#' @export
vec_arith.tavix_money.default <- function(op, x, y, ...) {
  refuse_money_operation(op, x, y)
}

#' @method vec_arith.tavix_money tavix_money
#' @export
vec_arith.tavix_money.tavix_money <- function(op, x, y, ...) {
  if (!op %in% c("+", "-", "/")) refuse_money_operation(op, x, y)
  money_pair(op, x, y)
}

#' @method vec_arith.tavix_money numeric
#' @export
vec_arith.tavix_money.numeric <- function(op, x, y, ...) {
  if (!op %in% c("*", "/")) refuse_money_operation(op, x, y)
  scale_money(x, y, op)
}

#' @method vec_arith.numeric tavix_money
#' @export
vec_arith.numeric.tavix_money <- function(op, x, y, ...) {
  if (op != "*") refuse_money_operation(op, x, y)
  scale_money(y, x, op)
}

#' @method vec_arith.tavix_money MISSING
#' @export
vec_arith.tavix_money.MISSING <- function(op, x, y, ...) money_unary(op, x)

describe_operand <- function(x) {
  if (is_money(x)) "money" else if (is.numeric(x)) "a number" else shown_text(class(x)[[1L]], "")
}

refuse_money_operation <- function(op, x, y) {
  why <- if (op %in% c("+", "-") && (is.numeric(x) || is.numeric(y))) {
    ": no currency is made up for plain numbers (make them money with `money()`)"
  } else {
    ""
  }
  if (missing(y) || inherits(y, "MISSING")) {
    abort_tavix(sprintf("`%s` is not defined for money.", op), kind = "money_operation")
  }
  abort_tavix(sprintf("Can't compute %s %s %s%s.", describe_operand(x), op,
                      describe_operand(y), why), kind = "money_operation")
}
