# Times the money type on one value (median of warm calls) and on many,
# against the same work on doubles. Run from the repository root by
# `make bench`, or alone: Rscript bench/money_bench.R. Prints the table and
# writes it to bench/MONEY_RESULTS.md.

if (is.na(Sys.getenv("R_LIBS", NA)) && dir.exists(".Rlib")) {
  .libPaths(c(normalizePath(".Rlib"), .libPaths()))
}
suppressPackageStartupMessages({
  library(tavix)
  library(bench)
})

# The median of warm calls of a quoted expression.
median_of <- function(expr, iterations) {
  timing <- do.call(bench::mark, list(expr, iterations = iterations, check = FALSE,
                                      memory = FALSE, filter_gc = FALSE), envir = globalenv())
  as.numeric(timing$median)
}

# Printing writes to a connection that throws the text away.
printed <- function(x) {
  sink(nullfile())
  on.exit(sink())
  print(x)
}

one <- money(1234.5, "EUR")
set.seed(20240601)
amounts <- round(runif(1e6, -1e4, 1e4), 2)
many <- money(amounts, "EUR")

rows <- list(
  list("money() of one value", 1, median_of(quote(money(1234.5, "EUR")), 2000), 5e-6, NA),
  list("m + m", 1, median_of(quote(one + one), 2000), 8e-6, NA),
  list("m * 2", 1, median_of(quote(one * 2), 2000), 8e-6, NA),
  list("m == m", 1, median_of(quote(one == one), 2000), 8e-6, NA),
  list("format(m)", 1, median_of(quote(format(one)), 2000), 8e-6, NA),
  list("sum(m)", 1, median_of(quote(sum(one)), 2000), 8e-6, NA),
  list("parse_money(\"EUR 1,234.50\")", 1,
       median_of(quote(parse_money("EUR 1,234.50")), 2000), 8e-6, NA),
  list("sum(m)", 1e6, median_of(quote(sum(many)), 20), NA,
       median_of(quote(sum(amounts)), 20)),
  list("m + m", 1e6, median_of(quote(many + many), 20), NA,
       median_of(quote(amounts + amounts), 20)),
  list("m == m", 1e6, median_of(quote(many == many), 20), NA,
       median_of(quote(amounts == amounts), 20))
)
# Made after the others are timed, so that they run on the heap they make.
huge_amounts <- round(runif(1e7, -1e4, 1e4), 2)
huge <- money(huge_amounts, "EUR")
rows <- c(rows, list(
  list("print()", 1e7, median_of(quote(printed(huge)), 3), NA,
       median_of(quote(printed(huge_amounts)), 3))
))
table <- data.frame(
  task = vapply(rows, `[[`, "", 1L),
  n = vapply(rows, `[[`, 0, 2L),
  money = vapply(rows, `[[`, 0, 3L),
  target = vapply(rows, `[[`, 0, 4L),
  doubles = vapply(rows, `[[`, 0, 5L)
)
table$ratio <- table$money / table$doubles
table$met <- ifelse(is.na(table$target), table$ratio <= 2, table$money <= table$target)

fmt_time <- function(s) ifelse(is.na(s), "-", format(bench::as_bench_time(s)))
lines <- c(
  "| task | n | money | doubles | x doubles | target | met |",
  "|---|---:|---:|---:|---:|---|---|",
  sprintf("| %s | %s | %s | %s | %s | %s | %s |", table$task,
          format(table$n, big.mark = ",", scientific = FALSE, trim = TRUE),
          fmt_time(table$money), fmt_time(table$doubles),
          ifelse(is.na(table$ratio), "-", sprintf("%.2f", table$ratio)),
          ifelse(is.na(table$target), "<= 2x doubles", paste("<=", fmt_time(table$target))),
          ifelse(table$met, "yes", "no"))
)
writeLines(lines)
writeLines(c("# Money benchmark", "",
             sprintf("R %s, tavix %s, %s.", getRversion(), packageVersion("tavix"),
                     format(Sys.Date())), "", lines), "bench/MONEY_RESULTS.md")
