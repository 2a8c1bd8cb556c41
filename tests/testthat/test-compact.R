# valgrind: yes
# Compact amounts: a table of cases across locales and magnitudes, the
# English short scale without a locale, and the settings that apply.

compact_cases <- list(
  list("en_US", NULL, c(999, 1234, 12345, 150000, 1.2e6, -2.5e9, 1.2e12, 999999, 999.5),
       c("$999", "$1.2K", "$12K", "$150K", "$1.2M", "-$2.5B", "$1.2T", "$1M", "$1K")),
  list("de_DE", NULL, c(999, 1234, 12345, 1.2e6, 2.5e9, -1.2e12),
       c("999\u00a0\u20ac", "1234\u00a0\u20ac", "12.345\u00a0\u20ac",
         "1,2\u00a0Mio.\u00a0\u20ac", "2,5\u00a0Mrd.\u00a0\u20ac",
         "-1,2\u00a0Bio.\u00a0\u20ac")),
  list("en_IN", NULL, c(1234, 1.2e6, 2.5e9, 1e5),
       c("\u20b91.2T", "\u20b912L", "\u20b9250Cr", "\u20b91L")),
  list("ja_JP", NULL, c(9999, 12345, 1.23e6, 1.5e8),
       c("\uffe59999", "\uffe51.2\u4e07", "\uffe5123\u4e07", "\uffe51.5\u5104")),
  list("ro_RO", NULL, c(1000, 1200),
       c("1\u00a0mie\u00a0RON", "1,2\u00a0mii\u00a0RON")),
  list("fr_FR", "EUR", c(1234, 1.2e6),
       c("1,2\u00a0k\u00a0\u20ac", "1,2\u00a0M\u00a0\u20ac"))
)

test_that("compact amounts in a few locales", {
  for (case in compact_cases) {
    expect_identical(
      format_currency(case[[3]], locale = case[[1]], currency = case[[2]], compact = TRUE),
      case[[4]], label = case[[1]])
  }
})

test_that("without a locale, compact is the English short scale", {
  expect_identical(format_currency(c(999, 1234, 1.2e12), compact = TRUE),
                   c("$999", "$1.2K", "$1.2T"))
  expect_identical(format_currency(c(0, 0.5, 1e3, 1.5e6, 2.5e9, 1.2e15, 1e16), compact = TRUE),
                   c("$0", "$0.5", "$1K", "$1.5M", "$2.5B", "$1200T", "$10,000T"))
  expect_identical(format_currency(c(-1234, -2.5e6), compact = TRUE, negative = "parens"),
                   c("($1.2K)", "($2.5M)"))
  expect_identical(format_currency(1250, compact = TRUE, rounding = "half_even"), "$1.2K")
  expect_identical(format_currency(1250, compact = TRUE), "$1.3K")
  expect_identical(format_currency(c(1234.5, 1.2e6), symbol = " kr", symbol_first = FALSE,
                                   decimal_mark = ",", group_mark = ".", compact = TRUE),
                   c("1,2K kr", "1,2M kr"))
})

test_that("fixed digits fix the decimals of the scaled amount", {
  expect_identical(format_currency(c(1234, 999.999, 1, -0.001), compact = TRUE, digits = 2),
                   c("$1.23K", "$1.00K", "$1.00", "$0.00"))
  expect_identical(format_currency(1234, locale = "de_DE", compact = TRUE, digits = 1),
                   "1234,0\u00a0\u20ac")
})

test_that("missing and non-finite amounts, text and shape", {
  expect_identical(format_currency(c(a = NA, b = Inf, c = NaN, d = 1500), compact = TRUE),
                   c(a = NA, b = NA, c = NA, d = "$1.5K"))
  expect_identical(format_currency(c("1234", "-2.5e6"[0], NA, "NA"), compact = TRUE),
                   c("$1.2K", NA, NA))
  expect_error(format_currency(c("1234", "x"), compact = TRUE), "element 2 is \"x\"",
               class = "tavix_error_text")
  expect_error(format_currency("0x1A", compact = TRUE), "element 1", class = "tavix_error_text")
  expect_identical(format_currency(numeric(), locale = "de_DE", compact = TRUE), character())
  expect_identical(dim(format_currency(matrix(1:4 * 1e3, 2), compact = TRUE)), c(2L, 2L))
})

