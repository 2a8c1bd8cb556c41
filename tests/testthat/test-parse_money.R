money_fields <- function(m) {
  list(amount = money_amount(m), currency = unname(money_currency(m)))
}

test_that("ICU's strings of every locale read back as the currency that wrote them, or NA", {
  cases <- money_reading_cases(currency_locales())
  expect_equal(sum(cases$outcome == "wrong"), 0,
               info = paste(utils::head(with(cases[cases$outcome == "wrong", ],
                                            paste(locale, currency, display, text,
                                                  read_currency)), 5), collapse = "\n"))
  # Symbols and codes are never ambiguous: only narrow symbols are.
  expect_true(all(cases$outcome[cases$display != "narrow"] == "right"))
  # An NA is an ambiguous symbol, which the currency that wrote it would
  # settle.
  unknown <- cases[cases$outcome == "NA", ]
  for (k in unique(round(seq(1, nrow(unknown), length.out = 200)))) {
    settled <- parse_money(unknown$text[k], locale = unknown$locale[k],
                           currency = unknown$currency[k])
    expect_identical(money_fields(settled)$currency, unknown$currency[k])
  }
})

test_that("strings written for \"en\" read back without a locale, shared symbols listed", {
  currencies <- c(money_reading_currencies, "CAD", "AUD", "PLN", "TRY")
  # "$", "\u00a3" and "\u00a5" are symbols of several currencies somewhere.
  shared <- c("USD", "GBP", "JPY")
  for (currency in currencies) {
    for (display in c("symbol", "code")) {
      x <- c(1234.5, -5, 1234567)
      if (currency %in% c("JPY", "KWD")) x <- c(1234, -5, 1234567)
      text <- format_currency(x, locale = "en", currency = currency, display = display)
      got <- money_fields(parse_money(text, problems = "quiet"))
      info <- paste(text, collapse = " ")
      if (display == "symbol" && currency %in% shared) {
        expect_identical(got$currency, rep(NA_character_, 3), info = info)
        listed <- currency_problems(text, money = TRUE)
        expect_identical(listed$row, 1:3, info = info)
        expect_true(all(grepl(currency, listed$problem)), info = info)
        # The currency that wrote it settles it.
        expect_identical(money_fields(parse_money(text, currency = currency))$currency,
                         rep(currency, 3), info = info)
      } else {
        expect_identical(got$currency, rep(currency, 3), info = info)
      }
      expect_identical(got$amount, x, info = info)
    }
  }
})

test_that("without a locale, every locale's symbols read as their currency or are listed", {
  # A symbol is a currency only where it is one currency's everywhere; any
  # other is listed with the currency that wrote it among its candidates.
  locales <- c("en", "en_IN", "de_CH", "fr_CA", "es_MX", "pt_BR", "ja", "zh", "zh_Hant",
               "ar_EG", "ar_SA", "hi", "ru", "pl", "sv", "et", "ko", "th", "tr", "sw")
  wrong <- character()
  for (locale in locales) {
    names <- currency_names(locale)
    for (column in c("symbol", "narrow")) {
      keep <- names[[column]] != names$code & !grepl("[0-9]", names[[column]])
      text <- paste0(names[[column]][keep], "12")
      code <- names$code[keep]
      got <- money_currency(parse_money(text, problems = "quiet"))
      unknown <- which(is.na(got))
      listed <- currency_problems(text[unknown], money = TRUE)
      fine <- !is.na(got) & got == code
      rows <- unknown[listed$row]
      fine[rows] <- vapply(seq_along(rows), function(j) {
        grepl(code[rows[j]], listed$problem[j], fixed = TRUE)
      }, logical(1))
      wrong <- c(wrong, sprintf("%s %s %s: %s", locale, code, text, got)[!fine])
    }
  }
  expect_identical(utils::head(wrong, 10), character())
})

