# Every object that a routine protects or preserves must be released when it
# refuses a call, however it refuses it: 1e5 refused calls must leave R's
# count of cells in use where it was. A leak of even one preserved object
# per call shows up as 1e5 cells.

format_defaults <- format_settings(numeric())

refusals <- list(
  quote(.Call("tavix_currency_format_", "1", NA_character_, TRUE, 3L, ".", ",")),
  quote(.Call("tavix_currency_format_", "1", "$", TRUE, 0L, ".", ",")),
  quote(.Call("tavix_currency_format_", "1", "$", TRUE, 1e10, ".", ",")),
  quote(.Call("tavix_currency_format_", "1", "$", TRUE, 3L, ".", character())),
  quote(.Call("tavix_currency_format_", list(1), "$", TRUE, 3L, ".", ",")),
  quote(.Call("tavix_format_amounts_", 1, list(NULL))),
  quote(.Call("tavix_format_amounts_", 1i, format_defaults)),
  quote(.Call("tavix_format_amounts_", "$5", format_defaults)),
  quote(format_currency(1, decimal_mark = ",")),
  quote(format_currency(1, symbol = "-")),
  quote(format_currency(c(1, 2), currency = c("EUR", "XYZ"))),
  quote(.Call("tavix_currency_unformat_", "1", NA_character_)),
  quote(.Call("tavix_currency_unformat_", new.env(), ".")),
  quote(format_currency(1, group_size = 0)),
  quote(format_currency(1, locale = "xx")),
  quote(format_currency(1, currency = "XYZ")),
  quote(format_currency(1, locale = "de_DE", decimal_mark = ".")),
  quote(.Call("tavix_parse_amounts_", "1", modifyList(parse_settings("1", decimal_mark = "."),
                                                       list(locale = 1)))),
  quote(parse_currency(Sys.Date())),
  quote(parse_currency("1", decimal_mark = NA))
)

refuse <- function(calls) {
  for (i in seq_len(calls)) {
    call <- refusals[[i %% length(refusals) + 1L]]
    tryCatch(eval(call), error = function(e) NULL)
  }
}

cells_in_use <- function() {
  gc()
  sum(gc()[, 1])
}

test_that("refused calls leave R's memory use flat", {
  # About a minute under the sanitizers: each Rcpp::stop() records a trace.
  skip_on_cran()
  # Under warn = 2 a warning inside a routine would become an error that
  # jumps past the C++ destructors.
  old <- options(warn = 2)
  on.exit(options(old), add = TRUE)
  refuse(1000)
  before <- cells_in_use()
  refuse(1e5)
  after <- cells_in_use()
  expect_lt(after - before, 5000)
})