test_that("overrides apply to compact amounts in a locale", {
  expect_identical(format_currency(1.2e6, locale = "de_DE", symbol = "EUR", compact = TRUE),
                   "1,2\u00a0Mio.\u00a0EUR")
  expect_identical(format_currency(-1.2e6, locale = "de_DE", negative = "parens",
                                   compact = TRUE),
                   "(1,2\u00a0Mio.\u00a0\u20ac)")
  expect_identical(format_currency(1.2e6, locale = "de_DE", decimal_mark = ".",
                                   group_mark = ",", compact = TRUE),
                   "1.2\u00a0Mio.\u00a0\u20ac")
})

test_that("calls in turn each write in their own settings", {
  # Writers are kept between calls: none may serve a call with other settings.
  cases <- list(
    list(list(locale = "de_DE"), c("1,3\u00a0Mio.\u00a0\u20ac", "-2,5\u00a0Mrd.\u00a0\u20ac")),
    list(list(locale = "de_DE", digits = 2),
         c("1,25\u00a0Mio.\u00a0\u20ac", "-2,50\u00a0Mrd.\u00a0\u20ac")),
    list(list(locale = "de_DE", rounding = "half_even"),
         c("1,2\u00a0Mio.\u00a0\u20ac", "-2,5\u00a0Mrd.\u00a0\u20ac")),
    list(list(locale = "en_IN"), c("\u20b913L", "-\u20b9250Cr")),
    list(list(locale = "en_IN", currency = "USD", display = "code"),
         c("USD\u00a013L", "-USD\u00a0250Cr")),
    list(list(), c("$1.3M", "-$2.5B")),
    list(list(digits = 2), c("$1.25M", "-$2.50B")),
    list(list(rounding = "half_even"), c("$1.2M", "-$2.5B")),
    list(list(negative = "parens"), c("$1.3M", "($2.5B)")),
    list(list(symbol = "EUR", symbol_first = FALSE), c("1.3MEUR", "-2.5BEUR"))
  )
  for (pass in 1:2) {
    for (case in cases) {
      expect_identical(do.call(format_currency, c(list(c(1.25e6, -2.5e9), compact = TRUE),
                                                  case[[1]])),
                       case[[2]])
    }
  }
})

test_that("compact is refused unless TRUE or FALSE", {
  expect_error(format_currency(1, compact = NA), "`compact` must be `TRUE` or `FALSE`")
  expect_error(format_currency(1, compact = "yes"), "`compact`")
  expect_error(currency_notation("de_DE", compact = 1), "`compact`")
})

test_that("currency_notation() shows the compact forms", {
  compact <- currency_notation("en_IN", compact = TRUE)$compact
  forms <- compact$forms
  expect_identical(forms$magnitude, 0:21)
  expect_identical(forms$shift[1:8], c(0L, 0L, 0L, 3L, 3L, 5L, 5L, 7L))
  expect_identical(forms$compact[c(4, 6, 8)], c("T", "L", "Cr"))
  expect_identical(compact$minimum_grouping, 2L)
  expect_null(currency_notation("en_IN")$compact)
  ro <- currency_notation("ro_RO", compact = TRUE)$compact$forms
  expect_identical(c(ro$one_compact[4], ro$compact[4]), c("mie", "mii"))
})