test_that("codes, words, conflicts and ambiguous symbols", {
  cases <- data.frame(stringsAsFactors = FALSE, rbind(
    c("USD 5", "", "USD"),
    c("5USD", "", "USD"),
    c("-5 EUR", "", "EUR"),
    c("XUSD 5", "", NA),       # no code inside a word
    c("5 all", "", NA),        # "all", "try", "top" are words
    c("5 try", "", NA),
    c("top 5", "", NA),
    c("ALL 5", "", "ALL"),
    c("5 TRY", "", "TRY"),
    c("USD 5 EUR", "", NA),    # conflicting
    c("$5 USD", "en_US", "USD"),
    c("$5 USD", "en_CA", "USD"),  # "$" is CAD in en_CA, settled by the code
    c("\u20ac5 USD", "en_CA", NA),  # conflicting
    c("$186.52 MXN", "", "MXN"),  # the code settles the symbol beside it
    c("$186.52 MXN", "en_US", "MXN"),
    c("$5", "", NA),           # symbols of several currencies are never guessed
    c("\u00a35", "", NA),
    c("\u00a55", "", NA),
    c("\uffe55", "", NA),
    c("Rs. 5", "", NA),
    c("SR 5", "", NA),
    c("Rs. 5", "en_IN", "INR"),  # informal symbols: the locale's own currency
    c("\u00a51,234", "ja_JP", "JPY"),
    c("5 kr", "et", NA),       # no kroon: SEK, NOK, DKK and ISK write "kr"
    c("-155\u5186", "", "JPY"),
    c("L.E. 5", "", "EGP"),
    c("LE 12.00", "ar_EG", "EGP"),
    c("Fr. 12.50", "", "CHF"),
    c("SFr. 12.50", "de_CH", "CHF"),
    c("52.47 \u062c.\u0645.", "", "EGP"),  # with or without the direction mark
    c("52.47 \u062c.\u0645.\u200f", "", "EGP"),
    c("52.47 \u062c.\u0645.", "ar_EG", "EGP"),
    c("52.47 \u062c.\u0645", "ar_EG", "EGP"),
    c("354,68 reais", "", "BRL"),   # names of every locale without one
    c("350 z\u0142otych", "", "PLN"),
    c("2 \u062c\u0646\u064a\u0647", "", NA),
    c("2 \u062c\u0646\u064a\u0647", "ar_EG", "EGP"),
    c("270 Swiss francs", "de_CH", "CHF"),  # English names with a locale
    c("508.75  US  dollars", "", "USD"),    # runs of spaces inside a name
    c("5 US\u00a0dollars", "en", "USD"),
    c("$5", "en_US", "USD"),
    c("$5", "en_CA", "CAD"),
    c("$5", "es_MX", "MXN"),
    c("US$5", "en_CA", "USD"),
    c("(\u20ac5)", "", "EUR"),
    c("\u20ac -5", "", "EUR"),
    c("5 kr", "", NA),
    c("5 kr", "sv_SE", "SEK"),
    c("1.234,50 kr.", "da_DK", "DKK"),
    c("z\u01425", "", "PLN"),
    c("5 \u20ba", "", "TRY"),
    c("\u20b95", "", "INR"),
    c("5", "", NA),
    c("n/a", "", NA)
  ))
  names(cases) <- c("text", "locale", "currency")
  for (k in seq_len(nrow(cases))) {
    locale <- if (cases$locale[k] == "") NULL else cases$locale[k]
    got <- money_fields(parse_money(cases$text[k], locale = locale, problems = "quiet"))
    expect_identical(got$currency, cases$currency[k], info = cases$text[k])
  }
  # With compact = TRUE a compact word is passed over before a symbol is
  # tried: "K" is also the narrow symbol of the kyat.
  got <- money_fields(parse_money(c("1,2\u00a0Mio.\u00a0\u20ac", "$1.2K"),
                                  locale = c("de_DE", "en_US"), compact = TRUE))
  expect_identical(got, list(amount = c(1.2e6, 1200), currency = c("EUR", "USD")))
  # Amounts are read whatever the currency.
  expect_identical(money_fields(parse_money(c("USD 5 EUR", "5 kr")))$amount, c(5, 5))
})

test_that("`currency` is the currency of strings that name none and settles an ambiguous symbol", {
  x <- c("5", "5 kr", "USD 5", "$5", "5 kr", NA)
  got <- money_fields(parse_money(x, currency = c("sek", "nok", "SEK", "EUR", "USD", "EUR")))
  # "kr" is no USD symbol, so USD settles nothing, nor EUR "$".
  expect_identical(got$currency, c("SEK", "NOK", "USD", NA, NA, NA))
  expect_identical(got$amount, c(5, 5, 5, 5, 5, NA))
  expect_identical(money_fields(parse_money("5 kr", currency = "DKK"))$currency, "DKK")
  # Before any other rule: a symbol the locale reads as one currency, and
  # an informal one, are the currency given where it is written so (in
  # any locale: en_CA writes "US$" for USD).
  settled <- rbind(c("$5", "en_US", "CAD", "CAD"), c("$5", "en_CA", "USD", "USD"),
                   c("Rs. 5", "", "INR", "INR"), c("Rs. 5", "en_IN", "PKR", "PKR"),
                   c("\u00a55", "", "CNY", "CNY"), c("\u20ac5", "", "USD", "EUR"),
                   c("$5 USD", "en_US", "CAD", "USD"), c("USD 5", "", "EUR", "USD"))
  for (k in seq_len(nrow(settled))) {
    locale <- if (settled[k, 2] == "") NULL else settled[k, 2]
    got <- money_fields(parse_money(settled[k, 1], locale = locale, currency = settled[k, 3]))
    expect_identical(got$currency, settled[k, 4], info = paste(settled[k, ], collapse = " "))
  }
  expect_error(parse_money("5", currency = "XYZ"), "XYZ")
  expect_error(parse_money(c("5", "6", "7"), currency = c("USD", "EUR")), "length")
})

