# The decimals of axis labels under currency_labeller(digits = "auto"): the
# fewest that write every break in full, the currency's usual number where
# any are needed.

auto_digit_cap <- 9L

# Breaks that take part in the choice: finite numbers. Text, integer64 and
# the like are written as format_currency() writes them.
finite_breaks <- function(x) {
  if (!is.double(x) && !is.integer(x) || is.object(x)) return(NULL)
  shown <- is.finite(x)
  if (all(shown)) x else x[shown]
}

# Computed breaks carry binary noise (0.1 * 3 is 0.30000000000000004), far
# below any digit an axis shows: a break is written in full at d decimals
# when rounding to d moves it by no more than this.
break_tolerance <- function(breaks) max(abs(breaks)) * 1e-12

# The fewest decimals that write every break in full, with the currency's
# usual number the least where any are needed (so only none, the usual
# number and more are tried), refused when the breaks need more than the
# cap. A label is one small call among many: scaling by a power of ten is
# much cheaper than round(x, d).
axis_decimals <- function(x, usual) {
  if (!is.double(x) || is.object(x)) return(if (is.integer(x) && !is.object(x)) 0L)
  breaks <- x[is.finite(x)]
  if (length(breaks) == 0L) return(usual)
  tolerance <- max(abs(breaks)) * 1e-12
  if (all(abs(breaks - round(breaks)) <= tolerance)) return(0L)
  for (d in max(usual, 1L):auto_digit_cap) {
    scale <- 10^d
    scaled <- breaks * scale
    if (all(abs(scaled - round(scaled)) <= tolerance * scale)) return(d)
  }
  abort_tavix(sprintf(paste0(
    "The axis break %s has more than %d decimals; `digits = \"auto\"` would round it. ",
    "Give `digits` to round the labels."),
    format(breaks[abs(breaks - round(breaks, auto_digit_cap)) > tolerance][[1L]], digits = 17L),
    auto_digit_cap), kind = "digits")
}

# The currency's usual decimals for the labeller's settings, asked once when
# the labeller is made: the largest of them where there are several.
usual_decimals <- function(locale, currency) {
  if (is.null(locale) && is.null(currency)) return(2L)
  pairs <- unique(data.frame(locale = if (is.null(locale)) "en" else locale,
                             currency = if (is.null(currency)) NA_character_ else currency,
                             stringsAsFactors = FALSE))
  pairs <- pairs[!is.na(pairs$locale) & (is.null(currency) | !is.na(pairs$currency)), ,
                 drop = FALSE]
  if (nrow(pairs) == 0L) return(2L)
  max(mapply(function(locale, currency) {
    currency_notation(locale, currency = if (is.na(currency)) NULL else currency)$fraction_digits
  }, pairs$locale, pairs$currency))
}

# Compact labels: the locale's own rounding where it writes every break in
# full, else the fewest decimals of the scaled amounts that do, else the
# fewest that give every distinct break its own label. Whether a label
# writes its break in full is read back from it.
compact_axis_labels <- function(x, ...) {
  plain <- format_currency(x, ...)
  breaks <- finite_breaks(x)
  if (length(breaks) == 0L) return(plain)
  settings <- list(...)
  shown <- is.finite(x)
  locale <- settings$locale
  if (length(locale) > 1L) locale <- locale[shown]
  mark <- if (is.null(settings$decimal_mark)) "auto" else settings$decimal_mark
  in_full <- function(labels) {
    back <- parse_currency(labels[shown], decimal_mark = mark, locale = locale, compact = TRUE)
    isTRUE(all(abs(back - x[shown]) <= break_tolerance(breaks)))
  }
  apart <- function(labels) length(unique(labels[shown])) == length(unique(x[shown]))
  if (in_full(plain)) return(plain)
  first_apart <- if (apart(plain)) plain
  for (d in 0:auto_digit_cap) {
    labels <- format_currency(x, ..., digits = d)
    if (in_full(labels)) return(labels)
    if (is.null(first_apart) && apart(labels)) first_apart <- labels
  }
  if (is.null(first_apart)) plain else first_apart
}
