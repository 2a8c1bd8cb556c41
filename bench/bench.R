# Compares tavix with the ways R users format and read currency today.
#
# Run from the repository root with `make bench` or `Rscript bench/bench.R`.
# Environment variables:
#   TAVIX_BENCH_N         amounts per vector (default 1e6)
#   TAVIX_BENCH_ITER      most iterations per expression (default 5)
#   TAVIX_BENCH_MIN_TIME  seconds after which an expression stops iterating
#                         (default 2); the slow peers therefore run once
#   TAVIX_BENCH_SLOW_N    amounts for the slow formatting peers (default 1e5)
#   TAVIX_BENCH_CHECK_N   amounts used to compare results (default 10000)
#   TAVIX_BENCH_SEED      random seed (default 20240601)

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

n <- as.integer(env_number("TAVIX_BENCH_N", 1e6))
max_iter <- as.integer(env_number("TAVIX_BENCH_ITER", 5))
min_time <- env_number("TAVIX_BENCH_MIN_TIME", 2)
check_n <- min(n, as.integer(env_number("TAVIX_BENCH_CHECK_N", 1e4)))
set.seed(as.integer(env_number("TAVIX_BENCH_SEED", 20240601)))

cat(sprintf("tavix %s | R %s | scales %s | readr %s | bench %s | %d cores\n",
            packageVersion("tavix"), getRversion(), packageVersion("scales"),
            packageVersion("readr"), packageVersion("bench"),
            parallel::detectCores()))
cat(sprintf("n = %s, at most %d iterations or %.0f s per expression\n\n",
            format(n, big.mark = ","), max_iter, min_time))

# ---------------------------------------------------------------------------
# Data: amounts from ten cents to a hundred million, spread evenly over the
# orders of magnitude, in whole cents; 10% negative, 1% missing.

x <- round(10^runif(n, -1, 8), 2)
negative <- runif(n) < 0.10
x[negative] <- -x[negative]
x[sample.int(n, max(1L, n %/% 100L))] <- NA

# The same amounts as plain decimal text, as read from a file or a database.
x_text <- sprintf("%.2f", x)
x_text[is.na(x)] <- NA

sek <- list(symbol = " kr", symbol_first = FALSE, decimal_mark = ",", group_mark = ".")
s_usd <- format_currency(x)
s_sek <- do.call(format_currency, c(list(x), sek))
sek_locale <- readr::locale(decimal_mark = ",", grouping_mark = ".")

# ---------------------------------------------------------------------------
# Expressions. Each group has tavix first; the others are timed against it.

groups <- list(
  "format $" = list(
    data = quote(x),
    exprs = alist(
      tavix = format_currency(x),
      scales = scales::dollar(x, accuracy = 0.01),
      formatC = paste0("$", formatC(x, format = "f", digits = 2, big.mark = ",")),
      format = paste0("$", format(x, nsmall = 2, big.mark = ",", trim = TRUE,
                                  scientific = FALSE))
    )
  ),
  "format kr" = list(
    data = quote(x),
    exprs = alist(
      tavix = format_currency(x, symbol = " kr", symbol_first = FALSE,
                              decimal_mark = ",", group_mark = "."),
      scales = scales::dollar(x, accuracy = 0.01, prefix = "", suffix = " kr",
                              big.mark = ".", decimal.mark = ","),
      formatC = paste0(formatC(x, format = "f", digits = 2, big.mark = ".",
                               decimal.mark = ","), " kr")
    )
  ),
  "format text" = list(
    data = quote(x_text),
    exprs = alist(
      tavix = format_currency(x_text),
      prettyNum = paste0("$", prettyNum(x_text, big.mark = ",",
                                        preserve.width = "none"))
    )
  ),
  "parse $" = list(
    data = quote(s_usd),
    exprs = alist(
      tavix = parse_currency(s_usd),
      readr = readr::parse_number(s_usd),
      gsub = as.numeric(gsub("[^0-9.-]", "", s_usd))
    )
  ),
  "parse kr" = list(
    data = quote(s_sek),
    exprs = alist(
      tavix = parse_currency(s_sek, decimal_mark = ","),
      readr = readr::parse_number(s_sek, locale = sek_locale),
      gsub = as.numeric(sub(",", ".", gsub("[^0-9,-]", "", s_sek), fixed = TRUE))
    )
  )
)

# ---------------------------------------------------------------------------
# Agreement: run every expression on the first check_n amounts and sort the
# differences from tavix into the reasons we know of, so that a new kind of
# difference shows up as "other" instead of being hidden.

on_sample <- function(expr, data_name, rows) {
  env <- new.env(parent = globalenv())
  assign(data_name, get(data_name)[rows], envir = env)
  env$sek_locale <- sek_locale
  suppressWarnings(eval(expr, env))
}

classify_text <- function(ref, got) {
  reason <- rep(NA_character_, length(ref))
  differs <- !(ref == got) | xor(is.na(ref), is.na(got))
  differs[is.na(differs)] <- FALSE
  moved_sign <- sub("^([^-0-9]*)-", "-\\1", ref)
  reason[differs & is.na(ref)] <- "NA written as text"
  reason[differs & !is.na(ref) & is.na(got)] <- "NA for an amount"
  reason[differs & is.na(reason) & got == moved_sign] <- "minus before the symbol"
  reason[differs & is.na(reason) & grepl("-0[.,]0*( kr)?$", got)] <- "minus on zero"
  reason[differs & is.na(reason)] <- "other"
  reason
}

