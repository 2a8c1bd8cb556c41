# valgrind: yes
test_that("amounts come back from both notations, names kept", {
  expect_identical(parse_currency(c(a = "$1,234.56", b = "(5.00)", c = NA, d = "n/a")),
                   c(a = 1234.56, b = -5, c = NA, d = NA))
  expect_identical(parse_currency(c("1.234,56 \u20ac", "-0,5 kr"), decimal_mark = ","),
                   c(1234.56, -0.5))
  expect_identical(parse_currency(factor(c("$2", "$1"))), c(2, 1))
  expect_identical(parse_currency(c(1.5, NA)), c(1.5, NA))
  expect_identical(parse_currency(NULL), numeric())
})

test_that("formatting then parsing gives the amounts back", {
  set.seed(7)
  cents <- sample(-10^9:10^9, 5000, replace = TRUE) / 100
  cents <- c(cents, 0, 0.01, -0.01, 99999999999.99, NA)
  expect_identical(parse_currency(format_currency(cents)), cents)
  euro <- format_currency(cents, symbol = " \u20ac", symbol_first = FALSE, decimal_mark = ",", group_mark = ".")
  expect_identical(parse_currency(euro, decimal_mark = ","), cents)
  swiss <- format_currency(cents, symbol = "CHF ", decimal_mark = ".", group_mark = "'")
  expect_identical(parse_currency(swiss), cents)
})

test_that("a non-ASCII mark matches across encodings", {
  text <- iconv("12\u00b750", "UTF-8", "latin1")
  expect_identical(Encoding(text), "latin1")
  expect_identical(parse_currency(text, decimal_mark = "\u00b7"), 12.5)
})

test_that("bad arguments are refused with the argument's name", {
  expect_error(parse_currency(list("1")), "`x` must be a character vector, not a list")
  expect_error(parse_currency("1", decimal_mark = NA), "`decimal_mark` must be a single string")
  expect_error(parse_currency("1", decimal_mark = c(".", ",")), "`decimal_mark`")
  expect_error(parse_currency("1", decimal_mark = 1), "`decimal_mark`")
})

test_that("digits of every script, the minus sign U+2212 and direction marks are read", {
  cases <- data.frame(
    text = c("\u0661\u0662\u0663", "\u06f1\u06f2\u066b\u06f5", "\u0967,\u0968\u0969\u096a",
             "\uff11\uff12\uff13", "\u2212\u20ac5", "\u200f\u0661\u066c\u0662\u0663\u0664\u066b\u0665\u200f",
             "\u061c-\u200f\u0665", "1\u200f.\u200f5", "\U0001D7CF\U0001D7D0", "12\xff34"),
    mark = c(".", "\u066b", ".", ".", ".", "\u066b", ".", ".", ".", "."),
    want = c(123, 12.5, 1234, 123, -5, 1234.5, -5, 1.5, 12, 1234)
  )
  got <- mapply(function(text, mark) parse_currency(text, decimal_mark = mark),
                cases$text, cases$mark, USE.NAMES = FALSE)
  expect_identical(got, cases$want)
  # A mark of several bytes is one character, not each of its bytes.
  expect_identical(parse_currency("1\u066c234\u066b5", decimal_mark = "\u066b"), 1234.5)
  expect_identical(parse_currency("12\u00b750", decimal_mark = "\u00b7"), 12.5)
  expect_identical(parse_currency("12\u00c250", decimal_mark = "\u00b7"), 1250)
})

test_that("a locale's decimal mark and minus sign are read, and an explicit mark wins", {
  expect_identical(parse_currency(c("-1.234,5 \u20ac", "(3,25 \u20ac)"), locale = "de_DE"),
                   c(-1234.5, -3.25))
  expect_identical(parse_currency("1.234,5", locale = "de_DE", decimal_mark = "."), 1.2345)
  persian <- format_currency(c(-1234.5, 7), locale = "fa_IR", currency = "EUR")
  expect_identical(parse_currency(persian, locale = "fa_IR"), c(-1234.5, 7))
  expect_identical(parse_currency("1,5", locale = "eo"), 1.5)
  # Calls in turn, as a loop over amounts makes them: each reads its own locale
  # (where the string's own marks leave the mark to it).
  reads <- vapply(c("de_DE", "en_US", "de_DE", "eo", "en_US"),
                  function(locale) parse_currency("1.500", locale = locale), numeric(1))
  expect_identical(unname(reads), c(1500, 1.5, 1500, 1500, 1.5))
  reads <- vapply(c("de_DE", "en_US", "de_DE", "eo", "en_US"),
                  function(locale) parse_currency("1,5", locale = locale, decimal_mark = "."),
                  numeric(1))
  expect_identical(unname(reads), c(15, 15, 15, 15, 15))
})

