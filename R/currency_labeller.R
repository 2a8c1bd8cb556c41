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
#' @section Decimals of axis labels:
#' With `digits = "auto"` (the default) the labels of each call take the
#' fewest decimals that write every break in full, so the breaks stay
#' apart and none loses a digit: breaks 0, 250000, ..., 1e6 are written
#' `"$250,000"`, not `"$250,000.00"`. Where decimals are needed at all, the
#' currency's usual number is the least written (breaks 0, 0.25, ..., 1
#' give `"$0.00"`, `"$0.25"`, ...), and more are written where a break has
#' more (`"$0.125"`). The binary noise of computed breaks (`0.1 * 3` is
#' 0.30000000000000004) is not a digit: a break counts as written in full
#' when it is within a millionth of a millionth of the largest break of the
#' call. At most 9 decimals are written; breaks that need
#' more are refused with an error of class `tavix_error_digits`, which asks
#' for an explicit `digits`, since writing them would round them. `NA`,
#' `NaN` and infinite breaks (ggplot2 passes `NA` for a break outside the
#' limits) get `NA` labels and take no part in the choice.
#'
#' With `compact = TRUE`, the locale's own compact rounding is kept where it
#' writes every break in full (`"$250K"`, `"$1M"`); otherwise the scaled
#' amounts get the fewest decimals (up to 9) at which every break reads
#' back in full, or failing that the fewest at which no two breaks share a
#' label. Compact labels are rounded by nature; asking for them is asking
#' for that.
#'
#' An explicit `digits` (`digits = 2`) fixes the decimals of every label,
#' as in [format_currency()]. With `cash = TRUE` or an `increment`, the
#' step's decimals are used, as [format_currency()] writes them.
#'
#' @param digits `"auto"` (the default) for the fewest decimals that write
#'   every break of an axis in full (see the section Decimals of axis
#'   labels), or a whole number from 0 to 50 for that many, as in
#'   [format_currency()].
#' @param ... Arguments to [format_currency()] other than `x` and `digits`,
#'   such as `locale`, `currency`, `negative`, `positive`, `compact`,
#'   `display`, `cash` or `increment`. Without a `locale`, the option
#'   `tavix.locale` as it is when the labeller is made (see
#'   [tavix_options]).
#'
#' @return A function of one argument, `x`, returning the labels of `x` as
#'   `format_currency(x, ...)` writes them.
#' @seealso [format_currency()]; [scale_y_money()] for money columns on
#'   ggplot2 axes.
#' @export
#' @examples
#' label_euros <- currency_labeller(locale = "de_DE")
#' label_euros(c(0, 2500, 1e6))
#' label_euros(c(0, 0.25, 0.5, 0.75, 1))
#' currency_labeller()(seq(0, 0.5, by = 0.125))
#' currency_labeller(digits = 2)(c(0, 2500, 1e6))
#'
#' # Compact labels, as dashboards show them
#' currency_labeller(compact = TRUE)(c(0, 2500, 1.5e6, 2e9))
#' currency_labeller(compact = TRUE)(c(1e6, 1.25e6, 1.5e6))
#' currency_labeller(locale = "en_IN", compact = TRUE)(c(0, 5e5, 2.5e7))
#'
#' # Base graphics: label the ticks yourself
#' revenue <- cumsum(rep(12500, 12))
#' plot(1:12, revenue, type = "l", yaxt = "n", xlab = "month", ylab = "")
#' ticks <- axTicks(2)
#' axis(2, at = ticks, labels = currency_labeller()(ticks), las = 1)
currency_labeller <- function(..., digits = "auto") {
  settings <- list(...)
  given <- names(settings)
  if (length(settings) > 0L && (is.null(given) || any(given %in% c("", "x")))) {
    abort_tavix("`...` must be named arguments of `format_currency()` other than `x`.")
  }
  unknown <- setdiff(given, setdiff(names(formals(format_currency)), "x"))
  if (length(unknown) > 0L) {
    abort_tavix(sprintf("%s is not an argument of `format_currency()` (other than `x`).",
                        shown_text(unknown[[1L]], "`")))
  }
  # The default locale is taken now, so that the labeller writes the same
  # wherever it runs, whatever the option is there.
  if (!"locale" %in% given) settings["locale"] <- list(default_locale())
  auto <- identical(digits, "auto")
  if (!auto) settings$digits <- check_digits(digits)
  # A call on no amounts runs every check on the settings.
  do.call(format_currency, c(list(numeric()), settings))
  # The call written out with the settings in it: no do.call() per use, and
  # nothing in it but R values, so that it travels to other processes.
  # A rounding step (`cash`, `increment`) decides the decimals itself.
  stepped <- isTRUE(settings$cash) || !is.null(settings$increment)
  call <- if (!auto || stepped) {
    as.call(c(list(quote(format_currency), quote(x)), settings))
  } else if (!is.null(settings$compact) && !identical(settings$compact, FALSE)) {
    as.call(c(list(quote(compact_axis_labels), quote(x)), settings))
  } else {
    usual <- usual_decimals(settings$locale, settings$currency)
    as.call(c(list(quote(format_currency), quote(x),
                   digits = call("axis_decimals", quote(x), usual)), settings))
  }
  labeller <- function(x) NULL
  body(labeller) <- call
  environment(labeller) <- environment(format_currency)
  labeller
}
