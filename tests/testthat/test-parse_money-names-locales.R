# Every locale with a currency: the names of its own currency, of USD and
# of EUR in every plural form and the display name (currency_names(), from
# ICU), beside an amount the locale writes, read back. Each string names
# that currency, or none where the name is shared (and is listed); its
# amount is read whole, and parse_currency() finds nothing doubtful in it.

test_that("every locale's names around its amounts read back as their currency", {
  wrong <- character()
  unlisted <- character()
  amounts <- character()
  doubtful <- character()
  for (locale in currency_locales()) {
    own <- own_currency(locale)
    if (is.null(own)) next
    names <- currency_names(locale)
    plural <- intersect(c("name", "zero", "one", "two", "few", "many", "other"), names(names))
    rows <- names[names$code %in% c(own, "USD", "EUR"), ]
    for (i in seq_len(nrow(rows))) {
      code <- rows$code[i]
      value <- round(1234.5, rows$digits[i])
      amount <- trimws(format_currency(value, currency = code, locale = locale, symbol = ""))
      texts <- unique(unlist(rows[i, plural], use.names = FALSE))
      strings <- c(paste(amount, texts), paste(texts, amount))
      m <- parse_money(strings, locale = locale)
      currency <- money_currency(m)
      bad <- !is.na(currency) & currency != code
      wrong <- c(wrong, paste(locale, code, strings[bad], currency[bad]))
      unknown <- strings[is.na(currency)]
      if (length(unknown) > 0L &&
          nrow(currency_problems(unknown, locale = locale, money = TRUE)) < length(unknown)) {
        unlisted <- c(unlisted, paste(locale, unknown))
      }
      read <- money_amount(m)
      off <- is.na(read) | read != value
      amounts <- c(amounts, paste(locale, strings[off], read[off]))
      problems <- currency_problems(strings, locale = locale)
      doubtful <- c(doubtful, paste(locale, problems$text, problems$problem))
    }
  }
  expect_identical(utils::head(wrong, 10), character())
  expect_identical(utils::head(unlisted, 10), character())
  expect_identical(utils::head(amounts, 10), character())
  expect_identical(utils::head(doubtful, 10), character())
})

test_that("English names in every form read without a locale", {
  names <- currency_names("en")
  plural <- c("name", "one", "other")
  wrong <- character()
  for (i in seq_len(nrow(names))) {
    texts <- unique(unlist(names[i, plural], use.names = FALSE))
    texts <- texts[texts != names$code[i]]
    strings <- c(paste("12.50", texts), paste(toupper(texts), "12.50"),
                 paste("12.50", tolower(texts)))
    m <- parse_money(strings)
    currency <- money_currency(m)
    bad <- !is.na(currency) & currency != names$code[i] | money_amount(m) != 12.5
    wrong <- c(wrong, strings[bad])
    unknown <- strings[is.na(currency)]
    if (length(unknown) > 0L) {
      expect_identical(nrow(currency_problems(unknown, money = TRUE)), length(unknown))
    }
  }
  expect_identical(utils::head(wrong, 10), character())
})
