# The engine picks each amount's plural category from CLDR's rules, which it
# reads once per locale from ICU's text; ICU's own PluralRules::select on the
# same number as written is the reference, over every locale ICU lists.

plural_categories <- function(locale, texts, exponent = 0L) {
  .Call("tavix_test_plural_categories_", locale, texts, as.integer(exponent))
}
icu_plural_categories <- function(locale, texts, exponent = 0L) {
  .Call("tavix_test_plural_categories_with_icu_", locale, texts, as.integer(exponent))
}
rules_categories <- function(rules, texts, exponent = 0L) {
  .Call("tavix_test_rules_plural_categories_", rules, texts, as.integer(exponent))
}
icu_rules_categories <- function(rules, texts, exponent = 0L) {
  .Call("tavix_test_rules_plural_categories_with_icu_", rules, texts, as.integer(exponent))
}

# Whole numbers from 0 to 200 and some larger ones (beyond 2^32, up to
# 10^15, where ICU's operands are still exact), each with 0 to 3 visible
# decimals, numbers with nonzero decimals, and all of them negative too.
plural_texts <- function() {
  whole <- sprintf("%.0f", c(0:200, 1000, 1001, 1e5, 1e6, 1e6 + 1, 1.2e6, 2e6, 1e7, 1e9,
                             21e6, 1e12, 123456789012, 1e15, 1e15 + 11))
  decimals <- c("0.1", "0.5", "1.5", "2.10", "1.2", "0.01", "0.11", "1.01", "3.15", "1.25",
                "11.11", "1.101", "1.010", "101.5", "2.3", "0.21", "10.21", "100.21", "1.21",
                "5.05", "14.40", "0.3", "0.15", "2.02", "7.7", "9.99", "0.001", "3.100",
                "1000000.5", "21.12")
  written <- c(whole, paste0(whole, ".0"), paste0(whole, ".00"), paste0(whole, ".000"),
               decimals)
  c(written, paste0("-", written))
}

# Texts whose value ICU's engineering notation writes with the exponent
# asked for (from 1 up to 1000), as compact amounts are written.
compact_texts <- c("1", "1.0", "1.00", "1.2", "1.25", "2", "5", "11", "12.5", "20", "100",
                   "101.25", "999", "1.000", "1.5", "-1", "-1.2", "7.000001")

locales <- .Call("tavix_list_locales_", FALSE)
rule_texts <- vapply(locales, function(locale) .Call("tavix_test_plural_rules_text_", locale), "")

test_that("every distinct rule set picks what ICU picks, compact exponents included", {
  texts <- plural_texts()
  found <- character()
  for (locale in locales[!duplicated(rule_texts)]) {
    found <- c(found, differences(plural_categories(locale, texts),
                                  icu_plural_categories(locale, texts), locale))
    for (exponent in c(3L, 6L, 9L)) {
      found <- c(found, differences(plural_categories(locale, compact_texts, exponent),
                                    icu_plural_categories(locale, compact_texts, exponent),
                                    paste(locale, "exponent", exponent)))
    }
  }
  expect_identical(found, character())
  # The locales whose rules name the exponent are among those checked.
  expect_true(all(c("fr", "es", "it", "pt_PT") %in% locales))
  expect_true(all(grepl("\\be\\b", rule_texts[c("fr", "es", "it", "pt_PT")])))
})

test_that("every locale gets its own rules", {
  texts <- c(sprintf("%d", c(0:30, 100:115, 1000000)), "1.0", "0.5", "1.5", "2.1", "1.25",
             "0.01", "11.11")
  found <- character()
  for (locale in locales) {
    found <- c(found, differences(plural_categories(locale, texts),
                                  icu_plural_categories(locale, texts), locale, limit = 1L))
  }
  expect_identical(found, character())
})

test_that("spellings of a locale share its rules", {
  texts <- c("0", "1", "2", "3", "5", "11", "22", "101", "1.5", "1000000")
  for (spelling in c("ar-EG", "ar_EG.UTF-8", "ar_EG@numbers=latn", "pl_PL@currency=PLN",
                     "fr-FR-u-cf-account", "sr_RS@latin", "C", "ru-RU", "ar-EG")) {
    expect_identical(plural_categories(spelling, texts), icu_plural_categories(spelling, texts),
                     info = spelling)
  }
})

test_that("every locale's categories are ICU's keywords", {
  found <- character()
  for (locale in locales[!duplicated(rule_texts)]) {
    got <- .Call("tavix_test_plural_rules_categories_", rule_texts[[locale]])
    want <- sort(factor(.Call("tavix_test_plural_keywords_with_icu_", locale),
                        c("zero", "one", "two", "few", "many", "other")))
    if (!identical(got, as.character(want))) {
      found <- c(found, paste(locale, paste(got, collapse = " "), "|",
                              paste(want, collapse = " ")))
    }
  }
  expect_identical(found, character())
})

test_that("rules as CLDR writes them, with samples and every kind of relation, pick what ICU picks", {
  rules <- c(
    "one: i = 1 and v = 0 @integer 1; other: @integer 0, 2~16, 100, 1000 @decimal 0.0~1.5, 10.0",
    paste("many: e = 0 and i != 0 and i % 1000000 = 0 and v = 0 or e != 0..5",
          "@integer 1000000, 1c6, 2c6 @decimal 1.0000001c6, 1.1c6;",
          "one: i = 0,1 @integer 0, 1 @decimal 0.0~1.5; other: @integer 2~17, 100, 1c3"),
    "one: n within 0..2 and n is not 2; few: n % 100 != 3..10, 15 or f = 3; other:",
    "zero: n is 0; one: n mod 10 within 1..2 and n mod 100 not within 11..12; two: n not in 2..4, 6; other:",
    "one: t = 0 and v = 0 or t % 10 = 1..3; two: v = 2; few: v = 3 and f % 100 = 10..20; other:",
    "many: c = 6 or c = 9; one: i = 1; other:",
    "few: n % 1000 = 5..7, 105; many: i = 0; other:"
  )
  texts <- c(plural_texts(), "13.5", "2.5", "0.5", "11.5", "21.5", "6.5", "1005.25")
  for (one in rules) {
    expect_identical(rules_categories(one, texts), icu_rules_categories(one, texts))
    for (exponent in c(3L, 6L, 9L)) {
      expect_identical(rules_categories(one, compact_texts, exponent),
                       icu_rules_categories(one, compact_texts, exponent))
    }
  }
})

