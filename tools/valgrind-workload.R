# Work for the package under valgrind, next to the testthat suite: edge
# inputs through every routine. It checks nothing itself; valgrind judges
# the memory use. Every result is read back (pasted, compared) because
# valgrind only reports an uninitialised byte when something looks at it.
library(tavix)

touch <- function(x) {
  if (is.character(x)) invisible(nchar(paste(x, collapse = ""), type = "bytes"))
  else invisible(sum(x == x, na.rm = TRUE))
}

# A call that may be refused: the refusal's path is worked through too.
attempt <- function(expr) {
  tryCatch(touch(expr), tavix_error = function(e) touch(conditionMessage(e)))
}

long <- strrep("9", 5000)
texts <- c("", "-", "+", ".", "-.", ".5", "1.", "0", "-0.00", "1234567.891", "12.34.56",
           "NA", NA, long, paste0("-", long, ".", long), "\u20ac12,5")
numbers <- c(0, -0, 0.5, -0.001, 1.005, 1234567.891, -1234567, 1e22, .Machine$double.xmax,
             -.Machine$double.xmax, .Machine$double.xmin, 4.9406564584124654e-324,
             Inf, -Inf, NA, NaN)

for (size in list(1L, 3L, 4L, NA, 5000L, .Machine$integer.max)) {
  for (marks in list(c(".", ","), c(",", "."), c("", ""), c("\u00a0", "\u202f"))) {
    for (first in c(TRUE, FALSE)) {
      # Each text alone: one that is no exact decimal refuses the call.
      for (text in texts) {
        attempt(format_currency(text, symbol = "\u20ac ", symbol_first = first,
                                group_size = size, decimal_mark = marks[[1]],
                                group_mark = marks[[2]]))
      }
      for (digits in c(0L, 2L, 50L)) {
        for (rounding in c("half_up", "half_even")) {
          attempt(format_currency(numbers, symbol = "kr", symbol_first = first,
                                  group_size = size, decimal_mark = marks[[1]],
                                  group_mark = marks[[2]], digits = digits,
                                  negative = if (first) "minus" else "parens",
                                  rounding = rounding))
        }
      }
    }
  }
}
touch(format_currency(factor(c("1", "22", "333"))))
touch(format_currency(c(a = 1, b = 2)))

strings <- c("$1,234.56", "1.234.567,50 kr", "(12.50)", "-$5", "Rs. 1,000", "n/a", "", NA,
             "NA", "1e5", paste0("1", strrep("0", 400)), paste0("0.", strrep("0", 400), "1"),
             "\u20ac 12,99", "(0)", "-0", long)
for (mark in c(".", ",", ".,", "", "\u00a0", "-", "(")) {
  attempt(parse_currency(strings, decimal_mark = mark))
}
touch(parse_currency(c(1.5, NA, -2)))
touch(parse_currency(factor(c("$1", "$2"))))

# Every locale ICU lists, in its own currency where it has one: describing
# the notation, writing numbers and text in it, and reading them back.
for (locale in currency_locales()) {
  currency <- tryCatch(currency_notation(locale)$currency, error = function(e) "EUR")
  written <- format_currency(numbers, locale = locale, currency = currency,
                             display = "code", negative = "accounting")
  touch(written)
  touch(parse_currency(written, locale = locale))
  for (text in texts) attempt(format_currency(text, locale = locale, currency = currency))
  touch(.Call(tavix:::tavix_test_format_with_icu_, numbers, locale, currency, "symbol", TRUE,
              "half_even", 2L))
}

# Past the interrupt check every 10000 elements.
many <- rep(c("1234.5", "-0.25", NA), 7000)
touch(parse_currency(format_currency(many)))
touch(format_currency(as.numeric(seq_len(25000)) / 7))