test_that("text of the common shape reads as the general reading reads it", {
  # A direction mark right after the first digit changes nothing of the
  # meaning, but the quick reading of the common shape leaves such text to
  # the general one. Short strings of the characters that matter, in every
  # order, must read the same both ways: as ASCII, with a direction mark in
  # front (the quick reading of text beyond ASCII), and in Arabic-Indic
  # digits. The pieces repeat their affixes, which the quick reading
  # remembers from one element to the next.
  set.seed(20261222)
  alphabet <- c(as.character(0:9), "0", "1", ".", ",", " ", "-", "(", ")", "$", "e", "E",
                "+", "a", "'", "_", "\u00a0", "\u062c", "\u066c", "\u2212")
  pieces <- replicate(20000, paste(sample(alphabet, sample.int(9, 1), replace = TRUE),
                                   collapse = ""))
  shapes <- c(pieces, "$1,234.56", "-$1,234.56", "(1 234,56)", "USD 5.00-", "1,234.567.89",
              "12345678901234567890", "0.0000000000000000000000001", "5.", ".5", "Rs.5",
              "5.e3", "1,5e3", "5 e3", "1-2", "$-0.00", "(5", "5)", "9007199254740993",
              "00000000000000000001.5", "$5", "$-5", "--5", "5--", "5-", "5)")
  general <- function(text) sub("([0-9\u0660-\u0669])", "\\1\u200e", text)
  arabic <- chartr("0123456789", "\u0660\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669",
                   shapes)
  # The joiner a problem shows may hold the direction mark.
  problems <- function(text, mark) {
    found <- currency_problems(text, decimal_mark = mark)
    paste(found$row, sub("joined by .*", "joined", found$problem))
  }
  for (mark in c(".", ",", "auto", "\u066b")) {
    for (text in list(shapes, paste0("\u200f", shapes), arabic)) {
      # The quiet reading against the listing one, which checks as it reads.
      expect_identical(parse_currency(text, decimal_mark = mark, problems = "quiet"),
                       suppressWarnings(parse_currency(general(text), decimal_mark = mark)),
                       label = sprintf("text read with decimal_mark \"%s\"", mark))
      expect_identical(problems(text, mark), problems(general(text), mark),
                       label = sprintf("problems found with decimal_mark \"%s\"", mark))
    }
  }
})

test_that("`currency` reads back what format_currency() wrote in every locale", {
  x <- c(1234567.5, -0.5, 1234.25, 0)
  failures <- character()
  for (locale in currency_locales()) {
    for (currency in c("USD", "EUR", "JPY", "KWD", "CVE", "DKK")) {
      digits <- currency_notation(locale, currency = currency)$fraction_digits
      amounts <- round(x, digits)
      # As the accounting form and the code display write it too.
      text <- c(format_currency(amounts, locale = locale, currency = currency),
                format_currency(amounts, locale = locale, currency = currency,
                                display = "code", negative = "accounting"))
      got <- parse_currency(text, locale = locale, currency = currency)
      if (!identical(got, c(amounts, amounts))) {
        failures <- c(failures, paste(locale, currency, text[got != c(amounts, amounts)][1]))
      }
    }
  }
  expect_identical(utils::head(failures, 5), character())
})

test_that("`currency` is checked, per string, in any case, and changes nothing without a locale but its decimals", {
  expect_identical(parse_currency(c("1.234,5", "1.234,5"), locale = "en_DK",
                                  currency = c("dkk", NA)),
                   c(1234.5, 1234.5))
  text <- c("1,500", "1.234,5", "$7", "$1,500", "1,500 EUR")
  expect_identical(parse_currency(text, currency = "EUR"), parse_currency(text))
  # A currency of three decimals makes a single mark before three digits
  # its decimal mark, in the strings that name no other currency.
  expect_identical(parse_currency(text, currency = "KWD"), c(1.5, 1234.5, 7, 1500, 1500))
  expect_error(parse_currency("5", currency = "EURO"), "EURO", class = "tavix_error")
  expect_error(parse_currency("5", currency = 1), "currency", class = "tavix_error")
  expect_error(parse_currency(c("5", "6", "7"), currency = c("USD", "EUR")), "length",
               class = "tavix_error")
})

test_that("a currency the text names is read with the marks the locale writes it with", {
  # Currencies some locales write with marks of their own (EUR in en_DK,
  # CVE in kea), and others; named by symbol or code, no `currency` given.
  x <- c(1234567.5, -0.5, 1234.25)
  failures <- character()
  for (locale in currency_locales()) {
    for (currency in c("EUR", "CVE", "TRY", "ESP", "USD")) {
      digits <- currency_notation(locale, currency = currency)$fraction_digits
      amounts <- round(x, digits)
      text <- c(format_currency(amounts, locale = locale, currency = currency),
                format_currency(amounts, locale = locale, currency = currency, display = "code"))
      got <- parse_currency(text, locale = locale)
      if (!identical(got, c(amounts, amounts))) {
        failures <- c(failures, paste(locale, currency, text[got != c(amounts, amounts)][1]))
      }
    }
  }
  expect_identical(utils::head(failures, 5), character())
  expect_identical(parse_currency(c("\u20ac1,234.50", "1.234,50 kr."), locale = "en_DK"),
                   c(1234.5, 1234.5))
})

