# Times tavix against the ways R users format and read currency today, and
# against the floors that no R function can go below: making one new R
# string per amount (paste0) and reading clean decimal text (as.numeric).
# In a locale (de_DE, ar_EG) ICU's own formatter is the peer: each amount
# formatted by ICU's NumberFormatter and made an R string.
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
#   TAVIX_BENCH_COLD    fresh R sessions that time the first locale call
#                       (default 3 in the quick run, 7 in the full one)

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
# The strings for the parsers, made only while a parse task is timed. R keeps
# one copy of each string, and making a string that is alive already costs
# several times as much as making a new one (some 400 ns more an amount on
# this machine), so while they were alive the formatter that writes these
# very strings would pay for it and the floors, whose strings differ, not.
parse_inputs <- list(
  # Written from the text so that a negative amount reads "$-1,234.50":
  # readr::parse_number gives NA for "-$1,234.50", which is how numbers are
  # written by default.
  s_usd = function(rows) format_currency(all_text[rows]),
  # As ar_EG writes them (Arabic-Indic digits, U+066B and U+066C, direction
  # marks), for reading them back in that locale.
  s_ar = function(rows) format_currency(all_x[rows], locale = "ar_EG", currency = "EGP"),
  # The $ strings with their digits and marks in Arabic-Indic: the cost of
  # the digits alone, without the longer affixes of ar_EG.
  s_digits = function(rows) {
    chartr("0123456789.,", "\u0660\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669\u066b\u066c",
           format_currency(all_text[rows]))
  },
  # A messy column: the $ strings with one in ten replaced by what exports
  # and scraped pages hold besides amounts (no digit, the other decimal
  # convention, ranges, words, exponents, a trailing minus).
  s_messy = function(rows) {
    s <- format_currency(all_text[rows])
    junk <- c("n/a", "", "1.234.567", "5-10", "12 to 15", "1.5E+06", "123.45-", "TBD")
    hit <- rows %% 10L == 0L
    s[hit] <- junk[(rows[hit] %/% 10L) %% length(junk) + 1L]
    s
  }
)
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
  # ICU's formatter gets the same doubles, rounding and decimals (-1: the
  # currency's own), and makes each of its texts an R string.
  "format de_DE" = list(
    data = "x",
    contenders = list(
      tavix = contender(quote(format_currency(x, locale = "de_DE", currency = "EUR")),
                        "tavix"),
      `paste0("$", text)` = contender(quote(paste0("$", x_text)), "floor"),
      `ICU NumberFormatter` = contender(quote(.Call("tavix_icu_format_", x, "de_DE", "EUR",
                                                    "symbol", FALSE, "half_up", -1L,
                                                    PACKAGE = "tavix")),
                                        "peer")
    )
  ),
  "format ar_EG" = list(
    data = "x",
    contenders = list(
      tavix = contender(quote(format_currency(x, locale = "ar_EG", currency = "EGP")),
                        "tavix"),
      `paste0("$", text)` = contender(quote(paste0("$", x_text)), "floor"),
      # The same floor with ar_EG's affixes: strings nearer the length of
      # ar_EG's (20 bytes against 30; its digits take two bytes each).
      `paste0(affixes, text)` = contender(quote(paste0("\u200f", x_text,
                                                       "\u00a0\u062c.\u0645.\u200f")),
                                          "floor"),
      `ICU NumberFormatter` = contender(quote(.Call("tavix_icu_format_", x, "ar_EG", "EGP",
                                                    "symbol", FALSE, "half_up", -1L,
                                                    PACKAGE = "tavix")),
                                        "peer")
    )
  ),
  # Compact amounts without a locale ("$1.2K"): against the floor and the
  # compact labels of scales.
  "format compact" = list(
    data = "x",
    contenders = list(
      tavix = contender(quote(format_currency(x, compact = TRUE)), "tavix"),
      `paste0("$", text)` = contender(quote(paste0("$", x_text)), "floor"),
      `scales::label_dollar(scale_cut)` = contender(
        quote(scales::label_dollar(scale_cut = scales::cut_short_scale())(x)), "slow")
    )
  ),
  "parse" = list(
    data = "s_usd",
    inputs = "s_usd",
    contenders = list(
      tavix = contender(quote(parse_currency(s_usd)), "tavix"),
      `as.numeric(clean)` = contender(quote(as.numeric(x_text)), "floor"),
      # The byte reader that parse_currency() called before it read every
      # script: plain text must not read slower than it did.
      `byte reader` = contender(quote(.Call("tavix_currency_unformat_", s_usd, ".",
                                            PACKAGE = "tavix")), "baseline"),
      `readr::parse_number` = contender(quote(readr::parse_number(s_usd)), "peer"),
      `as.numeric(gsub())` = contender(quote(as.numeric(gsub("[^0-9.-]", "", s_usd))),
                                       "peer")
    )
  ),
  "parse Arabic-Indic digits" = list(
    data = "s_digits",
    inputs = c("s_usd", "s_digits"),
    contenders = list(
      tavix = contender(quote(parse_currency(s_digits, locale = "ar_EG")), "tavix"),
      `parse_currency($ text)` = contender(quote(parse_currency(s_usd)), "baseline")
    )
  ),
  "parse ar_EG" = list(
    data = "s_ar",
    inputs = c("s_usd", "s_ar"),
    contenders = list(
      tavix = contender(quote(parse_currency(s_ar, locale = "ar_EG")), "tavix"),
      `parse_currency($ text)` = contender(quote(parse_currency(s_usd)), "baseline"),
      # What an R user writes without a reader of Arabic-Indic digits: keep
      # the digits, the decimal mark and the minus, then map them to ASCII.
      `as.numeric(chartr(gsub()))` = contender(
        quote(as.numeric(chartr("\u0660\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669\u066b",
                                "0123456789.",
                                gsub("[^\u0660-\u0669\u066b-]", "", s_ar)))),
        "peer")
    )
  )
)

