usd <- function(x) money(x, "USD")
eur <- function(x) money(x, "EUR")

test_that("arithmetic keeps the currency where it means something", {
  cases <- list(
    list(usd(c(1.5, -2)) + usd(c(0.25, NA)), usd(c(1.75, NA))),
    list(usd(c(1.5, -2)) - usd(0.5), usd(c(1, -2.5))),
    list(usd(c(1.5, -2)) * 2, usd(c(3, -4))),
    list(3L * usd(c(1.5, -2)), usd(c(4.5, -6))),
    list(usd(c(3, -2)) / 4, usd(c(0.75, -0.5))),
    list(usd(c(3, -2)) / usd(c(1.5, 4)), c(2, -0.5)),
    list(-usd(c(3, -2)), usd(c(-3, 2))),
    list(+usd(3), usd(3)),
    list(abs(usd(c(-3, 2, NA))), usd(c(3, 2, NA))),
    list(round(usd(c(1.234, -5.678)), 1), usd(c(1.2, -5.7))),
    list(floor(eur(-1.5)), eur(-2)),
    # Element by element, each with its own currency.
    list(money(c(1, 2), c("USD", "EUR")) + money(c(10, 20), c("USD", "EUR")),
         money(c(11, 22), c("USD", "EUR"))),
    # A missing value of unknown currency fits any currency.
    list(usd(c(1, 2)) + money(c(NA, 1), c(NA, "USD")), usd(c(NA, 3))),
    list(money(c(1, 2)) + money(c(3, 4)), money(c(4, 6))),
    # Names of the left side are kept.
    list(money(c(a = 1, b = 2), "USD") * 2, money(c(a = 2, b = 4), "USD"))
  )
  for (i in seq_along(cases)) {
    expect_identical(cases[[i]][[1]], cases[[i]][[2]], info = paste("case", i))
  }
})

test_that("arithmetic that would mix currencies or make one up is refused", {
  mixed <- money(c(1, 2, 3), c("USD", "EUR", "EUR"))
  cases <- list(
    list(quote(usd(c(1, 2, 3)) + mixed), "mixed_currencies", "`x` is USD and `y` is EUR at position 2"),
    list(quote(mixed - usd(1)), "mixed_currencies", "`x` is EUR and `y` is USD at position 2"),
    list(quote(usd(1) / eur(1)), "mixed_currencies", "USD and `y` is EUR"),
    list(quote(usd(1) + money(1)), "mixed_currencies", "an unknown currency at position 1"),
    list(quote(usd(1) < eur(1)), "mixed_currencies", "compare"),
    list(quote(usd(1) + 1), "money_operation", "no currency is made up"),
    list(quote(1 - usd(1)), "money_operation", "no currency is made up"),
    list(quote(usd(1) * usd(1)), "money_operation", "money \\* money"),
    list(quote(2 / usd(1)), "money_operation", "a number / money"),
    list(quote(usd(1) ^ 2), "money_operation", "\\^"),
    list(quote(usd(1) > 0), "money_operation", "compare money with money"),
    list(quote(sqrt(usd(4))), "money_operation", "sqrt"),
    list(quote(usd(1:3) + usd(1:2)), "vctrs_error_incompatible_size", "")
  )
  for (case in cases) {
    class <- if (startsWith(case[[2]], "vctrs")) case[[2]] else paste0("tavix_error_", case[[2]])
    expect_error(eval(case[[1]]), case[[3]], class = class, info = deparse(case[[1]]))
  }
})

test_that("comparisons: order within a currency, equality of amount and currency", {
  x <- usd(c(1, 2, NA, 3))
  y <- usd(c(2, 2, 1, 1))
  expect_identical(x < y, money_amount(x) < money_amount(y))
  expect_identical(x >= y, money_amount(x) >= money_amount(y))
  a <- money(c(5, 5, 5, NA), c("USD", "EUR", NA, "USD"))
  b <- money(c(5, 5, 5, 5), c("USD", "USD", NA, "USD"))
  expect_identical(a == b, c(TRUE, FALSE, TRUE, NA))
  expect_identical(a != b, c(FALSE, TRUE, FALSE, NA))
})

test_that("money combines with money only, each element keeping its currency", {
  m <- c(usd(1), eur(c(2, NA)), money(3))
  expect_identical(money_currency(m), c("USD", "EUR", "EUR", NA))
  expect_identical(vctrs::vec_c(usd(1), eur(2)), money(c(1, 2), c("USD", "EUR")))
  expect_identical(c(usd(1), NA), money(c(1, NA), c("USD", NA)))
  expect_error(c(usd(1), 2), "no currency is made up", class = "tavix_error_money_operation")
  expect_error(vctrs::vec_c(2L, usd(1)), class = "tavix_error_money_operation")
  expect_identical(as.double(money(c(a = 1.5), "USD")), 1.5)
  expect_identical(as.numeric(usd(c(1, NA))), c(1, NA))
  expect_identical(vctrs::vec_cast(usd(1), double()), 1)
})

test_that("sort, order, rank and arrange go by currency, then amount", {
  m <- money(c(3, 1, 2, -5, 1, NA), c("USD", "USD", "EUR", "USD", "CHF", "EUR"))
  expected <- c(5L, 3L, 4L, 2L, 1L, 6L)
  expect_identical(order(m), expected)
  expect_identical(sort(m), m[expected[-6]])
  expect_identical(sort(m, decreasing = TRUE), m[rev(expected[-6])])
  expect_identical(rank(m, na.last = "keep"), c(5, 4, 2, 3, 1, NA))
  # Ties keep rank's rules.
  expect_identical(rank(usd(c(2, 1, 2))), c(2.5, 1, 2.5))
  skip_if_not_installed("dplyr")
  df <- data.frame(i = seq_along(m), m = m)
  # arrange() puts a missing amount last within its currency.
  expect_identical(dplyr::arrange(df, m)$i, c(5L, 3L, 6L, 4L, 2L, 1L))
})

test_that("unique, duplicated, match and %in% compare amount and currency", {
  m <- money(c(1, 1, 1, 2, NA, 1), c("USD", "EUR", "USD", "USD", "USD", NA))
  expect_identical(duplicated(m), c(FALSE, FALSE, TRUE, FALSE, FALSE, FALSE))
  expect_identical(unique(m), m[c(1, 2, 4, 5, 6)])
  expect_identical(match(m, money(c(1, 2), c("EUR", "USD"))), c(NA, 1L, NA, 2L, NA, NA))
  expect_identical(m %in% usd(1), c(TRUE, FALSE, TRUE, FALSE, FALSE, FALSE))
})
