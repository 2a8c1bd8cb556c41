# Conversion of money at rates the user holds. Every rate is found by one
# vectorised lookup (findInterval() over currency and day), so a million
# amounts cost a few passes over the vector, not a call per amount.

#' Money converted at your rates
#'
#' `convert_money()` converts each amount of `x` into the currency `to` at
#' the rates of a table you give: no rate is fetched, made up or guessed.
#'
#' @section The table of rates:
#' `rates` is a data frame in one of two shapes.
#'
#' * **Against a base currency**: columns `currency` and `rate`, where a rate
#'   says how many units of `currency` one unit of the base is worth: with
#'   the base USD, the row `EUR, 0.9` means 1 USD = 0.9 EUR. The base is
#'   given by `base =` or by a column `base` holding one code. Between two
#'   currencies other than the base, the cross rate through the base is
#'   used: EUR to GBP is the GBP rate divided by the EUR rate. The base
#'   itself is at 1.
#' * **Pairs**: columns `from`, `to` and `rate`, where 1 unit of `from` is
#'   worth `rate` units of `to`. A pair not in the table is converted at the
#'   inverse of the opposite pair (EUR to USD at 1 / the rate of USD to
#'   EUR); no chain through a third currency is made (give a table against
#'   a base for that).
#'
#' Rates are positive numbers; a currency (or pair) appears once, or once a
#' day in a dated table. An amount already in `to` is converted at 1,
#' whatever the table holds.
#'
#' @section Dates:
#' A table with a column `date` (Dates, or text `"YYYY-MM-DD"`) holds rates
#' that change over time. Each amount then needs its `date =`, and is
#' converted at the latest rate on or before that date: a rate of Friday
#' serves Saturday and Sunday. Against a base, each of the two currencies
#' takes its own latest rate. A dated table without `date =` is refused
#' rather than taken at its latest rates, since amounts of the past would be
#' converted at today's rates without a word; give
#' `date = max(rates$date)` to take the latest. An undated table with a
#' `date =` is refused as well: it has no date to choose by.
#'
#' @section Refusals:
#' An amount for which the table has no rate (a currency it lacks, or a date
#' before its first rate of a currency) is refused, with every missing pair
#' and date named (the first few, and how many more), as an error of class
#' `tavix_error_rate`. So is an amount of unknown currency. A missing amount
#' needs no rate: it stays missing, in the currency `to`.
#'
#' @param x Money.
#' @param to The currency to convert to: one ISO 4217 code, or one per
#'   amount.
#' @param rates A data frame of rates (see The table of rates).
#' @param date `NULL` for an undated table; for a dated one, the day of the
#'   amounts: one, or one per amount, as Dates or text `"YYYY-MM-DD"` (`NA`
#'   only for a missing amount).
#' @param base For a table against a base currency without a `base` column:
#'   the base's code.
#' @param digits `NULL` (the default) to give the amounts unrounded, as the
#'   rates make them; a whole number of decimals to round to; or
#'   `"currency"` to round each amount to its currency's usual decimals (2
#'   for EUR, 0 for JPY). Rounding is that of [round()] of money, which
#'   rounds the decimal as [format()] writes it.
#' @return Money in the currency `to`, as long as `x`, with its names.
#' @seealso [allocate_money()] to split amounts without losing a cent.
#' @export
#' @examples
#' rates <- data.frame(currency = c("EUR", "GBP", "JPY"), rate = c(0.9, 0.8, 150))
#' prices <- money(c(a = 10, b = 20, c = NA), c("USD", "EUR", "USD"))
#' convert_money(prices, "JPY", rates, base = "USD")
#' convert_money(prices, "GBP", rates, base = "USD", digits = "currency")
#'
#' pairs <- data.frame(from = "EUR", to = "CHF", rate = 0.95)
#' convert_money(money(100, "CHF"), "EUR", pairs)
#'
#' daily <- data.frame(
#'   date = as.Date(c("2024-03-01", "2024-03-04", "2024-03-01", "2024-03-04")),
#'   currency = c("EUR", "EUR", "GBP", "GBP"),
#'   rate = c(0.92, 0.93, 0.79, 0.78), base = "USD"
#' )
#' convert_money(money(c(100, 100), "USD"), "EUR", daily,
#'               date = c("2024-03-02", "2024-03-04"))
#' try(convert_money(money(100, "USD"), "EUR", daily, date = "2024-02-29"))
convert_money <- function(x, to, rates, date = NULL, base = NULL, digits = NULL) {
  check_money(x)
  n <- length(x)
  to <- unname(check_currency_codes(to, n, "to"))
  if (anyNA(to)) refuse("to", "currency codes (money is not converted to an unknown currency)", to)
  to <- rep_len(to, n)
  table <- rate_table(rates, base)
  if (!is.null(digits) && !identical(digits, "currency")) check_digits(digits)
  amount <- amount_of(x)
  from <- currency_of(x)
  moving <- !is.na(amount) & from != to
  if (anyNA(moving)) {
    at <- which(is.na(moving))[[1L]]
    abort_tavix(sprintf(
      "`x` has an amount of an unknown currency at position %d: it is not converted.", at),
      kind = "currency")
  }
  day <- conversion_days(date, table, n, moving)
  out <- amount
  if (any(moving)) {
    factor <- rate_factors(table, from[moving], to[moving], day[moving])
    lacking <- is.na(factor$times) | is.na(factor$by)
    if (any(lacking)) {
      refuse_missing_rates(from[moving][lacking], to[moving][lacking], day[moving][lacking])
    }
    out[moving] <- amount[moving] * factor$times / factor$by
  }
  round_converted(new_money(out, to), digits)
}

