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
#' Facets give each currency an axis of its own: with free scales
#' (`facet_wrap(~ money_currency(price), scales = "free_y")`, or a facet by
#' any column that keeps one currency in each panel), the axis of each
#' panel is labelled in the currency of that panel's values. Where panels
#' of different currencies share a scale (fixed scales, or `"free_x"` for
#' money on the y axis), it is refused as an axis of several currencies.
#'
#' A log or square-root axis is a transformation of the scale:
#' `scale_y_money(trans = "log10")` (`transform = "log10"` with ggplot2
#' 3.5.0 and later) plots the amounts on a log scale and labels the breaks
#' in the currency. ggplot2's own `scale_y_log10()` and `scale_y_sqrt()` do
#' not know money, so their `log()` or `sqrt()` of money is refused naming
#' `scale_y_money(trans = )`.
#'
#' @param ... Arguments of [format_currency()] (`negative`, `positive`,
#'   `rounding`, `cash`, `increment`, `symbol`, `decimal_mark`, ...), and arguments of
#'   [ggplot2::scale_x_continuous()] / [ggplot2::scale_y_continuous()]
#'   (`name`, `breaks`, `limits`, `expand`, `position`, `sec.axis`, ...).
#'   `limits` and `breaks` may be money of the axis' currency.
#' @param locale,compact,display Passed to [format_currency()] for the
#'   labels; `display` needs a currency, which a money column has. `locale`
#'   is by default the option `tavix.locale` as it is when the scale is made
#'   (see [tavix_options]); `NULL` for none.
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
#'
#'   # A log axis, and a panel with its own axis for each currency
#'   prices <- data.frame(day = rep(1:3, 2),
#'                        price = money(c(5, 50, 500, 800, 8000, 80000),
#'                                      rep(c("EUR", "JPY"), each = 3)))
#'   ggplot2::ggplot(prices, ggplot2::aes(day, price)) +
#'     ggplot2::geom_point() +
#'     scale_y_money(trans = "log10") +
#'     ggplot2::facet_wrap(~ money_currency(price), scales = "free_y")
#' }
scale_y_money <- function(..., locale = default_locale(), compact = FALSE, display = NULL,
                          digits = "auto") {
  money_scale("y", list(...), locale, compact, display, digits)
}

#' @rdname scale_y_money
#' @export
scale_x_money <- function(..., locale = default_locale(), compact = FALSE, display = NULL,
                          digits = "auto") {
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
  formatting["locale"] <- list(locale)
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
      if (inherits(x, "tavix_money")) x <- currency_tagged_amounts(x)
      ggplot2::ggproto_parent(base, self)$transform(x)
    },
    train = function(self, x) {
      tags <- names(x)
      if (!is.null(tags)) {
        self$money_currency <- axis_currency(c(self$money_currency, tagged_currencies(x, tags)))
        x <- unname(x)
      }
      ggplot2::ggproto_parent(base, self)$train(x)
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
        formatting["locale"] <- list(NULL)
      } else if (length(currency) == 1L) {
        formatting$currency <- currency
      } else if (is.null(formatting$locale)) {
        formatting$display <- NULL
      }
      do.call(currency_labeller, c(list(digits = self$money_digits), formatting))
    }
  )
}

# The currencies of money ride with its amounts as names, from the
# transformation by the plot's scale to the training of each panel's scale:
# names are what ggplot2 keeps when it takes the rows of a panel, and its
# mapping of positions drops them. So the scale of each panel knows the
# currencies of its own values, and facets with free scales may each hold
# one currency.
currency_tag <- "tavix currency "

currency_tagged_amounts <- function(x) {
  amount <- amount_of(x)
  codes <- currency_of(x)
  found <- unique(codes)
  names(amount) <- paste0(currency_tag, found)[match(codes, found)]
  amount
}

# The currencies of the values that are not missing, NA for unknown (the
# tag of NA ends in "NA", which is no currency code); none for names that
# are no tags.
tagged_currencies <- function(x, tags) {
  found <- unique(tags[!is.na(x)])
  found <- found[startsWith(found, currency_tag)]
  codes <- substring(found, nchar(currency_tag) + 1L)
  codes[codes == "NA"] <- NA_character_
  codes
}

# The transformations of the amounts a money scale takes, by the function a
# scale of ggplot2's own (scale_y_log10(), scale_y_sqrt()) calls on money.
axis_transformations <- c(log = "log10", log10 = "log10", log2 = "log2", log1p = "log1p",
                          sqrt = "sqrt")

# For a function that money refuses, the way to what was meant where it
# is a transformation of an axis; "" for any other.
axis_transformation_hint <- function(fn) {
  if (!fn %in% names(axis_transformations)) return("")
  sprintf(paste(" On a plot axis, use `scale_y_money(trans = \"%s\")` or `scale_x_money()`;",
                "for the numbers, `%s(money_amount(x))`."), axis_transformations[[fn]], fn)
}

# The one currency of an axis, from the currencies of its values: refused,
# naming them, when there are several (unknown counted as one of them).
axis_currency <- function(currencies) {
  found <- unique(currencies)
  if (length(found) > 1L) {
    shown <- ifelse(is.na(found), "unknown", found)
    abort_tavix(sprintf(paste(
      "An axis takes money of one currency; this one has %s.",
      "Give each currency a panel and an axis of its own:",
      "`facet_wrap(~ money_currency(x), scales = \"free\")`, with the money column for `x`."),
      paste(sort(shown), collapse = ", ")), kind = "currency")
  }
  found
}
