# valgrind: yes
test_that("doubtful strings are listed with their row and a reason", {
  x <- c(a = "$1,234.56", b = "n/a", c = "1.234.567", d = "5-10", e = "12 to 15", f = "",
         g = NA, h = "NA", i = "1e400", j = "1e+06", k = "123.45-", l = "1 234.5",
         m = "1\u00a0234.5", n = "1\u202f234'5", o = "1\u2019234_5", p = "-")
  got <- currency_problems(x, decimal_mark = ".")
  expect_s3_class(got, "data.frame")
  expect_identical(names(got), c("row", "text", "problem"))
  expect_identical(got$row, c(2L, 3L, 4L, 5L, 6L, 9L, 16L))
  expect_identical(got$text, unname(x[got$row]))
  expect_identical(got$problem, c(
    "no digits", "decimal mark \".\" between digits more than once",
    "runs of digits joined by \"-\"", "runs of digits joined by \" to \"", "no digits",
    "too large for a double, read as Inf", "no digits"))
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
  # Decided for each string, a mark that repeats is a group mark.
  expect_identical(nrow(currency_problems(c("1,2,3", "1.234,5"), locale = "de_DE")), 0L)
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
  expect_identical(names(none), c("row", "text", "problem"))
  expect_identical(none$row, integer())
  expect_identical(none$text, character())
  expect_identical(nrow(currency_problems(character())), 0L)
  expect_identical(nrow(currency_problems(NULL)), 0L)
  expect_identical(nrow(currency_problems(c(1.5, NA, 1e6))), 0L)
  expect_identical(currency_problems(factor(c("1", "x")))$row, 2L)
})

test_that("a long joiner is cut short, and text in other scripts is read", {
  got <- currency_problems(paste0("1", strrep("\u00e9", 30), "2"))
  expect_identical(got$problem, paste0("runs of digits joined by \"", strrep("\u00e9", 10),
                                       "...\""))
  expect_identical(Encoding(got$problem), "UTF-8")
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
