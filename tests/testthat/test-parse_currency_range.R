range_of <- function(x, ...) {
  got <- parse_currency_range(x, ...)
  list(low = got$low, high = got$high, currency = got$currency)
}

test_that("each end of a range reads as parse_currency() reads it alone, in every script", {
  locales <- currency_locales()
  locales <- locales[unique(round(seq(1, length(locales), length.out = 60)))]
  for (display in c("symbol", "code", "name")) {
    low <- format_currency(rep(1234, length(locales)), locale = locales, display = display)
    high <- format_currency(rep(20000, length(locales)), locale = locales, display = display)
    got <- parse_currency_range(paste(low, "\u2013", high), locale = locales)
    info <- paste(display, paste(low, high)[got$low %in% NA | got$low != 1234 |
                                              got$high %in% NA | got$high != 20000][1])
    expect_identical(got$low, rep(1234, length(locales)), info = info)
    expect_identical(got$high, rep(20000, length(locales)), info = info)
    expect_identical(got$currency, money_currency(parse_money(high, locale = locales)),
                     info = display)
  }
  for (form in c("short", "long")) {
    low <- format_currency(rep(1234.5, length(locales)), locale = locales, compact = form)
    high <- format_currency(rep(2.5e6, length(locales)), locale = locales, compact = form)
    got <- parse_currency_range(paste(low, "-", high), locale = locales, compact = TRUE)
    expect_identical(got$low, parse_currency(low, locale = locales, compact = TRUE), info = form)
    expect_identical(got$high, parse_currency(high, locale = locales, compact = TRUE), info = form)
  }
})

test_that("joiners, and what one end writes for both", {
  cases <- data.frame(stringsAsFactors = FALSE, rbind(
    # text, compact, low, high, currency
    c("5K-10K", TRUE, 5000, 10000, NA),
    c("\u20ac1M - \u20ac1.1M", TRUE, 1e6, 1.1e6, "EUR"),
    c("12 to 15 USD", FALSE, 12, 15, "USD"),
    c("USD 420-440K", TRUE, 420000, 440000, "USD"),
    c("1,2-1,5 Mio. \u20ac", TRUE, 1.2e6, 1.5e6, "EUR"),
    c("5 \u20ac - 10 \u20ac", FALSE, 5, 10, "EUR"),
    c("5 bis 10 EUR", FALSE, 5, 10, "EUR"),
    c("5 TO 10", FALSE, 5, 10, NA),
    c("5~10", FALSE, 5, 10, NA),
    c("5\u301c10", FALSE, 5, 10, NA),
    c("5 \uff5e 10", FALSE, 5, 10, NA),
    c("5\u201410", FALSE, 5, 10, NA),
    c("1,000-2,000", FALSE, 1000, 2000, NA),
    c("1.234,50 - 2.000,00", FALSE, 1234.5, 2000, NA),
    c("-5 - -3", FALSE, -5, -3, NA),
    # Written high to low, kept so.
    c("10-5", FALSE, 10, 5, NA),
    # Each end names its currency: each as written.
    c("USD 500 - USD 1.2M", TRUE, 500, 1.2e6, "USD"),
    # Two currencies: the amounts, no currency; one end's currency is both's.
    c("5 USD - 10 EUR", FALSE, 5, 10, NA),
    c("1234 CVE - 20000", FALSE, 1234, 20000, "CVE")
  ))
  names(cases) <- c("text", "compact", "low", "high", "currency")
  for (k in seq_len(nrow(cases))) {
    got <- range_of(cases$text[k], compact = as.logical(cases$compact[k]))
    expect_identical(got, list(low = as.numeric(cases$low[k]), high = as.numeric(cases$high[k]),
                               currency = cases$currency[k]), info = cases$text[k])
  }
  # A symbol several currencies may share names what parse_money() names.
  for (text in c("$5\u2013$10", "$420-440K", "$500 - $1.2M")) {
    expect_identical(range_of(text, compact = TRUE)$currency,
                     money_currency(parse_money(text, compact = TRUE)), info = text)
  }
  expect_identical(range_of(c("$5\u2013$10", "$420-440K", "$500 - $1.2M"), compact = TRUE)[1:2],
                   list(low = c(5, 420000, 500), high = c(10, 440000, 1.2e6)))
  # A name after its symbol (kea writes the escudo's as U+200B).
  ends <- format_currency(c(1234, 20000), locale = "kea", display = "name")
  expect_identical(range_of(paste(ends[1], "\u2013", ends[2]), locale = "kea"),
                   list(low = 1234, high = 20000, currency = "CVE"))
  expect_identical(range_of("$5 - $10", locale = "en_CA"),
                   list(low = 5, high = 10, currency = "CAD"))
  # Settled by `currency`, one per string.
  expect_identical(range_of(c("5-10", "5 EUR - 10 EUR", "7"), currency = c("CAD", "CAD", NA)),
                   list(low = c(5, 5, 7), high = c(10, 10, 7), currency = c("CAD", "EUR", NA)))
})

test_that("a string that is no range reads as parse_currency() reads it", {
  x <- c("$7.50", "1e-5", "1.5E-3 USD", "2 pairs from $349", "INV-80240", "5 apples - 10",
         "\u20ac 12,99", "-5", "(12.50)")
  got <- parse_currency_range(x)
  expect_identical(got$low, parse_currency(x))
  expect_identical(got$high, got$low)
  expect_identical(got$currency, money_currency(parse_money(x)))
  # No amount, or an end that holds two: NA at both ends.
  x <- c(NA, "NA", "", "n/a", "5-10-15", "Item 3: $5 - $10", "5 - abc")
  got <- parse_currency_range(x)
  expect_identical(got$low, c(rep(NA_real_, 6), parse_currency("5 - abc")))
  expect_identical(got$high, got$low)
})

test_that("the result is a plain data frame, one row per element", {
  got <- parse_currency_range(c(a = "5-10", b = "7"))
  expect_identical(class(got), "data.frame")
  expect_identical(names(got), c("low", "high", "currency"))
  expect_identical(row.names(got), c("a", "b"))
  expect_identical(row.names(parse_currency_range(c(a = "5", a = "6"))), c("1", "2"))
  expect_identical(row.names(parse_currency_range(c(a = "5", "6"))), c("1", "2"))
  empty <- parse_currency_range(character())
  expect_identical(list(nrow(empty), typeof(empty$low), typeof(empty$currency)),
                   list(0L, "double", "character"))
  expect_identical(parse_currency_range(factor(c("5-6", "5-6")))$high, c(6, 6))
  # Numbers are both ends, with the currency given.
  expect_identical(range_of(c(1.5, NA), currency = "eur"),
                   list(low = c(1.5, NA), high = c(1.5, NA), currency = c("EUR", "EUR")))
})

test_that("bad settings are refused, naming the argument", {
  expect_error(parse_currency_range("5", currency = "XYZ"), "`currency`",
               class = "tavix_error_currency")
  expect_error(parse_currency_range("5", compact = "yes"), "`compact`",
               class = "tavix_error_argument")
  expect_error(parse_currency_range("5", decimal_mark = ".,"), "`decimal_mark`",
               class = "tavix_error_argument")
  expect_error(parse_currency_range("5", locale = 1), "`locale`", class = "tavix_error_argument")
  expect_error(parse_currency_range(Sys.Date()), "`x`", class = "tavix_error_argument")
  expect_error(parse_currency_range(c("5", "6", "7"), locale = c("en", "de")), "`locale`",
               class = "tavix_error_argument")
})
