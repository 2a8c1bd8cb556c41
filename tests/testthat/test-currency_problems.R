# valgrind: yes
test_that("doubtful strings are listed with their row and a reason", {
  x <- c(a = "$1,234.56", b = "n/a", c = "1.234.567", d = "5-10", e = "12 to 15", f = "",
         g = NA, h = "NA", i = "1e400", j = "1e+06", k = "123.45-", l = "1 234.5",
         m = "1\u00a0234.5", n = "1\u202f234'5", o = "1\u2019234_5", p = "-")
  got <- currency_problems(x, decimal_mark = ".")
  expect_s3_class(got, "data.frame")
  expect_identical(names(got), c("row", "text", "kind", "problem"))
  expect_identical(got$row, c(2L, 3L, 4L, 5L, 6L, 9L, 14L, 16L))
  expect_identical(got$text, unname(x[got$row]))
  expect_identical(got$kind, c("no_digits", "repeated_mark", "range", "range", "no_digits",
                               "out_of_range", "short_group", "no_digits"))
  expect_identical(got$problem, c(
    "no digits", "decimal mark \".\" between digits more than once",
    "a range: runs of digits joined by \"-\"", "a range: runs of digits joined by \"to\"",
    "no digits", "too large for a double, read as Inf",
    "a group mark not followed by a full group", "no digits"))
})

test_that("the decimal mark and the locale are those of parse_currency()", {
  expect_identical(currency_problems(c("1.234.567", "1,2,3", "1.234,5"), decimal_mark = ",")$row,
                   2L)
  expect_identical(currency_problems("1,2,3", decimal_mark = ",")$problem,
                   "decimal mark \",\" between digits more than once")
  expect_identical(nrow(currency_problems(c("1.234,5 \u20ac", "-3,25 \u20ac"), locale = "de_DE")),
                   0L)
  expect_identical(currency_problems(c("1,2,3", "1.234,5"), locale = "de_DE",
                                     decimal_mark = ",")$row, 1L)
  # Decided for each string, a mark that repeats is a group mark, of groups
  # too short here.
  expect_identical(currency_problems(c("1,2,3", "1.234,5"), locale = "de_DE")$problem,
                   "a group mark not followed by a full group")
})

test_that("exponents and signs are no problems, letters between digits are", {
  x <- c("1e5", "1.5E+06 kr", "-2.5e-3", "(5)-", "1e5x", "1e5 5", "12EUR", "A1B2")
  got <- currency_problems(x)
  expect_identical(got$row, c(5L, 6L, 8L))
  expect_identical(got$problem, c("runs of digits joined by \"e\"",
                                  "runs of digits joined by \"e\"",
                                  "runs of digits joined by \"B\""))
})

test_that("with no problem there are no rows; other vectors are read as text", {
  none <- currency_problems(c("$1", NA, "NA", "2.50"))
  expect_identical(nrow(none), 0L)
  expect_identical(names(none), c("row", "text", "kind", "problem"))
  expect_identical(none$kind, character())
  expect_identical(none$row, integer())
  expect_identical(none$text, character())
  expect_identical(nrow(currency_problems(character())), 0L)
  expect_identical(nrow(currency_problems(NULL)), 0L)
  expect_identical(nrow(currency_problems(c(1.5, NA, 1e6))), 0L)
  expect_identical(currency_problems(factor(c("1", "x")))$row, 2L)
})

test_that("a long joiner or mark is cut after 40 characters, and other scripts are read", {
  got <- currency_problems(paste0("1", strrep("\u00e9", 50), "2"))
  expect_identical(got$problem, paste0("runs of digits joined by \"", strrep("\u00e9", 40),
                                       "\u2026\""))
  expect_identical(Encoding(got$problem), "UTF-8")
  marks <- strrep("\u00b7\u066b;", 20)
  expect_identical(
    currency_problems(c("1\u00b72\u00b73", "1;234,5", "1;5"), decimal_mark = marks)$problem,
    c(paste0("decimal mark \"", substr(marks, 1, 40), "\u2026\" between digits more than once"),
      paste0("a group mark after the decimal mark \"", substr(marks, 1, 40), "\u2026\"")))
  expect_identical(currency_problems("1\u00b72\u00b73", decimal_mark = "\u00b7")$problem,
                   "decimal mark \"\u00b7\" between digits more than once")
  expect_identical(nrow(currency_problems("\u200f\u0661\u066c\u0662\u0663\u0664\u066b\u0665",
                                          decimal_mark = "\u066b")), 0L)
  latin1 <- iconv("5\u00b710", "UTF-8", "latin1")
  expect_identical(currency_problems(latin1)$problem, "runs of digits joined by \"\u00b7\"")
})