# `rates` read into one shape: a key per row (a currency's position in
# `codes`, or a pair's `from` and `to` positions in one number), its day
# (NULL for an undated table) and its rate.
rate_table <- function(rates, base) {
  if (!is.data.frame(rates)) refuse("rates", "a data frame of rates", rates)
  columns <- names(rates)
  pairs <- all(c("from", "to") %in% columns)
  against_base <- "currency" %in% columns
  if (pairs == against_base || !"rate" %in% columns) {
    abort_tavix(paste("`rates` must have the columns `currency` and `rate` (rates against a base)",
                      "or `from`, `to` and `rate` (pairs), with an optional `date`."))
  }
  rate <- rates[["rate"]]
  if (!is.numeric(rate) || is.object(rate) || anyNA(rate) || any(!is.finite(rate) | rate <= 0)) {
    refuse("rates$rate", "positive numbers", rate)
  }
  rate <- as.double(rate)
  day <- if ("date" %in% columns) as_days(rates[["date"]], "rates$date", missing_ok = FALSE)
  if (pairs) {
    from <- rate_codes(rates[["from"]], "rates$from")
    to <- rate_codes(rates[["to"]], "rates$to")
    check_unit_rates(from == to, rate, "A pair of a currency with itself")
    keep <- from != to
    codes <- unique(c(from, to))
    key <- match(from[keep], codes) * (length(codes) + 1) + match(to[keep], codes)
    table <- list(pairs = TRUE, codes = codes, key = key, rate = rate[keep], day = day[keep])
  } else {
    currency <- rate_codes(rates[["currency"]], "rates$currency")
    base <- rate_base(base, rates[["base"]])
    check_unit_rates(currency == base, rate, sprintf("The base %s", base))
    keep <- currency != base
    codes <- unique(currency[keep])
    table <- list(pairs = FALSE, base = base, codes = codes, key = match(currency[keep], codes),
                  rate = rate[keep], day = day[keep])
  }
  check_one_rate_each(table)
  table
}

rate_codes <- function(codes, arg) {
  if (is.factor(codes)) codes <- as.character(codes)
  if (length(codes) == 0L) return(character())
  codes <- check_currency_codes(codes, length(codes), arg)
  if (anyNA(codes)) refuse(arg, "currency codes, not `NA`", codes)
  unname(codes)
}

# The base currency, from `base =` or the table's column `base`.
rate_base <- function(base, column) {
  if (!is.null(column)) {
    if (is.factor(column)) column <- as.character(column)
    given <- unique(column)
    if (!is.character(given) || length(given) != 1L || is.na(given)) {
      refuse("rates$base", "one currency code for every row", column)
    }
    column <- check_currency_codes(given, 1L, "rates$base")
    if (!is.null(base) && !identical(toupper(check_string(base)), column)) {
      abort_tavix(sprintf("`base` (%s) and the column `base` of `rates` (%s) differ.",
                          describe(base), column))
    }
    return(column)
  }
  if (is.null(base)) {
    abort_tavix(paste("`rates` of `currency` and `rate` are rates against a base currency:",
                      "give it as `base =` or as a column `base`."))
  }
  check_currency_codes(check_string(base), 1L, "base")
}

# A currency against itself is at 1; a table that says otherwise is wrong.
check_unit_rates <- function(itself, rate, what) {
  wrong <- which(itself & rate != 1)
  if (length(wrong) > 0L) {
    abort_tavix(sprintf("%s is at 1, not %s (row %d of `rates`).", what,
                        format(rate[[wrong[[1L]]]], digits = 15L), wrong[[1L]]))
  }
}

# A second rate of the same currency (or pair) on the same day leaves the
# rate to use unsaid.
check_one_rate_each <- function(table) {
  twice <- if (is.null(table$day)) duplicated(table$key)
           else duplicated(data.frame(table$key, table$day))
  if (any(twice)) {
    key <- table$key[[which(twice)[[1L]]]]
    width <- length(table$codes) + 1
    what <- if (table$pairs) paste(table$codes[[key %/% width]], "to", table$codes[[key %% width]])
            else table$codes[[key]]
    abort_tavix(sprintf("`rates` has more than one rate of %s%s.", what,
                        if (is.null(table$day)) "" else
                          paste(" on", format_day(table$day[[which(twice)[[1L]]]]))))
  }
}

