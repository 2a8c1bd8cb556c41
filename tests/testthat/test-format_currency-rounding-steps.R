# Rounding to a step (`increment`) and to the currency's coins (`cash`),
# held to ICU's formatter in every locale and to whole-number arithmetic.

# Amounts across magnitudes with ties at steps of 0.05, 0.25, 0.5 and 5,
# zero and one, amounts that round to zero, both signs.
step_amounts <- function() {
  positive <- c(icu_amounts()[icu_amounts() > 0], 1, 1.225, 1.275, 0.025, 0.075, 1.125,
                1.375, 2.25, 2.75, 7.5, 12.5, 17.5, 0.15, 0.45, 0.0125, 1234567.975,
                3.75e6, 1e15 + 0.5, 1e300, 5e-324)
  c(positive, -positive, 0, 1)
}

# ICU divides by a step other than 1 or 5 times a power of ten (0.25, 0.3,
# 7, or 0.050 as written) in about 16 significant digits, and fails on
# 1e300; its text is held to for amounts that it holds exactly. The
# others are held to exact arithmetic below.
icu_exact_amounts <- function() {
  amounts <- step_amounts()
  amounts[abs(amounts) < 1e15]
}

# ICU writes a negative amount that rounds to zero with its minus sign;
# tavix writes it as zero. ICU's text for zero stands in where ICU writes
# the same for the amount's magnitude as for zero.
icu_step_format <- function(x, locale, currency, ...) {
  written <- icu_format(x, locale, currency, ...)
  zero <- icu_format(0, locale, currency, ...)
  ifelse(x < 0 & icu_format(abs(x), locale, currency, ...) == zero, zero, written)
}

other_currencies <- c("USD", "EUR", "JPY", "CHF", "SEK", "KWD", "CZK", "HUF", "TWD")

test_that("cash = TRUE rounds as ICU does in every locale, with its currency and others", {
  amounts <- step_amounts()
  found <- character()
  locales <- currency_locales(FALSE)
  for (i in seq_along(locales)) {
    locale <- locales[[i]]
    # Each locale with its own currency and, in turn, one of the others.
    other <- other_currencies[[i %% length(other_currencies) + 1L]]
    for (currency in unique(c(own_currency(locale), other))) {
      for (rounding in c("half_up", "half_even")) {
        negative <- if (i %% 2L == 0L) "accounting" else "minus"
        got <- format_currency(amounts, locale = locale, currency = currency, cash = TRUE,
                               rounding = rounding, negative = negative)
        want <- icu_step_format(amounts, locale, currency, rounding = rounding,
                                accounting = negative == "accounting", cash = TRUE)
        found <- c(found, differences(got, want, paste(locale, currency, rounding, negative)))
      }
    }
  }
  expect_identical(utils::head(found, 20), character())
})

test_that("an increment rounds as ICU's precision-increment in the locales", {
  amounts <- icu_exact_amounts()
  steps <- c(0.05, 0.25, 0.5, 5, 0.3, 0.001, 7, 1e-10, 2.5e6)
  step_texts <- c("0.05", "0.25", "0.5", "5", "0.3", "0.001", "7", "0.0000000001", "2500000")
  found <- character()
  locales <- currency_locales(FALSE)
  for (locale in locales[seq(1, length(locales), by = 7)]) {
    currency <- own_currency(locale)
    if (is.null(currency)) currency <- "EUR"
    for (s in seq_along(steps)) {
      for (rounding in c("half_up", "half_even")) {
        got <- format_currency(amounts, locale = locale, currency = currency,
                               increment = steps[[s]],
                               rounding = rounding)
        want <- icu_step_format(amounts, locale, currency, rounding = rounding,
                                increment = step_texts[[s]])
        found <- c(found, differences(got, want, paste(locale, step_texts[[s]], rounding)))
      }
    }
  }
  expect_identical(utils::head(found, 20), character())
})

test_that("`digits` writes a step with more decimals, as ICU writes the step so padded", {
  amounts <- icu_exact_amounts()
  found <- character()
  cases <- list(list(0.05, 3L, "0.050"), list(0.5, 2L, "0.50"), list(5, 2L, "5.00"),
                list(0.25, 4L, "0.2500"))
  for (locale in c("en_US", "de_CH", "ar_EG", "fr_FR", "hi_IN")) {
    for (case in cases) {
      got <- format_currency(amounts, locale = locale, currency = "EUR",
                             increment = case[[1]], digits = case[[2]])
      want <- icu_step_format(amounts, locale, "EUR", increment = case[[3]])
      found <- c(found, differences(got, want, paste(locale, case[[3]])))
    }
  }
  expect_identical(found, character())
})

