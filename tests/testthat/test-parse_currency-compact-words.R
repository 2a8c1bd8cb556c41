# valgrind: yes
# The compact words people write whatever the locale, read against
# as.numeric on the same digits with the word's exponent.
common_words <- c(
  k = 3, thousand = 3, lakh = 5, lakhs = 5, lac = 5, m = 6, mm = 6, mn = 6,
  mio = 6, million = 6, cr = 7, crore = 7, crores = 7, b = 9, bn = 9, bln = 9,
  billion = 9, t = 12, tn = 12, trn = 12, trillion = 12
)

test_that("every common word reads in any case, with or without a space or a full stop", {
  set.seed(21)
  amounts <- c("1", "1.2", "12.34", "999", "0.5", "7.25")
  cases <- expand.grid(word = names(common_words), amount = amounts,
                       space = c("", " "), stop = c("", "."),
                       case = c("lower", "upper", "title"), stringsAsFactors = FALSE)
  written <- ifelse(cases$case == "lower", cases$word,
             ifelse(cases$case == "upper", toupper(cases$word),
                    paste0(toupper(substr(cases$word, 1, 1)), substring(cases$word, 2))))
  # "CR" is crore beside a rupee; beside another currency it is a credit sign.
  sign <- ifelse(cases$word == "cr", "\u20b9", "$")
  text <- paste0(sign, cases$amount, cases$space, written, cases$stop)
  expected <- as.numeric(paste0(cases$amount, "e", common_words[cases$word]))
  expect_identical(parse_currency(text, compact = TRUE, problems = "quiet"), expected)
})

test_that("the words people write give the amounts they mean", {
  cases <- list(
    list("$1.2k", 1.2e3), list("$3bn", 3e9), list("$1.2 million", 1.2e6),
    list("$1.2MM", 1.2e6), list("1,2 Mio \u20ac", 1.2e6), list("\u20b91.2 lakh", 1.2e5),
    list("\u20b93 crores", 3e7), list("-$2.5B", -2.5e9), list("$1,234.5K", 1234500)
  )
  for (case in cases) {
    expect_identical(parse_currency(case[[1]], compact = TRUE, problems = "quiet"), case[[2]], info = case[[1]])
  }
})

test_that("a locale keeps its own meaning of a word and reads the common words beside it", {
  expect_identical(parse_currency(c("1,2 Mio. \u20ac", "1,2 Mio \u20ac", "1,2 mio \u20ac"),
                                  locale = "de", compact = TRUE), c(1.2e6, 1.2e6, 1.2e6))
  # Indonesian M is a thousand million, as ICU writes it.
  written <- format_currency(1.2e9, locale = "id", currency = "IDR", compact = TRUE)
  expect_match(written, "M")
  expect_identical(parse_currency(written, locale = "id", compact = TRUE), 1.2e9)
})

test_that("words that are no compact word, and currency symbols, stay text", {
  # A Latin word letter running on into a letter of another script is a
  # longer word: the Czech koruna "K\u010d" is no thousand.
  text <- c("$1.2 Kilo", "1.2 kg", "2 MXN", "1.2 Mrs", "$5 mile", "12 K\u010d", "1 234,56 K\u010d")
  expect_identical(parse_currency(text, compact = TRUE, problems = "quiet"), c(1.2, 1.2, 2, 1.2, 5, 12, 1234.56))
  expect_identical(nrow(currency_problems(text[6:7])), 0L)
  expect_identical(parse_currency("TSh 1.2", locale = "sw_TZ", compact = TRUE), 1.2)
  expect_identical(parse_currency("1,2 Mio \u20ac", compact = FALSE), 1.2)
})

test_that("a compact word between two amounts does not join them", {
  joined <- parse_currency(c("5K-10K", "$5k to $10k", "1M 2"), compact = TRUE)
  expect_false(any(joined %in% c(510000, 5010000, 5e3, 1e4, 12e6, 1e6), na.rm = FALSE))
})
