# The warning of the readers: once per call, classed, carrying the list that
# currency_problems() gives, from the same reading as the amounts.

test_that("doubtful strings warn once, with the problems currency_problems() lists", {
  x <- c("$1,234.56", "n/a", "5-10", "1.234.56", "$1.2K", "", "1e400", "$5", "12 to 15", NA)
  warnings <- list()
  got <- withCallingHandlers(parse_currency(x), warning = function(w) {
    warnings[[length(warnings) + 1L]] <<- w
    invokeRestart("muffleWarning")
  })
  expect_length(warnings, 1L)
  w <- warnings[[1L]]
  expect_true(all(c("tavix_warning_problems", "tavix_warning", "warning", "condition") %in%
                  class(w)))
  listed <- currency_problems(x)
  expect_identical(w$problems, listed)
  expect_identical(listed$kind, c("no_digits", "range", "short_group", "compact_as_text",
                                  "no_digits", "out_of_range", "range"))
  # It counts them, names the first five with their reasons, and points to
  # the function that lists them all.
  message <- conditionMessage(w)
  expect_match(message, "7 of 10 strings", fixed = TRUE)
  expect_match(message, "currency_problems()", fixed = TRUE)
  for (k in 1:5) expect_match(message, listed$problem[[k]], fixed = TRUE)
  expect_false(grepl(listed$problem[[6]], message, fixed = TRUE))
  expect_match(message, "and 2 more", fixed = TRUE)
  expect_identical(got, parse_currency(x, problems = "quiet"))
})

test_that("`problems` reads the same amounts whether it warns, says nothing or refuses", {
  x <- c("$1,234.56", "n/a", "$3.125", "$12.99")
  expect_warning(warned <- parse_currency(x), class = "tavix_warning_problems")
  expect_silent(quiet <- parse_currency(x, problems = "quiet"))
  expect_identical(warned, quiet)
  expect_identical(quiet, c(1234.56, NA, 3.125, 12.99))
  refused <- tryCatch(parse_currency(x, problems = "error"), error = function(e) e)
  expect_true(all(c("tavix_error_problems", "tavix_error", "error") %in% class(refused)))
  expect_identical(refused$problems, currency_problems(x))
  expect_match(conditionMessage(refused), "2 of 4 strings", fixed = TRUE)
  # Clean strings, numbers and NA say nothing, whatever `problems` is.
  expect_silent(parse_currency(c("$1,234.56", NA, "NA", "-5"), problems = "error"))
  expect_silent(parse_currency(c(1.5, NA)))
  expect_silent(parse_currency("$1,234.56"))
  expect_error(parse_currency("1", problems = "loud"), "`problems`", class = "tavix_error_argument")
  expect_error(parse_money("1", problems = NA), "`problems`", class = "tavix_error_argument")
})

test_that("parse_money() warns of its amounts and its currencies in one list", {
  x <- c("5 kr", "USD 5 EUR", "n/a", "$1", "1.234.56 kr")
  w <- tryCatch(parse_money(x, locale = "en_US"), tavix_warning_problems = function(w) w)
  listed <- currency_problems(x, locale = "en_US", money = TRUE)
  expect_identical(w$problems, listed)
  m <- suppressWarnings(parse_money(x, locale = "en_US"))
  expect_identical(listed$row, c(1L, 2L, 3L, 5L))
  # A string with a doubtful amount lists that one.
  expect_identical(listed$kind, c("ambiguous_currency", "two_currencies", "no_digits",
                                  "short_group"))
  expect_identical(money_amount(m), money_amount(parse_money(x, locale = "en_US",
                                                             problems = "quiet")))
  expect_silent(parse_money(c("$1", "5 kr"), locale = "en_US", currency = "SEK"))
})

test_that("the listing reading reads every string as the quiet one does", {
  # The warning reads and checks in one pass, the quiet reading only reads:
  # their amounts must agree everywhere, with every setting.
  column <- mixed_column(per = 15L)$text
  hostile <- c("$1,234.56", "$1,23.45", "1,234", "1.234", "$.5", "(1.5)", "1e5", "1.5E+06",
               "\u0661\u066c\u0662\u0663\u0664\u066b\u0665", "\u202e00.001$", "1 234,56 \u20ac",
               "12\u00a0345,6", "$1.2K", "\u20b912L", "1,2 Mio. \u20ac", "5-10", "$ -", "-", "x")
  x <- c(column, hostile)
  settings <- list(list(), list(decimal_mark = "."), list(decimal_mark = ","),
                   list(compact = TRUE), list(locale = "de_DE"), list(locale = "en_IN", compact = TRUE),
                   list(currency = "EUR"), list(locale = rep_len(c("en_US", "fr_FR"), length(x))))
  for (given in settings) {
    label <- deparse(given)
    quiet <- do.call(parse_currency, c(list(x), given, problems = "quiet"))
    warned <- suppressWarnings(do.call(parse_currency, c(list(x), given)))
    expect_identical(warned, quiet, label = label)
    money <- suppressWarnings(do.call(parse_money, c(list(x), given)))
    expect_identical(money_amount(money), quiet, label = label)
    listed <- do.call(currency_problems, c(list(x), given))
    expect_true(all(listed$row %in% seq_along(x)), label = label)
    expect_false(anyDuplicated(listed$row) > 0L, label = label)
  }
})

test_that("a compact word read as text is listed exactly where compact = TRUE reads it", {
  # Words of the locale's script beside its symbol, words of Latin letters
  # beside ASCII letters that are none: the listing must not miss one, nor
  # list a string that compact = TRUE reads alike.
  cases <- list(
    ar_EG = c("\u0661\u0662\u066b\u0665 \u0623\u0644\u0641 \u062c.\u0645.",
              "\u0661\u066c\u0662\u0663\u0664 \u062c.\u0645.",
              "\u0661\u0662 \u0645\u0644\u064a\u0648\u0646 \u062c.\u0645."),
    pl_PL = c("12,5\u00a0tys.\u00a0z\u0142", "12,50\u00a0z\u0142", "1\u00a0234,50\u00a0z\u0142"),
    en_US = c("USD 1,234.56", "1,234.56 K", "$1,234.56", "$2.5M", "1,234.56 USD")
  )
  for (locale in names(cases)) {
    x <- cases[[locale]]
    listed <- currency_problems(x, locale = locale)
    as_text <- listed$row[listed$kind == "compact_as_text"]
    scaled <- which(parse_currency(x, locale = locale, compact = TRUE, problems = "quiet") !=
                      parse_currency(x, locale = locale, problems = "quiet"))
    expect_true(length(scaled) > 0, info = locale)
    expect_identical(as_text, scaled, info = locale)
  }
})
