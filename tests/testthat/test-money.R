test_that("money keeps amounts, upper-case currencies and names", {
  m <- money(c(a = 1.5, b = -2, c = NA), c("usd", "Eur", NA))
  expect_true(is_money(m))
  expect_false(is_money(1.5))
  expect_identical(money_amount(m), c(a = 1.5, b = -2, c = NA))
  expect_identical(money_currency(m), c(a = "USD", b = "EUR", c = NA))
  expect_identical(names(m), c("a", "b", "c"))
  expect_identical(money_amount(m[c("c", "a")]), c(c = NA, a = 1.5))
  expect_identical(money_currency(m[["b"]]), c(b = "EUR"))
  names(m) <- c("x", "y", "z")
  expect_identical(names(money_amount(m)), c("x", "y", "z"))
  # One currency for every amount, integers taken as doubles.
  expect_identical(money_currency(money(1:3, "jpy")), rep("JPY", 3))
  expect_identical(money_amount(money(1:3, "jpy")), c(1, 2, 3))
  expect_identical(money_currency(money(c(1, 2))), c(NA_character_, NA_character_))
  expect_length(money(), 0L)
})

test_that("money is refused what it cannot hold", {
  cases <- list(
    list(quote(money(1, "XYZ")), "tavix_error_currency", '"XYZ"'),
    list(quote(money(1:3, c("USD", "EUR"))), "tavix_error_argument", "one value per amount \\(3\\)"),
    list(quote(money(1, 5)), "tavix_error_argument", "`currency`"),
    list(quote(money("5", "USD")), "tavix_error_argument", "`amount`"),
    list(quote(money(factor(5), "USD")), "tavix_error_argument", "`amount`"),
    list(quote(money(money(5, "USD"))), "tavix_error_money_operation", "money already"),
    list(quote(as_money(5)), "tavix_error_currency", "no currency is made up"),
    list(quote(as_money("$5", "USD")), "tavix_error_argument", "parse_currency"),
    list(quote(as_money(money(5, "USD"), "EUR")), "tavix_error_mixed_currencies",
         "USD at position 1, not EUR"),
    list(quote(money_amount(5)), "tavix_error_argument", "`x` must be money")
  )
  for (case in cases) {
    expect_error(eval(case[[1]]), case[[3]], class = case[[2]], info = deparse(case[[1]]))
  }
})

test_that("every code ICU lists is money's, in any case", {
  codes <- tavix:::known_currencies()
  expect_true(all(c("USD", "EUR", "JPY", "CHF", "BHD") %in% codes))
  expect_identical(money_currency(money(seq_along(codes), tolower(codes))), codes)
})

test_that("as_money gives numbers a currency and leaves money as it is", {
  m <- money(c(1, NA), c("EUR", NA))
  expect_identical(as_money(m), m)
  expect_identical(as_money(m, c("eur", NA)), m)
  expect_identical(as_money(c(x = 2), "chf"), money(c(x = 2), "CHF"))
})

test_that("missing amounts are NA whatever their currency", {
  expect_identical(is.na(money(c(1, NA, NA), c("USD", "USD", NA))), c(FALSE, TRUE, TRUE))
})

test_that("money is saved and read back as it is", {
  m <- money(c(a = -1, b = 0.1 + 0.2, c = NA, d = 1e300), c("EUR", "USD", NA, "JPY"))
  file <- tempfile(fileext = ".rds")
  on.exit(unlink(file))
  saveRDS(m, file)
  expect_identical(readRDS(file), m)
})

test_that("write.csv() writes money as its exact text", {
  df <- data.frame(item = c("a", "b", "c"),
                   price = money(c(1234.5, -0.125, NA), c("EUR", "USD", "EUR")))
  file <- tempfile(fileext = ".csv")
  on.exit(unlink(file))
  write.csv(df, file, row.names = FALSE)
  expect_identical(readLines(file),
                   c('"item","price"', '"a",EUR 1234.5', '"b",USD -0.125', '"c",EUR NA'))
  back <- read.csv(file)
  expect_identical(back$price, c("EUR 1234.5", "USD -0.125", "EUR NA"))
  # A missing amount keeps its currency, and is read back without a problem.
  expect_identical(parse_money(back$price), df$price)

  # Read back by parse_money() to the same amounts and currencies, three
  # decimals and whole amounts too.
  set.seed(5)
  n <- 3000
  amount <- c(round(runif(n, -1e7, 1e7), sample(0:4, n, TRUE)), 1.234, -999.999, 0.125, 1e15)
  amount[sample(length(amount), 50)] <- NA
  currency <- sample(c("USD", "EUR", "JPY", "KWD", "CHF", "INR", NA), length(amount), TRUE)
  df <- data.frame(id = seq_along(amount), price = money(amount, currency))
  write.csv(df, file, row.names = FALSE)
  back <- read.csv(file)
  expect_identical(parse_money(back$price), df$price)
  expect_identical(nrow(currency_problems(back$price, money = TRUE)), 0L)
})