classify_number <- function(ref, got) {
  reason <- rep(NA_character_, length(ref))
  differs <- !(ref == got) | xor(is.na(ref), is.na(got))
  differs[is.na(differs)] <- FALSE
  reason[differs & is.na(got)] <- "NA for an amount"
  reason[differs & is.na(ref)] <- "number for NA"
  reason[differs & is.na(reason) & got == -ref] <- "sign"
  reason[differs & is.na(reason) & abs(got - ref) <= 1e-9 * abs(ref)] <- "last bits"
  reason[differs & is.na(reason)] <- "other"
  reason
}

cat(sprintf("Agreement with tavix on the first %s amounts\n",
            format(check_n, big.mark = ",")))
rows <- seq_len(check_n)
for (group in names(groups)) {
  g <- groups[[group]]
  data_name <- as.character(g$data)
  ref <- on_sample(g$exprs$tavix, data_name, rows)
  for (peer in setdiff(names(g$exprs), "tavix")) {
    got <- on_sample(g$exprs[[peer]], data_name, rows)
    reason <- if (is.character(ref)) classify_text(ref, got) else classify_number(ref, got)
    found <- which(!is.na(reason))
    if (length(found) == 0) {
      cat(sprintf("  %-12s %-10s identical\n", group, peer))
      next
    }
    counts <- table(reason[found])
    for (r in names(counts)) {
      first <- found[reason[found] == r][1]
      shown <- function(v) {
        if (is.na(v)) "NA" else if (is.character(v)) encodeString(v, quote = '"')
        else sprintf("%.17g", v)
      }
      cat(sprintf("  %-12s %-10s %5d %-24s e.g. tavix %s, %s %s\n", group, peer,
                  counts[[r]], r, shown(ref[first]), peer, shown(got[first])))
    }
  }
}

# Notations that the generated strings do not contain but users meet.
odd <- c("-$5", "$-5", "(12.50)", "USD 7", "$1,234.5", "1e5", "n/a")
cat("\nOther notations (parse $):\n")
print(data.frame(
  text = odd,
  tavix = parse_currency(odd),
  readr = suppressWarnings(as.vector(readr::parse_number(odd))),
  gsub = suppressWarnings(as.numeric(gsub("[^0-9.-]", "", odd)))
), row.names = FALSE)

round_trip <- parse_currency(s_usd)
bad <- sum(!(round_trip == x) | xor(is.na(round_trip), is.na(x)), na.rm = TRUE)
cat(sprintf("\nRound trip parse_currency(format_currency(x)) == x: %s of %s differ\n",
            format(bad, big.mark = ","), format(n, big.mark = ",")))

# ---------------------------------------------------------------------------
# Timings. The formatting peers all end in R-level digit grouping and take
# some 30-50 s per million amounts, so in the "slow" groups they run on the
# first slow_n amounts and tavix is timed on that slice too: each speedup
# compares equal work. tavix is also timed on all n amounts.

slow_n <- min(n, as.integer(env_number("TAVIX_BENCH_SLOW_N", 1e5)))
slow_groups <- c("format $", "format kr", "format text")

time_exprs <- function(exprs, data_name, size) {
  env <- new.env(parent = globalenv())
  assign(data_name, get(data_name)[seq_len(size)], envir = env)
  env$sek_locale <- sek_locale
  invisible(gc())
  marks <- bench::mark(
    exprs = exprs, env = env,
    min_time = min_time, min_iterations = 1, max_iterations = max_iter,
    check = FALSE, filter_gc = FALSE, memory = TRUE
  )
  data.frame(expression = names(exprs), n = size, iterations = marks$n_itr,
             seconds = as.numeric(marks$median),
             bytes = as.numeric(marks$mem_alloc), stringsAsFactors = FALSE)
}

results <- list()
for (group in names(groups)) {
  g <- groups[[group]]
  data_name <- as.character(g$data)
  cat(sprintf("Timing %s ...\n", group))
  if (group %in% slow_groups && slow_n < n) {
    full <- time_exprs(g$exprs["tavix"], data_name, n)
    part <- time_exprs(g$exprs, data_name, slow_n)
    rows <- rbind(full, part)
  } else {
    rows <- time_exprs(g$exprs, data_name, n)
  }
  base <- rows$seconds[rows$expression == "tavix"]
  names(base) <- rows$n[rows$expression == "tavix"]
  rows$speedup <- ifelse(rows$expression == "tavix", "-",
                         sprintf("%.1fx", rows$seconds / base[as.character(rows$n)]))
  rows$group <- group
  results[[group]] <- rows
}

table <- do.call(rbind, results)
table$median <- format(bench::as_bench_time(table$seconds))
table$mem_alloc <- format(bench::as_bench_bytes(table$bytes))
table$n <- format(table$n, big.mark = ",")
cat("\nspeedup = peer median / tavix median on the same n\n")
print(table[c("group", "expression", "n", "iterations", "median", "mem_alloc",
              "speedup")], row.names = FALSE)

cat("\nExpressions:\n")
for (group in names(groups)) {
  for (name in names(groups[[group]]$exprs)) {
    code <- paste(deparse(groups[[group]]$exprs[[name]], width.cutoff = 500L),
                  collapse = " ")
    cat(sprintf("  %-12s %-10s %s\n", group, name, code))
  }
}
