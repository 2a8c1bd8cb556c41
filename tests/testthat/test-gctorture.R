# Every routine under gctorture2(step = 1), which collects garbage at every
# allocation, so that an object the C++ code forgot to protect is reclaimed
# at the first chance. Run with an R built with --enable-strict-barrier
# (`make gctorture`), which turns the use of a reclaimed object into an
# error; stock R mostly lets it pass. Only the .Call itself is tortured: a
# single call takes seconds that way, a refusal half a minute.
skip_if(Sys.getenv("TAVIX_GCTORTURE") == "", "set TAVIX_GCTORTURE=true (make gctorture)")

# Inputs and results that R's string cache has not seen: a cached string is
# kept alive by its earlier user and would hide a missing protection.
fresh_digits <- function(n, width) {
  vapply(seq_len(n), function(i) paste(sample(0:9, width, TRUE), collapse = ""), "")
}
fresh_texts <- function() {
  d <- fresh_digits(4, 10)
  c(paste0(substr(d, 1, 7), ".", substr(d, 8, 10)), NA, "NA", paste0("-", d[1]))
}
fresh_numbers <- function() c(runif(4) * 10^sample(1:9, 4), NA, NaN, Inf, -runif(1))

# Torture ends as soon as an error is signalled, before testthat's own
# handlers record a backtrace: under torture that alone takes minutes.
tortured <- function(expr) {
  on.exit(gctorture2(0))
  withCallingHandlers({
    gctorture2(1)
    expr
  }, error = function(e) gctorture2(0))
}

test_that("formatting text gives the same result under torture", {
  x <- fresh_texts()
  out <- tortured(.Call("tavix_currency_format_", x, "\u20ac ", FALSE, 2L, ",", "."))
  expect_identical(out, .Call("tavix_currency_format_", x, "\u20ac ", FALSE, 2L, ",", "."))
})

test_that("formatting numbers gives the same result under torture", {
  x <- fresh_numbers()
  call <- quote(format_currency(x, digits = 3, negative = "parens", group_size = NA,
                                group_mark = "'", rounding = "half_even"))
  expect_identical(tortured(eval(call)), eval(call))
  x <- fresh_numbers()
  call <- quote(format_currency(x, currency = c("EUR", "JPY", "CHF")[seq_along(x) %% 3 + 1],
                                compact = TRUE))
  expect_identical(tortured(eval(call)), eval(call))
  # Integers, read as they are; a writer prepared between the stretches of
  # the loop for each new locale, the result kept across them.
  x <- c(sample.int(1e8, 3), NA)
  call <- quote(format_currency(x, locale = c("de_DE", "fr_FR", "de_DE", "ja_JP")))
  expect_identical(tortured(eval(call)), eval(call))
})

test_that("parsing gives the same result under torture", {
  x <- paste0("$", fresh_texts())
  out <- tortured(.Call("tavix_currency_unformat_", x, "."))
  expect_identical(out, .Call("tavix_currency_unformat_", x, "."))
  # A deferred string conversion, read element by element.
  x <- as.character(sample.int(1e8, 3) + 0.5)
  expect_identical(tortured(.Call("tavix_currency_unformat_", x, ".")), as.numeric(x))
})

test_that("the locale routines give the same results under torture", {
  x <- fresh_numbers()
  call <- quote(format_currency(x, locale = "ar_EG", negative = "accounting"))
  expect_identical(tortured(eval(call)), eval(call))
  x <- fresh_texts()
  expect_identical(tortured(eval(call)), eval(call))
  written <- c(format_currency(fresh_numbers(), locale = "ar_EG", rounding = "half_even"), NA)
  call <- quote(parse_currency(written, locale = "ar_EG"))
  expect_identical(tortured(eval(call)), eval(call))
  call <- quote(.Call("tavix_describe_notation_", "de_CH", "CHF", "code"))
  expect_identical(tortured(eval(call)), eval(call))
  expect_identical(tortured(.Call("tavix_list_locales_", FALSE)), currency_locales(FALSE))
})

test_that("every refusal works under torture and leaves the next call working", {
  old <- options(warn = 2)
  on.exit(options(old), add = TRUE)
  bad <- list(
    quote(.Call("tavix_currency_format_", "1", NA_character_, TRUE, 3L, ".", ",")),
    quote(.Call("tavix_currency_format_", "1", "$", TRUE, 0L, ".", ",")),
    quote(.Call("tavix_currency_format_", "1", "$", TRUE, 1e10, ".", ",")),
    quote(.Call("tavix_currency_format_", "1", "$", "no", 3L, ".", ",")),
    quote(.Call("tavix_currency_format_", "1", "$", TRUE, 3L, character(), ",")),
    quote(.Call("tavix_currency_format_", list(), "$", TRUE, 3L, ".", ",")),
    quote(format_currency(1, digits = 51)),
    quote(format_currency("$5")),
    quote(format_currency(1, decimal_mark = ",")),
    quote(format_currency(1:2, currency = c("EUR", "XYZ"))),
    quote(.Call("tavix_currency_unformat_", "1", NA_character_)),
    quote(.Call("tavix_currency_unformat_", "1", c(".", ","))),
    quote(.Call("tavix_currency_unformat_", new.env(), ".")),
    quote(.Call("tavix_describe_notation_", "xx", "", "symbol")),
    quote(.Call("tavix_describe_notation_", "de", "XYZ", "symbol")),
    quote(.Call("tavix_format_amounts_", 1, list(NULL))),
    quote(parse_currency("1", locale = "xx"))
  )
  for (call in bad) {
    expect_error(tortured(eval(call)), label = deparse(call)[[1]])
    expect_identical(.Call("tavix_currency_unformat_", c("$1.5", NA), "."), c(1.5, NA))
  }
})
