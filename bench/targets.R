# The targets of the benchmark, from the medians at 1e6 amounts. Sourced by
# bench/bench.R once everything is timed (before bench/report.R), or once the
# tasks picked by TAVIX_BENCH_TASKS are: a target of a task not timed is NA.
# It reads `table`, `one_amount` and `one_call`.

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
# Currency names, against the same floor as the symbol forms.
name_locales <- c("de_DE", "ar_EG", "pl_PL")
targets <- rbind(targets, data.frame(
  target = sprintf("format name %s <= 1.5x paste0 floor", name_locales),
  ratio = vapply(name_locales, function(locale) {
    task <- paste("format name", locale)
    at(task, "tavix") / at(task, "paste0(\"$\", text)")
  }, 0, USE.NAMES = FALSE),
  floor = NA, limit = 1.5, higher_is_better = FALSE, strict = FALSE, unit = "x",
  stringsAsFactors = FALSE
))
# The calls on one amount, each held to the same limit (the slowest shown),
# and a currency per element against one for all.
slowest_call <- max(one_call$median[one_call$kind == "tavix"])
targets <- rbind(targets, data.frame(
  target = c(sprintf("one amount: every tavix call of the single-call table <= %.0f \u00b5s (the slowest)",
                     one_call_target * 1e6),
             "format per-element currency (10 currencies) <= 1.3x one currency",
             "format cash de_CH <= 1.1x the plain locale path",
             "format increment de_CH <= 1.1x the plain locale path"),
  ratio = c(slowest_call * 1e6,
            at("format per-element currency", "tavix") /
              at("format per-element currency", "one currency"),
            at("format cash de_CH", "tavix") / at("format cash de_CH", "plain locale path"),
            at("format increment de_CH", "tavix") /
              at("format increment de_CH", "plain locale path")),
  floor = NA, limit = c(one_call_target * 1e6, 1.3, 1.1, 1.1), higher_is_better = FALSE,
  strict = FALSE, unit = c("us", "x", "x", "x"), stringsAsFactors = FALSE
))
# parse_currency() deciding the mark of each string against the same call
# told the mark, and the column check on a column mixed from many
# conventions (tests/testthat/helper-mixed-column.R).
targets <- rbind(targets, data.frame(
  target = c("parse decimal_mark = \"auto\" <= 1.15x decimal_mark = \".\" (same $ strings, side by side with the byte reader)",
             "currency_problems mixed <= 2x parse_currency() of the same strings (the mixed test column)"),
  ratio = c(at("parse decimal mark", "tavix") / at("parse decimal mark", "decimal_mark = \".\""),
            at("currency_problems mixed", "tavix") /
              at("currency_problems mixed", "parse_currency(same)")),
  floor = NA, limit = c(1.15, 2), higher_is_better = FALSE, strict = FALSE, unit = "x",
  stringsAsFactors = FALSE
))
# Plus signs against the plain locale path on the same amounts.
targets <- rbind(targets, data.frame(
  target = c("format positive = \"plus\" <= 1.1x the plain locale path (de_DE)",
             "format positive = \"plus_except_zero\" <= 1.1x the plain locale path (de_DE)"),
  ratio = c(at("format positive", "tavix") / at("format positive", "positive = \"plain\""),
            at("format positive", "plus_except_zero") /
              at("format positive", "positive = \"plain\"")),
  floor = NA, limit = 1.1, higher_is_better = FALSE, strict = FALSE, unit = "x",
  stringsAsFactors = FALSE
))
# The money type against the plain amounts, and one money value formatted.
one_money_time <- one_call$median[one_call$call == one_money_call]
targets <- rbind(targets, data.frame(
  target = c("format() of money, one currency <= 1.1x format_currency() of its amounts",
             "format() of money, 10 currencies <= 1.3x format_currency(amount, currency = codes)",
             "print a tibble with a money column (format(n = 10)) <= 1.5x with a double column",
             "sum() of money <= 2x sum() of the doubles",
             "parse_money() <= 1.5x parse_currency(), de_DE strings",
             sprintf("one format() of a money value <= %.0f \u00b5s", one_money_target * 1e6)),
  ratio = c(at("format money", "tavix") / at("format money", "format_currency(amounts)"),
            at("format money 10 currencies", "tavix") /
              at("format money 10 currencies", "format_currency(amounts, currency = codes)"),
            at("print money tibble", "tavix") / at("print money tibble", "double column"),
            at("sum money", "tavix") / at("sum money", "sum(doubles)"),
            at("parse money", "tavix") / at("parse money", "parse_currency(same)"),
            if (length(one_money_time) == 1) one_money_time * 1e6 else NA_real_),
  floor = NA, limit = c(1.1, 1.3, 1.5, 2, 1.5, one_money_target * 1e6),
  higher_is_better = FALSE, strict = FALSE, unit = c(rep("x", 5), "us"),
  stringsAsFactors = FALSE
))
# Warning of doubtful strings against keeping quiet, on clean and mixed
# strings, and parse_money() on the mixed column.
targets <- rbind(targets, data.frame(
  target = c("parse problems = \"warn\" <= 1.1x problems = \"quiet\" (clean $ strings)",
             "parse problems = \"warn\" <= 1.3x problems = \"quiet\" (the mixed test column)",
             "parse_money() <= 1.5x parse_currency(), the mixed test column"),
  ratio = c(at("parse problems", "tavix") / at("parse problems", "problems = \"quiet\""),
            at("parse problems mixed", "tavix") /
              at("parse problems mixed", "problems = \"quiet\""),
            at("parse money mixed", "tavix") / at("parse money mixed", "parse_currency(same)")),
  floor = NA, limit = c(1.1, 1.3, 1.5), higher_is_better = FALSE, strict = FALSE, unit = "x",
  stringsAsFactors = FALSE
))
targets$met <- ifelse(targets$higher_is_better, targets$ratio >= targets$limit,
                      ifelse(targets$strict, targets$ratio < targets$limit,
                             targets$ratio <= targets$limit))

target_lines <- c(
  "| target (medians of this run, at 1e6 amounts unless it says otherwise) | measured | limit | met | the floor's own ratio |",
  "|---|---:|---:|---|---:|",
  sprintf("| %s | %s | %s | %s | %s |", targets$target,
          ifelse(is.na(targets$ratio), "not available",
                 ifelse(targets$unit == "us", sprintf("%.1f \u00b5s", targets$ratio),
                        sprintf("%.2f", targets$ratio))),
          paste0(ifelse(targets$higher_is_better, ">= ",
                        ifelse(targets$strict, "< ", "<= ")),
                 ifelse(targets$unit == "us", sprintf("%.0f \u00b5s", targets$limit),
                        sprintf(ifelse(round(targets$limit, 1) == targets$limit, "%.1f", "%.2f"),
                                targets$limit))),
          ifelse(is.na(targets$met), "-", ifelse(targets$met, "yes", "**no**")),
          ifelse(is.na(targets$floor), "", sprintf("%.2f", targets$floor))))