test_that("what people write around the digits reads as they mean it, or as NA, listed", {
  # Each case: the text, the amount, whether currency_problems() lists it.
  cases <- do.call(rbind, lapply(list(
    list("12,- \u20ac", 12, FALSE), list("1.250,- \u20ac", 1250, FALSE),
    list("\u20ac 12,--", 12, FALSE), list("CHF 10.\u2013", 10, FALSE),
    list("Fr. 12.\u2013", 12, FALSE), list("12,\u2014", 12, FALSE),
    list("$12.50.", 12.5, FALSE), list("USD 5.25.", 5.25, FALSE),
    list("Total: $1,234.50.", 1234.5, FALSE), list("$12.\u3002", 12, FALSE),
    list("CHF-1\u2019234.50", -1234.5, FALSE),
    list("INV-80240", NA, TRUE), list("REF-12", NA, TRUE), list("Kr-12", -12, FALSE),
    list("87%", NA, TRUE), list("12,5 %", NA, TRUE), list("5\u066a", NA, TRUE),
    list("5\u2030", NA, TRUE), list("5\uff05", NA, TRUE),
    list("DR 5.00", -5, FALSE), list("1,234.56 DR", -1234.56, FALSE), list("Dr. 5", -5, FALSE),
    list("5.00 Dr", -5, FALSE), list("CR 5.00", 5, FALSE), list("5 DRAM", 5, FALSE),
    list("ADR 5", 5, FALSE),
    # "Cr" is also the crore of Indian amounts, read as text here.
    list("1,234.56 Cr.", 1234.56, TRUE),
    list("\u25b21,234.50", -1234.5, FALSE), list("\u25b312\u5186", -12, FALSE),
    list("12\u25b2", 12, FALSE),
    list("$5\u2013$10", NA, TRUE), list("5-10", NA, TRUE), list("12 to 15", NA, TRUE),
    list("\u20ac1M - \u20ac1.1M", NA, TRUE), list("5 bis 10 \u20ac", NA, TRUE),
    list("2 pairs from $349", 349, TRUE), list("$20 for 3", 20, TRUE), list("5 x 7", 57, TRUE),
    # The no-cents forms of South Asia and Sweden; a dash after a slash
    # between numbers is none.
    list("\u20b9269/-", 269, FALSE), list("12/\u2013", 12, FALSE), list("12:-", 12, FALSE),
    list("(12/-)", -12, FALSE), list("12/-5", 125, TRUE),
    # A receipt's dash closes an amount the yen sign opens; after others it
    # is the minus of bank exports.
    list("\uffe51,234,567-", 1234567, FALSE), list("\u00a5491-", 491, FALSE),
    list("1,234,567-", -1234567, FALSE), list("\uffe51,234-5", NA, TRUE)
  ), function(case) data.frame(text = case[[1]], want = case[[2]], listed = case[[3]])))
  expect_identical(setNames(parse_currency(cases$text), cases$text),
                   setNames(as.numeric(cases$want), cases$text))
  listed <- seq_along(cases$text) %in% currency_problems(cases$text)$row
  expect_identical(setNames(listed, cases$text), setNames(cases$listed, cases$text))
  # The mark each string shows decides, whatever the locale.
  shown <- cases$text[1:11]
  for (locale in c("de_DE", "de_CH")) {
    expect_identical(parse_currency(shown, locale = locale), cases$want[1:11], info = locale)
    expect_identical(currency_problems(shown, locale = locale)$row, integer(), info = locale)
  }
  # Japanese receipts close with a dash, and Japanese accounts write the
  # minus before; a locale of another language keeps a minus after.
  expect_identical(parse_currency(c("\uffe5491,524-", "1,234-", "-\uffe5491,524"),
                                  locale = "ja_JP"), c(491524, -1234, -491524))
  expect_identical(parse_currency("\uffe5491,524-", locale = "en_US"), -491524)
  # A range is no amount with compact words either, the word on either end.
  expect_identical(parse_currency(c("$420-440K", "5K-10K", "$5K"), compact = TRUE),
                   c(NA, NA, 5000))
  expect_identical(currency_problems(c("$420-440K", "5K-10K"), compact = TRUE)$row, 1:2)
})

test_that("a sign, a full stop or no cents beside any amount change only what they should", {
  set.seed(30)
  cents <- sample(1:10^9, 300) / 100
  plain <- format_currency(cents)
  expect_identical(parse_currency(paste0(plain, ".")), cents)
  expect_identical(parse_currency(paste("DR", plain)), -cents)
  expect_identical(parse_currency(paste(plain, "CR")), cents)
  whole <- format_currency(trunc(cents), locale = "de_DE", digits = 0)
  expect_identical(parse_currency(sub("\u00a0", ",- ", whole, fixed = TRUE), locale = "de_DE"),
                   trunc(cents))
  expect_identical(parse_currency(paste0(format(trunc(cents), big.mark = ".", decimal.mark = ",",
                                                scientific = FALSE, trim = TRUE), ",-")),
                   trunc(cents))
})