test_that("the amount is read with the marks the locale writes the currency found with", {
  expect_identical(parse_currency("\u20ac1,234.50", locale = "en_DK"), 1234.5)
  got <- money_fields(parse_money(c("\u20ac1,234.50", "1.234,50 kr.", "\u20ac1.234"),
                                  locale = "en_DK"))
  expect_identical(got$currency, c("EUR", "DKK", "EUR"))
  expect_identical(got$amount, c(1234.5, 1234.5, 1.234))
  # kea writes CVE with "$" as its decimal mark, KWD otherwise.
  for (currency in c("CVE", "KWD", "EUR")) {
    x <- c(1234.5, -0.5)
    text <- format_currency(x, locale = "kea", currency = currency)
    expect_identical(parse_currency(text, locale = "kea", currency = currency), x,
                     info = paste(text, collapse = " "))
    expect_identical(money_fields(parse_money(text, locale = "kea", currency = currency))$amount,
                     x, info = paste(text, collapse = " "))
  }
})

test_that("parse_money() keeps names, reads NA and numbers, and agrees with parse_currency()", {
  x <- c(a = "US$1,234.56", b = NA, c = "1.234,56 \u20ac", d = "NA")
  m <- parse_money(x)
  expect_identical(names(money_amount(m)), names(x))
  expect_identical(money_fields(m)$currency, c("USD", NA, "EUR", NA))
  expect_identical(unname(money_amount(m)), unname(parse_currency(x)))
  mixed <- mixed_column(per = 20L)$text
  for (locale in list(NULL, "en_US", "de_DE")) {
    expect_identical(money_fields(parse_money(mixed, locale = locale, problems = "quiet"))$amount,
                     parse_currency(mixed, locale = locale))
  }
  expect_identical(money_fields(parse_money(c(1.5, NA), currency = "EUR")),
                   list(amount = c(1.5, NA), currency = c("EUR", "EUR")))
})

test_that("currency_problems(money = TRUE) lists ambiguous and conflicting currencies", {
  x <- c("USD 5 EUR", "5 kr", "$5", "n/a", "5 kr")
  plain <- currency_problems(x)
  expect_identical(plain$row, 4L)
  found <- currency_problems(x, money = TRUE)
  expect_identical(found$row, 1:5)
  expect_identical(found$problem[c(1, 2)],
                   c("currencies \"USD\" and \"EUR\" named",
                     "currency \"kr\" could be DKK, ISK, NOK or SEK"))
  expect_match(found$problem[3], "currency \"\\$\" could be .*CAD.*MXN.*USD", fixed = FALSE)
  expect_identical(currency_problems(x, money = TRUE, currency = "SEK")$row, c(1L, 3L, 4L))
  expect_identical(currency_problems(x, money = TRUE, locale = "en_US")$row, c(1L, 2L, 4L, 5L))
})

test_that("every informal symbol reads as its one candidate, or is listed with all of them", {
  table <- currency_informal_symbols()
  expect_identical(names(table), c("symbol", "candidates", "name", "written"))
  expect_true(all(c("Rs.", "SR", "\u5186", "reais") %in% table$symbol))
  for (k in seq_len(nrow(table))) {
    candidates <- strsplit(table$candidates[k], " ", fixed = TRUE)[[1]]
    expect_true(all(grepl("^[A-Z]{3}$", candidates)), info = table$symbol[k])
    text <- c(paste(table$symbol[k], "12.50"), paste("12.50", table$symbol[k]))
    got <- money_fields(parse_money(text, problems = "quiet"))
    if (length(candidates) == 1L) {
      expect_identical(got$currency, rep(candidates, 2), info = table$symbol[k])
    } else {
      expect_identical(got$currency, rep(NA_character_, 2), info = table$symbol[k])
      listed <- currency_problems(text, money = TRUE)$problem
      expect_length(listed, 2L)
      for (code in candidates) expect_match(listed, code, fixed = TRUE, info = table$symbol[k])
    }
    # Each candidate given settles it.
    for (code in candidates) {
      expect_identical(money_fields(parse_money(text, currency = code))$currency,
                       rep(code, 2), info = paste(table$symbol[k], code))
    }
  }
})

