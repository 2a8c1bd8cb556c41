# Prints how the mixed test column (tests/testthat/helper-mixed-column.R)
# reads with the installed tavix: the four figures for the whole column and
# the compact one, and the rows of each convention that read wrong without
# being listed or are listed though clean.
#   Rscript tools/mixed-column-figures.R [rows per convention]
if (is.na(Sys.getenv("R_LIBS", NA)) && dir.exists(".Rlib")) {
  .libPaths(c(normalizePath(".Rlib"), .libPaths()))
}
suppressPackageStartupMessages(library(tavix))
source("tests/testthat/helper-mixed-column.R")

args <- commandArgs(trailingOnly = TRUE)
per <- if (length(args) > 0) as.integer(args[1]) else 100L

report <- function(read, what) {
  figures <- mixed_figures(read)
  cat(sprintf("%s: %d strings (%d clean, %d doubtful)\n", what, nrow(read), sum(read$clean),
              sum(!read$clean)))
  cat(sprintf("  %-22s %6d\n", names(figures), figures), sep = "")
  cat(sprintf("  %-22s %6d\n", "doubtful not listed", sum(!read$clean & !read$listed)))
  bad <- (!read$right & !read$listed) | (read$clean & read$listed) | (!read$clean & !read$listed)
  for (convention in unique(read$convention[bad])) {
    rows <- bad & read$convention == convention
    cat(sprintf("  %s: %d of %d\n", convention, sum(rows), sum(read$convention == convention)))
    cat(paste0("    ", describe_rows(read, rows, limit = 4L)), sep = "\n")
  }
  cat("\n")
}

report(read_mixed_column(mixed_column(per)), "mixed column")
report(read_mixed_column(mixed_compact_column(per %/% 2L), compact = TRUE),
       "compact column (compact = TRUE)")
