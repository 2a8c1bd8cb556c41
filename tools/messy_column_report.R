# Prints how the messy test column (tests/testthat/helper-messy-column.R)
# reads with the installed tavix and compact = TRUE, without a locale and
# with each row's own: the figures, then for each writer the rows that read
# wrong without being listed, whose currency is wrong without being listed,
# or that are listed though clean.
#   Rscript tools/messy_column_report.R [rows per writer]
if (is.na(Sys.getenv("R_LIBS", NA)) && dir.exists(".Rlib")) {
  .libPaths(c(normalizePath(".Rlib"), .libPaths()))
}
suppressPackageStartupMessages(library(tavix))
source("tests/testthat/helper-mixed-column.R")
source("tests/testthat/helper-messy-column.R")

args <- commandArgs(trailingOnly = TRUE)
per <- if (length(args) > 0) as.integer(args[1]) else 25L
column <- messy_column(per)

report <- function(read, what) {
  figures <- messy_figures(read)
  cat(sprintf("%s: %d strings (%d clean), %d countries' locales\n", what, nrow(read),
              sum(read$clean), length(unique(read$locale))))
  cat(sprintf("  %-28s %6d\n", names(figures), figures), sep = "")
  bad <- (!read$right & !read$listed) | (!read$currency_right & !read$listed) |
    (read$clean & read$listed)
  for (writer in unique(read$writer[bad])) {
    rows <- bad & read$writer == writer
    cat(sprintf("  %s: %d of %d\n", writer, sum(rows), sum(read$writer == writer)))
    cat(paste0("    ", describe_messy_rows(read, rows, limit = 3L)), sep = "\n")
  }
  cat("\n")
}

report(read_messy_column(column), "without a locale, compact = TRUE")
report(read_messy_column(column, by_locale = TRUE), "with each row's locale, compact = TRUE")