# ICU keeps only the last eighteen integer digits (so it takes 10^18 for 0)
# and holds n as a double. CLDR's rules only test the last six digits and
# small ranges, so a huge number falls where a 14-digit one with the same
# last thirteen digits falls, which ICU still gets right (its double keeps
# the hundredths there).
test_that("numbers of 19 and more digits fall where CLDR puts them", {
  tails <- sprintf("%013.0f", c(0:25, 100:112, 1000, 1e6, 2e6, 1e6 + 1, 21e6))
  fractions <- c("", ".0", ".00", ".5", ".21", ".01", ".100")
  standing <- as.vector(outer(paste0("1", tails), fractions, paste0))
  huge <- as.vector(outer(paste0("7000000000", tails), fractions, paste0))
  found <- character()
  for (locale in locales[!duplicated(rule_texts)]) {
    found <- c(found, differences(plural_categories(locale, c(huge, paste0("-", huge))),
                                  icu_plural_categories(locale, c(standing, paste0("-", standing))),
                                  locale))
    # 1.2 million million million against 1.2 thousand million million.
    found <- c(found, differences(plural_categories(locale, compact_texts, 21L),
                                  icu_plural_categories(locale, compact_texts, 15L),
                                  paste(locale, "exponent 21")))
  }
  expect_identical(found, character())
  expect_identical(plural_categories("fr", "1000000000000000000"), "many")
})

test_that("operands are CLDR's", {
  # n, i, v, w, f, t and c as CLDR's definition gives them for examples.
  cases <- list(
    list("1", 0L, c(i = 1, f = 0, t = 0, v = 0, w = 0, e = 0)),
    list("1.0", 0L, c(i = 1, f = 0, t = 0, v = 1, w = 0, e = 0)),
    list("1.00", 0L, c(i = 1, f = 0, t = 0, v = 2, w = 0, e = 0)),
    list("1.3", 0L, c(i = 1, f = 3, t = 3, v = 1, w = 1, e = 0)),
    list("1.30", 0L, c(i = 1, f = 30, t = 3, v = 2, w = 1, e = 0)),
    list("1.03", 0L, c(i = 1, f = 3, t = 3, v = 2, w = 2, e = 0)),
    list("1.230", 0L, c(i = 1, f = 230, t = 23, v = 3, w = 2, e = 0)),
    list("-1.230", 0L, c(i = 1, f = 230, t = 23, v = 3, w = 2, e = 0)),
    list("+0.050", 0L, c(i = 0, f = 50, t = 5, v = 3, w = 2, e = 0)),
    list("1.2", 3L, c(i = 1200, f = 0, t = 0, v = 0, w = 0, e = 3)),
    list("123", 6L, c(i = 123000000, f = 0, t = 0, v = 0, w = 0, e = 6)),
    list("1.20050", 3L, c(i = 1200, f = 50, t = 5, v = 2, w = 1, e = 3)),
    list("1.0000001", 6L, c(i = 1000000, f = 1, t = 1, v = 1, w = 1, e = 6)),
    list("1", 18L, c(i = NA, f = 0, t = 0, v = 0, w = 0, e = 18)),
    list("0.000000000000000000001", 0L, c(i = 0, f = 1, t = 1, v = 21, w = 21, e = 0)),
    list("0.1000000000000000000000", 0L, c(i = 0, f = NA, t = 1, v = 22, w = 1, e = 0))
  )
  for (case in cases) {
    got <- .Call("tavix_test_plural_operands_", case[[1]], case[[2]])
    expect_identical(got[1, ], case[[3]], info = paste(case[[1]], case[[2]]))
  }
})

test_that("a rule that cannot be read is refused, naming it", {
  broken <- c(
    "one: i = ", "one: x = 1", "one i = 1", "one: n % 7 = 1", "one: n in 5..3",
    "bogus: n = 1", "one: n = 1; one: n = 2", "one: n = 1 and", "one: n = 1 xor v = 0",
    "one: n = 1234567890123456789", "one: n . 1", "one: n = 1..", "one: n = 1, ",
    "few: n % 0 = 0", "one: n not 1"
  )
  for (text in broken) {
    expect_error(.Call("tavix_test_plural_rules_categories_", text), class = "tavix_error_icu",
                 info = text)
    rule <- sub(";.*", "", sub("^one: n = 1; ", "", text))
    expect_error(.Call("tavix_test_plural_rules_categories_", text), rule, fixed = TRUE,
                 info = text)
  }
})

test_that("a text that is not a number as written is refused", {
  for (text in c("", "-", "+", ".", "1.", ".5", "1e3", "1,5", " 1", "1 ", "--1", "1.2.3",
                 "\u0661")) {
    expect_error(plural_categories("en", text), class = "tavix_error_text", info = text)
  }
  expect_error(plural_categories("en", "1", -1L), class = "tavix_error_argument")
  expect_error(plural_categories("xx-!!", "1"), class = "tavix_error_locale")
  expect_identical(plural_categories("en", c(NA, "1")), c(NA, "one"))
})
