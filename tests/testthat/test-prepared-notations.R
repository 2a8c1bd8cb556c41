# The session keeps one prepared notation per (locale, currency, display),
# its writers and readers, and what they are made from, each in a bounded
# cache: what it keeps must never change a result, and it must stay within
# its bounds however many settings a session uses.

# Each call's outcome, its value or its error's class and message.
outcome <- function(call) {
  tryCatch(eval(call), error = function(e) c(class(e)[[1]], conditionMessage(e)))
}

calls <- list(
  quote(format_currency(-1234.5, locale = "en_US")),
  quote(format_currency(-1234.5, locale = "en_US", negative = "accounting")),
  quote(format_currency(-1234.5, locale = "en_US", negative = "parens")),
  quote(format_currency(-1234.5, locale = "en_US", compact = TRUE, negative = "accounting")),
  quote(format_currency(-1234.5, locale = "en_US", compact = TRUE, negative = "accounting",
                        symbol = "US$")),
  quote(format_currency(-1234.5, locale = "en_US", compact = TRUE, symbol_first = FALSE)),
  quote(format_currency(-1234.5, locale = "en_US", compact = TRUE, negative = "parens",
                        group_mark = " ")),
  quote(format_currency(c(-1234.5, 2.5), locale = "de_DE", digits = 0)),
  quote(format_currency(c(-1234.5, 2.5), locale = "de_DE", digits = 0, rounding = "half_even")),
  quote(format_currency(-1234.5, locale = "de_DE", currency = "USD", display = "code")),
  quote(format_currency(-1234.5, locale = "de_DE", currency = "USD", display = "narrow")),
  quote(format_currency(-1234.5, locale = "de_DE", group_mark = " ", symbol_first = TRUE)),
  quote(format_currency(-1234.5, locale = "de_DE", group_size = 2, negative = "accounting")),
  quote(format_currency(-1234.5, locale = "de-DE", compact = TRUE, digits = 2)),
  quote(format_currency(-1234.5, locale = "de_DE", decimal_mark = "/", compact = TRUE)),
  quote(format_currency(-1234.5, locale = "de_DE@x=a|b")),
  quote(format_currency(1, locale = "de_DE@x=a", currency = "b|")),
  quote(format_currency(-1234.5, negative = "parens", compact = TRUE)),
  quote(format_currency(-1234.5, symbol = "EUR", symbol_first = FALSE, compact = TRUE)),
  quote(format_currency(c("-1234.5", "7"), symbol = "EUR", symbol_first = FALSE)),
  quote(format_currency(-1234.5, currency = c("EUR", "USD", "EUR")[1])),
  quote(parse_currency("1.234,5", locale = "de_DE")),
  quote(parse_currency("1.234,5", locale = "de_DE", decimal_mark = ".")),
  quote(parse_currency("1,2\u00a0Mio.\u00a0\u20ac", locale = "de_DE", compact = TRUE)),
  quote(parse_currency("1,2 Mio. \u20ac", locale = "es_419")),
  quote(currency_problems(c("1.234,5", "1.234.5"), locale = "de_DE")),
  quote(currency_notation("de_CH", "CHF", display = "code")$positive)
)

test_that("the session's notations never change a result", {
  skip_if_not_installed("callr")
  # Each call as the first of a fresh process...
  first <- lapply(calls, function(call) {
    callr::r(function(call, outcome) {
      library(tavix)
      outcome(call)
    }, list(call, outcome), libpath = .libPaths())
  })
  # ...and in this one, in several orders.
  orders <- list(seq_along(calls), rev(seq_along(calls)), sample(seq_along(calls)))
  for (order in orders) {
    for (i in order) {
      expect_identical(outcome(calls[[i]]), first[[i]], label = deparse(calls[[i]])[[1]])
    }
  }
})

