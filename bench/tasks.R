# What is timed: the inputs of the tasks beyond the amounts themselves, the
# tasks on vectors (tavix first, then its floors, baselines and peers), and
# the calls on one amount. Sourced by bench/bench.R after bench/harness.R.

source("tests/testthat/helper-mixed-column.R")
# The rows mixed_column() writes for each `per`: one set per convention and
# locale, and the accounting zeros.
mixed_column_kinds <- length(mixed_conventions) + nrow(mixed_locales)

# The strings for the parsers and the other inputs that exist only while a
# task that needs them is timed (see use_inputs()).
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
  },
  # The mixed test column (tests/testthat/helper-mixed-column.R): strings of
  # some forty conventions and locales, a sixth of them doubtful, in the
  # order of its seeded shuffle.
  s_mixed = function(rows) {
    per <- ceiling(length(rows) / mixed_column_kinds)
    mixed_column(per = per)$text[rows]
  },
  # Ten currencies, one per amount, for formatting with a currency each.
  cur = function(rows) ten_currencies(rows),
  # Money of one currency and of ten, and tables of a money or a double
  # column, for the money type's tasks.
  m_usd = function(rows) money(all_x[rows], "USD"),
  m_cur = function(rows) money(all_x[rows], ten_currencies(rows)),
  t_money = function(rows) tibble::tibble(id = rows, amount = money(all_x[rows], "USD")),
  t_double = function(rows) tibble::tibble(id = rows, amount = all_x[rows]),
  # Amounts as de_DE writes them, for reading money and plain amounts.
  s_de = function(rows) format_currency(all_x[rows], locale = "de_DE")
)

