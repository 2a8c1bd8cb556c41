# valgrind: yes
test_that("a mark right after a letter, or after a '/' after one, belongs to the word", {
  cases <- data.frame(
    text = c("Rs.500", "Rs.1,234", "S/.100", "Fr.500", "Mio.5", "p.12,50", "\u0440\u0443\u0431.75",
             "$.50", ".5", "$ .5", "Rs. .5", "Rs.5.25", "1.5 Fr.", "S/ 12.5"),
    want = c(500, 1234, 100, 500, 5, 12.5, 75, 0.5, 0.5, 0.5, 0.5, 5.25, 1.5, 12.5)
  )
  expect_identical(parse_currency(cases$text), cases$want)
  expect_identical(parse_currency(cases$text, compact = TRUE), cases$want)
  # "Rs.1,234" is doubtful only beside "p.12,50", whose comma is decimal.
  expect_identical(currency_problems(cases$text)$text, "Rs.1,234")
  expect_identical(nrow(currency_problems(cases$text[cases$text != "p.12,50"])), 0L)
  expect_identical(parse_currency(c("Rs.500", "Rs.1,234"), locale = "en_IN"), c(500, 1234))
  expect_identical(parse_currency("S/.100", locale = "es_PE"), 100)
  # A comma after a letter too, where the comma is the decimal mark.
  expect_identical(parse_currency(c("kr,50", "kr ,50"), decimal_mark = ","), c(50, 0.5))
})

test_that("the dashes people write are minus signs, hyphens only right before a digit", {
  cases <- data.frame(
    text = c("\u20131,234.56", "\u2013 5", "\uff0d\uffe5\uff15", "\u2012 5", "\ufe63 5",
             "\u2212 5", "5 \u2013", "$5.00\u2012", "(\u20135)", "\u20105", "\u20115",
             "\u2010 5", "5\u2010", "5\u2011", "1 234,50 VSA-dollar", "VSA-dollar 5",
             "USD-5", "Ksh-B1.5", "5 kr-", "5 Kr\u2013", "S/-5",
             # A direction mark before the dash makes it a sign, as locales write it.
             "5 K\u010d\u061c-k", "5 K\u010d\u200f\u2212ab"),
    want = c(-1234.56, -5, -5, -5, -5, -5, -5, -5, -5, -5, -5, 5, 5, 5, 1234.5, 5,
             -5, -1.5, -5, -5, -5, -5, -5)
  )
  expect_identical(parse_currency(cases$text), cases$want)
  # The reading of each is that of "-" in its place.
  hyphen <- gsub("[\u2012\u2013\ufe63\uff0d]", "-", cases$text)
  dashed <- !grepl("[\u2010\u2011]", cases$text) & !grepl("[[:alpha:]]-[[:alpha:]]", hyphen)
  expect_identical(parse_currency(cases$text[dashed]), parse_currency(hyphen[dashed]))
  expect_identical(parse_currency("1 234,50 VSA-dollar", locale = "af"), 1234.5)
  # A dash between runs of digits still joins them doubtfully.
  expect_identical(currency_problems(c("5\u201310", "5\u201010"))$row, 1:2)
})

test_that("the decimal and group marks of every ICU locale read, with the mark or the locale", {
  locales <- currency_locales(FALSE)
  marks <- unique(do.call(rbind, lapply(locales, function(locale) {
    about <- tryCatch(currency_notation(locale, currency = "EUR"), error = function(e) NULL)
    if (!is.null(about)) data.frame(decimal = about$decimal_mark, group = about$group_mark)
  })))
  expect_true(all(c("\u066b", "\u066c", "\u2e41") %in% c(marks$decimal, marks$group)))
  text <- paste0("1", marks$group, "234", marks$group, "567", marks$decimal, "89")
  got <- mapply(function(text, mark) parse_currency(text, decimal_mark = mark), text,
                marks$decimal, USE.NAMES = FALSE)
  expect_identical(got, rep(1234567.89, nrow(marks)))
  listed <- mapply(function(text, mark) nrow(currency_problems(text, decimal_mark = mark)),
                   text, marks$decimal, USE.NAMES = FALSE)
  expect_identical(listed, rep(0L, nrow(marks)))
})

test_that("the Arabic and fullwidth marks read without a locale", {
  cases <- data.frame(
    text = c("\u0661\u066c\u0662\u0663\u0664\u066b\u0665\u0666", "12\u066b5", "\uffe5\uff15\uff0e\uff15",
             "\uff11\uff0c\uff12\uff13\uff14\uff0e\uff15", "\uff11\uff0e\uff12\uff13\uff14\uff0c\uff15"),
    point = c(1234.56, 12.5, 5.5, 1234.5, 1.2345),
    comma = c(1234.56, 12.5, 55, 1.2345, 1234.5)
  )
  expect_identical(parse_currency(cases$text, decimal_mark = "."), cases$point)
  expect_identical(parse_currency(cases$text, decimal_mark = ","), cases$comma)
  expect_identical(parse_currency("\uffe5\uff15\uff0e\uff15", locale = "ja_JP"), 5.5)
  expect_identical(nrow(currency_problems(cases$text[1:4])), 0L)
})

test_that("a currency with a lone dash is the accounting zero; a dash alone is no amount", {
  cases <- data.frame(
    text = c("$ -", "\u20ac -", "- \u20ac", "USD -", "$\u00a0\u2013", " ( $ - ) ", "-", "--",
             "$ --", "$", "USDX -", "$ - $", "kr -"),
    want = c(0, 0, 0, 0, 0, NA, NA, NA, NA, NA, NA, 0, NA)
  )
  expect_identical(parse_currency(cases$text), cases$want)
  expect_identical(parse_currency(c("$ -", "\u20ac -"), locale = "de_DE"), c(0, 0))
  expect_identical(currency_problems(cases$text)$row, which(is.na(cases$want)))
})

test_that("a decimal mark that is empty or holds a digit, a letter or a sign is refused", {
  refused <- c("", "5", "\u0665", "a", "\u00e9", "-", "+", "\u2212", "\u2013", ".-", ",e")
  for (mark in refused) {
    expect_error(parse_currency("-2,25", decimal_mark = mark), "`decimal_mark`",
                 class = "tavix_error_argument")
    expect_error(currency_problems("1.50", decimal_mark = mark), "`decimal_mark`",
                 class = "tavix_error_argument")
    # The routine, given the record straight, refuses them too.
    expect_error(.Call("tavix_parse_amounts_", "1.50", parse_settings("1.50", decimal_mark = mark)),
                 "`decimal_mark`", class = "tavix_error_argument")
  }
  expect_identical(parse_currency("1'50", decimal_mark = "'"), 1.5)
})
