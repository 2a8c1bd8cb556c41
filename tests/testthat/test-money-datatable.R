# Money in data.table: held, printed, subset, grouped, written and read.

# data.table reads `dt[...]` as its own only in code outside a namespace
# that does not import it, as a user's is.
as_user <- function(expr, ...) {
  eval(substitute(expr), list(...), new.env(parent = globalenv()))
}

test_that("a data.table holds, prints, subsets and groups money", {
  skip_if_not_installed("data.table")
  # CAD is written in ASCII ("CA$"), so that the print reads alike in a C session.
  price <- money(c(1.5, 2, NA, 4, 5), c("USD", "USD", "CAD", "CAD", NA))
  dt <- data.table::as.data.table(data.frame(id = 1:5, price = price))
  expect_identical(dt$price, price)
  expect_identical(as_user(dt[2:3], dt = dt)$price, price[2:3])
  shown <- capture.output(print(dt))
  written <- format(price)
  expect_identical(gsub("\\s+", " ", trimws(shown[-1])),
                   paste0(1:5, ": ", 1:5, " ", ifelse(is.na(written), "<NA>", written)))
  totals <- as_user(dt[, base::sum(price, na.rm = TRUE), by = .(cur = tavix::money_currency(price))],
                    dt = dt)
  expect_identical(totals$V1, money(c(3.5, 4, 5), c("USD", "CAD", NA)))
  # data.table's own grouped sum adds the storage: refused when read.
  grouped <- as_user(dt[, sum(price), by = .(cur = tavix::money_currency(price))], dt = dt)
  expect_error(format(grouped$V1), "base::sum", class = "tavix_error_argument")
  copied <- data.table::copy(dt)
  as_user(copied[1, price := tavix::money(9, "USD")], copied = copied)
  expect_identical(copied$price[1], money(9, "USD"))
  expect_identical(dt$price, price)
})

test_that("fwrite() of as.character() and fread() with parse_money() give the money back", {
  skip_if_not_installed("data.table")
  price <- money(c(1234.5, -0.125, NA, 1e15, 7), c("EUR", "USD", "EUR", "JPY", NA))
  dt <- data.table::data.table(id = 1:5, price = price)
  file <- tempfile(fileext = ".csv")
  on.exit(unlink(file))
  as_user(data.table::fwrite(data.table::copy(dt)[, price := as.character(price)], file),
          dt = dt, file = file)
  back <- data.table::fread(file, colClasses = list(character = "price"))
  expect_identical(parse_money(back$price), price)
})