test_that("compact amounts are read back, scaled exactly", {
  expect_identical(parse_currency(c("$1.2K", "-$2.5B", "$999", "(1.5M)", "$1.2T", "7"),
                                  compact = TRUE),
                   c(1200, -2.5e9, 999, -1.5e6, 1.2e12, 7))
  expect_identical(parse_currency("$1.2M", compact = TRUE), as.numeric("1200000"))
  expect_identical(parse_currency("$1.23M", compact = TRUE), as.numeric("1230000"))
  expect_identical(parse_currency("$0.3K", compact = TRUE), as.numeric("300"))
  expect_identical(parse_currency("1,2\u00a0Mio.\u00a0\u20ac", locale = "de_DE", compact = TRUE),
                   1.2e6)
  expect_identical(parse_currency(c("\u20b912L", "\u20b9250Cr", "\u20b91.2LCr"), locale = "en_IN",
                                  compact = TRUE),
                   c(1.2e6, 2.5e9, 1.2e12))
  expect_identical(parse_currency("\uffe5123\u4e07", locale = "ja_JP", compact = TRUE), 1.23e6)
  expect_identical(parse_currency("1\u00a0mie\u00a0RON", locale = "ro_RO", compact = TRUE), 1000)
  # Calls in turn, each with its own locale's words.
  reads <- vapply(c("de_DE", "en_IN", "de_DE", "ja_JP"), function(locale) {
    parse_currency(format_currency(1.2e6, locale = locale, compact = TRUE), locale = locale,
                   compact = TRUE)
  }, numeric(1))
  expect_identical(unname(reads), rep(1.2e6, 4))
})

test_that("without compact, and beside other letters, nothing is scaled", {
  expect_identical(parse_currency("$1.2K"), 1.2)
  expect_identical(parse_currency(c("1.2 MXN", "1.2KB", "K 1"), compact = TRUE), c(1.2, 1.2, 1))
  # Kwacha: "K" is the symbol before the digits and the word after them.
  expect_identical(parse_currency("K\u00a01.2K", locale = "bem", compact = TRUE), 1200)
  # Shilingi: the "T" of "TSh" is no trillion.
  expect_identical(parse_currency("0.5\u00a0TSh", locale = "asa", compact = TRUE), 0.5)
  expect_identical(parse_currency(c(NA, "NA", "K"), compact = TRUE), rep(NA_real_, 3))
})

test_that("compact formatting and reading agree without a locale", {
  amounts <- c(999, 1234, 12345, 999999, 1.5e8, 2.5e9, 1.2e12, -7.5e4)
  written <- format_currency(amounts, compact = TRUE)
  expect_identical(parse_currency(written, compact = TRUE),
                   as.numeric(c("999", "1200", "12000", "1e6", "1.5e8", "2.5e9", "1.2e12",
                                "-7.5e4")))
})

test_that("letters of a symbol, a credit sign or initials are no compact word", {
  # text, settings, value, kind listed ("" for none).
  cases <- list(
    list("$0.52 MXN", list(), 0.52, ""),
    list("-$686,081.37 MXN", list(), -686081.37, ""),
    list("0,25 K\u010d", list(), 0.25, ""),
    list("156.020 KWD", list(), 156.02, ""),
    list("9.506,84 TL", list(), 9506.84, ""),
    list("12 Kfoo", list(), 12, "compact_run_on"),
    list("1,993.40 CR", list(), 1993.4, ""),
    list("0.67 Cr.", list(), 0.67, ""),
    list("1,993.40 CR", list(currency = "INR"), 1.9934e10, ""),
    list("\u20b912 Cr", list(), 1.2e8, ""),
    list("Rs. 12 Cr", list(), 1.2e8, ""),
    list("40,00,580.48 Cr", list(locale = "en_IN"), 4000580.48, ""),
    list("\u20b912 Cr", list(locale = "en_IN"), 1.2e8, ""),
    list("-USD\u00a0250Cr", list(locale = "en_IN"), -2.5e9, ""),
    list("$ 0.59 M.N.", list(), 0.59, "")
  )
  for (case in cases) {
    args <- c(list(case[[1]], compact = TRUE), case[[2]])
    value <- suppressWarnings(do.call(parse_currency, args))
    kinds <- do.call(currency_problems, args)$kind
    expect_equal(value, case[[3]], tolerance = 1e-12, info = case[[1]])
    expect_identical(kinds, setdiff(case[[4]], ""), info = case[[1]])
  }
})
