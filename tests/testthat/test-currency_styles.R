# valgrind: yes
test_that("presets give their notation, and explicit arguments win", {
  x <- c(-1234567.891, 0.5)
  cases <- data.frame(
    style = c("en_US", "en_GB", "de_DE", "fr_FR", "de_CH", "ja_JP"),
    expected_1 = c("-$1,234,567.89", "-\u00a31,234,567.89", "-1.234.567,89\u00a0\u20ac",
                   "-1\u202f234\u202f567,89\u00a0\u20ac", "-CHF\u00a01\u2019234\u2019567.89",
                   "-\u00a51,234,568"),
    expected_2 = c("$0.50", "\u00a30.50", "0,50\u00a0\u20ac", "0,50\u00a0\u20ac",
                   "CHF\u00a00.50", "\u00a51"),
    stringsAsFactors = FALSE
  )
  got <- t(vapply(cases$style, function(s) format_currency(x, style = s), character(2)))
  expect_identical(unname(got), unname(as.matrix(cases[, c("expected_1", "expected_2")])))
  expect_identical(currency_styles()$style, cases$style)

  expect_identical(format_currency(1234.5, style = "de_DE", digits = 0, symbol = " EUR"),
                   "1.235 EUR")
  expect_identical(format_currency(1234.5, style = "ja_JP", digits = 2), "\u00a51,234.50")
  expect_identical(format_currency("1234.5", style = "de_DE"), "1.234,5\u00a0\u20ac")
  expect_identical(parse_currency("1.234,5\u00a0\u20ac", style = "de_DE"), 1234.5)
  expect_identical(parse_currency("1,5", style = "de_DE", decimal_mark = "."), 15)
  expect_error(format_currency(1, style = "xx_XX"), '`style` must be one of "en_US", .*not "xx_XX"')
  expect_error(parse_currency("1", style = 1), "`style` must be one of")
})

test_that("formatting then parsing in every preset rounds half away from zero", {
  set.seed(2024)
  # Amounts with three decimals up to 1e12: their shortest decimals are their
  # digits, so the rounding is exact in whole numbers.
  k <- c(round(runif(4000, -1e15, 1e15)), sample(-1e6:1e6, 2000) * 10 + 5, 0, 5, -5, 995)
  for (style in currency_styles()$style) {
    digits <- currency_styles()$digits[currency_styles()$style == style]
    step <- 10^(3 - digits)
    units <- floor(abs(k) / step)
    units <- units + (abs(k) - units * step >= step / 2)
    expected <- sign(k) * units / 10^digits
    expected[expected == 0] <- 0
    got <- parse_currency(format_currency(k / 1000, style = style), style = style)
    expect_identical(got, expected, label = style)
  }
})
