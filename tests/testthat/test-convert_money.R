# A rate table against USD and the same rates as every pair of currencies.
against_usd <- data.frame(currency = c("EUR", "GBP", "JPY", "CHF"),
                          rate = c(0.9, 0.8, 150, 0.95))
unit_value <- c(USD = 1, setNames(against_usd$rate, against_usd$currency))

test_that("amounts convert at the base's rates and their cross rates, with every pair agreeing", {
  set.seed(7)
  codes <- names(unit_value)
  n <- 400
  from <- sample(codes, n, TRUE)
  to <- sample(codes, n, TRUE)
  amount <- setNames(round(runif(n, -1e4, 1e4), 2), paste0("a", seq_len(n)))
  x <- money(amount, from)
  expected <- amount * unit_value[to] / unit_value[from]
  through_base <- convert_money(x, to, against_usd, base = "USD")
  expect_identical(money_currency(through_base), setNames(to, names(amount)))
  expect_equal(money_amount(through_base), setNames(unname(expected), names(amount)),
               tolerance = 1e-14)
  expect_identical(convert_money(x, to, cbind(against_usd, base = "usd")), through_base)
  # The same rates as pairs, each pair once: the other way is its inverse.
  grid <- expand.grid(from = codes, to = codes, stringsAsFactors = FALSE)
  grid <- grid[match(grid$from, codes) < match(grid$to, codes), ]
  grid$rate <- unit_value[grid$to] / unit_value[grid$from]
  expect_equal(money_amount(convert_money(x, to, grid)), money_amount(through_base),
               tolerance = 1e-14)
})

test_that("the same currency converts at 1, and missing amounts need no rate", {
  x <- money(c(a = 5, b = NA, c = NA, d = 7), c("GBP", "SEK", NA, "EUR"))
  out <- convert_money(x, c("GBP", "EUR", "EUR", "EUR"), against_usd[0, ], base = "USD")
  expect_identical(out, money(c(a = 5, b = NA, c = NA, d = 7), c("GBP", "EUR", "EUR", "EUR")))
})

test_that("a dated table gives the latest rate on or before each day", {
  set.seed(11)
  days <- as.Date("2024-01-01") + 0:59
  # Each currency has rates on some days only, with gaps: EUR and GBP from
  # the first day on, JPY from a later one.
  table <- do.call(rbind, lapply(c("EUR", "GBP", "JPY"), function(code) {
    held <- if (code == "JPY") sort(sample(days[-(1:10)], 25))
            else c(days[[1]], sort(sample(days[-1], 24)))
    data.frame(date = held, currency = code, rate = runif(25, 0.5, 2))
  }))
  table$base <- "USD"
  n <- 300
  on <- sample(c(days, days[[60]] + 1:5), n, TRUE)
  from <- sample(c("USD", "EUR", "GBP", "JPY"), n, TRUE)
  to <- sample(c("USD", "EUR", "GBP", "JPY"), n, TRUE)
  rate_on <- function(code, day) {
    if (code == "USD") return(1)
    held <- table[table$currency == code & table$date <= day, ]
    if (nrow(held) == 0L) NA else held$rate[which.max(held$date)]
  }
  expected <- vapply(seq_len(n), function(i) {
    if (from[[i]] == to[[i]]) 1 else rate_on(to[[i]], on[[i]]) / rate_on(from[[i]], on[[i]])
  }, double(1))
  found <- !is.na(expected)
  expect_true(any(!found) && sum(found) > 100)
  x <- money(rep(100, n), from)
  out <- convert_money(x[found], to[found], table, date = on[found])
  expect_equal(money_amount(out), 100 * expected[found], tolerance = 1e-14)
  # Dates as text are the same days.
  expect_identical(convert_money(x[found], to[found], table, date = format(on[found])), out)
  # Every amount before a currency's first rate is refused.
  expect_error(convert_money(x, to, table, date = on), class = "tavix_error_rate")
})

