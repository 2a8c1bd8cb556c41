# Times tavix against the ways R users format and read currency today, and
# against the floors that no R function can go below: making one new R
# string per amount (paste0) and reading clean decimal text (as.numeric).
#
# Run from the repository root with `make bench` (or `make bench QUICK=1`).
# It writes bench/RESULTS.md and bench/speed.png and refreshes the block
# between the speed markers in README.md.
#
# Environment variables:
#   TAVIX_BENCH_QUICK   1 for the quick run: up to 1e6 amounts (default 0,
#                       which adds 1e7)
#   TAVIX_BENCH_SEED    seed of the amount generator (default 20240601)
#   TAVIX_BENCH_SLICE   amounts for the slow peers beyond which they are
#                       timed on a slice and scaled (default 2e4)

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

env_number <- function(name, default) {
  value <- suppressWarnings(as.numeric(Sys.getenv(name, "")))
  if (is.na(value) || value <= 0) default else value
}

fmt_time <- function(s) ifelse(is.na(s), "-", format(bench::as_bench_time(s)))
fmt_bytes <- function(b) ifelse(is.na(b), "-", format(bench::as_bench_bytes(b)))
fmt_n <- function(n) format(n, big.mark = ",", scientific = FALSE, trim = TRUE)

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
started <- Sys.time()
load_at_start <- readLines("/proc/loadavg", warn = FALSE)[1]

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
# The amounts as currency strings, for the parsers, written from the text so
# that a negative amount reads "$-1,234.50": readr::parse_number gives NA
# for "-$1,234.50", which is how numbers are written by default.
all_usd <- format_currency(all_text)

# ---------------------------------------------------------------------------
# Contenders. In each task tavix comes first; `floor` marks the baseline that
# no formatter or parser can beat by much, `slow` the peers timed on a slice
# beyond `slice_n` amounts.

contender <- function(expr, kind = "peer", slice = slice_n) {
  list(expr = expr, kind = kind, slice = slice)
}

tasks <- list(
  "format text" = list(
    data = "x_text",
    contenders = list(
      tavix = contender(quote(format_currency(x_text)), "tavix"),
      `paste0("$", x)` = contender(quote(paste0("$", x_text)), "floor"),
      prettyNum = contender(quote(paste0("$", prettyNum(x_text, big.mark = ",",
                                                        preserve.width = "none"))),
                            "slow"),
      formatC = contender(quote(paste0("$", formatC(as.numeric(x_text), format = "f",
                                                    digits = 2, big.mark = ","))),
                          "slow"),
      format = contender(quote(paste0("$", format(as.numeric(x_text), nsmall = 2,
                                                  big.mark = ",", trim = TRUE,
                                                  scientific = FALSE))),
                         "slow"),
      `scales::dollar` = contender(quote(scales::dollar(as.numeric(x_text),
                                                        accuracy = 0.01)),
                                   "slow")
    )
  ),
  "format numbers" = list(
    data = "x",
    contenders = list(
      tavix = contender(quote(format_currency(x)), "tavix"),
      `sprintf("%.2f", x)` = contender(quote(sprintf("%.2f", x)), "floor"),
      `paste0("$", text)` = contender(quote(paste0("$", x_text)), "floor"),
      # prettyNum formats each number on its own (sapply over format()), some
      # 500 us an amount, so it gets a smaller slice.
      prettyNum = contender(quote(paste0("$", prettyNum(x, big.mark = ",", nsmall = 2))),
                            "slow", slice = slice_n / 10),
      formatC = contender(quote(paste0("$", formatC(x, format = "f", digits = 2,
                                                    big.mark = ","))),
                          "slow"),
      format = contender(quote(paste0("$", format(x, nsmall = 2, big.mark = ",",
                                                  trim = TRUE, scientific = FALSE))),
                         "slow"),
      `scales::dollar` = contender(quote(scales::dollar(x, accuracy = 0.01)), "slow")
    )
  ),
  "parse" = list(
    data = "s_usd",
    contenders = list(
      tavix = contender(quote(parse_currency(s_usd)), "tavix"),
      `as.numeric(clean)` = contender(quote(as.numeric(x_text)), "floor"),
      `readr::parse_number` = contender(quote(readr::parse_number(s_usd)), "peer"),
      `as.numeric(gsub())` = contender(quote(as.numeric(gsub("[^0-9.-]", "", s_usd))),
                                       "peer")
    )
  )
)

