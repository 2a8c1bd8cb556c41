# currency_names(): ICU's names of the current currencies in a locale, held
# to what the formatter writes with them.

name_columns <- c("code", "symbol", "narrow", "name")
number_columns <- c("digits", "cash_digits", "cash_increment")
plural_order <- c("zero", "one", "two", "few", "many", "other")

test_that("a frame of every current currency, sorted, with one column per plural category", {
  # Plural categories of CLDR's rules for these languages.
  languages <- list(
    en = c("one", "other"), ja = "other", pl = c("one", "few", "many", "other"),
    ar = plural_order, fr = c("one", "many", "other"), cy = plural_order,
    ru = c("one", "few", "many", "other"), he = c("one", "two", "other")
  )
  for (locale in names(languages)) {
    names <- currency_names(locale)
    expect_s3_class(names, "data.frame")
    expect_identical(names(names), c(name_columns, languages[[locale]], number_columns),
                     info = locale)
    expect_identical(names$code, sort(unique(names$code)))
    expect_true(all(grepl("^[A-Z]{3}$", names$code)))
    expect_type(names$digits, "integer")
    expect_type(names$cash_digits, "integer")
    expect_type(names$cash_increment, "double")
    for (column in c(name_columns, languages[[locale]])) {
      expect_type(names[[column]], "character")
      expect_false(anyNA(names[[column]]))
      expect_true(all(validUTF8(names[[column]])))
      expect_true(all(Encoding(names[[column]]) %in% c("UTF-8", "unknown")))
    }
  }
  # Current codes only: the franc and the Deutsche Mark are gone.
  codes <- currency_names()$code
  expect_true(all(c("USD", "EUR", "JPY", "CHF", "PLN") %in% codes))
  expect_false(any(c("FRF", "DEM", "ITL") %in% codes))
  expect_true(all(codes %in% .Call("tavix_list_currencies_")))
})

test_that("symbols and decimals are those the formatter writes with", {
  found <- character()
  for (locale in c("en", "de_CH", "ja_JP", "ar_EG", "hi_IN", "pl_PL", "sv_SE")) {
    names <- currency_names(locale)
    ones <- rep(1, nrow(names))
    symbol <- format_currency(ones, currency = names$code, locale = locale)
    narrow <- format_currency(ones, currency = names$code, locale = locale, display = "narrow")
    digits <- vapply(names$code, function(code) {
      as.integer(currency_notation(locale, code)$fraction_digits)
    }, integer(1), USE.NAMES = FALSE)
    bad <- !mapply(grepl, names$symbol, symbol, fixed = TRUE) |
      !mapply(grepl, names$narrow, narrow, fixed = TRUE) | names$digits != digits
    found <- c(found, sprintf("%s %s: %s %s %d", locale, names$code[bad], symbol[bad],
                              narrow[bad], digits[bad]))
  }
  expect_identical(found, character())
})

test_that("each plural category of the locale holds a name of the currency", {
  # Every name is filled where the locale has the category; the "other"
  # form of a currency is a name of it in every language.
  for (locale in c("en", "pl", "ar", "ru", "cy", "ja")) {
    names <- currency_names(locale)
    plural <- intersect(plural_order, names(names))
    for (column in plural) expect_true(all(nzchar(names[[column]])), info = locale)
    expect_true("other" %in% plural)
  }
  pl <- currency_names("pl_PL")
  expect_identical(unlist(pl[pl$code == "PLN", c("one", "few", "many", "other")],
                          use.names = FALSE),
                   c("z\u0142oty polski", "z\u0142ote polskie", "z\u0142otych polskich",
                     "z\u0142otego polskiego"))
})

test_that("cash rounding is ICU's: an increment where cash is rounded to one, else 0", {
  names <- currency_names()
  chf <- names[names$code == "CHF", ]
  expect_equal(chf$cash_increment, 0.05)
  expect_true(all(names$cash_increment >= 0))
  expect_identical(names$cash_digits[names$code == "JPY"], 0L)
})

test_that("spellings of one locale give one identical, kept frame", {
  first <- currency_names("de_DE")
  expect_identical(currency_names("de-DE"), first)
  expect_identical(currency_names("de_DE.UTF-8"), first)
  # Past what the session keeps, the frame is made again the same.
  for (locale in c("fr", "es", "it", "nl", "pt", "sv", "da", "fi", "nb", "cs", "sk", "hu",
                   "ro", "bg", "el", "tr", "uk")) {
    currency_names(locale)
  }
  expect_identical(currency_names("de_DE"), first)
})

test_that("a bad locale is refused by name", {
  expect_error(currency_names("xx_YY"), class = "tavix_error_locale", regexp = "`locale`")
  expect_error(currency_names("xx_YY"), regexp = "xx_YY", fixed = TRUE)
  for (bad in list(NA_character_, c("en", "de"), 1, NULL, character())) {
    expect_error(currency_names(bad), class = "tavix_error_argument", regexp = "`locale`")
  }
})
