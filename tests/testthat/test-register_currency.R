# Currencies of one's own: a crypto currency with 8 decimals and a symbol
# that is a sign, loyalty points with none and a symbol of letters. Each
# test leaves the session without them.

register_test_currencies <- function(envir = parent.frame()) {
  register_currency("btc", digits = 8, symbol = "\u20bf", narrow = "B", name = "bitcoin",
                    other = "bitcoins")
  register_currency("PTS", digits = 0, symbol = "pts", name = "loyalty points",
                    one = "loyalty point")
  # Forgotten when the caller (a test) ends.
  do.call(base::on.exit, list(quote({
    tavix:::forget_currency("BTC")
    tavix:::forget_currency("PTS")
  }), add = TRUE), envir = envir)
}

locales_with_currency <- function() .Call(tavix:::tavix_list_locales_, TRUE)

test_that("every locale writes them as ICU writes XXX with their symbols and decimals", {
  register_test_currencies()
  amounts <- c(0.5, -1234.56789012, 1234567.125, 0)
  bad <- character()
  for (locale in locales_with_currency()) {
    for (case in list(c("BTC", "symbol"), c("BTC", "narrow"), c("PTS", "symbol"),
                      c("PTS", "code"))) {
      digits <- if (case[[1L]] == "BTC") 8L else 0L
      got <- format_currency(amounts, locale = locale, currency = case[[1L]],
                             display = case[[2L]])
      want <- icu_format(amounts, locale, case[[1L]], display = case[[2L]], digits = digits)
      bad <- c(bad, differences(got, want, paste(locale, case, collapse = " "), 1L))
    }
  }
  expect_identical(utils::head(bad, 5L), character())
})

test_that("they are written where ICU writes another currency of the same decimals", {
  register_test_currencies()
  amounts <- c(0.5, -1234.56789012, 1234567.125)
  bad <- character()
  for (locale in locales_with_currency()) {
    # A code, and a symbol of letters, as ICU writes an ISO code.
    for (case in list(c("BTC", "code", "BTC"), c("PTS", "symbol", "pts"))) {
      digits <- if (case[[1L]] == "BTC") 8L else 0L
      iso <- format_currency(amounts, locale = locale, currency = "CHF", display = "code",
                             digits = digits)
      got <- format_currency(amounts, locale = locale, currency = case[[1L]],
                             display = case[[2L]])
      bad <- c(bad, differences(got, gsub("CHF", case[[3L]], iso, fixed = TRUE),
                                paste(locale, case[[1L]]), 1L))
    }
    # A symbol that is a sign, as ICU writes XXX where its symbol is the
    # currency sign.
    unknown <- icu_format(amounts, locale, "XXX", digits = 8L)
    if (all(grepl("\u00a4", unknown, fixed = TRUE))) {
      got <- format_currency(amounts, locale = locale, currency = "BTC")
      bad <- c(bad, differences(got, gsub("\u00a4", "\u20bf", unknown, fixed = TRUE),
                                paste(locale, "XXX"), 1L))
    }
  }
  expect_identical(utils::head(bad, 5L), character())
})

test_that("their names follow the locale's plural rules and patterns", {
  register_test_currencies()
  for (locale in c("en", "fr_FR", "pl_PL", "ru_RU")) {
    usd <- currency_names(locale)
    usd <- usd[usd$code == "USD", ]
    categories <- intersect(c("zero", "one", "two", "few", "many", "other"), names(usd))
    amounts <- c(0, 1, 2, 3, 5, 11, 21, 100, 1200, 1e6)
    iso <- format_currency(amounts, locale = locale, currency = "USD", display = "name",
                           digits = 0L)
    want <- iso
    for (category in categories) {
      mine <- if (category == "one") "loyalty point" else "loyalty points"
      want <- gsub(usd[[category]], mine, want, fixed = TRUE)
    }
    expect_identical(format_currency(amounts, locale = locale, currency = "PTS",
                                     display = "name"), want, label = locale)
  }
})

test_that("money of them is made, written and read back", {
  register_test_currencies()
  m <- money(c(0.5, 21000000, -0.00000001, 1200, NA), c("btc", "BTC", "BTC", "pts", "PTS"))
  expect_identical(money_currency(m), c("BTC", "BTC", "BTC", "PTS", "PTS"))
  expect_identical(format(m), c("\u20bf0.50000000", "\u20bf21,000,000.00000000",
                                "-\u20bf0.00000001", "pts\u00a01,200", NA))
  known <- m[1:4]
  for (locale in c("en_US", "de_DE", "fr_FR", "ja_JP", "hi_IN")) {
    text <- format(known, locale = locale)
    expect_identical(parse_money(text, locale = locale), known, label = locale)
  }
  expect_identical(parse_money(c("\u20bf 0.5", "BTC 2", "12 pts", "PTS 7", "3 loyalty points")),
                   money(c(0.5, 2, 12, 7, 3), c("BTC", "BTC", "PTS", "PTS", "PTS")))
  expect_identical(parse_currency("\u20bf0.12345678", currency = "btc"), 0.12345678)
  expect_identical(as.character(money(0.5, "BTC")), "BTC 0.5")
  expect_identical(currency_labeller(currency = "BTC", digits = 1)(c(0.5, 2)),
                   c("\u20bf0.5", "\u20bf2.0"))
})