# Exact decimals k / 10^places, rounded to a step of `units` / 10^places in
# whole numbers: below 2^53 every step of this is exact in doubles.
whole_number_rounding <- function(k, units, places, rounding, decimals) {
  quotient <- abs(k) %/% units
  twice <- 2 * (abs(k) %% units)
  up <- twice > units | (twice == units & (rounding == "half_up" | quotient %% 2 == 1))
  rounded <- (quotient + up) * units / 10^(places - decimals)
  whole <- rounded %/% 10^decimals
  text <- sprintf("%.0f", whole)
  if (decimals > 0) {
    text <- paste0(text, ".", formatC(rounded - whole * 10^decimals, width = decimals,
                                      flag = "0", format = "f", digits = 0))
  }
  ifelse(k < 0 & rounded != 0, paste0("-", text), text)
}

exact_decimal_text <- function(k, places) {
  magnitude <- sprintf("%.0f", abs(k))
  if (places > 0) {
    short <- nchar(magnitude) <= places
    magnitude[short] <- paste0(strrep("0", places + 1L - nchar(magnitude[short])),
                               magnitude[short])
    cut <- nchar(magnitude) - places
    magnitude <- paste0(substr(magnitude, 1, cut), ".", substring(magnitude, cut + 1))
  }
  ifelse(k < 0, paste0("-", magnitude), magnitude)
}

test_that("numbers and text round to a step as whole-number arithmetic does", {
  set.seed(23)
  found <- character()
  # The step as units of 10^-places, and the decimals it is written with.
  cases <- list(list(0.05, 5, 2L), list(0.25, 25, 2L), list(0.3, 3, 1L), list(7, 7, 0L),
                list(2.5e6, 2.5e6, 0L), list(0.001, 1, 3L), list(0.5, 5, 1L))
  for (case in cases) {
    for (places in c(3L, 5L)) {
      units <- case[[2]] * 10^(places - case[[3]])
      # Random amounts, and ties (or the nearest to them) and their
      # neighbours.
      near_tie <- round(stats::runif(500, -1e6, 1e6)) * units + units %/% 2
      k <- c(round(stats::runif(2000, -1, 1) * 10^stats::runif(2000, 0, 13)), near_tie,
             near_tie + c(-1, 1))
      text <- exact_decimal_text(k, places)
      x <- as.numeric(text)
      for (rounding in c("half_up", "half_even")) {
        want <- whole_number_rounding(k, units, places, rounding, case[[3]])
        plain <- function(amounts) {
          format_currency(amounts, symbol = "", group_mark = "", increment = case[[1]],
                          rounding = rounding)
        }
        what <- paste(case[[1]], places, rounding)
        found <- c(found, differences(plain(x), want, paste("number", what)),
                   differences(plain(text), want, paste("text", what)))
      }
    }
  }
  expect_identical(utils::head(found, 20), character())
})

# m * 10^k (k >= 0) rounded to a whole step of s (below 2^26), exactly:
# the remainder of m * 10^k by s from powers of ten taken modulo s, and the
# text of m * 10^k moved by the few units that reach the multiple.
big_step_rounding <- function(m, k, s, rounding) {
  power <- 1
  for (i in seq_len(k)) power <- (power * 10) %% s
  rest <- ((m %% s) * power) %% s
  quotient_odd <- NA
  up <- 2 * rest > s
  if (2 * rest == s) {
    # The parity of the quotient: m * 10^k - rest is even times s or not.
    power2 <- 1
    for (i in seq_len(k)) power2 <- (power2 * 10) %% (2 * s)
    quotient_odd <- ((m %% (2 * s)) * power2 - rest) %% (2 * s) >= s
    up <- rounding == "half_up" || quotient_odd
  }
  delta <- if (up) s - rest else -rest
  zeros <- strrep("0", k)
  if (delta >= 0) {
    tail <- sprintf("%.0f", abs(delta))
    return(paste0(m, substr(zeros, 1, k - nchar(tail)), tail))
  }
  # m * 10^k - d: m - 1, then 10^k - d written in k digits.
  tail <- sprintf("%08.0f", 10^8 + delta)
  paste0(if (m > 1) m - 1, strrep("9", k - 8), tail)
}

