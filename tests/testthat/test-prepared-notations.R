# The session keeps one prepared notation per (locale, currency, display),
# with its writers and readers: what it keeps must never change a result,
# and it must stay within its bounds however many settings a session uses.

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
         table = .Call("tavix_count_notations_", PACKAGE = "tavix"))
  }, libpath = .libPaths())
  expect_lte(grown$table[["size"]], grown$table[["capacity"]])
  expect_lt(grown$combinations, 100)
  expect_lt(grown$spellings, 100)
})
