#' Money on ggplot2 axes
#'
#' A money column (see [money()]) on a ggplot2 axis is continuous and
#' labelled in its currency without being asked: tavix gives ggplot2 a
#' `scale_type()` for money, so `aes(y = price)` takes `scale_y_money()`
#' (with tavix attached, as ggplot2 finds default scales by name).
#' `scale_x_money()` and `scale_y_money()`, added by hand, take the
#' formatting arguments of [format_currency()] and ggplot2's scale
#' arguments.
#'
#' The scale plots the amounts, and labels the breaks with
#' [currency_labeller()] in the currency of the column, so by default with
#' the fewest decimals that write every break in full. An axis whose money
#' is in several currencies is refused with an error of class
#' `tavix_error_currency` that names them: one axis has one unit. Money of
#' unknown currency (`NA`) is labelled as plain amounts, and beside money of
#' a known currency it is refused too. Plain numbers on the scale are
#' labelled as `currency_labeller()` labels them with the settings given.
#'
#' @param ... Arguments of [format_currency()] (`negative`, `positive`,
#'   `rounding`, `cash`, `increment`, `symbol`, `decimal_mark`, ...), and arguments of
#'   [ggplot2::scale_x_continuous()] / [ggplot2::scale_y_continuous()]
#'   (`name`, `breaks`, `limits`, `expand`, `position`, `sec.axis`, ...).
#'   `limits` and `breaks` may be money of the axis' currency.
#' @param locale,compact,display Passed to [format_currency()] for the
#'   labels; `display` needs a currency, which a money column has.
#' @param digits `"auto"` or a number of decimals, as in
#'   [currency_labeller()].
#' @return A ggplot2 scale.
#' @seealso [currency_labeller()] for axes of plain numbers.
#' @export
#' @examples
#' if (requireNamespace("ggplot2", quietly = TRUE)) {
#'   sales <- data.frame(month = 1:6,
#'                       revenue = money(c(12000, 15500, 14250, 18000, 21500, 25000), "EUR"))
#'   ggplot2::ggplot(sales, ggplot2::aes(month, revenue)) +
#'     ggplot2::geom_line() +
#'     scale_y_money(locale = "de_DE")
#' }
scale_y_money <- function(..., locale = NULL, compact = FALSE, display = NULL, digits = "auto") {
  money_scale("y", list(...), locale, compact, display, digits)
}

#' @rdname scale_y_money
#' @export
scale_x_money <- function(..., locale = NULL, compact = FALSE, display = NULL, digits = "auto") {
  money_scale("x", list(...), locale, compact, display, digits)
}

#' @exportS3Method ggplot2::scale_type
scale_type.tavix_money <- function(x) "money"

formatting_arguments <- function() {
  setdiff(names(formals(format_currency)), c("x", "digits", "currency", "locale",
                                              "compact", "display"))
}

money_scale <- function(axis, arguments, locale, compact, display, digits) {
  if (!requireNamespace("ggplot2", quietly = TRUE)) {
    abort_tavix("Money scales need the ggplot2 package.", kind = "dependency")
  }
  given <- names(arguments)
  if (length(arguments) > 0L && (is.null(given) || any(given == ""))) {
    abort_tavix("`...` must be named arguments of `format_currency()` or of the ggplot2 scale.")
  }
  if ("labels" %in% given) {
    abort_tavix("`labels` is not taken: a money scale writes its labels in the column's currency.")
  }
  if ("currency" %in% given) {
    abort_tavix("`currency` is not taken: a money scale labels in the column's currency.")
  }
  formatting <- arguments[intersect(given, formatting_arguments())]
  formatting$locale <- locale
  formatting$compact <- compact
  formatting$display <- display
  # The settings are checked here, with a stand-in currency for `display`.
  do.call(currency_labeller, c(list(digits = digits, currency = "USD"), formatting))
  scale_arguments <- arguments[setdiff(given, formatting_arguments())]
  noted <- character()
  for (arg in intersect(c("limits", "breaks"), names(scale_arguments))) {
    value <- scale_arguments[[arg]]
    if (inherits(value, "tavix_money")) {
      noted <- axis_currency(c(noted, money_currency(value)))
      scale_arguments[[arg]] <- money_amount(value)
    }
  }
  continuous <- if (axis == "x") ggplot2::scale_x_continuous else ggplot2::scale_y_continuous
  base <- do.call(continuous, scale_arguments)
  ggplot2::ggproto(
    NULL, base,
    money_currency = noted,
    money_formatting = formatting,
    money_digits = digits,
    transform = function(self, x) {
      if (inherits(x, "tavix_money")) {
        known <- money_currency(x)[!is.na(money_amount(x))]
        self$money_currency <- axis_currency(c(self$money_currency, known))
        x <- money_amount(x)
      }
      ggplot2::ggproto_parent(base, self)$transform(x)
    },
    get_labels = function(self, breaks = self$get_breaks()) {
      if (!inherits(self$labels, "waiver")) {
        return(ggplot2::ggproto_parent(base, self)$get_labels(breaks))
      }
      if (is.null(breaks)) return(NULL)
      self$money_labeller()(self$trans$inverse(breaks))
    },
    money_labeller = function(self) {
      formatting <- self$money_formatting
      currency <- unique(self$money_currency)
      if (length(currency) == 1L && is.na(currency)) {
        # Unknown currency: plain amounts, with no symbol made up.
        formatting$symbol <- ""
        formatting$display <- NULL
        formatting$locale <- NULL
      } else if (length(currency) == 1L) {
        formatting$currency <- currency
      } else if (is.null(formatting$locale)) {
        formatting$display <- NULL
      }
      do.call(currency_labeller, c(list(digits = self$money_digits), formatting))
    }
  )
}

# The one currency of an axis, from the currencies of its values: refused,
# naming them, when there are several (unknown counted as one of them).
axis_currency <- function(currencies) {
  found <- unique(currencies)
  if (length(found) > 1L) {
    shown <- ifelse(is.na(found), "unknown", found)
    abort_tavix(sprintf("An axis takes money of one currency; this one has %s.",
                        paste(sort(shown), collapse = ", ")), kind = "currency")
  }
  found
}
