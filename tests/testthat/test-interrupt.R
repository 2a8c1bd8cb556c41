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

# A time limit (setTimeLimit()) is R's error, as in R's own loops: a call
# that runs past it is stopped before it ends, whether its elements are
# cheap or each costs a new prepared notation, and leaves the session
# giving the same results.
test_that("a time limit is an error that tryCatch() catches, and the session goes on alike", {
  skip_on_cran()
  skip_if_not_installed("callr")

  out <- callr::r(function() {
    library(tavix)
    check <- function() {
      list(format_currency(c(1234.5, -0.25, NA), locale = c("de_DE", "en_US", "fr_FR")),
           parse_currency(c("1.234,50 €", "-$0.25"), locale = c("de_DE", "en_US")),
           parse_money(c("1.234,50 €", "$3"), locale = "de_DE"),
           format_currency(1:3, locale = "ja_JP"))
    }
    before <- check()
    # Some seconds of work each, far past the limit: long amounts to write,
    # long strings to read, and a new (locale, currency) for every element.
    pairs <- expand.grid(locale = .Call("tavix_list_locales_", TRUE, PACKAGE = "tavix"),
                         currency = c("USD", "EUR", "JPY", "GBP", "CHF", "SEK"),
                         stringsAsFactors = FALSE)
    calls <- list(
      writing = function() format_currency(rep(1234567.5, 2e6), symbol = strrep("$", 1000)),
      reading = function() parse_currency(rep(paste0(strrep(" ", 2000), "$1,234.50"), 2e6)),
      preparing = function() format_currency(seq_len(nrow(pairs)), locale = pairs$locale,
                                             currency = pairs$currency, display = "name",
                                             compact = "long")
    )
    limited <- lapply(calls, function(call) {
      caught <- tryCatch({
        setTimeLimit(elapsed = 0.3, transient = TRUE)
        call()
        "finished"
      }, error = conditionMessage, interrupt = function(e) "interrupt")
      setTimeLimit()
      caught
    })
    # What R's own loops give.
    in_r <- tryCatch({
      setTimeLimit(elapsed = 0.1, transient = TRUE)
      repeat NULL
    }, error = conditionMessage)
    setTimeLimit()
    list(limited = limited, in_r = in_r, same = identical(check(), before))
  }, libpath = .libPaths())

  expect_match(out$in_r, "time limit")
  expect_identical(unlist(out$limited),
                   c(writing = out$in_r, reading = out$in_r, preparing = out$in_r))
  expect_true(out$same)
})