# The column checks read each string as parse_currency() does; they are held
# to it on the same strings.
tasks[["currency_problems"]] <- list(
  data = "s_messy",
  inputs = "s_messy",
  contenders = list(
    tavix = contender(quote(currency_problems(s_messy)), "tavix"),
    `parse_currency(same)` = contender(quote(parse_currency(s_messy)), "baseline")
  )
)
tasks[["guess_decimal_mark"]] <- list(
  data = "s_messy",
  inputs = "s_messy",
  contenders = list(
    tavix = contender(quote(guess_decimal_mark(s_messy)), "tavix"),
    `parse_currency(same)` = contender(quote(parse_currency(s_messy)), "baseline")
  )
)

data_env <- function(n) {
  env <- new.env(parent = globalenv())
  rows <- seq_len(n)
  env$x <- all_x[rows]
  env$x_text <- all_text[rows]
  for (name in ls(inputs)) env[[name]] <- inputs[[name]][rows]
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
for (name in names(parse_inputs)) sample_env[[name]] <- parse_inputs[[name]](seq_len(check_n))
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
rm(sample_env)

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
# many calls after the first, and the first call itself, which asks ICU.

cat(sprintf("[%3.0f s] timing one amount\n",
            as.numeric(difftime(Sys.time(), started, units = "secs"))))
one_exprs <- list(
  `format_currency(1234.5, locale = "de_DE")` = quote(format_currency(1234.5, locale = "de_DE")),
  `format_currency(1234.5)` = quote(format_currency(1234.5)),
  `ICU NumberFormatter, one amount` = quote(.Call("tavix_icu_format_", 1234.5, "de_DE", "EUR",
                                                  "symbol", FALSE, "half_up", -1L,
                                                  PACKAGE = "tavix"))
)
invisible(lapply(one_exprs, eval, envir = globalenv()))
# In short rounds that take turns, so that a burst of load on the shared
# machine falls on every call alike rather than on whichever ran then.
one_rounds <- 20L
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
one_amount <- data.frame(
  call = names(one_exprs),
  iterations = vapply(one_times, length, 1L),
  median = vapply(one_times, median, 1),
  min = vapply(one_times, min, 1),
  gc_iterations = vapply(one_gcs, function(g) as.integer(sum(g)), 1L),
  stringsAsFactors = FALSE
)

# The first call is timed in fresh R sessions, each of which loads tavix and
# formats one plain amount first, so that only the locale's cost is left:
# ICU opening its data, describing the notation, and the R side caching it.
# Then the first call for further locales, new to the session but with ICU's
# data open, and de_DE once more.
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
table <- do.call(rbind, results)

# Round trips over all the amounts, after the timings: see parse_inputs.
use_inputs(names(parse_inputs))
trip_differs <- function(read) {
  sum(!(read == all_x) | xor(is.na(read), is.na(all_x)), na.rm = TRUE)
}
trip_bad <- trip_differs(parse_currency(inputs$s_usd))
trip_bad_ar <- trip_differs(parse_currency(inputs$s_ar, locale = "ar_EG"))
use_inputs(character())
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
             sprintf("parse: time per amount at %s <= 1.5x that at 1e4", lin_label),
             "format de_DE <= 1.3x paste0 floor",
             "format ar_EG <= 1.5x paste0 floor",
             "format de_DE: ICU NumberFormatter time / tavix time >= 2",
             "format ar_EG: ICU NumberFormatter time / tavix time >= 2",
             "one amount, de_DE, after the first call: median <= 30 \u00b5s",
             "parse no slower than the byte reader it called before (side by side)",
             "parse Arabic-Indic digits ($ strings in those digits) <= 1.5x parse_currency($ text)",
             "parse ar_EG (whole strings, 3x as long) <= 1.5x parse_currency($ text)",
             "format compact <= 1.5x paste0 floor",
             "format compact: scales::label_dollar(scale_cut) time / tavix time >= 1",
             "currency_problems <= 2x parse_currency() of the same strings",
             "guess_decimal_mark <= 2x parse_currency() of the same strings"),
  ratio = c(at("format text", "tavix") / at("format text", "paste0(\"$\", x)"),
            at("format numbers", "tavix") / at("format numbers", "paste0(\"$\", text)"),
            at("format numbers", "tavix") / at("format numbers", "sprintf(\"%.2f\", x)"),
            at("parse", "tavix") / at("parse", "as.numeric(clean)"),
            at("parse", "readr::parse_number") / at("parse", "tavix"),
            growth("format text", "tavix"), growth("format numbers", "tavix"),
            growth("parse", "tavix"),
            at("format de_DE", "tavix") / at("format de_DE", "paste0(\"$\", text)"),
            at("format ar_EG", "tavix") / at("format ar_EG", "paste0(\"$\", text)"),
            at("format de_DE", "ICU NumberFormatter") / at("format de_DE", "tavix"),
            at("format ar_EG", "ICU NumberFormatter") / at("format ar_EG", "tavix"),
            one_amount$median[1] * 1e6,
            at("parse", "tavix") / at("parse", "byte reader"),
            at("parse Arabic-Indic digits", "tavix") /
              at("parse Arabic-Indic digits", "parse_currency($ text)"),
            at("parse ar_EG", "tavix") / at("parse ar_EG", "parse_currency($ text)"),
            at("format compact", "tavix") / at("format compact", "paste0(\"$\", text)"),
            at("format compact", "scales::label_dollar(scale_cut)") / at("format compact", "tavix"),
            at("currency_problems", "tavix") / at("currency_problems", "parse_currency(same)"),
            at("guess_decimal_mark", "tavix") /
              at("guess_decimal_mark", "parse_currency(same)")),
  floor = c(rep(NA, 5), growth("format text", "paste0(\"$\", x)"),
            growth("format numbers", "paste0(\"$\", text)"),
            growth("parse", "as.numeric(clean)"), rep(NA, 12)),
  limit = c(1.3, 1.5, 1, 1, 5, 1.5, 1.5, 1.5, 1.3, 1.5, 2, 2, 30, 1, 1.5, 1.5, 1.5, 1, 2, 2),
  higher_is_better = c(FALSE, FALSE, FALSE, FALSE, TRUE, FALSE, FALSE, FALSE,
                       FALSE, FALSE, TRUE, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, TRUE,
                       FALSE, FALSE),
  strict = c(FALSE, FALSE, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE,
             FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE,
             FALSE, FALSE),
  unit = c(rep("x", 12), "us", rep("x", 7)),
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
  "| target (medians of this run, at 1e6 amounts unless it says otherwise) | measured | limit | met | the floor's own ratio |",
  "|---|---:|---:|---|---:|",
  sprintf("| %s | %s | %s | %s | %s |", targets$target,
          ifelse(targets$unit == "us", sprintf("%.1f \u00b5s", targets$ratio),
                 sprintf("%.2f", targets$ratio)),
          paste0(ifelse(targets$higher_is_better, ">= ",
                        ifelse(targets$strict, "< ", "<= ")),
                 ifelse(targets$unit == "us", sprintf("%.0f \u00b5s", targets$limit),
                        sprintf("%.1f", targets$limit))),
          ifelse(is.na(targets$met), "-", ifelse(targets$met, "yes", "**no**")),
          ifelse(is.na(targets$floor), "", sprintf("%.2f", targets$floor))))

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
  "In the locale tasks the peer is ICU's own NumberFormatter through `tavix_icu_format_`: each amount formatted by ICU, its UTF-16 text turned into UTF-8 and made an R string, with the rounding and decimals tavix uses. tavix asks ICU once per call and writes each amount itself.",
  sprintf("The peers marked *scaled* (20-500 us per amount) are timed on the first %s amounts (`prettyNum` on doubles, at some 500 us, on %s) and their time and memory multiplied by n over that; everything else is timed at its n. `mem_alloc` is what `bench::mark` sees: R vectors, not the character cells of new strings.",
          fmt_n(slice_n), fmt_n(slice_n / 10)),
  "",
  "## Targets",
  "",
  target_lines,
  "",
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
  sprintf("One amount, `format_currency(1234.5, locale = \"de_DE\")`: %s median after the first call (%s without a locale); the first call of a session, which asks ICU, %s.",
          fmt_time(one_amount$median[1]), fmt_time(one_amount$median[2]),
          fmt_time(median(cold[, "first"]))),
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