data_env <- function(n) {
  env <- new.env(parent = globalenv())
  rows <- seq_len(n)
  env$x <- all_x[rows]
  env$x_text <- all_text[rows]
  env$s_usd <- all_usd[rows]
  env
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

check_n <- if (quick) 5000L else 10000L
agreement <- character()
sample_env <- data_env(check_n)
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
round_trip <- parse_currency(all_usd)
trip_bad <- sum(!(round_trip == all_x) | xor(is.na(round_trip), is.na(all_x)), na.rm = TRUE)

# ---------------------------------------------------------------------------
# Timings. All contenders of a task run side by side in one bench::mark call
# on the same input. GC is not filtered: every iteration counts, and the
# number of iterations that ran a collection is reported with the median of
# those that did not.

time_exprs <- function(exprs, n, times = iterations(n)) {
  env <- data_env(n)
  invisible(gc())
  marks <- bench::mark(exprs = exprs, env = env, min_time = Inf,
                       min_iterations = times, max_iterations = times,
                       check = FALSE, filter_gc = FALSE, memory = TRUE)
  rows <- lapply(seq_len(nrow(marks)), function(i) {
    times <- as.numeric(marks$time[[i]])
    gcs <- marks$gc[[i]]
    with_gc <- (gcs$level0 + gcs$level1 + gcs$level2) > 0
    data.frame(contender = names(exprs)[i], n = n, iterations = length(times),
               median = median(times), min = min(times),
               gc_iterations = sum(with_gc),
               median_no_gc = if (all(with_gc)) NA_real_ else median(times[!with_gc]),
               bytes = as.numeric(marks$mem_alloc[i]), scaled_from = NA_integer_,
               stringsAsFactors = FALSE)
  })
  do.call(rbind, rows)
}

results <- list()
for (task in names(tasks)) {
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
table <- do.call(rbind, results)
table$ns_per <- table$median / table$n * 1e9
load_at_end <- readLines("/proc/loadavg", warn = FALSE)[1]

# ---------------------------------------------------------------------------
# Targets, from the medians at 1e6 of the run above.

lin_top <- max(sizes)
at <- function(task, who, n = 1e6) {
  v <- table$median[table$task == task & table$contender == who & table$n == n]
  if (length(v) == 1) v else NA_real_
}
per_element <- function(task, n, who = "tavix") at(task, who, n) / n
growth <- function(task, who) per_element(task, lin_top, who) / per_element(task, 1e4, who)
lin_label <- sub("e\\+0?", "e", format(lin_top, scientific = TRUE))
targets <- data.frame(
  target = c("format text <= 1.3x paste0 floor",
             "format numbers <= 1.5x paste0 floor",
             "format numbers faster than sprintf(\"%.2f\")",
             "parse no slower than as.numeric(clean)",
             "parse >= 5x faster than readr::parse_number",
             sprintf("format text: time per amount at %s <= 1.5x that at 1e4", lin_label),
             sprintf("format numbers: time per amount at %s <= 1.5x that at 1e4", lin_label),
             sprintf("parse: time per amount at %s <= 1.5x that at 1e4", lin_label)),
  ratio = c(at("format text", "tavix") / at("format text", "paste0(\"$\", x)"),
            at("format numbers", "tavix") / at("format numbers", "paste0(\"$\", text)"),
            at("format numbers", "tavix") / at("format numbers", "sprintf(\"%.2f\", x)"),
            at("parse", "tavix") / at("parse", "as.numeric(clean)"),
            at("parse", "readr::parse_number") / at("parse", "tavix"),
            growth("format text", "tavix"), growth("format numbers", "tavix"),
            growth("parse", "tavix")),
  floor = c(rep(NA, 5), growth("format text", "paste0(\"$\", x)"),
            growth("format numbers", "paste0(\"$\", text)"),
            growth("parse", "as.numeric(clean)")),
  limit = c(1.3, 1.5, 1, 1, 5, 1.5, 1.5, 1.5),
  higher_is_better = c(FALSE, FALSE, FALSE, FALSE, TRUE, FALSE, FALSE, FALSE),
  strict = c(FALSE, FALSE, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE),
  stringsAsFactors = FALSE
)
targets$met <- ifelse(targets$higher_is_better, targets$ratio >= targets$limit,
                      ifelse(targets$strict, targets$ratio < targets$limit,
                             targets$ratio <= targets$limit))

# ---------------------------------------------------------------------------
# Output: console, bench/RESULTS.md, bench/speed.png, README block.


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

target_lines <- c(
  "| target (medians at 1e6 in this run) | ratio | limit | met | the floor's own ratio |",
  "|---|---:|---:|---|---:|",
  sprintf("| %s | %.2f | %s | %s | %s |", targets$target, targets$ratio,
          ifelse(targets$higher_is_better, sprintf(">= %.1f", targets$limit),
                 ifelse(targets$strict, sprintf("< %.1f", targets$limit),
                        sprintf("<= %.1f", targets$limit))),
          ifelse(is.na(targets$met), "-", ifelse(targets$met, "yes", "**no**")),
          ifelse(is.na(targets$floor), "", sprintf("%.2f", targets$floor))))

cpu <- grep("^model name", readLines("/proc/cpuinfo", warn = FALSE), value = TRUE)[1]
cpu <- sub("^model name\\s*:\\s*", "", cpu)
mem_kb <- as.numeric(sub("\\D*(\\d+).*", "\\1",
                         grep("^MemTotal", readLines("/proc/meminfo"), value = TRUE)))
os <- sub('^PRETTY_NAME="?([^"]*)"?$', "\\1",
          grep("^PRETTY_NAME=", readLines("/etc/os-release"), value = TRUE))
commit <- tryCatch(system2("git", c("rev-parse", "--short", "HEAD"), stdout = TRUE,
                           stderr = FALSE), error = function(e) "unknown", warning = function(w) "unknown")
versions <- sprintf("tavix %s (commit %s), R %s, bench %s, scales %s, readr %s",
                    packageVersion("tavix"), commit[1], getRversion(),
                    packageVersion("bench"), packageVersion("scales"),
                    packageVersion("readr"))
expressions <- unlist(lapply(names(tasks), function(task) {
  cs <- tasks[[task]]$contenders
  vapply(names(cs), function(name) {
    sprintf("| %s | %s | %s | `%s` |", task, name, cs[[name]]$kind,
            paste(deparse(cs[[name]]$expr, width.cutoff = 500L), collapse = " "))
  }, "")
}))

report <- c(
  "# Benchmark results",
  "",
  "Written by `bench/bench.R` (`make bench`); do not edit by hand.",
  "",
  sprintf("- Run: %s, %s, sizes %s, seed %d", if (quick) "quick (`QUICK=1`)" else "full",
          format(started, "%Y-%m-%d %H:%M %Z"), paste(fmt_n(sizes), collapse = ", "), seed),
  sprintf("- Machine: %s, %d cores, %.0f GB RAM, %s", cpu, parallel::detectCores(),
          mem_kb / 2^20, os),
  sprintf("- Versions: %s", versions),
  sprintf("- Load average at start %s, at end %s. The machine is shared, so the figures are noisy; compare the contenders within one task and size, which ran side by side.",
          paste(strsplit(load_at_start, " ")[[1]][1:3], collapse = " "),
          paste(strsplit(load_at_end, " ")[[1]][1:3], collapse = " ")),
  "",
  "Amounts: whole cents from 0.10 to 1e7, even over the orders of magnitude, 30% negative, 5% `NA`; as doubles, as clean text (`sprintf(\"%.2f\")`, `NA` kept) and as `$` strings from `format_currency()` of the text (`\"$-1,234.50\"`, which `readr::parse_number` reads; it gives `NA`, quickly, for the `\"-$1,234.50\"` that `format_currency()` writes for a negative number).",
  sprintf("The peers marked *scaled* (20-500 us per amount) are timed on the first %s amounts (`prettyNum` on doubles, at some 500 us, on %s) and their time and memory multiplied by n over that; everything else is timed at its n. `mem_alloc` is what `bench::mark` sees: R vectors, not the character cells of new strings.",
          fmt_n(slice_n), fmt_n(slice_n / 10)),
  "",
  "## Targets",
  "",
  target_lines,
  "",
  sprintf("Round trip `parse_currency(format_currency(x)) == x` over all %s amounts: %s differ.",
          fmt_n(max_n), fmt_n(trip_bad)),
  "",
  "## All figures",
  "",
  "`x tavix` is the contender's median over tavix's median on the same input.",
  "",
  results_lines(table),
  "",
  "## Agreement with tavix on the first 10,000 amounts",
  "",
  "| task | contender | differences |",
  "|---|---|---|",
  agreement,
  "",
  "## Expressions",
  "",
  "| task | contender | kind | expression |",
  "|---|---|---|---|",
  expressions,
  "",
  "![time per amount](speed.png)"
)
writeLines(report, "bench/RESULTS.md")

# Plot: time per amount against n, log-log, one panel per task.
png("bench/speed.png", width = 1650, height = 600, res = 120, type = "cairo")
par(mfrow = c(1, 3), mar = c(4.2, 4.6, 2.6, 0.8), oma = c(1.4, 0, 0, 0))
palette <- c("#000000", "#E69F00", "#56B4E9", "#009E73", "#D55E00", "#0072B2",
             "#CC79A7", "#999999")
ticks <- 10^(0:6)
tick_labels <- c("1 ns", "10 ns", "100 ns", "1 \u00b5s", "10 \u00b5s", "100 \u00b5s", "1 ms")
for (task in names(tasks)) {
  rows <- table[table$task == task, ]
  cs <- tasks[[task]]$contenders
  who <- names(cs)
  dashed <- vapply(who, function(w) if (cs[[w]]$kind == "floor") 2 else 1, 1)
  y <- range(rows$ns_per)
  plot(range(rows$n), c(y[1] / 1.5, y[2] * 30), log = "xy", type = "n", xaxt = "n",
       yaxt = "n", xlab = "amounts (n)", ylab = "time per amount (median)", main = task)
  axis(1, at = sizes, labels = sub("e\\+0?", "e", format(sizes, scientific = TRUE)))
  axis(2, at = ticks, labels = tick_labels, las = 1, cex.axis = 0.85)
  abline(h = ticks, col = "grey90")
  for (k in seq_along(who)) {
    r <- rows[rows$contender == who[k], ]
    r <- r[order(r$n), ]
    lines(r$n, r$ns_per, col = palette[k], lwd = if (who[k] == "tavix") 3 else 1.5,
          lty = dashed[k])
    points(r$n, r$ns_per, col = palette[k], pch = ifelse(is.na(r$scaled_from), 19, 1))
  }
  legend("top", legend = who, col = palette[seq_along(who)], ncol = 2,
         lwd = ifelse(who == "tavix", 3, 1.5), lty = dashed, cex = 0.8, bg = "white")
}
mtext("log-log; dashed: floors; open points: timed on a slice and scaled", side = 1, outer = TRUE, line = 0.2, cex = 0.75)
invisible(dev.off())

# README: the block between the speed markers.
readme_block <- c(
  sprintf("Medians at 1e6 amounts from `make bench` (%s run, %s; noisy shared machine). Every figure, the machine and the versions are in [bench/RESULTS.md](bench/RESULTS.md).",
          if (quick) "quick" else "full", format(started, "%Y-%m-%d")),
  "",
  "| task | tavix, ns per amount | floors: tavix / floor | peers: their time / tavix |",
  "|---|---:|---|---|",
  vapply(names(tasks), function(task) {
    rows <- table[table$task == task & table$n == 1e6, ]
    t <- rows[rows$contender == "tavix", ]
    fl <- rows[rows$kind == "floor", ]
    peers <- rows[rows$kind %in% c("peer", "slow"), ]
    sprintf("| %s | %.0f | %s | %s |", task, t$ns_per,
            paste(sprintf("`%s` (%.0f ns) %.2f", fl$contender, fl$ns_per,
                          t$median / fl$median), collapse = ", "),
            paste(sprintf("%s %.0fx%s", peers$contender, peers$vs_tavix,
                          ifelse(is.na(peers$scaled_from), "", "*")), collapse = ", "))
  }, ""),
  "",
  sprintf("\\* timed on %s amounts (`prettyNum` on doubles on %s) and scaled.",
          fmt_n(slice_n), fmt_n(slice_n / 10)),
  "",
  "![time per amount against n](bench/speed.png)"
)
readme <- readLines("README.md", warn = FALSE)
from <- grep("<!-- speed:start -->", readme, fixed = TRUE)
to <- grep("<!-- speed:end -->", readme, fixed = TRUE)
if (length(from) == 1 && length(to) == 1 && from < to) {
  writeLines(c(readme[seq_len(from)], readme_block, readme[to:length(readme)]), "README.md")
}

cat("\n")
cat(target_lines, sep = "\n")
cat(sprintf("\nWrote bench/RESULTS.md and bench/speed.png in %.0f s.\n",
            as.numeric(difftime(Sys.time(), started, units = "secs"))))
