# The harness of the benchmark: its settings, the amounts every task draws
# from, the inputs made only while a task needs them, and the timing of
# expressions that take turns. Sourced by bench/bench.R, before the tasks.

env_number <- function(name, default) {
  value <- suppressWarnings(as.numeric(Sys.getenv(name, "")))
  if (is.na(value) || value <= 0) default else value
}

fmt_time <- function(s) ifelse(is.na(s), "-", format(bench::as_bench_time(s)))
fmt_bytes <- function(b) ifelse(is.na(b), "-", format(bench::as_bench_bytes(b)))
fmt_n <- function(n) format(n, big.mark = ",", scientific = FALSE, trim = TRUE)

# The rows of the timings table as markdown.
results_lines <- function(rows) {
  c("| task | contender | n | iterations | median | ns per amount | x tavix | min | iterations with GC | median without GC | mem_alloc | bytes per amount |",
    "|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|",
    sprintf("| %s | %s%s | %s | %d | %s | %.0f | %s | %s | %d of %d | %s | %s | %.1f |",
            rows$task, rows$contender,
            ifelse(is.na(rows$scaled_from), "",
                   sprintf(" (scaled from %s)", fmt_n(rows$scaled_from))),
            fmt_n(rows$n), rows$iterations, fmt_time(rows$median), rows$ns_per,
            ifelse(rows$contender == "tavix", "1", sprintf("%.2f", rows$vs_tavix)),
            fmt_time(rows$min), rows$gc_iterations, rows$iterations,
            fmt_time(rows$median_no_gc), fmt_bytes(rows$bytes), rows$bytes / rows$n))
}

quick <- Sys.getenv("TAVIX_BENCH_QUICK", "0") %in% c("1", "true", "TRUE", "yes")
seed <- as.integer(env_number("TAVIX_BENCH_SEED", 20240601))
slice_n <- as.integer(env_number("TAVIX_BENCH_SLICE", 2e4))
sizes <- sort(unique(c(if (quick) 10^(3:6) else 10^(3:7), slice_n)))
# Iterations per expression and size: enough for a median, few enough for
# the quick run to stay under two minutes. The slow peers (20-300 us per
# amount) get fewer; their ratios to tavix are large enough not to need more.
iterations <- function(n) {
  if (n <= 2e4) 15L else if (n <= 1e5) 7L else if (n <= 1e6) if (quick) 3L else 5L else 3L
}
slow_iterations <- if (quick) 1L else 3L
# In the quick run the slow peers are timed on their slice only.
cold_sessions <- as.integer(env_number("TAVIX_BENCH_COLD", if (quick) 3 else 7))
started <- Sys.time()
load_at_start <- readLines("/proc/loadavg", warn = FALSE)[1]
# The commit at the start, when the package was just installed. A run of a
# work tree says so: the commit alone would not be what was timed.
commit <- tryCatch(system2("git", c("rev-parse", "--short", "HEAD"), stdout = TRUE,
                           stderr = FALSE), error = function(e) "unknown", warning = function(w) "unknown")
changed <- tryCatch(system2("git", c("status", "--porcelain", "--", "R", "src", "DESCRIPTION",
                                     "NAMESPACE", "configure"), stdout = TRUE, stderr = FALSE),
                    error = function(e) character(), warning = function(w) character())

# ---------------------------------------------------------------------------
# Amounts: whole cents from 0.10 to 1e7, spread evenly over the orders of
# magnitude, 30% negative, 5% missing. Smaller sizes are the first elements
# of the largest one, so every size draws from the same amounts.

make_amounts <- function(n, seed) {
  set.seed(seed)
  x <- round(10^runif(n, -1, 7), 2)
  negative <- runif(n) < 0.30
  x[negative] <- -x[negative]
  x[sample.int(n, n %/% 20L)] <- NA
  x
}

max_n <- max(sizes)
cat(sprintf("Generating %s amounts (seed %d) ...\n", fmt_n(max_n), seed))
all_x <- make_amounts(max_n, seed)
# The amounts as clean decimal text, as read from a file or a database.
all_text <- sprintf("%.2f", all_x)
all_text[is.na(all_x)] <- NA