test_that("amounts beyond 64-bit integers and below the smallest decimals round exactly", {
  found <- character()
  for (s in c(7, 3, 2500000, 12345, 9999991)) {
    for (m in c(1, 3, 123, 98765)) {
      for (k in c(20, 100, 295)) {
        for (rounding in c("half_up", "half_even")) {
          x <- as.numeric(paste0(m, "e", k))
          want <- big_step_rounding(m, k, s, rounding)
          got <- format_currency(x, symbol = "", group_mark = "", increment = s,
                                 rounding = rounding)
          found <- c(found, differences(got, want, paste(m, k, s, rounding)))
        }
      }
    }
  }
  expect_identical(utils::head(found, 20), character())
  # The smallest amounts are nearer zero than half of any step.
  tiny <- c(5e-324, -5e-324, 1e-300, -2.5e-308)
  for (step in c(1e-10, 0.3, 7, 1e-50)) {
    expect_identical(format_currency(tiny, increment = step),
                     rep(format_currency(0, increment = step), 4))
  }
})

test_that("64-bit integers round to a step exactly", {
  skip_if_not_installed("bit64")
  x <- bit64::as.integer64(c("9007199254740993", "-9007199254740993", "9223372036850000001",
                             "1250000", "-3750000", "2", "-2", "0"))
  for (step in c(5, 2500000)) {
    units <- bit64::as.integer64(step)
    rest <- abs(x) %% units
    twice <- 2 * rest
    quotient <- abs(x) %/% units
    up <- twice > units | (twice == units & quotient %% 2L == 1L)
    rounded <- (quotient + bit64::as.integer64(up)) * units
    want <- ifelse(x < 0 & rounded != 0, paste0("-", as.character(rounded)),
                   as.character(rounded))
    expect_identical(format_currency(x, symbol = "", group_mark = "", increment = step,
                                     rounding = "half_even"), want)
  }
})

test_that("text rounded to a step takes the sign forms of its number, none on zero", {
  cases <- list(c("+1.13", "$1.15"), c("-1.125", "-$1.15"), c("-0.02", "$0.00"),
                c("+0.02", "$0.00"), c("0012.375", "$12.40"))
  for (case in cases) expect_identical(format_currency(case[[1]], increment = 0.05), case[[2]])
  # With a locale the text's sign is the locale's, as ICU writes the number.
  text <- c("-1.225", "+1.225", "-0.024")
  expect_identical(format_currency(text, locale = "de_CH", cash = TRUE),
                   icu_step_format(as.numeric(text), "de_CH", "CHF", cash = TRUE))
})

test_that("amounts in several currencies each round to their own cash step", {
  amounts <- c(1.23, 1.225, 100.5, 1234.567)
  currencies <- c("CHF", "SEK", "USD", "CZK")
  got <- format_currency(amounts, locale = "de_CH", currency = currencies, cash = TRUE)
  want <- vapply(seq_along(amounts), function(i) {
    icu_format(amounts[[i]], "de_CH", currencies[[i]], cash = TRUE)
  }, "")
  expect_identical(got, want)
})

test_that("steps and cash that cannot be written as asked are refused", {
  refused <- list(
    list(list(increment = -1), "`increment` must be a positive number"),
    list(list(increment = 0), "`increment` must be a positive number"),
    list(list(increment = NA_real_), "`increment` must be a positive number"),
    list(list(increment = Inf), "`increment` must be a positive number"),
    list(list(increment = "0.05"), "`increment` must be a positive number"),
    list(list(increment = c(0.05, 0.1)), "`increment` must be a positive number"),
    list(list(increment = 1e-60), "`increment` must have at most 50 decimals"),
    list(list(increment = 0.05, digits = 1L), "`digits` \\(1\\) must be at least"),
    list(list(increment = 0.05, compact = TRUE), "`increment` cannot be combined with `compact`"),
    list(list(cash = TRUE, currency = "CHF", compact = TRUE),
         "`cash = TRUE` cannot be combined with `compact`"),
    list(list(cash = TRUE), "`cash` needs a `locale` or a `currency`"),
    list(list(cash = TRUE, currency = "CHF", increment = 0.05), "not both"),
    list(list(cash = TRUE, currency = "CHF", digits = 2L), "give `digits` \\(2\\) or `cash`"),
    list(list(cash = NA, currency = "CHF"), "`cash`")
  )
  for (case in refused) {
    expect_error(do.call(format_currency, c(list(1.23), case[[1]])), case[[2]],
                 class = "tavix_error")
  }
})