test_that("bad arguments are refused by name", {
  expect_error(currency_problems(list("1")), "`x` must be a character vector")
  expect_error(currency_problems("1", decimal_mark = NA), "`decimal_mark`")
  expect_error(currency_problems("1", compact = NA), "`compact`")
  expect_error(currency_problems("1", digits = 2), "unused argument")
  expect_identical(currency_problems(c("$1.2K", "5-10M"), compact = TRUE)$row, 2L)
})

test_that("parse_currency() and currency_problems() read the same numbers", {
  x <- c("$1,234.56", "5-10", "1.234.567", "1e5 5", "(3)", "\u2212\u20ac5", "12 to 15")
  got <- currency_problems(x)
  expect_identical(parse_currency(x[got$row]), parse_currency(x)[got$row])
})

test_that("direction embedding, override and isolate characters are listed", {
  codes <- c(0x202A:0x202E, 0x2066:0x2069)
  x <- c(paste0("$", intToUtf8(codes, multiple = TRUE), "12.50"),
         "\u200f12.50 \u20aa", "\u061c-12.50", paste0("\u202e", "abc"))
  got <- currency_problems(x, decimal_mark = ".")
  expect_identical(got$row, c(seq_along(codes), length(codes) + 3L))
  expect_identical(unique(got$problem[seq_along(codes)]),
                   "a direction embedding, override or isolate character")
  expect_identical(got$problem[length(codes) + 1L], "no digits")
  # The amount is still read.
  expect_identical(parse_currency(x[seq_along(codes)], decimal_mark = "."),
                   rep(12.5, length(codes)))
})

test_that("with a decimal mark given, group marks must stand before it, before full groups", {
  cases <- data.frame(text = c("1.234,56", "1,23", "1,2345", "1,234,56", "12,34,567",
                               "1,234.56", "1,234,567.8", "1'234.5", "1_234_5"),
                      problem = c("after", "short", "short", "short", "", "", "", "", "short"))
  got <- currency_problems(cases$text, decimal_mark = ".")
  expect_identical(got$row, which(cases$problem != ""))
  expect_identical(got$problem, c(
    "a group mark after the decimal mark \".\"", "a group mark not followed by a full group",
    "a group mark not followed by a full group", "a group mark not followed by a full group",
    "a group mark not followed by a full group"))
  # The same strings in the comma convention.
  swapped <- chartr(".,", ",.", cases$text)
  expect_identical(currency_problems(swapped, decimal_mark = ",")$row, got$row)
})

test_that("each doubtful string is listed with its problem, and clean ones are not", {
  group <- "a group mark not followed by a full group"
  word <- function(w) sprintf("compact word \"%s\" read as text; compact = TRUE reads it", w)
  range <- function(j) sprintf("a range: runs of digits joined by \"%s\"", j)
  cases <- list(
    # Group marks, with the decimal mark decided for the string.
    list("1.234.56", list(), group),
    list("1,234,56", list(), group),
    list("1.234.56 \u20ac", list(), group),
    list("1,23,4.5", list(), group),
    list("1,234,567.89", list(), ""),
    list("1.234.567,89", list(), ""),
    list("\u20b912,34,567.00", list(), ""),
    list("\u20b912,34,567.00", list(locale = "en_IN"), ""),
    list("1 234,56 z\u0142", list(), ""),
    list("1'234.50", list(), ""),
    list("1.234,56", list(locale = "de_DE"), ""),
    # Compact words, read only with compact = TRUE.
    list("$1.2K", list(), word("K")),
    list("1,2 Mio. \u20ac", list(), word("Mio.")),
    list("1,2 Mio. \u20ac", list(locale = "de_DE"), word("Mio.")),
    list("$3bn", list(), word("bn")),
    list("\u20b91.2 lakh", list(), word("lakh")),
    list("\u20b91.2 lakh", list(locale = "en_IN"), word("lakh")),
    list("$1.2K", list(compact = TRUE), ""),
    list("1,2 Mio. \u20ac", list(locale = "de_DE", compact = TRUE), ""),
    list("$5 USD", list(), ""),
    list("5 kr", list(), ""),
    list("5 Kr.", list(), ""),
    list("MXN 5", list(), ""),
    # Ranges, and other joiners.
    list("5K-10K", list(), range("-")),
    list("5K-10K", list(compact = TRUE), range("-")),
    list("5-10", list(), range("-")),
    list("5 - 10", list(decimal_mark = "."), range("-")),
    list("12 to 15", list(), range("to")),
    list("12 TO 15", list(), range("TO")),
    list("5 bis 10 \u20ac", list(locale = "de_DE"), range("bis")),
    list("5\u201310 \u20ac", list(), range("\u2013")),
    list("5~10", list(), range("~")),
    list("1e5x", list(), "runs of digits joined by \"e\""),
    list("A1B2", list(), "runs of digits joined by \"B\""),
    list("5 too 10", list(), "runs of digits joined by \" too \"")
  )
  for (case in cases) {
    got <- do.call(currency_problems, c(list(case[[1]]), case[[2]]))
    want <- if (case[[3]] == "") character() else case[[3]]
    expect_identical(got$problem, want, label = encodeString(case[[1]]))
  }
})

