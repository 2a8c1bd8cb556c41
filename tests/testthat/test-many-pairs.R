# A call with more distinct (locale, currency) pairs than the session's
# table of prepared notations holds keeps no more of them than the table
# does: past that it lets go of what it held and prepares again what later
# elements need. The results stay those of one call per element, and the
# column-wide judgements of currency_problems() those of the same column
# with fewer spellings of its locales.

# 600 spellings of four locales, each its own pair, in turn.
spelled_locales <- function(n) {
  paste0(c("de_DE", "en_US", "fr_CH", "ja_JP")[seq_len(n) %% 4 + 1], "@x=", seq_len(n))
}

held_pairs <- function() .Call("tavix_most_pairs_held_", PACKAGE = "tavix")

test_that("a call with more pairs than the table holds gives the results of one call each", {
  locales <- spelled_locales(600)
  x <- (seq_along(locales) - 300) * 1000.25
  currencies <- rep_len(c("EUR", "CHF", "JPY"), length(x))
  written <- format_currency(x, locale = locales, currency = currencies)
  expect_identical(written, mapply(function(x, locale, currency) {
    format_currency(x, locale = locale, currency = currency)
  }, x, locales, currencies, USE.NAMES = FALSE))
  expect_identical(format_currency(as.integer(x), locale = locales),
                   format_currency(as.double(as.integer(x)), locale = locales))

  read <- parse_currency(written, locale = locales)
  expect_identical(read, mapply(parse_currency, written, locale = locales, USE.NAMES = FALSE))
  money <- parse_money(written, locale = locales)
  one_each <- mapply(function(x, locale) {
    parse_money(x, locale = locale)
  }, written, locales, SIMPLIFY = FALSE, USE.NAMES = FALSE)
  expect_identical(money_amount(money), vapply(one_each, money_amount, 0))
  expect_identical(money_currency(money), vapply(one_each, money_currency, ""))

  held <- held_pairs()
  expect_lte(held[["held"]], held[["bound"]])
  expect_gte(held[["held"]], 4L)
})

test_that("the decimal marks a column shows are weighed alike past the table's bound", {
  locales <- spelled_locales(600)
  canonical <- sub("@.*", "", locales)
  # "1.234" and "1,234" beside strings that show either mark as decimal.
  x <- rep_len(c("1.234", "1,234", "2.5", "3,75", "1.234,5", "1,234.5"), length(locales))
  expect_identical(currency_problems(x, locale = locales, decimal_mark = "auto"),
                   currency_problems(x, locale = canonical, decimal_mark = "auto"))
  expect_identical(parse_currency(x, locale = locales, decimal_mark = "auto"),
                   parse_currency(x, locale = canonical, decimal_mark = "auto"))
  held <- held_pairs()
  expect_lte(held[["held"]], held[["bound"]])
})
