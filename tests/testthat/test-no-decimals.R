# A currency written without decimals makes a single mark before three
# digits a group mark, unless the mark is the locale's own decimal mark.

test_that("a single mark before three digits of every currency is a group mark where it has no decimals", {
  codes <- unique(currency_names()$code)
  digits <- vapply(codes, function(code) currency_notation("en", code)$fraction_digits, 0L)
  none <- codes[digits == 0L]
  expect_true(all(c("JPY", "KRW", "VND", "CLP", "ISK", "PYG", "UGX", "XAF", "XOF") %in% none))
  # Beside strings whose decimal mark is the other one, a code of two
  # decimals leaves its string doubtful; one without decimals, clean.
  some <- codes[digits != 3L]
  text <- c(sprintf("%s 1,234", some), sprintf("1.234 %s", some))
  column <- c(text, "1,234.50", "1.234,50")
  want <- c(rep(1234, length(text)), 1234.5, 1234.5)
  listed <- currency_problems(column)
  expect_identical(sort(column[listed$row]), sort(setdiff(text, c(sprintf("%s 1,234", none), sprintf("1.234 %s", none)))))
  expect_identical(parse_currency(column[-listed$row], problems = "quiet"), want[-listed$row])
  # And so for the currency given, and the symbols only they are written with.
  expect_identical(parse_currency(c("1.234", "2,572", "1.234,50"), currency = "JPY"), c(1234, 2572, 1234.5))
  cases <- c("JPY 2,572", "KRW -10,655", "278,499\u5186", "\uff12\uff19\uff10\uff0c\uff16\uff19\uff17\u5186",
             "\u20a910.000", "15.000 \u20ab", "1.234 FCFA", "1.234,50 \u20ac")
  expect_identical(parse_currency(cases), c(2572, -10655, 278499, 290697, 10000, 15000, 1234, 1234.5))
  expect_identical(nrow(currency_problems(c(cases, "\u25b384,079\u5186"))), 0L)
  # The locale's own decimal mark stays one.
  expect_identical(parse_currency(c("JPY 2,572", "JPY 2.572"), locale = "de_DE"), c(2.572, 2572))
  expect_identical(parse_currency(c("JPY 2,572", "JPY 2.572"), locale = "en_US"), c(2572, 2.572))
})

test_that("what every locale writes for the currencies without decimals reads back", {
  codes <- unique(currency_names()$code)
  digits <- vapply(codes, function(code) currency_notation("en", code)$fraction_digits, 0L)
  none <- codes[digits == 0L]
  locales <- currency_locales(FALSE)
  pairs <- expand.grid(currency = none, locale = locales, stringsAsFactors = FALSE)
  amounts <- c(-1234567, 2572, 7)
  each <- rep(seq_len(nrow(pairs)), each = length(amounts))
  written <- format_currency(rep(amounts, nrow(pairs)), locale = pairs$locale[each],
                             currency = pairs$currency[each])
  want <- rep(amounts, nrow(pairs))
  got <- parse_currency(written, locale = pairs$locale[each], problems = "quiet")
  bad <- which(!(got == want) | is.na(got))
  expect_identical(sprintf("%s %s: %s", pairs$locale[each][bad], encodeString(written[bad]), got[bad]), character())
})