# The strings for the parsers (parse_inputs, in bench/tasks.R) are made only
# while a parse task is timed. R keeps one copy of each string, and making a
# string that is alive already costs several times as much as making a new
# one (some 400 ns more an amount on this machine), so while they were alive
# the formatter that writes these very strings would pay for it and the
# floors, whose strings differ, not.
inputs <- new.env(parent = emptyenv())
use_inputs <- function(needed) {
  for (name in setdiff(ls(inputs), needed)) rm(list = name, envir = inputs)
  for (name in setdiff(needed, ls(inputs))) {
    assign(name, parse_inputs[[name]](seq_len(max_n)), envir = inputs)
  }
  invisible(gc())
}

# ---------------------------------------------------------------------------
# Contenders. In each task tavix comes first; `floor` marks the baseline that
# no formatter or parser can beat by much, `baseline` tavix's own plain path
# beside its locale path, `slow` the peers timed on a slice beyond `slice_n`
# amounts.

contender <- function(expr, kind = "peer", slice = slice_n) {
  list(expr = expr, kind = kind, slice = slice)
}

data_env <- function(n) {
  env <- new.env(parent = globalenv())
  rows <- seq_len(n)
  env$x <- all_x[rows]
  env$x_text <- all_text[rows]
  for (name in ls(inputs)) env[[name]] <- take_rows(inputs[[name]], rows)
  env
}

# The first rows of an input: of a vector (money too) or of a table.
take_rows <- function(input, rows) {
  if (is.data.frame(input)) input[rows, , drop = FALSE] else input[rows]
}

# An input made on a few rows for the checks before timing, or the error
# that making it gave (an input of a type this build does not have).
sample_input <- function(name, rows) {
  tryCatch(parse_inputs[[name]](rows), error = function(e) e)
}

# ---------------------------------------------------------------------------
# Agreement on a sample, which also runs every expression once before it is
# timed. Differences from tavix are sorted into the kinds we know of, so a
# new kind shows up as "other" instead of being hidden.

classify <- function(ref, got) {
  differs <- !(ref == got) | xor(is.na(ref), is.na(got))
  differs[is.na(differs)] <- FALSE
  reason <- rep(NA_character_, length(ref))
  if (is.character(ref)) {
    reason[differs & is.na(ref) & grepl("^[$]? *NA$", got)] <- "NA written as text"
    reason[differs & is.na(reason) & !is.na(ref) & is.na(got)] <- "NA for an amount"
    reason[differs & is.na(reason) & got == sub("^\\$-", "-$", ref)] <- "minus before the symbol"
    reason[differs & is.na(reason) & got == sub("^-\\$", "$-", ref)] <- "minus after the symbol"
    reason[differs & is.na(reason) & !grepl("\\.[0-9]{2}$", got)] <- "decimals dropped"
  } else {
    reason[differs & is.na(got)] <- "NA for an amount"
    reason[differs & is.na(reason) & abs(got - ref) <= 1e-15 * abs(ref)] <- "last bit"
  }
  reason[differs & is.na(reason)] <- "other"
  reason
}

# Which of the optional tasks cannot run in this build (a call that the
# package does not take yet): the error of its tavix call on a few amounts,
# by task. Such a task is left out of the timings and reported as not
# available; every other task must run.
unavailable_tasks <- function(tasks) {
  env <- data_env(10L)
  for (name in names(parse_inputs)) env[[name]] <- sample_input(name, seq_len(10L))
  found <- list()
  for (task in names(tasks)) {
    if (!isTRUE(tasks[[task]]$optional)) next
    failed <- Filter(function(name) inherits(env[[name]], "error"), tasks[[task]]$inputs)
    if (length(failed) > 0) {
      found[[task]] <- conditionMessage(env[[failed[[1]]]])
      next
    }
    problem <- tryCatch({
      eval(tasks[[task]]$contenders$tavix$expr, env)
      NULL
    }, error = function(e) conditionMessage(e))
    if (!is.null(problem)) found[[task]] <- problem
  }
  found
}

