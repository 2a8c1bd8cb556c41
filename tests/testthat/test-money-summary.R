test_that("summaries of one currency are money of it", {
  set.seed(22)
  amount <- round(rnorm(25, 100, 50), 2)
  m <- money(amount, "EUR")
  eur <- function(x) money(unname(x), "EUR")
  # Sums are of the decimals: whole cents, added exactly and divided once.
  cents <- round(amount * 100)
  cases <- list(
    list(sum(m), eur(sum(cents) / 100)),
    list(sum(m, m[1:3]), eur(sum(cents, cents[1:3]) / 100)),
    list(mean(m), eur(sum(cents) / (100 * length(cents)))),
    list(median(m), eur(median(amount))),
    list(min(m), eur(min(amount))),
    list(max(m), eur(max(amount))),
    list(range(m), eur(range(amount))),
    list(cumsum(m), eur(cumsum(cents) / 100)),
    list(diff(m), eur(diff(amount))),
    list(diff(m, lag = 2, differences = 2), eur(diff(amount, lag = 2, differences = 2))),
    list(money_amount(quantile(m, c(0.1, 0.9))), quantile(amount, c(0.1, 0.9)))
  )
  for (i in seq_along(cases)) {
    expect_identical(cases[[i]][[1]], cases[[i]][[2]], info = paste("case", i))
  }
})

test_that("na.rm drops missing amounts, whatever their currency", {
  m <- money(c(1, 2, NA, NA), c("USD", "USD", "USD", NA))
  expect_identical(sum(m), money(NA_real_, "USD"))
  expect_identical(sum(m, na.rm = TRUE), money(3, "USD"))
  expect_identical(mean(m, na.rm = TRUE), money(1.5, "USD"))
  expect_identical(median(m, na.rm = TRUE), money(1.5, "USD"))
  expect_identical(range(m, na.rm = TRUE), money(c(1, 2), "USD"))
  expect_identical(money_amount(quantile(m, 0.5, na.rm = TRUE)), c(`50%` = 1.5))
  # A missing amount of another currency is left out by na.rm only.
  other <- money(c(1, NA), c("USD", "EUR"))
  expect_identical(sum(other, na.rm = TRUE), money(1, "USD"))
  expect_error(sum(other), "EUR and USD", class = "tavix_error_mixed_currencies")
})

test_that("summaries of several currencies are refused naming them", {
  m <- money(c(1, 2, 3), c("USD", "EUR", NA))
  for (f in list(sum, mean, median, min, max, range, cumsum, diff, quantile)) {
    expect_error(f(m), "EUR, USD and an unknown currency",
                 class = "tavix_error_mixed_currencies")
  }
  expect_error(prod(money(2, "USD")), "prod", class = "tavix_error_money_operation")
})

test_that("summary() gives per currency the count, missing, total and range", {
  s <- summary(money(c(5, 10, NA, 2000, 7), c("USD", "USD", "USD", "JPY", NA)))
  expect_identical(s$currency, c("JPY", "USD", NA))
  expect_identical(s$n, c(1L, 2L, 1L))
  expect_identical(s$missing, c(0L, 1L, 0L))
  expect_identical(s$total, money(c(2000, 15, 7), c("JPY", "USD", NA)))
  expect_identical(s$min, money(c(2000, 5, 7), c("JPY", "USD", NA)))
  expect_identical(s$max, money(c(2000, 10, 7), c("JPY", "USD", NA)))
})

test_that("dplyr verbs work on money columns", {
  skip_if_not_installed("dplyr")
  df <- data.frame(who = c("a", "b", "a", "c"),
                   amount = money(c(10, 5, 2.5, 100), c("USD", "USD", "USD", "EUR")))
  df$currency <- money_currency(df$amount)
  out <- dplyr::summarise(dplyr::group_by(df, currency), total = sum(amount))
  expect_identical(out$total, money(c(100, 17.5), c("EUR", "USD")))
  doubled <- dplyr::mutate(df, twice = amount * 2)
  expect_identical(doubled$twice, df$amount * 2)
  kept <- dplyr::filter(dplyr::filter(df, currency == "USD"), amount > money(4, "USD"))
  expect_identical(kept$amount, money(c(10, 5), "USD"))
})
