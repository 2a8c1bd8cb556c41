# A currency of three decimals makes a single mark before three digits its
# decimal mark, unless the mark is one of the locale's own group marks.

test_that("a single mark before three digits of a three-decimal currency", {
  cases <- list(
    # text, locale, currency, amount
    list("KWD 12.500", "ar_KW", NULL, 12.5),
    list("KWD 12.500", "ar_KW", "KWD", 12.5),
    list("12.500", "ar_KW", "KWD", 12.5),
    list("BHD 12.500", "ar", NULL, 12.5),
    list("12,500 OMR", "fr_FR", NULL, 12.5),
    list("12.500 Kuwaiti dinars", "ar_KW", NULL, 12.5),
    list("12.500 kuwaiti dinars", NULL, NULL, 12.5),
    list("KWD 1.500", NULL, NULL, 1.5),
    list("1.500", NULL, "JOD", 1.5),
    list("1,500", NULL, "TND", 1.5),
    # The locale's own group mark stays one.
    list("12.000 \u062f.\u0644.", "ar_LY", NULL, 12000),
    list("12.000", "ar_LY", "LYD", 12000),
    list("KWD 12.500", "de_DE", NULL, 12500),
    list("KWD 12,500", "en_US", "KWD", 12500),
    # A currency of other decimals, and a mark before other than three
    # digits, read as before.
    list("IQD 1,500", NULL, NULL, 1500),
    list("1.500", NULL, "EUR", 1500),
    list("1.500", "ar_KW", NULL, 1500),
    list("KWD 1.5", "ar_KW", NULL, 1.5)
  )
  for (case in cases) {
    got <- parse_currency(case[[1]], locale = case[[2]], currency = case[[3]])
    expect_identical(got, case[[4]], label = paste(case[[1]], case[[2]], case[[3]]))
  }
  # A mark given is the mark read.
  expect_identical(parse_currency("KWD 12.500", locale = "ar_KW", decimal_mark = ","), 12500)
  expect_identical(parse_money("KWD 12.500", locale = "ar_KW"), money(12.5, "KWD"))
  expect_identical(parse_money("12.500 Kuwaiti dinars"), money(12.5, "KWD"))
})

# The first few strings read otherwise than `want`, as "locale text: got".
misread <- function(got, want, locale, text) {
  bad <- utils::head(which(!(got == want) | is.na(got)), 5L)
  sprintf("%s %s: %s", locale[bad], encodeString(text[bad]), got[bad])
}

test_that("every locale's three-decimal amounts read back, and Latin ones beside the code", {
  # The currencies ICU writes with three decimals.
  codes <- unique(currency_names()$code)
  digits <- vapply(codes, function(code) currency_notation("en", code)$fraction_digits, 0L)
  three <- codes[digits == 3L]
  expect_true(all(c("KWD", "BHD", "TND") %in% three))
  locales <- currency_locales(FALSE)
  pairs <- expand.grid(currency = three, locale = locales, stringsAsFactors = FALSE)
  # The first amount, a million, shows whether the locale groups with "."
  # or "," in that currency, as ICU writes it.
  amounts <- c(-1234567.5, 12.5, 0.001)
  each <- rep(seq_len(nrow(pairs)), each = length(amounts))
  written <- format_currency(rep(amounts, nrow(pairs)), locale = pairs$locale[each],
                             currency = pairs$currency[each])
  million <- written[seq(1, length(written), by = length(amounts))]
  groups_with <- function(mark) {
    grepl(sprintf("(*UCP)\\d\\%s\\d+\\%s\\d", mark, mark), million, perl = TRUE)
  }
  expect_true(any(groups_with(".")) && any(groups_with(",")))
  latin <- c(sprintf("%s 12.500", pairs$currency), sprintf("12,500 %s", pairs$currency))
  latin_want <- c(ifelse(groups_with("."), 12500, 12.5), ifelse(groups_with(","), 12500, 12.5))
  text <- c(written, latin)
  want <- c(rep(amounts, nrow(pairs)), latin_want)
  at <- c(each, seq_len(nrow(pairs)), seq_len(nrow(pairs)))
  # Each locale's strings together, as a column of one locale comes.
  order <- order(at)
  text <- text[order]
  want <- want[order]
  at <- at[order]
  got <- parse_currency(text, locale = pairs$locale[at])
  expect_identical(misread(got, want, pairs$locale[at], text), character())
  # With currency =, which has each locale's currencies looked up: every
  # eighth locale and the locales of the three-decimal currencies, the
  # currencies in turn.
  homes <- c("ar", "ar_BH", "ar_JO", "ar_KW", "ar_LY", "ar_OM", "ar_TN", "fr_TN", "en_US_POSIX")
  some <- locales[seq_along(locales) %% 8L == 0L | locales %in% homes]
  one <- which(pairs$locale[at] %in% some &
                 match(pairs$locale[at], locales) %% length(three) + 1L ==
                   match(pairs$currency[at], three))
  expect_gt(length(unique(pairs$locale[at][one])), 100)
  got <- parse_currency(text[one], locale = pairs$locale[at][one],
                        currency = pairs$currency[at][one])
  expect_identical(misread(got, want[one], pairs$locale[at][one], text[one]), character())
})

test_that("without a locale, a three-decimal symbol whose own locale groups with the mark is doubtful", {
  locales <- currency_locales(with_currency = TRUE)
  own <- vapply(locales, function(l) currency_notation(l)$currency, "")
  codes <- unique(currency_names()$code)
  digits <- vapply(codes, function(code) currency_notation("en", code)$fraction_digits, 0L)
  homes <- locales[own %in% codes[digits == 3L]]
  expect_true(all(c("ar_KW", "ar_LY", "ar_TN") %in% homes))
  # As ICU writes a million there: does the locale group with "."?
  million <- vapply(homes, function(l) format_currency(1234567.5, locale = l), "")
  groups_with_point <- grepl("(*UCP)\\d\\.\\d+\\.\\d", million, perl = TRUE)
  symbol <- vapply(homes, function(l) format_currency(1, locale = l, digits = 0), "")
  text <- paste0("117.964 ", gsub("[0-9\u0660-\u0669\u200e\u200f ]", "", symbol))
  expect_identical(parse_currency(text, problems = "quiet"), rep(117.964, length(text)))
  listed <- currency_problems(c(text, "KWD 12.500"))
  expect_true(any(groups_with_point))
  expect_identical(text[listed$row], text[groups_with_point])
  expect_true(all(listed$kind == "three_digit_mark"))
  # With the locale, its own group mark decides, and nothing is doubtful.
  expect_identical(parse_currency("117.964 \u062f.\u0644.", locale = "ar_LY"), 117964)
})
