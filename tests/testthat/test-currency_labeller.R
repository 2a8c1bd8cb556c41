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

test_that("auto decimals: the fewest that write every break in full", {
  cases <- list(
    # breaks, settings, labels
    list(c(0, 250000, 500000, 750000, 1e6), list(),
         c("$0", "$250,000", "$500,000", "$750,000", "$1,000,000")),
    list(seq(0, 1, by = 0.25), list(), c("$0.00", "$0.25", "$0.50", "$0.75", "$1.00")),
    list(c(0, 0.5, 1), list(), c("$0.00", "$0.50", "$1.00")),
    list(seq(0, 0.5, by = 0.125), list(), c("$0.000", "$0.125", "$0.250", "$0.375", "$0.500")),
    # Computed breaks carry binary noise that is no digit.
    list(seq(0, 0.3, by = 0.1), list(), c("$0.00", "$0.10", "$0.20", "$0.30")),
    list(c(-1, -0.1 * 3 + 0.3, 1), list(), c("-$1", "$0", "$1")),
    # Out-of-range breaks come as NA and take no part.
    list(c(NA, 1, 2, NA), list(), c(NA, "$1", "$2", NA)),
    list(c(NA, NaN, Inf), list(), rep(NA_character_, 3)),
    list(c(1, 2.5), list(locale = "de_DE"), c("1,00\u00a0\u20ac", "2,50\u00a0\u20ac")),
    list(c(1000, 2000), list(locale = "de_DE"), c("1.000\u00a0\u20ac", "2.000\u00a0\u20ac")),
    # A currency of no decimals writes them only where a break has them.
    list(c(0, 500, 1000), list(currency = "JPY"), c("\u00a50", "\u00a5500", "\u00a51,000")),
    list(c(0, 0.5), list(currency = "JPY"), c("\u00a50.0", "\u00a50.5")),
    # A currency of three decimals writes three where any are needed.
    list(c(0, 0.5), list(currency = "BHD", locale = "en"), c("BHD\u00a00.000", "BHD\u00a00.500")),
    # An explicit number is kept.
    list(c(0, 1e6), list(digits = 2), c("$0.00", "$1,000,000.00")),
    list(c(0, 0.125), list(digits = 0), c("$0", "$0")),
    # Compact: the locale's rounding where it is in full, else more decimals.
    list(c(0, 250000, 500000, 1e6), list(compact = TRUE), c("$0", "$250K", "$500K", "$1M")),
    list(c(1e6, 1.25e6, 1.5e6), list(compact = TRUE), c("$1.00M", "$1.25M", "$1.50M")),
    list(c(0, 1e6, 2e6), list(compact = TRUE, locale = "de_DE"),
         c("0\u00a0\u20ac", "1\u00a0Mio.\u00a0\u20ac", "2\u00a0Mio.\u00a0\u20ac")),
    # Compact breaks that no cap writes in full get the fewest that tell them apart.
    list(c(1e6, 1e6 + 1 / 3, 1e6 + 2 / 3), list(compact = TRUE),
         c("$1.0000000M", "$1.0000003M", "$1.0000007M"))
  )
  for (case in cases) {
    labels <- do.call(currency_labeller, case[[2]])(case[[1]])
    expect_identical(labels, case[[3]], label = deparse(case[[1]]))
  }
})

test_that("auto decimals over pretty() breaks: in full, apart, and none to spare", {
  set.seed(22)
  ranges <- lapply(1:400, function(i) {
    low <- round(runif(1, -1, 1) * 10^runif(1, -3, 7), sample(0:4, 1))
    sort(c(low, low + 10^runif(1, -3, 7)))
  })
  label <- currency_labeller()
  for (range in ranges) {
    breaks <- pretty(range)
    labels <- label(breaks)
    expect_equal(parse_currency(labels, decimal_mark = "."), breaks, tolerance = 1e-12, label = deparse(breaks))
    expect_identical(anyDuplicated(labels), 0L)
    decimals <- nchar(sub("^[^.]*\\.?", "", labels[[1]]))
    if (decimals > 2) {
      # One fewer would have dropped a digit.
      fewer <- format_currency(breaks, digits = decimals - 1)
      expect_false(isTRUE(all.equal(parse_currency(fewer, decimal_mark = "."), breaks, tolerance = 1e-12)))
    }
  }
})

test_that("auto decimals refuse breaks they would round", {
  expect_error(currency_labeller()(c(0, 1 / 3)), class = "tavix_error_digits")
  expect_error(currency_labeller()(c(0, 1 / 3)), "Give `digits`")
  expect_identical(currency_labeller(digits = 2)(c(0, 1 / 3)), c("$0.00", "$0.33"))
  expect_error(currency_labeller(digits = "fewest"), "`digits`")
})

test_that("the labeller takes the new forms as format_currency() writes them", {
  amounts <- c(-1.13, 0, 1.13, 2500)
  cases <- list(
    list(positive = "plus"), list(positive = "plus_except_zero", negative = "accounting"),
    list(display = "name", currency = "USD"), list(increment = 0.25),
    list(cash = TRUE, locale = "de_CH"), list(display = "name", locale = "pl_PL")
  )
  for (settings in cases) {
    want <- do.call(format_currency, c(list(amounts), settings))
    # "auto" decimals keep a step's own and take the usual ones otherwise.
    if (is.null(settings$cash) && is.null(settings$increment)) {
      want <- do.call(format_currency, c(list(amounts, digits = 2L), settings))
    }
    expect_identical(do.call(currency_labeller, settings)(amounts), want,
                     info = deparse(settings))
  }
  long <- currency_labeller(display = "name", currency = "EUR", locale = "de_DE",
                            compact = "long")
  expect_identical(long(c(1e6, 2.5e6)),
                   format_currency(c(1e6, 2.5e6), display = "name", currency = "EUR",
                                   locale = "de_DE", compact = "long"))
})

test_that("a labeller keeps the default locale of when it was made", {
  breaks <- c(0, 1500.5)
  old <- options(tavix.locale = "de_DE")
  german <- currency_labeller()
  options(tavix.locale = NULL)
  plain <- currency_labeller()
  options(tavix.locale = "ja_JP")
  on.exit(options(old))
  expect_identical(german(breaks), currency_labeller(locale = "de_DE")(breaks))
  expect_identical(plain(breaks), currency_labeller(locale = NULL)(breaks))
  expect_identical(plain(breaks), c("$0.00", "$1,500.50"))
})
