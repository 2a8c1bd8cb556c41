# Arithmetic on money (vctrs' double dispatch). Money adds only to money of
# its currency, scales by numbers, and divides by money into a number.

#' @importFrom vctrs vec_arith vec_arith.numeric vec_math vec_ptype2 vec_cast
#'   vec_proxy_order vec_proxy_compare vec_ptype_abbr vec_ptype_full
#'   obj_print_data obj_print_header obj_str_data
NULL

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
  pair <- vctrs::vec_recycle_common(x, y)
  x_amount <- amount_of(pair[[1L]])
  y_amount <- amount_of(pair[[2L]])
  switch(op,
    "+" = , "-" = {
      currency <- paired_currency(x_amount, currency_of(pair[[1L]]),
                                  y_amount, currency_of(pair[[2L]]),
                                  if (op == "+") "add" else "subtract")
      new_money(keep_amount_names(vctrs::vec_arith_base(op, x_amount, y_amount), pair[[1L]]),
                currency)
    },
    "/" = {
      paired_currency(x_amount, currency_of(pair[[1L]]),
                      y_amount, currency_of(pair[[2L]]), "divide")
      x_amount / y_amount
    },
    refuse_money_operation(op, x, y)
  )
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
vec_arith.tavix_money.MISSING <- function(op, x, y, ...) {
  switch(op,
    "-" = new_money(-amount_of(x), currency_of(x)),
    "+" = x,
    refuse_money_operation(op, x, y)
  )
}

# Money times or divided by numbers, element by element.
scale_money <- function(x, by, op) {
  if (is.object(by)) refuse_money_operation(op, x, by)
  pair <- vctrs::vec_recycle_common(x, by)
  amount <- vctrs::vec_arith_base(op, amount_of(pair[[1L]]), as.double(pair[[2L]]))
  new_money(keep_amount_names(amount, pair[[1L]]), currency_of(pair[[1L]]))
}

keep_amount_names <- function(amount, x) {
  names(amount) <- names(amount_of(x))
  amount
}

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

# Comparisons: `==` and `!=` by amount and currency; the order of amounts
# only within one currency. Arithmetic goes on to vctrs and vec_arith().
#' @export
Ops.tavix_money <- function(e1, e2) {
  if (.Generic %in% c("<", ">", "<=", ">=", "==", "!=")) {
    if (!is_money(e1) || !is_money(e2)) {
      abort_tavix(sprintf(
        "Can't compare %s %s %s: compare money with money of its currency.",
        describe_operand(e1), .Generic, describe_operand(e2)), kind = "money_operation")
    }
    pair <- vctrs::vec_recycle_common(e1, e2)
    x_amount <- amount_of(pair[[1L]])
    y_amount <- amount_of(pair[[2L]])
    x_currency <- currency_of(pair[[1L]])
    y_currency <- currency_of(pair[[2L]])
    if (.Generic %in% c("==", "!=")) {
      same <- x_amount == y_amount & (x_currency == y_currency |
                                        (is.na(x_currency) & is.na(y_currency)))
      return(if (.Generic == "==") same else !same)
    }
    compare <- get(.Generic, envir = baseenv())
    # rank() and base R's sorting of objects compare two elements at a time
    # through .gt(): they get the order of sort(), currency then amount.
    if (identical(sys.function(sys.parent()), base::.gt)) {
      ranks <- vctrs::vec_rank(vctrs::vec_c(e1, e2), ties = "min", incomplete = "rank")
      return(compare(ranks[[1L]], ranks[[2L]]))
    }
    paired_currency(x_amount, x_currency, y_amount, y_currency, "compare")
    return(compare(x_amount, y_amount))
  }
  NextMethod()
}