test_that("a missing rate is refused, naming each missing pair and day", {
  daily <- data.frame(date = as.Date(c("2024-03-01", "2024-03-04")), from = "EUR", to = "USD",
                      rate = c(1.08, 1.09))
  x <- money(c(1, 2, 3, 4), c("EUR", "EUR", "GBP", "USD"))
  days <- as.Date(c("2024-02-29", "2024-03-02", "2024-03-02", "2024-03-05"))
  message <- tryCatch(convert_money(x, c("USD", "USD", "USD", "EUR"), daily, date = days),
                      tavix_error_rate = conditionMessage)
  expect_match(message, "EUR to USD on 2024-02-29 and GBP to USD on 2024-03-02", fixed = TRUE)
  # USD to EUR is the inverse of the pair on 2024-03-04.
  back <- convert_money(x[c(2, 4)], c("USD", "EUR"), daily, date = days[c(2, 4)])
  expect_equal(money_amount(back),
               c(2 * 1.08, 4 / 1.09))
  many <- money(1:12, c("AUD", "CAD", "NZD", "SEK", "NOK", "DKK", "PLN", "CZK", "HUF", "ZAR",
                        "MXN", "BRL"))
  message <- tryCatch(convert_money(many, "USD", daily, date = "2024-03-04"),
                      tavix_error_rate = conditionMessage)
  expect_match(message, "AUD to USD on 2024-03-04, BRL to USD on 2024-03-04, .* and 7 others")
})

test_that("tables and dates that leave the rate unsaid are refused", {
  dated <- data.frame(date = as.Date("2024-03-01"), currency = "EUR", rate = 0.9, base = "USD")
  m <- money(1, "USD")
  cases <- list(
    list(quote(convert_money(m, "EUR", dated)), "max\\(rates\\$date\\)"),
    list(quote(convert_money(m, "EUR", against_usd, base = "USD", date = "2024-03-01")),
         "no column `date`"),
    list(quote(convert_money(m, "EUR", against_usd)), "base"),
    list(quote(convert_money(m, "EUR", dated, base = "EUR", date = "2024-03-01")), "differ"),
    list(quote(convert_money(m, "EUR", rbind(dated, dated), date = "2024-03-01")),
         "more than one rate of EUR on 2024-03-01"),
    list(quote(convert_money(m, "EUR", data.frame(currency = "EUR", rate = -1), base = "USD")),
         "positive"),
    list(quote(convert_money(m, "EUR", data.frame(currency = "USD", rate = 2), base = "USD")),
         "base USD is at 1"),
    list(quote(convert_money(m, "EUR", data.frame(from = "EUR", rate = 2))), "columns"),
    list(quote(convert_money(m, "EUR", dated, date = "1.3.2024")), "YYYY-MM-DD"),
    list(quote(convert_money(money(c(1, 2), "USD"), "EUR", dated, date = c("2024-03-01", NA))),
         "position 2"),
    list(quote(convert_money(m, NA, against_usd, base = "USD")), "`to`"),
    list(quote(convert_money(money(1, NA), "EUR", against_usd, base = "USD")), "unknown currency"),
    list(quote(convert_money(m, "EUR", against_usd, base = "USD", digits = "cents")), "`digits`")
  )
  for (case in cases) {
    expect_error(eval(case[[1]]), case[[2]], class = "tavix_error", info = deparse(case[[1]]))
  }
})

test_that("converted amounts are rounded only when asked", {
  set.seed(3)
  x <- money(runif(200, 0, 1e3), "USD")
  table <- data.frame(currency = c("JPY", "KWD", "EUR"), rate = c(151.37, 0.3079, 0.9213))
  for (code in table$currency) {
    exact <- convert_money(x, code, table, base = "USD")
    rounded <- convert_money(x, code, table, base = "USD", digits = "currency")
    places <- currency_notation("en", code)$fraction_digits
    amounts <- money_amount(rounded)
    expect_identical(amounts, round(amounts * 10^places) / 10^places, info = code)
    expect_false(identical(money_amount(exact), amounts))
    # The decimals kept are the ones the writer shows.
    expect_identical(format(rounded), format(exact), info = code)
    tenths <- money_amount(convert_money(x, code, table, base = "USD", digits = 1))
    expect_identical(tenths, round(tenths * 10) / 10, info = code)
  }
})
