test_that("format() writes each element as format_currency() writes it in its currency", {
  set.seed(7)
  amount <- c(round(rnorm(40, 0, 1e5), 3), NA, 0)
  codes <- c("USD", "EUR", "JPY", "BHD", "CHF", "INR")
  currency <- sample(codes, length(amount), replace = TRUE)
  m <- money(amount, currency)
  each <- function(...) {
    mapply(function(a, c) format_currency(a, currency = c, ...), amount, currency,
           USE.NAMES = FALSE)
  }
  expect_identical(format(m), each())
  for (locale in c("de_DE", "en_IN", "ar_EG", "fr_CH")) {
    expect_identical(format(m, locale = locale), each(locale = locale), info = locale)
  }
  expect_identical(format(m, display = "code", negative = "parens"),
                   each(display = "code", negative = "parens"))
  expect_identical(format(m, locale = "nl_NL", positive = "plus_except_zero"),
                   each(locale = "nl_NL", positive = "plus_except_zero"))
  one <- money(amount, "SEK")
  expect_identical(format(one, locale = "sv_SE"),
                   format_currency(amount, currency = "SEK", locale = "sv_SE"))
})

test_that("format() writes unknown currencies plainly and keeps names", {
  m <- money(c(a = 1234.5, b = -2, c = NA, d = 3), c(NA, NA, NA, "EUR"))
  expect_identical(format(m), c(a = "1,234.50", b = "-2.00", c = NA, d = "\u20ac3.00"))
  expect_identical(format(money(c(1, NA))), c("1.00", NA))
  expect_identical(format(money()), character())
  expect_identical(format(money(double(), "EUR"), display = "code"), character())
})

test_that("format() takes what R's printing passes", {
  m <- money(c(1.5, -2), "USD")
  expect_identical(format(m, justify = "left", na.encode = FALSE, width = 12, digits = NULL),
                   format(m))
  # digits is printing's significant digits: no amount is rounded by it.
  expect_identical(format(m, digits = 1), format(m))
  expect_identical(format(money(c(1234.567, NA), c("USD", NA)), digits = 3), c("$1,234.57", NA))
  out <- capture.output(print(data.frame(m = money(1234.5, "USD")), digits = 2))
  expect_match(out[2], "$1,234.50", fixed = TRUE)
  out <- capture.output(print(data.frame(m = m)))
  expect_match(out[2], "$1.50", fixed = TRUE)
  expect_match(out[3], "-$2.00", fixed = TRUE)
})

test_that("as.character() is the code and the shortest exact decimal", {
  cases <- data.frame(
    amount = c(1234.5, -0.125, 1e22, 0.1 + 0.2, 5e-324, 123456789012345678, 0, NA, 2,
               NA, 1.234, -12.345, 1234.567, 0.5),
    currency = c("EUR", "USD", "USD", "CHF", "JPY", "GBP", "USD", "USD", NA,
                 NA, "USD", "EUR", NA, "KWD"),
    text = c("EUR 1234.5", "USD -0.125", "USD 10000000000000000000000",
             "CHF 0.30000000000000004", paste0("JPY 0.", strrep("0", 323), "5"),
             # a missing amount keeps its currency
             "GBP 123456789012345680", "USD 0", "USD NA", "2", NA,
             # three decimals after other than 0 would read as a group
             "USD 1.2340", "EUR -12.3450", "1234.5670", "KWD 0.5"),
    stringsAsFactors = FALSE
  )
  expect_identical(as.character(money(cases$amount, cases$currency)), cases$text)
})

# A plain decimal text as C's printf writes the same digits in scientific
# form ("1.2345e+03"), for comparing with sprintf(), which rounds exactly.
scientific <- function(text) {
  negative <- startsWith(text, "-")
  body <- sub("^-", "", text)
  integer <- sub("\\..*$", "", body)
  digits <- paste0(integer, ifelse(grepl(".", body, fixed = TRUE), sub("^[^.]*\\.", "", body), ""))
  lead <- regexpr("[1-9]", digits)
  significant <- sub("0+$", "", substring(digits, lead))
  rest <- substring(significant, 2)
  paste0(ifelse(negative, "-", ""), substr(significant, 1, 1), ifelse(nzchar(rest), ".", ""),
         rest, "e", sprintf("%+03d", nchar(integer) - lead))
}

test_that("as.character() reads back to the same double", {
  set.seed(11)
  # R's reader is exact for amounts of money; far from 1 it can miss a bit.
  money_like <- c(runif(2e4, -1e6, 1e6), round(runif(2e4, -1e9, 1e9), 2), 2^53 + 2,
                  0.1 + 0.2, 1e15 + 0.3)
  any_size <- c(rnorm(2e4) * 10^sample(-307:307, 2e4, TRUE), 2^(-1074:-1060),
                .Machine$double.xmax, -.Machine$double.xmin)
  read_back <- function(x) {
    text <- as.character(money(x, "USD"))
    expect_true(all(startsWith(text, "USD ")))
    number <- substring(text, 5)
    expect_false(any(grepl("[^0-9.-]", number)))
    number
  }
  expect_identical(as.numeric(read_back(money_like)), money_like)
  # Over every size: the digits are x rounded exactly to as many digits
  # (printf's), and no more than the 17 that any double needs.
  text <- scientific(read_back(any_size))
  places <- nchar(sub("e.*$", "", gsub("[-.]", "", text))) - 1L
  expect_true(all(places <= 16L))
  expect_identical(text, sprintf("%.*e", places, any_size))
  expect_identical(as.character(money(c(Inf, -Inf, -0, 0), "EUR")),
                   c("EUR Inf", "EUR -Inf", "EUR -0", "EUR 0"))
})

test_that("format() takes the new forms, each currency written as format_currency() writes it", {
  m <- money(c(1, 2.5, -1.13, 0), c("USD", "PLN", "CHF", "CHF"))
  codes <- money_currency(m)
  for (settings in list(list(display = "name"), list(positive = "plus"),
                        list(cash = TRUE), list(increment = 0.5),
                        list(compact = "long", display = "name"))) {
    want <- do.call(format_currency, c(list(money_amount(m), currency = codes,
                                            locale = "en"), settings))
    expect_identical(do.call(format, c(list(m, locale = "en"), settings)), want,
                     info = deparse(settings))
  }
})
