# Settings by hand are refused where they would write amounts that read
# back as other amounts ("1,234.50." reads as 123450), and every setting
# that is taken must read back as the amount written.

test_that("every kind of accepted setting writes amounts that read back", {
  symbols <- c("kr.", "Rs.", "Fr.", "\u062c.\u0645.", " kr", "kr ", "S/.", "x.y", "US$",
               "\u20ac", "", "\u5186.", "\u200fkr.\u200f", "kr,", "Rs. ", "\u00a0kr.", "\u00a4",
               "kr\u066b", "Kr\u00f3na.")
  marks <- list(list(), list(decimal_mark = ",", group_mark = "."),
                list(decimal_mark = ",", group_mark = " "),
                list(decimal_mark = "\u066b", group_mark = "\u066c"),
                list(decimal_mark = "\u00b7", group_mark = "'"),
                list(decimal_mark = ",", group_mark = "\u202f", group_size = 4L),
                list(decimal_mark = ".", group_mark = "\u2019", group_size = 2L),
                list(decimal_mark = ",", group_mark = "\uff0e"),
                list(group_size = NA))
  # Cycled through, so that each meets many symbols and marks.
  places <- list(list(), list(symbol_first = TRUE), list(symbol_first = FALSE))
  notations <- list(list(), list(locale = "de_DE"), list(locale = "ar_EG"),
                    list(locale = "da_DK"), list(locale = "en_IN"), list(locale = "de_CH"))
  signs <- list(list(), list(negative = "parens"), list(positive = "plus"),
                list(negative = "accounting", locale = "en_US"), list(digits = 0L))
  amounts <- c(1234567.25, -1234.5, 0.5, 5, -12, 0, 99999.75)
  count <- 0L
  for (symbol in symbols) for (mark in marks) for (place in places) {
    count <- count + 1L
    notation <- notations[[count %% length(notations) + 1L]]
    sign <- signs[[count %% length(signs) + 1L]]
    settings <- utils::modifyList(c(list(symbol = symbol), place, mark, notation), sign)
    x <- if (count %% 7L == 0L && is.null(settings$locale) && is.null(settings$digits)) sprintf("%.2f", amounts) else amounts
    written <- do.call(format_currency, c(list(x), settings))
    reading <- settings[intersect(names(settings), c("decimal_mark", "locale"))]
    if (is.null(reading$decimal_mark) && is.null(reading$locale)) reading$decimal_mark <- "."
    back <- do.call(parse_currency, c(list(written), reading))
    want <- if (identical(settings$digits, 0L)) round(amounts + sign(amounts) * 1e-9) else amounts
    expect_identical(back, want, label = paste(deparse(settings), collapse = ""))
  }
  # The locale's own symbols ending in a full stop take marks by hand.
  expect_identical(format_currency(1234.5, locale = "da_DK", decimal_mark = ".", group_mark = ","),
                   "1,234.50\u00a0kr.")
})

test_that("settings that would write another amount are refused, naming the argument", {
  symbols <- c(".", ",", "\u066b", "\uff0e", "\u066c", ". ", "kr .", ".kr", "$.", "kr..",
               "\u00a0\u2019", "S//.", "\u200f.\u200f", "+", "kr+", "\u2010", "\u2011kr", "(kr)",
               "\uff0b", "R-", "\u202e", "\u202akr", "kr\u2066", "\u2069", "US1", "\u0665")
  refused <- c(
    lapply(symbols, function(symbol) list(named = "symbol", args = list(symbol = symbol))),
    list(list(named = "symbol", args = list(symbol = "\u00b7", decimal_mark = "\u00b7")),
         list(named = "symbol", args = list(symbol = ";kr", group_mark = ";")),
         list(named = "decimal_mark", args = list(decimal_mark = "\u202e")),
         list(named = "group_mark", args = list(group_mark = "\u2067")),
         list(named = "decimal_mark", args = list(decimal_mark = "\u2010")),
         list(named = "group_mark", args = list(group_mark = "+")),
         list(named = "decimal_mark", args = list(decimal_mark = "$", symbol_first = FALSE)),
         list(named = "group_mark", args = list(group_mark = "$", decimal_mark = ",")))
  )
  # Every path builds its notation by the same rules.
  paths <- list(list(), list(locale = "de_DE"), list(compact = TRUE),
                list(locale = "ar_EG", compact = TRUE), list(positive = "plus"),
                list(locale = "en_US", negative = "accounting"), list(symbol_first = FALSE))
  for (k in seq_along(refused)) {
    case <- refused[[k]]
    settings <- utils::modifyList(paths[[k %% length(paths) + 1L]], case$args)
    # A locale's own symbol is its own; the plain "$" meets the marks given.
    if (is.null(settings$symbol)) settings$locale <- NULL
    error <- tryCatch(do.call(format_currency, c(list(c(1234.5, -5)), settings)),
                      error = identity)
    label <- paste(deparse(settings), collapse = "")
    expect_true(inherits(error, "tavix_error_argument"), label = label)
    expect_match(conditionMessage(error), paste0("^`", case$named, "`"), label = label)
  }
  # Where only a mark is given, the symbol it would clash with is named too.
  expect_error(format_currency(5, decimal_mark = "$", digits = 0),
               "`decimal_mark` must not be a mark that the symbol \"$\" begins or ends with",
               fixed = TRUE, class = "tavix_error_argument")
})

test_that("direction marks, spaces and marks inside a symbol stay allowed", {
  expect_identical(format_currency(-5, symbol = "\u200f\u062c.\u0645.\u200f", symbol_first = FALSE),
                   "-5.00\u200f\u062c.\u0645.\u200f")
  expect_identical(format_currency(5, symbol = "Rs.", digits = 0), "Rs.5")
  expect_identical(parse_currency("Rs.5"), 5)
  expect_identical(format_currency(1234.5, symbol = " ", symbol_first = FALSE), "1,234.50 ")
})
