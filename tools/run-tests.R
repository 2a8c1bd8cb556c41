# Runs the test suite against the installed package and ends with a plain
# "N passed, N failed" line; exits non-zero on any failure or error.
library(testthat)
library(tavix)

# Not a CRAN run: the tests that CRAN would skip (the interrupt test, the
# memory test) run too.
Sys.setenv(NOT_CRAN = "true")

results <- as.data.frame(test_dir(
  "tests/testthat",
  package = "tavix",
  load_package = "installed",
  reporter = ProgressReporter$new(show_praise = FALSE),
  stop_on_failure = FALSE
))

passed <- sum(results$passed)
failed <- sum(results$failed) + sum(results$error)
cat(sprintf("%d passed, %d failed\n", passed, failed))
if (failed > 0 || passed == 0) quit(status = 1)
