# Times tavix against the ways R users format and read currency today, and
# against the floors that no R function can go below: making one new R
# string per amount (paste0) and reading clean decimal text (as.numeric).
# In a locale (de_DE, ar_EG) ICU's own formatter is the peer: each amount
# formatted by ICU's NumberFormatter and made an R string.
#
# Run from the repository root with `make bench` (or `make bench QUICK=1`).
# It writes bench/RESULTS.md and bench/speed.png and refreshes the block
# between the speed markers in README.md.
# The work is in three files: bench/harness.R (settings, amounts, timing),
# bench/tasks.R (what is timed) and bench/report.R (targets and output).
#
# Environment variables:
#   TAVIX_BENCH_QUICK   1 for the quick run: up to 1e6 amounts (default 0,
#                       which adds 1e7)
#   TAVIX_BENCH_SEED    seed of the amount generator (default 20240601)
#   TAVIX_BENCH_SLICE   amounts for the slow peers beyond which they are
#                       timed on a slice and scaled (default 2e4)
#   TAVIX_BENCH_COLD    fresh R sessions that time the first locale call
#                       (default 3 in the quick run, 7 in the full one)
#   TAVIX_BENCH_TASKS   task names, separated by commas, to time only those
#                       (e.g. "parse decimal mark,currency_problems mixed"):
#                       their figures and targets are printed, and no file is
#                       written, since the report needs every task

if (is.na(Sys.getenv("R_LIBS", NA)) && dir.exists(".Rlib")) {
  .libPaths(c(normalizePath(".Rlib"), .libPaths()))
}
suppressPackageStartupMessages({
  library(tavix)
  library(bench)
})
for (pkg in c("scales", "readr")) {
  if (!requireNamespace(pkg, quietly = TRUE)) stop("Package ", pkg, " is needed.")
}


source("bench/harness.R")
source("bench/tasks.R")

# A task that this build cannot run is reported, not timed.
unavailable <- unavailable_tasks(tasks)
tasks <- tasks[setdiff(names(tasks), names(unavailable))]
for (task in names(unavailable)) {
  cat(sprintf("%s: not available (%s)\n", task, unavailable[[task]]))
}

picked <- trimws(strsplit(Sys.getenv("TAVIX_BENCH_TASKS", ""), ",")[[1]])
picked <- picked[nzchar(picked)]
if (length(picked) > 0) {
  # A task named that this build cannot run is reported above, not timed.
  picked <- setdiff(picked, names(unavailable))
  if (length(picked) == 0) quit(save = "no")
  unknown <- setdiff(picked, names(tasks))
  if (length(unknown) > 0) stop("No such task: ", paste(unknown, collapse = ", "))
  table <- time_tasks(tasks[picked])
  table$ns_per <- table$median / table$n * 1e9
  one_amount <- one_call <- data.frame(median = NA_real_, kind = "tavix")
  source("bench/targets.R")
  cat("\n")
  cat(results_lines(table[table$n == max(sizes), ]), sep = "\n")
  cat("\n")
  cat(target_lines[c(1, 2, 2 + which(!is.na(targets$ratio)))], sep = "\n")
  quit(save = "no")
}

agreement <- agreement_lines(tasks)

cat(sprintf("[%3.0f s] timing one amount\n",
            as.numeric(difftime(Sys.time(), started, units = "secs"))))
one_amount <- time_one_amount(one_exprs)
one_call <- time_one_amount(lapply(one_calls, `[[`, 1))
one_call$kind <- vapply(one_calls, `[[`, "", 2)
cold <- time_first_calls()

table <- time_tasks(tasks)

use_inputs(names(parse_inputs))
trip_bad <- trip_differs(parse_currency(inputs$s_usd))
trip_bad_ar <- trip_differs(parse_currency(inputs$s_ar, locale = "ar_EG"))
use_inputs(character())
table$ns_per <- table$median / table$n * 1e9
load_at_end <- readLines("/proc/loadavg", warn = FALSE)[1]

source("bench/targets.R")
source("bench/report.R")