test_that("the table stays bounded over many settings and many spellings of a locale", {
  skip_on_cran()
  skip_if_not_installed("callr")
  # AddressSanitizer keeps freed memory in quarantine, so a process under it
  # only grows.
  skip_if(grepl("asan", Sys.getenv("LD_PRELOAD"), fixed = TRUE), "running under ASan")
  grown <- callr::r(function() {
    library(tavix)
    resident <- function() {
      status <- readLines("/proc/self/status")
      as.numeric(gsub("\\D", "", status[startsWith(status, "VmRSS")])) / 1024
    }
    format_currency(1, locale = "de_DE")
    before <- resident()
    locales <- currency_locales()
    codes <- c("USD", "EUR", "JPY", "GBP", "CHF", "INR", "CNY", "BRL", "MXN", "SEK")
    settings <- expand.grid(locale = locales, currency = codes,
                            display = c("symbol", "narrow", "code"), stringsAsFactors = FALSE)
    for (i in seq_len(min(20000, nrow(settings)))) {
      format_currency(-1234.5, locale = settings$locale[[i]], currency = settings$currency[[i]],
                      display = settings$display[[i]], compact = i %% 10 == 0)
    }
    combinations <- resident() - before
    for (i in 1:40000) format_currency(1, locale = paste0("en_US@x=", i))
    list(combinations = combinations, spellings = resident() - before,
         caches = tavix:::session_cache_sizes())
  }, libpath = .libPaths())
  expect_true(all(grown$caches$size <= grown$caches$bound))
  expect_lt(grown$combinations, 100)
  expect_lt(grown$spellings, 100)
})

test_that("every cache drops values at its bound, within a call too, and none changes a result", {
  on.exit(tavix:::session_cache_bound(0L), add = TRUE)
  locales <- c("de_DE", "fr_FR", "ar_EG", "pl_PL", "ja_JP", "hi_IN")
  # Each call gives several caches more distinct values than the bound set
  # below; per-element locales make a cache drop what the call made first.
  run <- function() {
    x <- c(-1234.5, 1, 2, 5, 1234567, 0.5)
    named <- format_currency(x, locale = locales, display = "name")
    list(
      format_currency(x, locale = locales, currency = "EUR"),
      format_currency(x[1:3], locale = c("de-DE", "de_DE.UTF-8", "de_DE@x=1")),
      format_currency(x, locale = locales, compact = TRUE),
      format_currency(x, locale = locales, compact = "long", display = "name"),
      named,
      parse_currency(named, locale = locales),
      parse_currency(rep("1,2 Mio. \u20ac", 3), locale = c("de_DE", "fr_FR", "pl_PL"),
                     compact = TRUE),
      parse_currency(rep("5,5", 3), locale = c("es_419", "en_001", "en_150")),
      parse_money(c("1.234,50 \u20ac", "5 z\u0142", "\u00a55"), locale = c("de_DE", "pl_PL", "ja_JP")),
      parse_money(c("$5", "\u00a35")),
      currency_problems(c("1.234,5", "1.234.5", "1,5"), locale = c("de_DE", "fr_FR", "hi_IN"))
    )
  }
  tavix:::session_cache_clear()
  expected <- run()
  full <- tavix:::session_cache_sizes()
  # Each cache held more than two values, but the one table of reading
  # without a locale.
  alone <- full$cache == "plain_currency_table"
  expect_true(all(full$size[!alone] > 2L), label = paste(full$cache[full$size <= 2L], collapse = ", "))
  expect_identical(full$size[alone], 1L)

  tavix:::session_cache_clear()
  expect_identical(tavix:::session_cache_sizes()$size, rep(0L, nrow(full)))
  tavix:::session_cache_bound(2L)
  expect_identical(run(), expected)
  expect_identical(tavix:::session_cache_sizes()$size, pmin(full$size, 2L))

  # Back to their own bounds, emptied, the caches fill again alike.
  tavix:::session_cache_bound(0L)
  tavix:::session_cache_clear()
  expect_identical(tavix:::session_cache_sizes()$bound, full$bound)
  expect_identical(run(), expected)
  expect_identical(tavix:::session_cache_sizes()$size, full$size)
})
