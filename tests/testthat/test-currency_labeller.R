# valgrind: yes
test_that("a labeller formats with its settings and checks them at once", {
  label <- currency_labeller(locale = "en_GB", digits = 0, negative = "parens")
  expect_identical(label(c(-2500, 1e6)), c("(\u00a32,500)", "\u00a31,000,000"))
  expect_identical(currency_labeller()(1234.5), "$1,234.50")
  expect_error(currency_labeller(digits = 99), "`digits` must be a single whole number")
  expect_error(currency_labeller("$"), "`...` must be named arguments")
  expect_error(currency_labeller(x = 1), "`...` must be named arguments")
})

test_that("the labeller passes compact through", {
  expect_identical(currency_labeller(compact = TRUE)(c(0, 2500, 1.5e6)),
                   c("$0", "$2.5K", "$1.5M"))
  expect_identical(currency_labeller(locale = "en_IN", compact = TRUE)(c(5e5, 2.5e7)),
                   c("\u20b95L", "\u20b92.5Cr"))
  expect_error(currency_labeller(compact = NA), "`compact`")
})