test_that("a mark the three-digit rule alone decided is listed beside strings that read it otherwise", {
  by_column <- function(mark) {
    sprintf("a single \"%s\" followed by three digits, read as the decimal mark, as the other strings use \"%s\" as the decimal mark", mark, mark)
  }
  as_group <- function(mark) {
    sprintf("a single \"%s\" followed by three digits, read as a group mark; other strings use \"%s\" as the decimal mark", mark, mark)
  }
  as_decimal <- function(mark, other) {
    sprintf("a single \"%s\" followed by three digits, read as the decimal mark; other strings use \"%s\" as the decimal mark", mark, other)
  }
  cases <- list(
    # Where every string that decides by its own marks decides alike, the
    # column reads the string; where they differ, the three-digit rule does.
    list(c("1,234", "1.234,56", "$5"), list(), 1L, by_column(",")),
    list(c("12,5", "\u00a5123,456", "1,234,567"), list(), 2L, as_group(",")),
    list(c("1.234 \u20ac", "12.5"), list(), 1L, by_column(".")),
    list(c("1.234", "12,5"), list(locale = "en_US"), 1L, as_decimal(".", ",")),
    list(c("1,234", "12,5"), list(locale = "en_US"), 1L, as_group(",")),
    list(c("1,234", "12.5"), list(locale = "de_DE"), 1L, as_decimal(",", ".")),
    list(c("1.234", "12.5"), list(locale = "de_DE"), 1L, as_group(".")),
    # A column that uses the mark only to group lists nothing, nor one
    # whose strings are read each by their own locale.
    list(c("1,234", "1,234,567", "5,000", "$1,234.56"), list(), integer(), character()),
    list(c("1.234", "1.234,56 \u20ac"), list(locale = "de_DE"), integer(), character()),
    list(c("1,234", "12,5"), list(locale = c("en_US", "de_DE")), integer(), character()),
    list(c("1,234", "1.234,56"), list(decimal_mark = "."), 2L,
         "a group mark after the decimal mark \".\"")
  )
  for (case in cases) {
    got <- do.call(currency_problems, c(list(case[[1]]), case[[2]]))
    label <- paste(encodeString(case[[1]]), collapse = " ")
    expect_identical(got$row, case[[3]], label = label)
    expect_identical(got$problem, case[[4]], label = label)
    kind <- c("group_after_decimal", "three_digit_mark", "column_mark")[
      1L + grepl("three digits", case[[4]]) + grepl(", as the other", case[[4]])]
    expect_identical(got$kind, kind, label = label)
  }
})

test_that("the column reads what a string alone cannot, and each string of a mixed column reads alone", {
  cases <- list(
    list(c("$1,234.50", "$2,000.00", "$12.99", "$3.125"), c(1234.5, 2000, 12.99, 3.125), 4L,
         "column_mark"),
    list(c("1.234,50", "5.000", "12,5"), c(1234.5, 5000, 12.5), integer(), character()),
    list(c("1,234", "12,5"), c(1.234, 12.5), 1L, "column_mark"),
    list(c("1.234 \u20ac", "12.5"), c(1.234, 12.5), 1L, "column_mark"),
    # No string decides: the three-digit rule alone, nothing listed.
    list(c("1.234", "5.000"), c(1234, 5000), integer(), character()),
    # Mixed: each string alone, listed where others contradict it.
    list(c("1,234.50", "1.234,50", "$3.125"), c(1234.5, 1234.5, 3125), 3L, "three_digit_mark")
  )
  for (case in cases) {
    label <- paste(encodeString(case[[1]]), collapse = " ")
    got <- currency_problems(case[[1]])
    expect_identical(got$row, case[[3]], label = label)
    expect_identical(got$kind, case[[4]], label = label)
    expect_identical(parse_currency(case[[1]], problems = "quiet"), case[[2]], label = label)
    expect_identical(money_amount(parse_money(case[[1]], problems = "quiet")), case[[2]],
                     label = label)
  }
  # A locale decides its strings as before, whatever the column shows.
  expect_identical(parse_currency(c("$1,234.50", "$3.125"), locale = "en_US"), c(1234.5, 3.125))
  expect_identical(parse_currency(c("1.234,50", "1,234"), locale = "de_DE"), c(1234.5, 1.234))
})
