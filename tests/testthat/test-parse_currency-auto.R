# valgrind: yes
test_that("the decimal mark is decided for each string by its own marks", {
  cases <- data.frame(
    text = c("1.234,56 \u20ac", "\u20ac 265.006,53", "1 234,56 z\u0142", "$1,234.56",
             "1.234.567", "1,234,567", "1.234.567,5", "12,5", "12.5", "0,5", ".5", "$.500",
             ",75", "1,234", "1.234 \u20ac", "\u00a5123,456", "US$ 3,000", "0,500", "0.500",
             "KWD 1.500", "1,500 BHD", "TND 2.250", "1.234e5", "\u20b912,34,567.00",
             "CHF 1'234.50", "1 234 567", "\uff11\uff0c\uff12\uff13\uff14", "Rs.1,234",
             "12,3456", "-1.234,5", "(1,234.50)", "7"),
    want = c(1234.56, 265006.53, 1234.56, 1234.56, 1234567, 1234567, 1234567.5, 12.5, 12.5,
             0.5, 0.5, 0.5, 0.75, 1234, 1234, 123456, 3000, 0.5, 0.5, 1.5, 1.5, 2.25, 123400,
             1234567, 1234.5, 1234567, 1234, 1234, 12.3456, -1234.5, -1234.5, 7)
  )
  expect_identical(parse_currency(cases$text), cases$want)
  expect_identical(parse_currency(cases$text, decimal_mark = "auto"), cases$want)
  expect_identical(parse_currency(cases$text, compact = TRUE), cases$want)
  # The strings that only the three-digit rule decided are doubtful beside
  # the others, which show both marks as a decimal mark.
  three_digit <- c("1,234", "1.234 \u20ac", "\u00a5123,456", "US$ 3,000",
                   "\uff11\uff0c\uff12\uff13\uff14", "Rs.1,234")
  expect_identical(currency_problems(cases$text)$row, match(three_digit, cases$text))
  expect_identical(nrow(currency_problems(setdiff(cases$text, three_digit))), 0L)
})

test_that("with a locale, its marks decide where the string's own do not", {
  cases <- data.frame(
    text = c("1.234", "1,234", "1.234,5", "1,234.5", "12,5", "0,500"),
    de = c(1234, 1.234, 1234.5, 1234.5, 12.5, 0.5),
    en = c(1.234, 1234, 1234.5, 1234.5, 12.5, 0.5)
  )
  expect_identical(parse_currency(cases$text, locale = "de_DE"), cases$de)
  expect_identical(parse_currency(cases$text, locale = "en_US"), cases$en)
  expect_identical(parse_currency(c("1.234", "1.234"), locale = c("de_DE", "en_US")),
                   c(1234, 1.234))
})

test_that("a column mixed from many conventions reads back its amounts", {
  set.seed(21)
  amounts <- c(round(runif(300, -1e7, 1e7), 2), round(runif(100, 0, 999), 2), 0.5, 1000, 1e6)
  whole <- round(runif(100, -1e7, 1e7))
  three <- round(runif(100, 0, 5000), 3)
  written <- c(
    format_currency(amounts),
    format_currency(amounts, symbol = " \u20ac", symbol_first = FALSE, decimal_mark = ",", group_mark = "."),
    format_currency(amounts, symbol = " z\u0142", symbol_first = FALSE, decimal_mark = ",", group_mark = " "),
    format_currency(amounts, symbol = "CHF ", decimal_mark = ".", group_mark = "'"),
    format_currency(amounts, locale = "en_IN"),
    format_currency(amounts, locale = "fr_FR"),
    format_currency(amounts, locale = "de_CH"),
    format_currency(whole, symbol = "\u00a5", digits = 0),
    format_currency(whole, symbol = " kr", symbol_first = FALSE, decimal_mark = ",", group_mark = ".", digits = 0),
    format_currency(three, symbol = "KWD ", digits = 3),
    format_currency(three, symbol = " BHD", symbol_first = FALSE, decimal_mark = ",", group_mark = ".", digits = 3)
  )
  want <- c(rep(amounts, 7), whole, whole, three, three)
  expect_identical(parse_currency(written), want)
  # The whole amounts of one group mark only ("\u00a5123,456", "123.456 kr")
  # could as well be decimals of the other convention, which the column has.
  whole_rows <- 7L * length(amounts) + seq_len(2L * length(whole))
  doubtful <- whole_rows[abs(want[whole_rows]) >= 1000 & abs(want[whole_rows]) < 1e6]
  expect_true(length(doubtful) > 0L)
  expect_identical(currency_problems(written)$row, doubtful)
  # One mark for the whole column reads the other convention wrong.
  expect_false(identical(parse_currency(written, decimal_mark = "."), want))
  expect_identical(guess_decimal_mark(written), "mixed")
})

test_that("\".\" and \",\" keep one mark for the column, and both at once are refused", {
  expect_identical(parse_currency(c("1.234,56", "1,234"), decimal_mark = "."), c(1.23456, 1234))
  expect_identical(parse_currency(c("1.234", "1,234"), decimal_mark = ","), c(1234, 1.234))
  for (mark in c(".,", ",.", " .,")) {
    expect_error(parse_currency("1", decimal_mark = mark), "\"auto\"",
                 class = "tavix_error_argument")
    expect_error(.Call("tavix_parse_amounts_", "1", parse_settings("1", decimal_mark = mark)), "\"auto\"",
                 class = "tavix_error_argument")
  }
})

test_that("every currency ICU writes with three decimals is known by its code and symbols", {
  locales <- currency_locales(with_currency = TRUE)
  own <- vapply(locales, function(l) currency_notation(l)$currency, "")
  three <- unique(own[vapply(own, function(cc) currency_notation("en", cc)$fraction_digits, 1L) == 3])
  expect_true(all(c("KWD", "BHD", "TND") %in% three))
  amounts <- c(1.5, 12.345, 0.25)
  for (cc in three) {
    written <- unlist(lapply(locales, function(l) format_currency(amounts, locale = l, currency = cc)))
    wrong <- which(parse_currency(written) != rep(amounts, length(locales)))
    # Read right, or listed where no reader could tell without the locale
    # (Cape Verde writes "1$500").
    unlisted <- setdiff(wrong, currency_problems(written)$row)
    expect_identical(written[unlisted], character(0), label = paste(cc, "written by every locale"))
  }
  # ICU writes the Iraqi dinar without decimals, so its three digits are a group.
  expect_identical(parse_currency(format_currency(1500, locale = "en", currency = "IQD")), 1500)
})
