#' A currency labeller for plot axes
#'
#' Returns a function that formats its argument with [format_currency()] and
#' the settings given here, in the form that plotting functions take for
#' axis labels, such as the `labels` argument of ggplot2's scales.
#'
#' The settings are checked once, here, so a mistake shows up where the
#' labeller is made rather than when the plot is drawn. The labeller holds
#' only the settings: saved with [saveRDS()], sent to a parallel worker or
#' run in a forked process, it writes there what it writes here.
#'
#' With ggplot2:
#' ```r
#' ggplot2::ggplot(sales, ggplot2::aes(month, revenue)) +
#'   ggplot2::geom_line() +
#'   ggplot2::scale_y_continuous(labels = currency_labeller(locale = "en_GB"))
#' ```
#'
#' `currency_labeller(compact = TRUE, ...)` labels the axis in compact form:
#' `"$1.2M"`, or `"1,2 Mio. \u20ac"` with `locale = "de_DE"`.
#'
#' @param ... Arguments to [format_currency()] other than `x`, such as
#'   `locale`, `currency`, `digits` or `negative`.
#'
#' @return A function of one argument, `x`, returning `format_currency(x, ...)`.
#' @seealso [format_currency()].
#' @export
#' @examples
#' label_euros <- currency_labeller(locale = "de_DE", digits = 0)
#' label_euros(c(0, 2500, 1e6))
#'
#' # Compact labels, as dashboards show them
#' currency_labeller(compact = TRUE)(c(0, 2500, 1.5e6, 2e9))
#' currency_labeller(locale = "en_IN", compact = TRUE)(c(0, 5e5, 2.5e7))
#'
#' # Base graphics: label the ticks yourself
#' revenue <- cumsum(rep(12500, 12))
#' plot(1:12, revenue, type = "l", yaxt = "n", xlab = "month", ylab = "")
#' ticks <- axTicks(2)
#' axis(2, at = ticks, labels = currency_labeller(digits = 0)(ticks), las = 1)
currency_labeller <- function(...) {
  settings <- list(...)
  given <- names(settings)
  if (length(settings) > 0L && (is.null(given) || any(given %in% c("", "x")))) {
    abort_tavix("`...` must be named arguments of `format_currency()` other than `x`.")
  }
  unknown <- setdiff(given, setdiff(names(formals(format_currency)), "x"))
  if (length(unknown) > 0L) {
    abort_tavix(sprintf("`%s` is not an argument of `format_currency()` (other than `x`).",
                        unknown[[1L]]))
  }
  # A call on no amounts runs every check on the settings.
  do.call(format_currency, c(list(numeric()), settings))
  # The call written out with the settings in it: no do.call() per use, and
  # nothing in it but R values, so that it travels to other processes.
  labeller <- function(x) NULL
  body(labeller) <- as.call(c(list(quote(format_currency), quote(x)), settings))
  environment(labeller) <- environment(format_currency)
  labeller
}
