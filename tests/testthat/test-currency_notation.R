# valgrind: yes
test_that("a locale's notation is described and its currency found", {
  de <- currency_notation("de_DE")
  expect_identical(de[c("currency", "symbol", "decimal_mark", "group_mark")],
                   list(currency = "EUR", symbol = "\u20ac", decimal_mark = ",",
                        group_mark = "."))
  expect_identical(de$positive, c(prefix = "", suffix = "\u00a0\u00a4"))
  expect_identical(currency_notation("en_IN")$group_sizes, c(3L, 2L))
  expect_identical(currency_notation("pl_PL")$minimum_grouping, 2L)
  expect_identical(currency_notation("ar_EG")$digits, intToUtf8(0x660:0x669, multiple = TRUE))
  expect_identical(currency_notation("ar_EG@numbers=latn")$digits, as.character(0:9))
  cases <- data.frame(
    locale = c("de", "en", "de-DE", "sr_Latn_RS", "ja_JP", "en_IN"),
    currency = c("EUR", "USD", "EUR", "RSD", "JPY", "INR")
  )
  got <- vapply(cases$locale, function(l) currency_notation(l)$currency, "")
  expect_identical(unname(got), cases$currency)
  fraction <- vapply(c("JPY", "BHD", "USD"),
                     function(code) currency_notation("en", code)$fraction_digits, 1L)
  expect_identical(unname(fraction), c(0L, 3L, 2L))
  expect_true(all(c("de_DE", "en_IN", "ar_EG", "ja_JP") %in% currency_locales()))
  expect_gt(length(currency_locales()), 500)
})

test_that("unknown locales and currencies are refused by name", {
  for (locale in c("xx", "zz_ZZ")) {
    expect_error(format_currency(1, locale = locale),
                 sprintf("`locale` must be a locale that ICU has data for, not \"%s\"", locale),
                 fixed = TRUE)
  }
  expect_error(format_currency(1, locale = ""), "`locale` must be a valid locale id, not \"\"",
               fixed = TRUE)
  expect_error(parse_currency("1", locale = "xx"), "`locale` must be a locale")
  expect_error(format_currency(1, currency = "XYZ"), "`currency` must be an ISO 4217 code")
  expect_error(format_currency(1, locale = "eo"), "give `currency`", fixed = TRUE)
  expect_identical(format_currency(1, locale = "eo", currency = "EUR"),
                   icu_format(1, "eo", "EUR"))
  expect_error(format_currency(1, locale = c("de", "fr")),
               "`locale` must have length 1 or one value per amount (1), not 2.", fixed = TRUE)
  expect_error(format_currency(1, currency = 1), "`currency` must be a character vector")
  expect_error(format_currency(1, currency = ""), "`currency` must be an ISO 4217 code",
               class = "tavix_error_currency")
  expect_error(format_currency(1, display = "code"), "`display` needs a `locale` or a `currency`")
  expect_error(currency_notation("de", display = "long"), "`display` must be one of")
})

test_that("the locale's notation is used where given, and explicit settings win", {
  x <- c(1234567.891, -1234.5)
  cases <- list(
    list(args = list(locale = "de_DE"),
         want = c("1.234.567,89\u00a0\u20ac", "-1.234,50\u00a0\u20ac")),
    list(args = list(currency = "CHF", locale = "de_CH"),
         want = c("CHF\u00a01\u2019234\u2019567.89", "CHF-1\u2019234.50")),
    list(args = list(locale = "en_US", negative = "accounting"),
         want = c("$1,234,567.89", "($1,234.50)")),
    list(args = list(locale = "de_DE", negative = "parens"),
         want = c("1.234.567,89\u00a0\u20ac", "(1.234,50\u00a0\u20ac)")),
    list(args = list(currency = "USD"), want = c("$1,234,567.89", "-$1,234.50")),
    list(args = list(currency = "JPY", locale = "ja_JP"),
         want = c("\uffe51,234,568", "-\uffe51,235")),
    list(args = list(locale = "de_DE", symbol = "EUR"),
         want = c("1.234.567,89\u00a0EUR", "-1.234,50\u00a0EUR")),
    list(args = list(locale = "de_DE", symbol_first = TRUE),
         want = c("\u20ac\u00a01.234.567,89", "-\u20ac\u00a01.234,50")),
    list(args = list(locale = "en_US", symbol_first = FALSE),
         want = c("1,234,567.89$", "-1,234.50$")),
    list(args = list(locale = "en_IN", group_size = 3, group_mark = "'", decimal_mark = ","),
         want = c("\u20b91'234'567,89", "-\u20b91'234,50")),
    list(args = list(locale = "de_DE", group_size = NA, digits = 0),
         want = c("1234568\u00a0\u20ac", "-1235\u00a0\u20ac"))
  )
  for (case in cases) {
    expect_identical(do.call(format_currency, c(list(x), case$args)), case$want,
                     label = deparse(case$args))
  }
  label <- currency_labeller(locale = "de_DE", digits = 0)
  expect_identical(label(2500), "2.500\u00a0\u20ac")
})

test_that("text in a locale keeps its decimals and takes the locale's digits and sign", {
  x <- c(a = "1234567.5", b = "-1234.567", c = "+12", d = NA, e = "NA")
  expect_identical(format_currency(x, locale = "de_DE"),
                   c(a = "1.234.567,5\u00a0\u20ac", b = "-1.234,567\u00a0\u20ac",
                     c = "12\u00a0\u20ac", d = NA, e = NA))
  arabic <- currency_notation("ar_EG")
  expect_identical(format_currency("1234.5", locale = "ar_EG"),
                   format_currency(1234.5, locale = "ar_EG", digits = 1))
  expect_true(grepl(arabic$digits[[5]], format_currency("4", locale = "ar_EG"), fixed = TRUE))
})

test_that("shape, missing values and non-finite numbers carry through a locale", {
  m <- matrix(c(1, NA, Inf, -2), 2, dimnames = list(c("a", "b"), c("x", "y")))
  got <- format_currency(m, locale = "fr_FR")
  expect_identical(dim(got), dim(m))
  expect_identical(dimnames(got), dimnames(m))
  expect_identical(is.na(got), is.na(m) | is.infinite(m))
  expect_identical(format_currency(numeric(), locale = "fr_FR"), character())
  expect_identical(format_currency(-0.001, locale = "de_DE"), "0,00\u00a0\u20ac")
  expect_identical(Encoding(format_currency(1, locale = "de_DE")), "UTF-8")
})

test_that("the locales listed by default format without a currency", {
  all <- currency_locales(FALSE)
  own <- currency_locales()
  expect_true(all(own %in% all))
  expect_true(all(c("en_001", "es_419") %in% setdiff(all, own)))
  for (locale in own) expect_type(format_currency(1, locale = locale), "character")
  for (locale in setdiff(all, own)) {
    expect_error(format_currency(1, locale = locale), class = "tavix_error_no_currency")
  }
})
