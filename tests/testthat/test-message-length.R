# A message quotes at most 40 characters of a value, cut with U+2026, so that
# a long value (a column pasted by mistake, a megabyte of text) gives a short
# message, in every error and problem text.

test_that("errors quote at most 40 characters of a long value, in R and in C++", {
  long <- strrep("X", 5000)
  calls <- list(
    locale = quote(format_currency(1, locale = long)),
    locale_icu = quote(format_currency(1, locale = paste0("de_DE_", long))),
    locale_reading = quote(parse_currency("1", locale = long)),
    locale_names = quote(currency_names(long)),
    currency = quote(format_currency(1, currency = long)),
    currency_notation = quote(currency_notation("de_DE", long)),
    currency_reading = quote(parse_money("5", currency = long)),
    currency_money = quote(money(1, long)),
    decimal_mark = quote(format_currency(1, decimal_mark = paste0(long, "1"))),
    decimal_mark_reading = quote(parse_currency("1", decimal_mark = paste0(long, "1"))),
    group_mark = quote(format_currency(1, group_mark = paste0(long, "+"))),
    display = quote(format_currency(1, currency = "EUR", display = long)),
    negative = quote(format_currency(1, negative = long)),
    symbol = quote(format_currency(1, symbol = paste0(long, "+"))),
    symbol_locale = quote(format_currency(1, locale = "de_DE", symbol = paste0(long, "1"))),
    text = quote(format_currency(paste0("1", long))),
    labeller = quote(do.call(currency_labeller, stats::setNames(list(1), long)))
  )
  for (what in names(calls)) {
    message <- tryCatch({
      eval(calls[[what]])
      NA_character_
    }, error = conditionMessage)
    shown <- regmatches(message, gregexpr("X+\u2026", message))[[1L]]
    expect_length(shown, 1L)
    expect_lte(nchar(shown), 41L, label = paste(what, "quotes"))
    expect_lt(nchar(message), 200)
  }
  # Characters are counted, not bytes.
  accents <- strrep("\u00e9", 50)
  expect_error(format_currency(1, locale = accents),
               paste0("\"", strrep("\u00e9", 40), "\u2026\""), fixed = TRUE)
  if (l10n_info()$`UTF-8`) {
    expect_error(format_currency(1, negative = accents),
                 paste0("\"", strrep("\u00e9", 40), "\u2026\""), fixed = TRUE)
  }
  # Short values are quoted whole; control characters and stray bytes escaped.
  expect_error(format_currency(1, locale = "xx\n"), "\"xx\\x0a\".", fixed = TRUE)
  expect_error(format_currency(1, display = strrep("a", 40)),
               paste0("\"", strrep("a", 40), "\"."), fixed = TRUE)
  bytes <- strrep("\xff", 50)
  Encoding(bytes) <- "bytes"
  expect_error(format_currency(1, negative = bytes),
               paste0("\"", strrep("\\xff", 40), "\u2026\""), fixed = TRUE)
})

test_that("problems quote at most 40 characters of a long joiner, mark or word", {
  joiner <- strrep("\u00e9", 5000)
  marks <- strrep("\u00b7;", 2500)
  found <- currency_problems(c(paste0("1", joiner, "2"), "1\u00b72\u00b73"),
                             decimal_mark = marks)$problem
  expect_identical(found, c(paste0("runs of digits joined by \"", strrep("\u00e9", 40), "\u2026\""),
                            paste0("decimal mark \"", substr(marks, 1L, 40L),
                                   "\u2026\" between digits more than once")))
})
