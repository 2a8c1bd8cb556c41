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

test_that("a labeller gives in another process what it gives here", {
  skip_on_cran()
  skip_if_not_installed("callr")
  label <- currency_labeller(locale = "de_DE", compact = TRUE, negative = "parens")
  wrapped <- function(x) format_currency(x, currency = c("JPY", "CHF"), locale = "de_CH")
  amounts <- c(-1234, 1.5e6)
  here <- list(label(amounts), wrapped(amounts))
  # Saved and read in a new R process.
  file <- tempfile(fileext = ".rds")
  on.exit(unlink(file), add = TRUE)
  saveRDS(list(label, wrapped), file)
  there <- callr::r(function(file, amounts) {
    library(tavix)
    lapply(readRDS(file), function(f) f(amounts))
  }, list(file, amounts), libpath = .libPaths())
  expect_identical(there, here)
  # Sent to a socket worker.
  cluster <- parallel::makePSOCKcluster(1)
  on.exit(parallel::stopCluster(cluster), add = TRUE)
  parallel::clusterCall(cluster, function(paths) {
    .libPaths(paths)
    library(tavix)
  }, .libPaths())
  sent <- parallel::clusterCall(cluster, function(fs, amounts) lapply(fs, function(f) f(amounts)),
                                list(label, wrapped), amounts)[[1]]
  expect_identical(sent, here)
  # Run in a forked child, which inherits this session's notations.
  skip_on_os("windows")
  forked <- parallel::mclapply(1:2, function(i) list(label(amounts), wrapped(amounts)),
                               mc.cores = 2)
  expect_identical(forked, list(here, here))
})

test_that("a misspelt setting is refused by its name", {
  expect_error(currency_labeller(digts = 0),
               "`digts` is not an argument of `format_currency()`", fixed = TRUE)
  expect_error(currency_labeller(locale = "xx"), class = "tavix_error_locale")
})