test_that("without a locale, a lone Latin letter is no currency but is listed with every one ICU writes with it", {
  locales <- currency_locales()
  written <- do.call(rbind, lapply(locales, function(locale) {
    names <- currency_names(locale)
    rows <- rbind(data.frame(text = names$symbol, code = names$code),
                  data.frame(text = names$narrow, code = names$code))
    cbind(rows[grepl("^[A-Za-z]$", rows$text), ], locale = rep(locale, sum(grepl("^[A-Za-z]$", rows$text))))
  }))
  expect_true(all(c("R", "K", "L", "Q") %in% written$text))
  letters_seen <- unique(written$text)
  text <- c(sprintf("%s 71.55", letters_seen), sprintf("-%s3 541,98", letters_seen))
  got <- parse_money(text, problems = "quiet")
  expect_identical(money_currency(got), rep(NA_character_, length(text)))
  listed <- currency_problems(text, money = TRUE)
  expect_identical(listed$row, seq_along(text))
  expect_true(all(listed$kind == "ambiguous_currency"))
  for (k in seq_along(text)) {
    codes <- unique(written$code[written$text == letters_seen[(k - 1L) %% length(letters_seen) + 1L]])
    expect_true(all(vapply(codes, grepl, NA, listed$problem[k], fixed = TRUE)), label = listed$problem[k])
  }
  # The currency given settles it, and a locale that writes it reads it as before.
  expect_identical(unname(money_currency(parse_money("R 71.55", currency = "ZAR"))), "ZAR")
  expect_identical(unname(money_currency(parse_money(c("R 71.55", "-R3 541,98"), locale = "en_ZA"))), c("ZAR", "ZAR"))
})

test_that("symbols and no-cents forms of exports read as their currency, or listed", {
  # Each case: the text, the locale ("" for none), the amount, the currency,
  # whether currency_problems(money = TRUE) lists it.
  cases <- do.call(rbind, lapply(list(
    list("370 945:- kr", "sv_SE", 370945, "SEK", FALSE),
    list("Rs. 269/-", "en_IN", 269, "INR", FALSE),
    list("Rs 269/-", "", 269, NA, TRUE),
    list("US$3,206.21", "es_MX", 3206.21, "USD", FALSE),
    list("8.281.020\u0111", "vi_VN", 8281020, "VND", FALSE),
    list("8.281.020\u0111", "", 8281020, "VND", FALSE),
    list("1.234 \u0440\u0443\u0431.", "ru_RU", 1234, "RUB", FALSE),
    list("1 234 \u0440\u0443\u0431", "", 1234, "RUB", FALSE),
    list("0,07 real", "pt_BR", 0.07, "BRL", FALSE),
    list("KD 12.500", "", 12.5, "KWD", FALSE),
    list("BD 12.500", "", 12.5, "BHD", FALSE)
  ), function(case) data.frame(text = case[[1]], locale = case[[2]], amount = case[[3]],
                               currency = case[[4]], listed = case[[5]])))
  for (k in seq_len(nrow(cases))) {
    locale <- if (nzchar(cases$locale[k])) cases$locale[k]
    read <- money_fields(parse_money(cases$text[k], locale = locale, problems = "quiet"))
    info <- paste(cases$text[k], cases$locale[k])
    expect_identical(read$amount, cases$amount[k], info = info)
    expect_identical(read$currency, cases$currency[k], info = info)
    listed <- nrow(currency_problems(cases$text[k], locale = locale, money = TRUE)) > 0
    expect_identical(listed, cases$listed[k], info = info)
  }
  # The currency after a compact word and a short linking word.
  linked <- c("503,9 mld di euro", "503,9 mld dieuro")
  for (locale in list(NULL, "it_IT")) {
    expect_identical(money_fields(parse_money(linked, locale = locale, compact = TRUE,
                                              problems = "quiet"))$currency,
                     c("EUR", NA), info = format(locale))
  }
})