# Argument errors unwind through the C++ frames; each one many times, so
# that a leak per refusal stands out in the leak summary.
refusals <- list(quote(format_currency(1, symbol = NA_character_)),
                  quote(format_currency(1, group_size = 0)),
                  quote(format_currency(1, digits = 51)),
                  quote(parse_currency(list(1))),
                  quote(parse_currency("1", decimal_mark = c(".", ","))),
                  # Straight to the routines, past the R-level checks.
                  quote(.Call(tavix:::tavix_currency_format_, "1", NA_character_, TRUE,
                              3L, ".", ",")),
                  quote(.Call(tavix:::tavix_currency_format_, "1", "$", TRUE, -1L, ".",
                              ",")),
                  quote(.Call(tavix:::tavix_format_amounts_, 1, list(NULL))),
                  quote(.Call(tavix:::tavix_format_amounts_, "$5",
                              tavix:::format_settings(numeric()))),
                  quote(format_currency(1, decimal_mark = ",")),
                  quote(format_currency(1:3, currency = c("EUR", "XYZ", "USD"))),
                  quote(format_currency(c("1", "x"), locale = "de_DE", compact = TRUE)),
                  quote(.Call(tavix:::tavix_currency_unformat_, "1", NA_character_)),
                  quote(.Call(tavix:::tavix_currency_unformat_, 1, ".")),
                  quote(format_currency(1, locale = "xx")),
                  quote(format_currency(1, currency = "XYZ")),
                  quote(format_currency(1, locale = "eo")),
                  quote(parse_currency("1", locale = "zz_ZZ")),
                  quote(.Call(tavix:::tavix_describe_notation_, "de", "EUR", "long")),
                  quote(.Call(tavix:::tavix_parse_amounts_, "1",
                              modifyList(tavix:::parse_settings("1"),
                                         list(decimal_mark = NA_character_)))),
                  quote(parse_currency(c("1", "2"), locale = c("de_DE", "xx"))),
                  quote(.Call(tavix:::tavix_test_format_with_icu_, 1, "xx", "EUR", "symbol", FALSE,
                              "half_up", -1L)))
for (round in 1:50) {
  for (call in refusals) try(eval(call), silent = TRUE)
  touch(format_currency(c(round, -round / 3), digits = round %% 5))
}

# R running out of memory in the middle of a vector: the long jump of its
# error must leave none of the call's C++ memory behind. 1e5 distinct
# amounts with a 2,000-byte group mark are ~200 MB of strings, past the
# heap the session holds (R takes no limit below it) or 10 MB more.
long_mark <- strrep("'", 2000)
amounts <- 1e8 + seq_len(1e5)
out_of_memory <- list(
  quote(format_currency(amounts, group_mark = long_mark)),
  quote(format_currency(as.character(amounts), group_mark = long_mark)),
  quote(format_currency(amounts, locale = "de_DE", group_mark = long_mark)),
  quote(format_currency(as.character(amounts), locale = "de_DE", group_mark = long_mark)),
  quote(format_currency(1e6 + seq_len(1e5) * 10, compact = TRUE, digits = 5,
                        symbol = strrep("$", 2000)))
)
invisible(mem.maxVSize(max(gc()[2, 4], gc()[2, 2] + 10)))
for (round in 1:3) {
  for (call in out_of_memory) {
    failed <- tryCatch({ eval(call); FALSE }, error = function(e) TRUE)
    if (!failed) stop("a call meant to run out of memory did not: ", deparse(call)[1])
  }
}
invisible(mem.maxVSize(Inf))
rm(amounts)

# Strings marked Latin-1, converted by the package's own table.
latin1 <- c("\xa312,50", "1\xa0234\xb75", "\x80 99", "\x81\x9f1")
Encoding(latin1) <- "latin1"
for (mark in c(".", ",", "\u00b7")) touch(parse_currency(latin1, decimal_mark = mark))
touch(currency_problems(latin1)$problem)
for (text in latin1) attempt(format_currency(text, locale = "de_DE"))

# An interrupt in the middle of a long call, sent from outside a moment
# after it starts; under valgrind the call takes minutes.
interrupted <- FALSE
for (attempt in 1:3) {
  system2("sh", c("-c", shQuote(sprintf("sleep 2; kill -INT %d", Sys.getpid()))),
          wait = FALSE)
  interrupted <- tryCatch({
    touch(format_currency(rep(1234.5, 1e7)))
    FALSE
  }, interrupt = function(e) TRUE)
  if (interrupted) break
}
if (!interrupted) stop("no interrupt arrived during the long call")
touch(parse_currency(format_currency(c(1, -2.5, NA), negative = "parens")))
cat("workload done\n")