test_that("a symbol that another currency writes too is ambiguous among them", {
  register_currency("DOGE", digits = 8, symbol = "\u20bf")
  on.exit(tavix:::forget_currency("DOGE"), add = TRUE)
  register_test_currencies()
  text <- c("\u20bf 5", "DOGE 5", "\u20bf 5 DOGE", "\u20bf 5 BTC")
  expect_warning(read <- parse_money(text), "could be BTC or DOGE")
  expect_identical(money_currency(read), c(NA, "DOGE", "DOGE", "BTC"))
  problems <- currency_problems(text, money = TRUE)
  expect_identical(problems$row, 1L)
  expect_match(problems$problem, "BTC or DOGE")
})

test_that("registering again replaces the currency, in what the session made before", {
  register_test_currencies()
  expect_identical(format_currency(1, currency = "BTC"), "\u20bf1.00000000")
  register_currency("BTC", digits = 2, symbol = "BTC")
  expect_identical(format_currency(1, currency = "BTC"), "BTC\u00a01.00")
  expect_identical(parse_money("\u20bf 1"), money(1, NA))
  expect_identical(tavix:::currency_fraction_digits(c("BTC", "pts", "JPY", "usd", NA, "ZZZ")),
                   c(2L, 0L, 0L, 2L, NA, NA))
})

test_that("currency_names() lists them among ICU's, in code order", {
  register_test_currencies()
  names <- currency_names("pl_PL")
  expect_identical(names$code, sort(names$code))
  row <- names[names$code == "PTS", ]
  expect_identical(unlist(row[c("symbol", "narrow", "name", "one", "few", "many", "other")],
                          use.names = FALSE),
                   c("pts", "pts", "loyalty points", "loyalty point", rep("loyalty points", 3)))
  expect_identical(c(row$digits, row$cash_digits), c(0L, 0L))
})

test_that("what cannot be a currency of one's own is refused, naming it", {
  cases <- list(
    list(list("EUR", 2), "tavix_error_currency", "\"EUR\" is an ISO 4217 code"),
    list(list("AB", 2), "tavix_error_argument", "3 to 10 ASCII"),
    list(list("1AB", 2), "tavix_error_argument", "3 to 10 ASCII"),
    list(list("AB1", 2, symbol = "ab", name = "ab"), "tavix_error_argument", "3 to 10 ASCII"),
    list(list("ABCDEFGHIJK", 2), "tavix_error_argument", "3 to 10 ASCII"),
    list(list("ABC", 16), "tavix_error_argument", "from 0 to 15"),
    list(list("ABC", 1.5), "tavix_error_argument", "from 0 to 15"),
    list(list("ABC", 2, symbol = ""), "tavix_error_argument", "other than spaces"),
    list(list("ABC", 2, name = " \u00a0\u200f"), "tavix_error_argument", "other than spaces"),
    list(list("ABC", 2, symbol = `Encoding<-`("a\xff", "bytes")), "tavix_error_argument", "UTF-8"),
    list(list("ABC", 2, symbol = "a1"), "tavix_error_argument", "`symbol` must not contain a digit"),
    list(list("ABC", 2, narrow = "-x"), "tavix_error_argument", "`narrow` must not contain a sign"),
    list(list("ABC", 2, symbol = "usd"), "tavix_error_argument", "code of another currency"),
    list(list("ABC", 2, plenty = "x"), "tavix_error_argument", "plural category"),
    list(list("ABC", 2, few = "x", few = "y"), "tavix_error_argument", "plural category")
  )
  on.exit(for (code in c("ABC", "ABCDEFGHIJK")) tavix:::forget_currency(code), add = TRUE)
  for (case in cases) {
    expect_error(do.call(register_currency, case[[1L]]), case[[3L]], class = case[[2L]])
  }
  expect_false("ABC" %in% currency_names()$code)
  expect_error(money(1, "ABC"), "register_currency\\(\\)", class = "tavix_error_currency")
})

test_that("money of a currency not registered in this session is refused where written", {
  skip_if_not_installed("callr")
  register_test_currencies()
  saved <- tempfile(fileext = ".rds")
  on.exit(unlink(saved), add = TRUE)
  saveRDS(money(0.5, "BTC"), saved)
  refused <- callr::r(function(saved) {
    loadNamespace("tavix")
    m <- readRDS(saved)
    tryCatch(format(m), tavix_error_currency = conditionMessage)
  }, list(saved), libpath = .libPaths())
  expect_match(refused, "\"BTC\"", fixed = TRUE)
  expect_match(refused, "register_currency()", fixed = TRUE)
})
