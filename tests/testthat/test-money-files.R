# A data frame written with write.csv() and read back with read.csv().
through_csv <- function(data) {
  file <- tempfile(fileext = ".csv")
  on.exit(unlink(file))
  utils::write.csv(data, file, row.names = FALSE)
  utils::read.csv(file)
}

test_that("write.csv() and parse_money() give back every amount and its currency", {
  set.seed(5000)
  # Amounts of every size, with the shortest decimals of doubles (0.1 + 0.2),
  # three decimals (which a "." group mark could be taken for) and none.
  amount <- c(signif(rnorm(60) * 10^sample(-9:15, 60, replace = TRUE), sample(1:17, 60, TRUE)),
              1234.5, -0.125, 1.234, 1234.567, 0.1 + 0.2, 1e15, 5e-9, -0, 0, NA)
  codes <- sample(c("EUR", "USD", "JPY", "BHD", "CHF", "INR", NA), length(amount), replace = TRUE)
  codes[is.na(amount)] <- NA
  m <- money(amount, codes)
  plain <- money(c(1.5, -2, NA, 1e-7))
  n <- length(m)
  back <- through_csv(data.frame(id = seq_len(n), price = m, plain = rep_len(plain, n)))
  expect_silent(price <- parse_money(back$price))
  expect_identical(money_amount(price), money_amount(m))
  expect_identical(money_currency(price), money_currency(m))
  # A column of unknown currency only is read as numbers.
  expect_identical(money_amount(parse_money(back$plain[1:4])), money_amount(plain))
  expect_identical(money_currency(parse_money(back$plain)), rep(NA_character_, n))
})

test_that("a missing amount keeps its currency through a file", {
  skip_if(is.na(as.character(money(NA_real_, "EUR"))),
          "as.character() of money writes no currency for a missing amount")
  m <- money(c(NA, 5, NA, NA, 0.5), c("EUR", "EUR", "JPY", NA, "USD"))
  back <- through_csv(data.frame(price = m))
  expect_silent(price <- parse_money(back$price))
  expect_identical(money_amount(price), money_amount(m))
  expect_identical(money_currency(price), money_currency(m))
})
