# The amounts format_currency() writes, read back: the decimal it rounds to.
written_amounts <- function(x, ...) {
  as.numeric(format_currency(x, symbol = "", group_mark = "", ...))
}

test_that("round() of money is the decimal format_currency() writes, ties either way", {
  set.seed(31)
  # Ties at several places (2.675, 0.125), as written, and amounts of up to
  # six decimals over many sizes.
  ties <- c(outer(c(0, 1, 2.6, 1234, 1e6), c(0.5, 0.05, 0.005, 0.0005, 0.125, 0.675, 0.665),
                  "+"))
  x <- c(ties, -ties, 1.005, 2.675,
         round(runif(300, -1e4, 1e4), sample(0:6, 300, TRUE)),
         runif(50) * 10^sample(-8:12, 50, TRUE))
  m <- money(x, "USD")
  for (rounding in c("half_up", "half_even")) {
    for (digits in 0:4) {
      expect_identical(money_amount(round_money(m, digits, rounding)),
                       written_amounts(x, digits = digits, rounding = rounding),
                       info = paste(rounding, digits))
    }
    for (power in 1:3) {
      expect_identical(money_amount(round_money(m, -power, rounding)),
                       written_amounts(x, increment = 10^power, digits = 0, rounding = rounding),
                       info = paste(rounding, -power))
    }
  }
  # round() rounds half up, as format_currency() does by default.
  expect_identical(round(m, 2), round_money(m, 2))
  expect_identical(round(m), round_money(m, 0))
  expect_identical(round(m, rounding = "half_even"), round_money(m, 0, "half_even"))
  expect_identical(round(money(c(2.675, 1.005), "USD"), 2), money(c(2.68, 1.01), "USD"))
})

test_that("signif() of money rounds the decimal to significant digits", {
  set.seed(7)
  x <- c(9.995, 2.675, 0.00012345, 123456, -2.5, 99.95,
         round(runif(100, -1e5, 1e5), sample(0:4, 100, TRUE)))
  # The power of ten of the first digit of each amount's shortest decimal,
  # from its exact text.
  text <- sub("^-", "", as.character(money(x)))
  point <- regexpr(".", paste0(text, "."), fixed = TRUE)
  first <- ifelse(startsWith(text, "0."),
                  -attr(regexpr("^0\\.0*", text), "match.length") + 1, point - 2)
  for (significant in 1:4) {
    places <- significant - 1 - first
    expected <- vapply(seq_along(x), function(i) {
      if (places[[i]] >= 0) written_amounts(x[[i]], digits = places[[i]])
      else written_amounts(x[[i]], increment = 10^-places[[i]], digits = 0)
    }, double(1))
    expect_identical(money_amount(signif(money(x, "EUR"), significant)), expected,
                     info = significant)
  }
})

test_that("rounding keeps currencies and names, and refuses bad settings", {
  m <- money(c(a = 1.25, b = -2.5, c = NA, d = Inf), c("USD", "EUR", "JPY", NA))
  for (f in list(round, signif, floor, ceiling, trunc, abs)) {
    out <- f(m)
    expect_identical(money_currency(out), money_currency(m))
    expect_identical(is.na(money_amount(out)), is.na(money_amount(m)))
  }
  expect_identical(money_amount(floor(m)), floor(money_amount(m)))
  expect_identical(money_amount(trunc(m)), trunc(money_amount(m)))
  # One place per amount.
  expect_identical(money_amount(round_money(m, c(1, 0, 0, 0))),
                   c(a = 1.3, b = -3, c = NA, d = Inf))
  expect_error(round_money(m, 1:2), "length 1 or one value per amount",
               class = "tavix_error_argument")
  expect_error(round_money(m, 1.5), "whole numbers", class = "tavix_error_argument")
  expect_error(round_money(m, NA), "whole numbers", class = "tavix_error_argument")
  expect_error(round_money(m, 2, "down"), "half_up", class = "tavix_error_argument")
  expect_error(round_money(1.5), "money", class = "tavix_error_argument")
})

test_that("sum(), mean() and cumsum() are exact in the amounts' decimals", {
  set.seed(3)
  for (decimals in c(0, 2, 3, 8)) {
    units <- round(runif(2500, -1e6, 1e6))
    m <- money(units / 10^decimals, "USD")
    expect_identical(money_amount(sum(m)), sum(units) / 10^decimals)
    expect_identical(money_amount(mean(m)), sum(units) / (10^decimals * length(units)))
    expect_identical(money_amount(cumsum(m)), cumsum(units) / 10^decimals)
  }
  # Amounts of different decimals, those of more coming late.
  thousandths <- round(runif(3000, -1e6, 1e6))
  thousandths[1:2000] <- round(thousandths[1:2000], -1)
  m <- money(thousandths / 1000, "EUR")
  expect_identical(money_amount(sum(m)), sum(thousandths) / 1000)
  expect_identical(money_amount(cumsum(m)), cumsum(thousandths) / 1000)
  # Totals past 2^53 units, read as decimals are read.
  big <- money(rep(40000000000000.01, 300), "USD")
  expect_identical(money_amount(sum(big)), as.numeric("12000000000000003"))
  expect_identical(money_amount(mean(big)), 40000000000000.01)
  expect_true(sum(money(c(0.1, 0.2), "USD")) == money(0.3, "USD"))
  expect_true(cumsum(money(rep(0.1, 3), "USD"))[[3]] == money(0.3, "USD"))
  expect_identical(summary(money(c(0.1, 0.2), "USD"))$total, money(0.3, "USD"))
  expect_identical(money_amount(cumsum(money(c(a = 0.1, b = 0.2), "USD"))), c(a = 0.1, b = 0.3))
})

test_that("amounts of more decimals than a double's exact powers are summed with compensation", {
  # Adding the doubles loses the 1e-30 that these keep.
  expect_identical(money_amount(sum(money(c(1e-30, 1, -1), "USD"))), 1e-30)
  expect_identical(money_amount(cumsum(money(c(1e-30, 1, -1), "USD"))), c(1e-30, 1, 1e-30))
  # From the exact total of the amounts before.
  expect_identical(money_amount(sum(money(c(0.1, 0.2, 1e-30, 1, -1), "USD"))), 0.3)
  expect_identical(money_amount(mean(money(c(1e-30, 1, -1), "USD"))), 1e-30 / 3)
  expect_identical(money_amount(sum(money(c(1e17, 1, -1e17), "USD"))), 1)
})

test_that("missing and infinite amounts sum as base R sums them", {
  values <- list(c(1, NA), c(NA, NaN, 2), c(NaN, 1), c(1, Inf), c(Inf, -Inf), c(0.1, -Inf, NA),
                 double(), NA_real_)
  for (v in values) {
    m <- money(v, "USD")
    for (na.rm in c(FALSE, TRUE)) {
      expect_identical(money_amount(sum(m, na.rm = na.rm)), sum(v, na.rm = na.rm))
      expect_identical(money_amount(mean(m, na.rm = na.rm)), mean(v, na.rm = na.rm))
    }
    expect_identical(money_amount(cumsum(m)), cumsum(v))
  }
})
