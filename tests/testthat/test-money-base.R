# Money in base R's verbs, each against the same verb on the amounts.

usd <- function(x) money(x, "USD")

test_that("rbind(), merge(), split()/unsplit() and aggregate() keep money", {
  d <- data.frame(g = c("a", "b", "a"), m = money(c(1, 2, NA), c("USD", "EUR", "USD")))
  both <- rbind(d, d)
  expect_identical(both$m, vctrs::vec_c(d$m, d$m))
  expect_identical(do.call(rbind, split(d, d$g))$m, d$m[c(1, 3, 2)])
  expect_identical(unsplit(split(d$m, d$g), d$g), d$m)
  merged <- merge(d, data.frame(g = c("b", "c"), k = 1:2), all = TRUE)
  expect_identical(merged$m[1:3], d$m[c(1, 3, 2)])
  expect_true(is.na(merged$m[4]))
  expect_identical(money_currency(merged$m[4]), NA_character_)
  totals <- aggregate(m ~ g, data = data.frame(g = c("a", "b", "a"), m = usd(1:3)), FUN = sum)
  expect_identical(totals$m, usd(c(4, 2)))
  expect_error(rbind(d, data.frame(g = "z", m = 5)), "money\\(\\)",
               class = "tavix_error_money_operation")
})

test_that("seq() and cut() work in the currency", {
  expect_identical(seq(usd(1), usd(2), by = usd(0.25)), usd(seq(1, 2, by = 0.25)))
  expect_identical(seq(usd(1), usd(2), length.out = 3), usd(c(1, 1.5, 2)))
  expect_identical(seq(usd(1), usd(3), length.out = 3), usd(c(1, 2, 3)))
  expect_identical(seq(usd(1), by = usd(-1), length.out = 2), usd(c(1, 0)))
  expect_error(seq(usd(1), money(2, "EUR"), by = usd(1)), class = "tavix_error_mixed_currencies")
  expect_error(seq(usd(1), usd(2), by = 0.5), "`by` must be money", class = "tavix_error_argument")
  m <- usd(c(0.5, 1.5, 3, NA))
  breaks <- usd(c(0, 1, 5))
  cuts <- cut(m, breaks)
  expect_identical(as.integer(cuts), as.integer(cut(money_amount(m), c(0, 1, 5))))
  expect_identical(levels(cuts), c("($0.00, $1.00]", "($1.00, $5.00]"))
  expect_identical(as.integer(cut(m, 2)), as.integer(cut(money_amount(m), 2)))
  expect_error(cut(m, money(c(0, 1), "EUR")), class = "tavix_error_mixed_currencies")
})

test_that("summaries and tables of base R give money or the way to it", {
  m <- usd(c(3, 1, 2, 10))
  expect_identical(mad(m), usd(mad(money_amount(m))))
  expect_identical(table(money_currency(money(1:3, c("USD", "EUR", "USD"))))[["USD"]], 2L)
  expect_identical(do.call(c, tapply(m, c(1, 2, 1, 2), sum, simplify = FALSE)),
                   usd(c(`1` = 5, `2` = 11)))
  expect_error(as.matrix(m), "money_amount", class = "tavix_error_money_operation")
  expect_error(sum(m, 2), "money\\(\\)", class = "tavix_error_money_operation")
  expect_error(c(m, 2), "money\\(\\)", class = "tavix_error_money_operation")
  expect_error(Re(m), "money_amount", class = "tavix_error_money_operation")
  expect_identical(is.finite(usd(c(1, Inf, NA))), c(TRUE, FALSE, FALSE))
})

test_that("[[ takes one position or one name", {
  m <- money(c(a = 1, b = 2), "USD")
  expect_identical(m[[2]], m[2])
  expect_identical(m[["a"]], m[1])
  for (i in list(NA, 1:2, c("a", "b"), NA_character_, TRUE)) {
    expect_error(m[[i]], "one position or one name", class = "tavix_error_argument",
                 info = deparse(i))
  }
  expect_error(m[["z"]], "named", class = "tavix_error_argument")
})