# Dates as whole days since 1970 (NA kept where `missing_ok`): Dates, or
# text "YYYY-MM-DD".
as_days <- function(date, arg, missing_ok) {
  if (inherits(date, "Date")) {
    day <- floor(unclass(date))
  } else if (is.character(date) && !is.object(date)) {
    written <- !is.na(date)
    day <- rep(NA_real_, length(date))
    fits <- grepl("^[0-9]{4}-[0-9]{2}-[0-9]{2}$", date[written])
    day[written][fits] <- as.numeric(as.Date(date[written][fits], format = "%Y-%m-%d"))
    wrong <- which(written & is.na(day))
    if (length(wrong) > 0L) {
      refuse(arg, "dates (Dates, or text \"YYYY-MM-DD\")", date[[wrong[[1L]]]])
    }
  } else {
    refuse(arg, "dates (Dates, or text \"YYYY-MM-DD\")", date)
  }
  if (!missing_ok && anyNA(day)) refuse(arg, "dates, not `NA`", date)
  attributes(day) <- NULL
  day
}

format_day <- function(day) format(structure(day, class = "Date"))

# The day each amount is converted on, or NULL for an undated table.
conversion_days <- function(date, table, n, moving) {
  if (is.null(table$day)) {
    if (!is.null(date)) {
      abort_tavix("`rates` has no column `date`: `date` has no rate to choose.")
    }
    return(NULL)
  }
  if (is.null(date)) {
    abort_tavix(paste("`rates` has a column `date`: give the amounts' `date`",
                      "(`date = max(rates$date)` for the latest rates)."))
  }
  if (length(date) != 1L && length(date) != n) {
    abort_tavix(sprintf("`date` must have length 1 or one date per amount (%d), not %d.",
                        n, length(date)))
  }
  day <- rep_len(as_days(date, "date", missing_ok = TRUE), n)
  undated <- which(moving & is.na(day))
  if (length(undated) > 0L) {
    abort_tavix(sprintf("`date` is `NA` at position %d, where the amount is not missing.",
                        undated[[1L]]))
  }
  day
}

# What each amount is multiplied by and divided by: the two rates against
# the base, or a pair's rate (times) or its opposite's (by). NA where the
# table has no rate.
rate_factors <- function(table, from, to, day) {
  if (table$pairs) {
    width <- length(table$codes) + 1
    from_at <- match(from, table$codes)
    to_at <- match(to, table$codes)
    times <- latest_rate(table, from_at * width + to_at, day)
    by <- rep(1, length(times))
    opposite <- is.na(times)
    if (any(opposite)) {
      times[opposite] <- 1
      by[opposite] <- latest_rate(table, (to_at * width + from_at)[opposite], day[opposite])
    }
    return(list(times = times, by = by))
  }
  list(times = rate_against_base(table, to, day), by = rate_against_base(table, from, day))
}

rate_against_base <- function(table, code, day) {
  out <- rep(1, length(code))
  other <- code != table$base
  if (any(other)) out[other] <- latest_rate(table, match(code[other], table$codes), day[other])
  out
}

# The rate of each key: the table's, or in a dated table its latest on or
# before the day. Keys and days are made one number each, key first, so
# that one findInterval() finds every rate; NA where there is none.
latest_rate <- function(table, key, day) {
  if (is.null(table$day)) return(table$rate[match(key, table$key)])
  if (length(table$key) == 0L) return(rep(NA_real_, length(key)))
  first <- min(table$day)
  span <- max(table$day) - first + 1
  order <- order(table$key, table$day)
  known <- table$key[order]
  held <- known * span + (table$day[order] - first)
  wanted <- key * span + (pmin(day, first + span - 1) - first)
  at <- findInterval(wanted, held)
  found <- !is.na(key) & at > 0L
  found[found] <- known[at[found]] == key[found]
  out <- rep(NA_real_, length(key))
  out[found] <- table$rate[order][at[found]]
  out
}

refuse_missing_rates <- function(from, to, day) {
  missing <- data.frame(from = from, to = to, day = if (is.null(day)) NA_real_ else day)
  missing <- missing[vctrs::vec_unique_loc(missing), , drop = FALSE]
  what <- paste(missing$from, "to", missing$to)
  if (!is.null(day)) what <- paste(what, "on", format_day(missing$day))
  # Listed as currencies are: sorted, the first five of many and a count.
  abort_tavix(sprintf("`rates` has no rate for %s%s.", list_currencies(what),
                      if (is.null(day)) "" else " (nor one of an earlier day)"),
              kind = "rate")
}

round_converted <- function(x, digits) {
  if (is.null(digits)) return(x)
  if (!identical(digits, "currency")) return(round(x, digits))
  places <- currency_fraction_digits(currency_of(x))
  amount <- amount_of(x)
  for (p in unique(places[!is.na(amount)])) {
    at <- which(places == p)
    amount[at] <- amount_of(round(x[at], p))
  }
  new_money(amount, currency_of(x))
}
