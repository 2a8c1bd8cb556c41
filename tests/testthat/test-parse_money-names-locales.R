# Every locale with a currency: the names of its own currency, of USD and
# of EUR in every plural form and the display name (currency_names(), from
# ICU), beside an amount the locale writes, read back. Each string names
# that currency, or none exactly where the name is shared with another
# currency of the locale (and is then listed); its amount is read whole,
# and parse_currency() finds nothing doubtful in it. A name holding digits
# ("Sierra Leonean Leone (1964-2022)") makes two numbers of the string,
# which must be listed.

name_columns <- c("name", "zero", "one", "two", "few", "many", "other")

# Each (code, text) a locale names a currency by, and the symbols, folded.
locale_texts <- function(names) {
  columns <- intersect(name_columns, names(names))
  texts <- lapply(c(columns, "symbol", "narrow"), function(column) {
    data.frame(code = names$code, text = names[[column]], stringsAsFactors = FALSE)
  })
  out <- unique(do.call(rbind, texts))
  out[out$text != out$code, ]
}

test_that("every locale's names around its amounts read back as their currency", {
  wrong <- character()
  unlisted <- character()
  amounts <- character()
  doubtful <- character()
  unknown_not_shared <- character()
  for (locale in currency_locales()) {
    own <- own_currency(locale)
    if (is.null(own)) next
    names <- currency_names(locale)
    texts <- locale_texts(names)
    folded <- tolower(texts$text)
    columns <- intersect(name_columns, names(names))
    for (code in intersect(names$code, c(own, "USD", "EUR"))) {
      row <- names[names$code == code, ]
      value <- round(1234.5, row$digits)
      amount <- trimws(format_currency(value, currency = code, locale = locale, symbol = ""))
      own_texts <- unique(unlist(row[columns], use.names = FALSE))
      numbered <- grepl("[0-9]", own_texts) | own_texts == code
      with_digits <- own_texts[numbered & own_texts != code]
      if (length(with_digits) > 0L) {
        s <- paste(amount, with_digits)
        if (nrow(currency_problems(s, locale = locale)) < length(s)) {
          unlisted <- c(unlisted, sprintf("%s %s", locale, s))
        }
      }
      own_texts <- own_texts[!numbered]
      if (length(own_texts) == 0L) next
      strings <- c(paste(amount, own_texts), paste(own_texts, amount))
      shared <- rep(vapply(own_texts, function(text) {
        length(unique(texts$code[folded == tolower(text)])) > 1L
      }, logical(1)), 2L)
      m <- parse_money(strings, locale = locale)
      currency <- money_currency(m)
      bad <- !is.na(currency) & currency != code
      wrong <- c(wrong, sprintf("%s %s: %s", locale, strings[bad], currency[bad]))
      unknown_not_shared <- c(unknown_not_shared,
                              sprintf("%s %s", locale, strings[is.na(currency) & !shared]))
      unknown <- strings[is.na(currency)]
      if (length(unknown) > 0L &&
          nrow(currency_problems(unknown, locale = locale, money = TRUE)) < length(unknown)) {
        unlisted <- c(unlisted, sprintf("%s %s", locale, unknown))
      }
      read <- money_amount(m)
      off <- is.na(read) | read != value
      amounts <- c(amounts, sprintf("%s %s: %s", locale, strings[off], read[off]))
      problems <- currency_problems(strings, locale = locale)
      doubtful <- c(doubtful, sprintf("%s %s: %s", locale, problems$text, problems$problem))
    }
  }
  expect_identical(utils::head(wrong, 10), character())
  expect_identical(utils::head(unknown_not_shared, 10), character())
  expect_identical(utils::head(unlisted, 10), character())
  expect_identical(utils::head(amounts, 10), character())
  expect_identical(utils::head(doubtful, 10), character())
})

test_that("English names in every form and case read without a locale", {
  names <- currency_names("en")
  wrong <- character()
  for (i in seq_len(nrow(names))) {
    texts <- unique(unlist(names[i, c("name", "one", "other")], use.names = FALSE))
    texts <- texts[texts != names$code[i] & !grepl("[0-9]", texts)]
    if (length(texts) == 0L) next
    strings <- c(paste("12.50", texts), paste(toupper(texts), "12.50"),
                 paste("12.50", tolower(texts)))
    m <- parse_money(strings)
    bad <- is.na(money_currency(m)) | money_currency(m) != names$code[i] |
      money_amount(m) != 12.5
    wrong <- c(wrong, strings[bad])
  }
  expect_identical(utils::head(wrong, 10), character())
})

test_that("what ICU writes with full names in every locale reads back", {
  amounts <- c(0, 1, 2, 3, 5, 11, 21, 1.5, 1234.5, 1e6)
  unnamed <- character()
  wrong <- character()
  for (locale in currency_locales()) {
    own <- own_currency(locale)
    if (is.null(own)) next
    names <- currency_names(locale)
    columns <- intersect(c("zero", "one", "two", "few", "many", "other"), names(names))
    for (code in intersect(names$code, c(own, "USD", "EUR"))) {
      row <- names[names$code == code, ]
      value <- unique(round(amounts, row$digits))
      text <- icu_format(value, locale, code, display = "name")
      # ICU writes one of the plural names.
      plural <- unique(unlist(row[columns], use.names = FALSE))
      written <- vapply(text, function(t) any(vapply(plural, grepl, logical(1), t, fixed = TRUE)),
                        logical(1))
      unnamed <- c(unnamed, sprintf("%s %s", locale, text[!written]))
      if (any(grepl("[0-9]", plural))) next
      m <- parse_money(text, locale = locale)
      bad <- money_amount(m) != value | is.na(money_currency(m)) | money_currency(m) != code
      wrong <- c(wrong, sprintf("%s %s: %s %s", locale, text[bad], money_amount(m)[bad],
                                money_currency(m)[bad]))
    }
  }
  expect_identical(utils::head(unnamed, 10), character())
  expect_identical(utils::head(wrong, 10), character())
})