ten_currencies <- function(rows) {
  codes <- c("USD", "EUR", "JPY", "GBP", "CHF", "CAD", "AUD", "SEK", "INR", "BRL")
  codes[(rows * 7919) %% length(codes) + 1]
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
      `ICU NumberFormatter` = contender(quote(.Call("tavix_test_format_with_icu_", x,
                                                    "de_DE", "EUR", "symbol", FALSE, "half_up",
                                                    -1L, PACKAGE = "tavix")),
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
      `ICU NumberFormatter` = contender(quote(.Call("tavix_test_format_with_icu_", x,
                                                    "ar_EG", "EGP", "symbol", FALSE, "half_up",
                                                    -1L, PACKAGE = "tavix")),
                                        "peer")
    )
  ),
  # Currency names, each amount in the plural form of its digits as
  # written: the floors with "$" and with the name the most amounts get.
  "format name de_DE" = list(
    data = "x",
    contenders = list(
      tavix = contender(quote(format_currency(x, locale = "de_DE", currency = "EUR",
                                              display = "name")), "tavix"),
      `paste0("$", text)` = contender(quote(paste0("$", x_text)), "floor"),
      `paste0(text, name)` = contender(quote(paste0(x_text, " Euro")), "floor")
    )
  ),
  "format name ar_EG" = list(
    data = "x",
    contenders = list(
      tavix = contender(quote(format_currency(x, locale = "ar_EG", currency = "EGP",
                                              display = "name")), "tavix"),
      `paste0("$", text)` = contender(quote(paste0("$", x_text)), "floor"),
      `paste0(text, name)` = contender(quote(paste0(x_text, " \u062c\u0646\u064a\u0647 \u0645\u0635\u0631\u064a")),
                                       "floor")
    )
  ),
  "format name pl_PL" = list(
    data = "x",
    contenders = list(
      tavix = contender(quote(format_currency(x, locale = "pl_PL", currency = "PLN",
                                              display = "name")), "tavix"),
      `paste0("$", text)` = contender(quote(paste0("$", x_text)), "floor"),
      `paste0(text, name)` = contender(quote(paste0(x_text, " z\u0142otego polskiego")),
                                       "floor")
      )
    ),
  # Rounding to a step, to the Swiss coins or to a given increment: against
  # the same locale's plain path, which rounds to the currency's decimals.
  "format cash de_CH" = list(
    data = "x",
    contenders = list(
      tavix = contender(quote(format_currency(x, locale = "de_CH", currency = "CHF",
                                              cash = TRUE)), "tavix"),
      `plain locale path` = contender(quote(format_currency(x, locale = "de_CH",
                                                            currency = "CHF")), "baseline"),
      `ICU NumberFormatter` = contender(quote(.Call("tavix_test_format_with_icu_options_", x,
                                                    "de_CH", "CHF",
                                                    list("symbol", FALSE, "half_up", -1L,
                                                         "none", "plain", TRUE, ""),
                                                    PACKAGE = "tavix")),
                                        "peer")
    )
  ),
  # A step of 0.01 writes as many distinct strings as the plain path (a
  # coarser step writes fewer, which R's string cache makes cheaper), so
  # this is the cost of the step's rounding itself.
  "format increment de_CH" = list(
    data = "x",
    contenders = list(
      tavix = contender(quote(format_currency(x, locale = "de_CH", currency = "CHF",
                                              increment = 0.01)), "tavix"),
      `plain locale path` = contender(quote(format_currency(x, locale = "de_CH",
                                                            currency = "CHF")), "baseline")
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

# Plus signs in de_DE against the same call without them: the sign is in the
# prepared affixes, and only plus_except_zero looks at the digits of each
# amount.
tasks[["format positive"]] <- list(
  data = "x",
  contenders = list(
    tavix = contender(quote(format_currency(x, locale = "de_DE", currency = "EUR",
                                            positive = "plus")), "tavix"),
    plus_except_zero = contender(quote(format_currency(x, locale = "de_DE", currency = "EUR",
                                                       positive = "plus_except_zero")),
                                 "tavix"),
    `positive = "plain"` = contender(quote(format_currency(x, locale = "de_DE",
                                                           currency = "EUR")), "baseline")
  )
)

# Deciding the decimal mark of each string against being told it, on the
# same clean $ strings, beside the byte reader of the parse task.
tasks[["parse decimal mark"]] <- list(
  data = "s_usd",
  inputs = "s_usd",
  contenders = list(
    tavix = contender(quote(parse_currency(s_usd)), "tavix"),
    `decimal_mark = "."` = contender(quote(parse_currency(s_usd, decimal_mark = ".")),
                                     "baseline"),
    `byte reader` = contender(quote(.Call("tavix_currency_unformat_", s_usd, ".",
                                          PACKAGE = "tavix")), "baseline")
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
tasks[["currency_problems mixed"]] <- list(
  data = "s_mixed",
  inputs = "s_mixed",
  contenders = list(
    tavix = contender(quote(currency_problems(s_mixed)), "tavix"),
    `parse_currency(same)` = contender(quote(parse_currency(s_mixed)), "baseline")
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

# Strings that may be wrong warned about (problems = "warn") against kept
# quiet, on the clean $ strings and on the mixed test column, where a sixth
# are doubtful; and parse_money() against parse_currency() on the mixed
# column (on one locale's strings, "parse money" below). The calls that warn
# are timed inside suppressWarnings(), as are those they are held to, so that
# what is timed is the warning made and signalled, not R's printing of it.
# Optional: until parse_currency() takes `problems`, its tasks are reported
# as not available.
takes_problems <- "problems" %in% names(formals(parse_currency))
problems_task <- function(data) {
  strings <- as.name(data)
  call <- function(problems) {
    if (!takes_problems) return(quote(stop("parse_currency() takes no `problems` argument")))
    bquote(suppressWarnings(parse_currency(.(strings), problems = .(problems))))
  }
  list(
    data = data,
    inputs = data,
    optional = TRUE,
    contenders = list(
      tavix = contender(call("warn"), "tavix"),
      `problems = "quiet"` = contender(call("quiet"), "baseline")
    )
  )
}
tasks[["parse problems"]] <- problems_task("s_usd")
tasks[["parse problems mixed"]] <- problems_task("s_mixed")
tasks[["parse money mixed"]] <- list(
  data = "s_mixed",
  inputs = "s_mixed",
  optional = TRUE,
  contenders = list(
    tavix = contender(quote(suppressWarnings(parse_money(s_mixed))), "tavix"),
    `parse_currency(same)` = contender(quote(suppressWarnings(parse_currency(s_mixed))),
                                       "baseline")
  )
)

# A currency per element (ten of them) against one currency for all, in the
# same locale. Optional: where the package does not take a vector of
# currencies yet, the task is reported as not available.
tasks[["format per-element currency"]] <- list(
  data = "x",
  inputs = "cur",
  optional = TRUE,
  contenders = list(
    tavix = contender(quote(format_currency(x, currency = cur, locale = "en_US")), "tavix"),
    `one currency` = contender(quote(format_currency(x, currency = "USD", locale = "en_US")),
                               "baseline")
  )
)

# The money type against the plain amounts it holds. Optional: where this
# build has no money type, its tasks are reported as not available.
# formattable's currency() class, numbers that print as dollars, is the peer.
tasks[["format money"]] <- list(
  data = "x",
  inputs = "m_usd",
  optional = TRUE,
  contenders = list(
    tavix = contender(quote(format(m_usd, locale = "en_US")), "tavix"),
    `format_currency(amounts)` = contender(quote(format_currency(x, currency = "USD",
                                                                  locale = "en_US")),
                                           "baseline"),
    `formattable::currency` = contender(quote(format(formattable::currency(x))), "slow")
  )
)
tasks[["format money 10 currencies"]] <- list(
  data = "x",
  inputs = c("m_cur", "cur"),
  optional = TRUE,
  contenders = list(
    tavix = contender(quote(format(m_cur, locale = "en_US")), "tavix"),
    `format_currency(amounts, currency = codes)` =
      contender(quote(format_currency(x, currency = cur, locale = "en_US")), "baseline")
  )
)
# A tibble prints its first rows: the money column must not format the rest.
tasks[["print money tibble"]] <- list(
  data = "x",
  inputs = c("t_money", "t_double"),
  optional = TRUE,
  contenders = list(
    tavix = contender(quote(format(t_money, n = 10)), "tavix"),
    `double column` = contender(quote(format(t_double, n = 10)), "baseline")
  )
)
tasks[["sum money"]] <- list(
  data = "x",
  inputs = "m_usd",
  optional = TRUE,
  contenders = list(
    tavix = contender(quote(sum(m_usd, na.rm = TRUE)), "tavix"),
    `sum(doubles)` = contender(quote(sum(x, na.rm = TRUE)), "baseline")
  )
)
tasks[["parse money"]] <- list(
  data = "s_de",
  inputs = "s_de",
  optional = TRUE,
  contenders = list(
    tavix = contender(quote(parse_money(s_de, locale = "de_DE")), "tavix"),
    `parse_currency(same)` = contender(quote(parse_currency(s_de, locale = "de_DE")), "baseline")
  )
)

# ---------------------------------------------------------------------------
# One amount. The first calls are those of the de_DE target (kept first, in
# this order, for the report); the table of single calls adds what a label
# or a report cell asks for, beside base R's and scales' formatting of the
# same amount.

one_exprs <- list(
  `format_currency(1234.5, locale = "de_DE")` = quote(format_currency(1234.5, locale = "de_DE")),
  `format_currency(1234.5)` = quote(format_currency(1234.5)),
  `ICU NumberFormatter, one amount` = quote(.Call("tavix_test_format_with_icu_", 1234.5,
                                                  "de_DE", "EUR", "symbol", FALSE, "half_up",
                                                  -1L, PACKAGE = "tavix"))
)

# The texts read back are those tavix writes for the amount.
one_de_text <- format_currency(1234.5, locale = "de_DE")
one_compact_text <- format_currency(1234.5, compact = TRUE)
one_labeller <- currency_labeller()
one_five <- c(1234.5, -99.99, 0.5, 1e6, 12)
one_call_target <- 8e-6
one_calls <- list(
  `format_currency(1234.5)` = list(quote(format_currency(1234.5)), "tavix"),
  `format_currency(1234.5, locale = "de_DE")` =
    list(quote(format_currency(1234.5, locale = "de_DE")), "tavix"),
  `format_currency(-1234.5, negative = "parens")` =
    list(quote(format_currency(-1234.5, negative = "parens")), "tavix"),
  `format_currency(1234.5, compact = TRUE)` =
    list(quote(format_currency(1234.5, compact = TRUE)), "tavix"),
  `format_currency(1234.5, compact = TRUE, symbol = "US$")` =
    list(quote(format_currency(1234.5, compact = TRUE, symbol = "US$")), "tavix"),
  `parse_currency("$1,234.50")` = list(quote(parse_currency("$1,234.50")), "tavix"),
  "parse_currency(\"1.234,50\u00a0\u20ac\", locale = \"de_DE\")" =
    list(bquote(parse_currency(.(one_de_text), locale = "de_DE")), "tavix"),
  `parse_currency("$1.2K", compact = TRUE)` =
    list(bquote(parse_currency(.(one_compact_text), compact = TRUE)), "tavix"),
  `currency_labeller() on 5 amounts` = list(quote(one_labeller(one_five)), "tavix"),
  `formatC(1234.5, format = "f", digits = 2, big.mark = ",")` =
    list(quote(formatC(1234.5, format = "f", digits = 2, big.mark = ",")), "peer"),
  `scales::dollar(1234.5)` = list(quote(scales::dollar(1234.5)), "peer")
)

# One money value formatted, where this build has money, beside
# formattable's currency() of the same amount.
one_money_call <- "format(money(1234.5, \"USD\"))"
if (exists("money", envir = asNamespace("tavix"), mode = "function")) {
  one_money <- money(1234.5, "USD")
  one_calls[[one_money_call]] <- list(quote(format(one_money)), "money")
}
one_money_target <- 10e-6
one_calls[["format(formattable::currency(1234.5))"]] <-
  list(quote(format(formattable::currency(1234.5))), "peer")
