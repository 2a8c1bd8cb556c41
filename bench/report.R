# The report of the benchmark: the output (console, bench/RESULTS.md,
# bench/speed.png, the README block). Sourced by bench/bench.R once
# everything is timed and bench/targets.R has set the targets: it reads
# `targets`, `table`, `agreement`, `one_amount`, `one_call`, `cold`,
# `unavailable` and the round trips.

cpu <- grep("^model name", readLines("/proc/cpuinfo", warn = FALSE), value = TRUE)[1]
cpu <- sub("^model name\\s*:\\s*", "", cpu)
mem_kb <- as.numeric(sub("\\D*(\\d+).*", "\\1",
                         grep("^MemTotal", readLines("/proc/meminfo"), value = TRUE)))
os <- sub('^PRETTY_NAME="?([^"]*)"?$', "\\1",
          grep("^PRETTY_NAME=", readLines("/etc/os-release"), value = TRUE))
icu_version <- tryCatch(system2("pkg-config", c("--modversion", "icu-uc"), stdout = TRUE,
                                stderr = FALSE), error = function(e) "unknown",
                        warning = function(w) "unknown")
versions <- sprintf("tavix %s (commit %s%s), R %s, ICU %s, bench %s, scales %s, readr %s",
                    packageVersion("tavix"), commit[1],
                    if (length(changed) > 0) " with uncommitted changes to the package sources" else "",
                    getRversion(), icu_version[1],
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
  sprintf("- Load average at start %s, at end %s. The machine is shared, so the figures are noisy; compare the contenders within one task and size, which took turns.",
          paste(strsplit(load_at_start, " ")[[1]][1:3], collapse = " "),
          paste(strsplit(load_at_end, " ")[[1]][1:3], collapse = " ")),
  "",
  "Amounts: whole cents from 0.10 to 1e7, even over the orders of magnitude, 30% negative, 5% `NA`; as doubles, as clean text (`sprintf(\"%.2f\")`, `NA` kept) and as `$` strings from `format_currency()` of the text (`\"$-1,234.50\"`, which `readr::parse_number` reads; it gives `NA`, quickly, for the `\"-$1,234.50\"` that `format_currency()` writes for a negative number); and as ar_EG strings from `format_currency(x, locale = \"ar_EG\", currency = \"EGP\")` (Arabic-Indic digits, U+066B and U+066C, direction marks; some 30 bytes an amount against 10 for the `$` strings), and as the `$` strings with their digits and marks in Arabic-Indic (`chartr()`), read in ar_EG.",
  "In the locale tasks the peer is ICU's own NumberFormatter through `tavix_test_format_with_icu_`: each amount formatted by ICU, its UTF-16 text turned into UTF-8 and made an R string, with the rounding and decimals tavix uses. tavix asks ICU once per call and writes each amount itself.",
  sprintf("The peers marked *scaled* (20-500 us per amount) are timed on the first %s amounts (`prettyNum` on doubles, at some 500 us, on %s) and their time and memory multiplied by n over that; everything else is timed at its n. `mem_alloc` is what `bench::mark` sees: R vectors, not the character cells of new strings.",
          fmt_n(slice_n), fmt_n(slice_n / 10)),
  "",
  "## Targets",
  "",
  target_lines,
  "",
  if (length(unavailable) > 0) {
    c(sprintf("Not available in this build, so not timed: %s.",
              paste(sprintf("%s (its tavix call gave the error \"%s\")", names(unavailable),
                            unlist(unavailable)), collapse = "; ")),
      "")
  },
  sprintf("Round trip `parse_currency(format_currency(x)) == x` over all %s amounts: %s differ. In ar_EG, `parse_currency(format_currency(x, locale = \"ar_EG\", currency = \"EGP\"), locale = \"ar_EG\") == x`: %s differ.",
          fmt_n(max_n), fmt_n(trip_bad), fmt_n(trip_bad_ar)),
  "",
  "## One amount",
  "",
  sprintf("Calls on the single amount 1234.5, in this session, after a first call: %d rounds in which each call runs for 50 ms (`bench::mark`, GC not filtered), %s iterations or more each.",
          one_rounds, fmt_n(min(one_amount$iterations))),
  "",
  "| call | iterations | median | min | iterations with GC |",
  "|---|---:|---:|---:|---:|",
  sprintf("| `%s` | %s | %s | %s | %d |", one_amount$call, fmt_n(one_amount$iterations),
          fmt_time(one_amount$median), fmt_time(one_amount$min), one_amount$gc_iterations),
  "",
  sprintf("Single calls, each on one amount (five for the labeller), timed the same way; tavix's are held to %.0f \u00b5s each, beside base R's and scales' formatting of the same amount:",
          one_call_target * 1e6),
  "",
  sprintf("| call | kind | iterations | median | min | iterations with GC | <= %.0f \u00b5s |",
          one_call_target * 1e6),
  "|---|---|---:|---:|---:|---:|---|",
  sprintf("| `%s` | %s | %s | %s | %s | %d | %s |", one_call$call, one_call$kind,
          fmt_n(one_call$iterations), fmt_time(one_call$median), fmt_time(one_call$min),
          one_call$gc_iterations,
          ifelse(one_call$kind != "tavix", "",
                 ifelse(one_call$median <= one_call_target, "yes", "**no**"))),
  "",
  sprintf("The first call with a locale, timed in %d fresh R sessions that had loaded tavix and formatted one plain amount (so ICU had not been asked yet), median and range over the sessions:",
          nrow(cold)),
  "",
  "| call | median | fastest | slowest |",
  "|---|---:|---:|---:|",
  sprintf("| %s | %s | %s | %s |",
          c("first `format_currency(1234.5, locale = \"de_DE\")` of the session",
            "first call for a further locale, ICU's data open (median of fr_FR, ja_JP, pt_BR, ru_RU, hi_IN)",
            "de_DE again, once"),
          fmt_time(apply(cold, 2, median)), fmt_time(apply(cold, 2, min)),
          fmt_time(apply(cold, 2, max))),
  "",
  "## All figures",
  "",
  "`x tavix` is the contender's median over tavix's median on the same input.",
  "",
  results_lines(table),
  "",
  sprintf("## Agreement with tavix on the first %s amounts", fmt_n(check_n)),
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
panel_rows <- ceiling(length(tasks) / 3)
png("bench/speed.png", width = 1650, height = 560 * panel_rows + 40, res = 120, type = "cairo")
par(mfrow = c(panel_rows, 3), mar = c(4.2, 4.6, 2.6, 0.8), oma = c(1.4, 0, 0, 0))
palette <- c("#000000", "#E69F00", "#56B4E9", "#009E73", "#D55E00", "#0072B2",
             "#CC79A7", "#999999")
ticks <- 10^(0:6)
tick_labels <- c("1 ns", "10 ns", "100 ns", "1 \u00b5s", "10 \u00b5s", "100 \u00b5s", "1 ms")
for (task in names(tasks)) {
  rows <- table[table$task == task, ]
  cs <- tasks[[task]]$contenders
  who <- names(cs)
  dashed <- vapply(who, function(w) if (cs[[w]]$kind %in% c("floor", "baseline")) 2 else 1, 1)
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
mtext("log-log; dashed: floors and tavix's plain baseline; open points: timed on a slice and scaled", side = 1, outer = TRUE, line = 0.2, cex = 0.75)
invisible(dev.off())

# README: the block between the speed markers.
readme_block <- c(
  sprintf("Medians at 1e6 amounts from `make bench` (%s run, %s; noisy shared machine). Every figure, the machine and the versions are in [bench/RESULTS.md](bench/RESULTS.md).",
          if (quick) "quick" else "full", format(started, "%Y-%m-%d")),
  "",
  "| task | tavix, ns per amount | floors and baselines: tavix / them | peers: their time / tavix |",
  "|---|---:|---|---|",
  vapply(names(tasks), function(task) {
    rows <- table[table$task == task & table$n == 1e6, ]
    t <- rows[rows$contender == "tavix", ]
    fl <- rows[rows$kind %in% c("floor", "baseline"), ]
    peers <- rows[rows$kind %in% c("peer", "slow"), ]
    sprintf("| %s | %.0f | %s | %s |", task, t$ns_per,
            paste(sprintf("`%s` (%.0f ns) %.2f", fl$contender, fl$ns_per,
                          t$median / fl$median), collapse = ", "),
            paste(sprintf("%s %sx%s", peers$contender,
                          ifelse(peers$vs_tavix < 10, sprintf("%.1f", peers$vs_tavix),
                                 sprintf("%.0f", peers$vs_tavix)),
                          ifelse(is.na(peers$scaled_from), "", "*")), collapse = ", "))
  }, ""),
  "",
  sprintf("\\* timed on %s amounts (`prettyNum` on doubles on %s) and scaled. The ICU NumberFormatter formats each amount with ICU and makes it an R string; tavix asks ICU once per call.",
          fmt_n(slice_n), fmt_n(slice_n / 10)),
  "",
  sprintf("One amount: a call's median after the first call of the session, beside base R's and scales' formatting of the same amount; the first call of a session, which asks ICU, takes %s.",
          fmt_time(median(cold[, "first"]))),
  "",
  "| call | median |",
  "|---|---:|",
  sprintf("| `%s` | %s |", one_call$call, fmt_time(one_call$median)),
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
