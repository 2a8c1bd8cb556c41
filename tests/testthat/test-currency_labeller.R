# valgrind: yes
test_that("a labeller formats with its settings and checks them at once", {
  label <- currency_labeller(locale = "en_GB", digits = 0, negative = "parens")
  expect_identical(label(c(-2500, 1e6)), c("(\u00a32,500)", "\u00a31,000,000"))
  expect_identical(currency_labeller()(1234.5), "$1,234.50")
  expect_error(currency_labeller(digits = 99), "`digits` must be a single whole number")
  expect_error(currency_labeller("$"), "`...` must be named arguments")
  expect_error(currency_labeller(x = 1), "`...` must be named arguments")
})
