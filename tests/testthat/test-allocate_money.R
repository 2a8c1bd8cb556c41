# Whole numbers of `unit` in `amount`, checked to be exact.
as_units <- function(amount, unit) {
  units <- round(amount / unit)
  stopifnot(all(abs(units * unit - amount) < unit * 1e-6, na.rm = TRUE))
  units
}

test_that("parts add up exactly, each within one minor unit of its share, ties to earlier parts", {
  set.seed(5)
  icu <- currency_names("en")
  for (code in c("USD", "JPY", "KWD")) {
    unit <- 10^-icu$digits[icu$code == code]
    n <- 300L
    k <- sample(2:6, 1)
    # Small whole weights make many equal remainders, so the tie order shows.
    ratios <- sample(0:4, k, TRUE)
    ratios[[1]] <- ratios[[1]] + 1
    units <- c(sample(0:2000, n - 2, TRUE), 0, 9e12)
    amounts <- c(units * unit * sample(c(-1, 1), n, TRUE))
    amounts <- round(amounts, icu$digits[icu$code == code])
    out <- allocate_money(money(amounts, code), ratios)
    expect_s3_class(out, "data.frame")
    expect_identical(dim(out), c(n, k))
    parts <- vapply(out, money_amount, double(n))
    expect_true(all(vapply(out, function(p) all(money_currency(p) == code), logical(1))))
    got <- as_units(abs(parts), unit) * sign(parts)
    # Each part is the double nearest its decimal.
    expect_identical(parts, got / 10^icu$digits[icu$code == code], info = code)
    expect_identical(unname(rowSums(got)), as_units(amounts, unit), info = code)
    wanted <- as_units(abs(amounts), unit)
    size <- abs(got)
    share_times_total <- outer(wanted, ratios)
    total <- sum(ratios)
    # Within one unit: |part * total - amount * ratio| < total, in whole numbers.
    expect_true(all(abs(size * total - share_times_total) < total), info = code)
    # Among parts of equal remainders, an earlier part is never the smaller
    # one: it is given the spare unit first.
    remainder <- share_times_total %% total
    extra <- size - share_times_total %/% total
    for (j in seq_len(k - 1)) for (l in (j + 1):k) {
      tied <- remainder[, j] == remainder[, l] & remainder[, j] > 0
      expect_true(all(extra[tied, j] >= extra[tied, l]), info = paste(code, j, l))
    }
    expect_true(all(size[, ratios == 0] == 0))
  }
})

test_that("one amount gives money named by the ratios; several give rows named by the amounts", {
  expect_identical(allocate_money(money(100, "USD"), c(a = 1, b = 1, c = 1)),
                   money(c(a = 33.34, b = 33.33, c = 33.33), "USD"))
  expect_identical(allocate_money(money(-100, "USD"), c(1, 1, 1)),
                   -allocate_money(money(100, "USD"), c(1, 1, 1)))
  expect_identical(allocate_money(money(0.05, "EUR"), c(0.1 + 0.2, 0.7)),
                   money(c(0.02, 0.03), "EUR"))
  out <- allocate_money(money(c(x = 10, y = NA, z = 0.01), c("EUR", "EUR", "GBP")), c(me = 2, 1))
  expect_identical(names(out), c("me", "part2"))
  expect_identical(rownames(out), c("x", "y", "z"))
  expect_identical(out$me, money(c(6.67, NA, 0.01), c("EUR", "EUR", "GBP")))
  expect_identical(out$part2, money(c(3.33, NA, 0), c("EUR", "EUR", "GBP")))
  expect_identical(nrow(allocate_money(money(), c(1, 2))), 0L)
  # Each row is the split of its amount alone.
  for (i in c(1, 3)) {
    alone <- allocate_money(money(c(10, NA, 0.01), c("EUR", "EUR", "GBP"))[i], c(2, 1))
    expect_identical(unname(alone),
                     vctrs::vec_c(out$me[i], out$part2[i]))
  }
})

test_that("cash splits are whole cash steps adding up to the amount", {
  held <- currency_names("en")
  set.seed(9)
  for (code in c("CHF", "SEK", "DKK")) {
    row <- held[held$code == code, ]
    step <- if (row$cash_increment > 0) row$cash_increment else 10^-row$cash_digits
    amounts <- round(sample(0:5000, 50, TRUE) * step, 2)
    out <- allocate_money(money(amounts, code), c(1, 1, 1), cash = TRUE)
    parts <- vapply(out, money_amount, double(50))
    expect_identical(unname(rowSums(as_units(parts, step))), as_units(amounts, step), info = code)
    expect_true(all(apply(as_units(parts, step), 1, function(p) max(p) - min(p) <= 1)), info = code)
  }
  expect_identical(allocate_money(money(10, "CHF"), c(1, 1, 1), cash = TRUE),
                   money(c(3.35, 3.35, 3.30), "CHF"))
})

test_that("amounts and ratios that do not split exactly are refused, naming them", {
  cases <- list(
    list(quote(allocate_money(money(c(1, 1.005), "USD"), c(1, 1))),
         "position 2 \\(1.005 USD\\).*round\\(x, 2\\)"),
    list(quote(allocate_money(money(1.5, "JPY"), c(1, 1))), "whole number of 1 JPY"),
    list(quote(allocate_money(money(1.23, "CHF"), c(1, 1), cash = TRUE)), "multiple of 0.05"),
    list(quote(allocate_money(money(1e16, "USD"), c(1, 1))), "too large"),
    list(quote(allocate_money(money(1, NA), c(1, 1))), "unknown currency"),
    list(quote(allocate_money(money(1, "USD"), c(1, -1))), "non-negative"),
    list(quote(allocate_money(money(1, "USD"), c(0, 0))), "not all 0"),
    list(quote(allocate_money(money(1, "USD"), c(1, NA))), "non-negative"),
    list(quote(allocate_money(money(1, "USD"), c(1, 2) / 3)), "c\\(1, 2\\)"),
    list(quote(allocate_money(1, c(1, 2))), "money")
  )
  for (case in cases) {
    expect_error(eval(case[[1]]), case[[2]], class = "tavix_error", info = deparse(case[[1]]))
  }
})