# One line per peer of each task, on the first check_n amounts.
check_n <- if (quick) 5000L else 10000L
agreement_lines <- function(tasks) {
  agreement <- character()
  sample_env <- data_env(check_n)
  for (name in names(parse_inputs)) sample_env[[name]] <- sample_input(name, seq_len(check_n))
  for (task in names(tasks)) {
    cs <- tasks[[task]]$contenders
    ref <- eval(cs$tavix$expr, sample_env)
    peers <- names(cs)[vapply(cs, function(c) c$kind %in% c("peer", "slow"), TRUE)]
    for (name in peers) {
      got <- suppressWarnings(as.vector(eval(cs[[name]]$expr, sample_env)))
      if (typeof(got) != typeof(ref)) next
      reason <- classify(ref, got)
      found <- which(!is.na(reason))
      line <- if (length(found) == 0) {
        "identical"
      } else {
        counts <- table(reason[found])
        paste(vapply(names(counts), function(r) {
          first <- found[reason[found] == r][1]
          sprintf("%d %s (tavix %s, %s %s)", counts[[r]], r,
                  encodeString(format(ref[first], digits = 17), quote = "`"), name,
                  encodeString(format(got[first], digits = 17), quote = "`"))
        }, ""), collapse = "; ")
      }
      agreement <- c(agreement, sprintf("| %s | %s | %s |", task, name, line))
    }
  }
  agreement
}

# ---------------------------------------------------------------------------
# Timings. The contenders of a task take turns on the same input, one
# iteration each, and each iteration starts after a collection of the young
# generation. So the strings an iteration leaves in R's string cache are gone
# before the next one makes its own (finding a string that is still cached
# costs more than making a new one), and a collection or the growth of R's
# heap falls on whichever contender needs it, not on the one that happens to
# run after another's garbage. GC within an iteration is not filtered: every
# iteration counts, and the number of iterations that ran a collection is
# reported with the median of those that did not. Memory is measured on one
# further, untimed run of each.

time_exprs <- function(exprs, n, times = iterations(n)) {
  env <- data_env(n)
  secs <- with_gc <- matrix(NA, times, length(exprs))
  for (i in seq_len(times)) {
    for (j in seq_along(exprs)) {
      invisible(gc(full = FALSE))
      mark <- bench::mark(exprs = exprs[j], env = env, iterations = 1, check = FALSE,
                          filter_gc = FALSE, memory = FALSE)
      secs[i, j] <- as.numeric(mark$time[[1]])
      gcs <- mark$gc[[1]]
      with_gc[i, j] <- (gcs$level0 + gcs$level1 + gcs$level2) > 0
    }
  }
  bytes <- vapply(exprs, function(expr) {
    invisible(gc(full = FALSE))
    as.numeric(bench::bench_memory(eval(expr, env))$mem_alloc)
  }, 1)
  rows <- lapply(seq_along(exprs), function(j) {
    times <- secs[, j]
    gced <- with_gc[, j]
    data.frame(contender = names(exprs)[j], n = n, iterations = length(times),
               median = median(times), min = min(times),
               gc_iterations = sum(gced),
               median_no_gc = if (all(gced)) NA_real_ else median(times[!gced]),
               bytes = bytes[[j]], scaled_from = NA_integer_,
               stringsAsFactors = FALSE)
  })
  do.call(rbind, rows)
}

# ---------------------------------------------------------------------------
# One amount, as a plot label or a report cell formats it: the median of
# many calls after the first, in short rounds that take turns, so that a
# burst of load on the shared machine falls on every call alike rather than
# on whichever ran then.

one_rounds <- 20L

time_one_amount <- function(one_exprs) {
  invisible(lapply(one_exprs, eval, envir = globalenv()))
  one_times <- one_gcs <- lapply(one_exprs, function(e) numeric())
  for (round in seq_len(one_rounds)) {
    marks <- bench::mark(exprs = one_exprs, env = globalenv(), min_time = 0.05,
                         min_iterations = 50, max_iterations = 1e5, check = FALSE,
                         filter_gc = FALSE, memory = FALSE)
    for (i in seq_along(one_exprs)) {
      one_times[[i]] <- c(one_times[[i]], as.numeric(marks$time[[i]]))
      gcs <- marks$gc[[i]]
      one_gcs[[i]] <- c(one_gcs[[i]], (gcs$level0 + gcs$level1 + gcs$level2) > 0)
    }
  }
  data.frame(
    call = names(one_exprs),
    iterations = vapply(one_times, length, 1L),
    median = vapply(one_times, median, 1),
    min = vapply(one_times, min, 1),
    gc_iterations = vapply(one_gcs, function(g) as.integer(sum(g)), 1L),
    stringsAsFactors = FALSE
  )
}

