# A user interrupt in the middle of a long call: the routines check for it
# every few thousand elements, so it must arrive as R's interrupt condition
# at once, leave no result behind and no broken state for the next call.

test_that("an interrupt stops a long call at once and the next call works", {
  skip_on_cran()
  skip_if_not_installed("callr")

  child <- function() {
    x <- rep(1234.5, 1e8)
    result <- NULL
    cat("ready\n")
    caught <- tryCatch({
      result <- tavix::parse_currency(tavix::format_currency(x))
      NULL
    }, interrupt = function(e) Sys.time())
    list(caught = caught, no_result = is.null(result),
         good = tavix::parse_currency(tavix::format_currency(c(1234.5, -0.25))))
  }
  p <- callr::r_bg(child, stdout = "|", stderr = "2>&1", libpath = .libPaths())
  on.exit(p$kill(), add = TRUE)

  ready <- FALSE
  deadline <- Sys.time() + 120
  while (!ready && p$is_alive() && Sys.time() < deadline) {
    p$poll_io(1000)
    ready <- "ready" %in% p$read_output_lines()
  }
  expect_true(ready)
  # Into the element loop: R's own allocation of the 1e8-element result,
  # about a second, does not look at interrupts.
  Sys.sleep(4)
  expect_true(p$is_alive())
  sent <- Sys.time()
  p$interrupt()
  p$wait(60000)

  out <- p$get_result()
  expect_s3_class(out$caught, "POSIXct")
  expect_lt(as.numeric(difftime(out$caught, sent, units = "secs")), 1)
  expect_true(out$no_result)
  expect_identical(out$good, c(1234.5, -0.25))
})
