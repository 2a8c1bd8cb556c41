# When R cannot allocate in the middle of a vector it raises an error, a
# long jump out of the routine. Whatever the call had made by then (the
# result, the engine's buffers) must be freed and the session left usable:
# a call that fails like this many times in a row must not grow the memory
# of the process. Each case runs in a child process with a low limit on R's
# vector memory (mem.maxVSize()).

run_out_of_memory <- function(make_call, limit, repeats = 12L) {
  callr::r(function(make_call, limit, repeats) {
    library(tavix)
    rss_mb <- function() {
      status <- readLines("/proc/self/status")
      as.numeric(gsub("\\D", "", status[startsWith(status, "VmRSS")])) / 1024
    }
    vector_mb <- function() gc()[2, 2]
    call <- make_call()
    fail <- function() tryCatch({ call(); "no error" }, error = conditionMessage)
    # R takes no limit below the vector heap it already has.
    mem.maxVSize(max(gc()[2, 4], vector_mb() + limit))
    # The first failures bring the heap and malloc's arenas to their size.
    first <- vapply(1:3, function(i) fail(), "")
    before <- c(vector = vector_mb(), rss = rss_mb())
    messages <- vapply(seq_len(repeats), function(i) fail(), "")
    after <- c(vector = vector_mb(), rss = rss_mb())
    mem.maxVSize(Inf)
    list(messages = unique(c(first, messages)), growth = after - before,
         usable = format_currency(c(1234.5, NA), locale = "de_DE"))
  }, list(make_call, limit, repeats))
}

test_that("running out of memory while writing strings leaves nothing behind", {
  skip_on_cran()
  skip_if_not_installed("callr")
  skip_if_not(file.exists("/proc/self/status"))
  # 1e5 distinct amounts, each written with a 2,000-byte group mark: ~400 MB
  # of strings, against a limit of 150 MB more than the session holds.
  cases <- list(
    plain_numbers = function() {
      x <- 1e8 + seq_len(1e5)
      function() format_currency(x, group_mark = strrep("'", 2000))
    },
    plain_text = function() {
      x <- as.character(1e8 + seq_len(1e5))
      function() format_currency(x, group_mark = strrep("'", 2000))
    },
    locale_numbers = function() {
      x <- 1e8 + seq_len(1e5)
      function() format_currency(x, locale = "de_DE", group_mark = strrep("'", 2000))
    },
    locale_text = function() {
      x <- as.character(1e8 + seq_len(1e5))
      function() format_currency(x, locale = "de_CH", group_mark = strrep("\u2019", 700))
    },
    compact = function() {
      x <- 1e6 + seq_len(1e5) * 10
      function() format_currency(x, compact = TRUE, digits = 5, symbol = strrep("$", 4000))
    }
  )
  # Integers are written as they are, with no copy as doubles; the loop is
  # that of the numbers, so fewer failures tell.
  cases$plain_integers <- function() {
    x <- 100000000L + seq_len(1e5)
    function() format_currency(x, group_mark = strrep("'", 2000))
  }
  repeats <- c(plain_integers = 4L)
  for (name in names(cases)) {
    result <- run_out_of_memory(cases[[name]], limit = 150,
                                repeats = if (is.na(repeats[name])) 12L else repeats[[name]])
    expect_match(result$messages, "vector memory|cannot allocate", all = TRUE, info = name)
    # A leak of the half-made result alone would be ~200 MB a call.
    expect_lt(result$growth[["vector"]], 5, label = paste(name, "R vector memory growth (MB)"))
    expect_lt(result$growth[["rss"]], 50, label = paste(name, "process memory growth (MB)"))
    expect_identical(result$usable, tavix::format_currency(c(1234.5, NA), locale = "de_DE"))
  }
})