# The first call is timed in fresh R sessions, each of which loads tavix and
# formats one plain amount first, so that only the locale's cost is left:
# ICU opening its data, describing the notation, and the R side caching it.
# Then the first call for further locales, new to the session but with ICU's
# data open, and de_DE once more.
time_first_calls <- function() {
  cold_script <- tempfile(fileext = ".R")
  writeLines(c(
    sprintf(".libPaths(c(%s, .libPaths()))",
            paste(deparse(.libPaths(), width.cutoff = 500L), collapse = " ")),
    "suppressPackageStartupMessages(library(tavix))",
    "invisible(format_currency(1234.5))",
    "once <- function(locale) {",
    "  start <- bench::hires_time()",
    "  format_currency(1234.5, locale = locale)",
    "  as.numeric(bench::hires_time() - start)",
    "}",
    "first <- once(\"de_DE\")",
    "further <- vapply(c(\"fr_FR\", \"ja_JP\", \"pt_BR\", \"ru_RU\", \"hi_IN\"), once, 1)",
    "again <- once(\"de_DE\")",
    "cat(first, median(further), again, \"\\n\")"
  ), cold_script)
  rscript <- file.path(R.home("bin"), "Rscript")
  cold <- do.call(rbind, lapply(seq_len(cold_sessions), function(i) {
    out <- system2(rscript, c("--vanilla", shQuote(cold_script)), stdout = TRUE)
    as.numeric(strsplit(trimws(tail(out, 1)), " ")[[1]])
  }))
  colnames(cold) <- c("first", "further", "again")
  unlink(cold_script)
  cold
}

# ---------------------------------------------------------------------------
# Every task at every size: its fast contenders at each n, its slow peers on
# their slice and scaled beyond it.
time_tasks <- function(tasks) {
  results <- list()
  for (task in names(tasks)) {
    use_inputs(tasks[[task]]$inputs)
    cs <- tasks[[task]]$contenders
    exprs <- lapply(cs, `[[`, "expr")
    slow <- names(cs)[vapply(cs, function(c) c$kind == "slow", TRUE)]
    fast <- setdiff(names(exprs), slow)
    # Each slow peer is timed once on its slice, together with the others of
    # the same slice; beyond it its time and memory are scaled by n.
    slice_of <- vapply(cs[slow], function(c) as.integer(c$slice), 1L)
    slices <- list()
    for (m in sort(unique(slice_of))) {
      cat(sprintf("[%3.0f s] timing %-15s slow peers on a slice of %s\n",
                  as.numeric(difftime(Sys.time(), started, units = "secs")), task, fmt_n(m)))
      timed <- time_exprs(exprs[slow[slice_of == m]], m, slow_iterations)
      for (who in timed$contender) slices[[who]] <- timed[timed$contender == who, ]
    }
    for (n in sizes) {
      cat(sprintf("[%3.0f s] timing %-15s n = %s\n",
                  as.numeric(difftime(Sys.time(), started, units = "secs")), task, fmt_n(n)))
      rows <- time_exprs(exprs[fast], n)
      at_slice <- slow[slice_of == n]
      direct <- if (quick) character() else setdiff(slow[slice_of > n], at_slice)
      if (length(direct) > 0) rows <- rbind(rows, time_exprs(exprs[direct], n, slow_iterations))
      for (who in at_slice) rows <- rbind(rows, slices[[who]])
      for (who in slow[slice_of < n]) {
        scaled <- slices[[who]]
        factor <- n / scaled$n
        columns <- c("median", "min", "median_no_gc", "bytes")
        scaled[columns] <- scaled[columns] * factor
        scaled$scaled_from <- scaled$n
        scaled$n <- n
        rows <- rbind(rows, scaled)
      }
      rows$task <- task
      rows$kind <- vapply(rows$contender, function(c) cs[[c]]$kind, "")
      base <- rows$median[rows$contender == "tavix"]
      rows$vs_tavix <- rows$median / base
      results[[length(results) + 1]] <- rows
    }
  }
  do.call(rbind, results)
}

# Round trips over all the amounts, after the timings: see parse_inputs.
trip_differs <- function(read) {
  sum(!(read == all_x) | xor(is.na(read), is.na(all_x)), na.rm = TRUE)
}
