# A column of currency strings mixed from many conventions, each written
# from a known amount, as a scraped page or a merge of exports holds them.
# Each row says whether a reader can know its amount from the string alone
# ("clean") or not ("doubtful"). Used by test-mixed-column.R and by
# tools/mixed-column-figures.R, which prints how the column reads.

# The amount's digits with `group` between groups (of three, or the Indian
# two after the first three) and `decimal` before `digits` decimals.
write_digits <- function(amount, digits, group = ",", decimal = ".", indian = FALSE) {
  text <- sprintf("%.*f", digits, abs(amount))
  whole <- sub("\\..*", "", text)
  fraction <- if (digits > 0) paste0(decimal, sub(".*\\.", "", text)) else ""
  grouped <- vapply(whole, function(w) {
    tail <- substring(w, max(1, nchar(w) - 2))
    head <- substring(w, 1, nchar(w) - 3)
    size <- if (indian) 2 else 3
    parts <- tail
    while (nchar(head) > 0) {
      cut <- max(0, nchar(head) - size)
      parts <- c(substring(head, cut + 1), parts)
      head <- substring(head, 1, cut)
    }
    paste(parts, collapse = group)
  }, "", USE.NAMES = FALSE)
  paste0(grouped, fraction)
}

# How many group marks write_digits() puts into the whole part.
group_marks <- function(amount, indian = FALSE) {
  n <- nchar(sprintf("%.0f", floor(abs(amount))))
  ifelse(n <= 3, 0, if (indian) (n - 2) %/% 2 else (n - 1) %/% 3)
}

# The digits and marks of ASCII text `s` swapped for `to` (ten digits, a
# comma and a full stop), code point by code point: chartr() works by bytes
# in a session that is not UTF-8.
swap_digits <- function(s, to) {
  from <- utf8ToInt("0123456789,.")
  to <- utf8ToInt(to)
  vapply(s, function(one) {
    codes <- utf8ToInt(one)
    at <- match(codes, from)
    codes[!is.na(at)] <- to[at[!is.na(at)]]
    intToUtf8(codes)
  }, "", USE.NAMES = FALSE)
}

to_fullwidth <- function(s) {
  swap_digits(s, "\uff10\uff11\uff12\uff13\uff14\uff15\uff16\uff17\uff18\uff19\uff0c\uff0e")
}

minus_if <- function(amount, sign = "-") ifelse(amount < 0, sign, "")

# The conventions written by hand. `digits` are the decimals of the amounts;
# `whole_group` marks a writer of whole units whose group mark is "." or ",":
# with a single group mark ("1,234") the string is just as well a decimal
# amount, so a reader cannot know which it is. `doubtful` marks a writer
# whose strings never tell their amount; its `amount` gives the amount each
# string stands for.
mixed_conventions <- list(
  us = list(digits = 2, write = function(a) paste0(minus_if(a), "$", write_digits(a, 2))),
  german = list(digits = 2, write = function(a) {
    paste0(minus_if(a), write_digits(a, 2, ".", ","), "\u00a0\u20ac")
  }),
  french_narrow = list(digits = 2, write = function(a) {
    paste0(minus_if(a), write_digits(a, 2, "\u202f", ","), "\u00a0\u20ac")
  }),
  french_nbsp = list(digits = 2, write = function(a) {
    paste0(minus_if(a), write_digits(a, 2, "\u00a0", ","), " \u20ac")
  }),
  swiss = list(digits = 2, write = function(a) {
    paste0("CHF ", minus_if(a), write_digits(a, 2, "'", "."))
  }),
  indian = list(digits = 2, write = function(a) {
    paste0(minus_if(a), "\u20b9", write_digits(a, 2, indian = TRUE))
  }),
  japanese_fullwidth = list(digits = 0, whole_group = TRUE, write = function(a) {
    paste0(minus_if(a, "\uff0d"), "\uffe5", to_fullwidth(write_digits(a, 0)))
  }),
  arabic = list(digits = 2, write = function(a) {
    arabic <- swap_digits(write_digits(a, 2),
                          "\u0660\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669\u066c\u066b")
    paste0("\u200f", minus_if(a, "\u061c-"), arabic, "\u00a0\u062c.\u0645.\u200f")
  }),
  accounting = list(digits = 2, write = function(a) {
    ifelse(a < 0, paste0("(", write_digits(a, 2), ")"), write_digits(a, 2))
  }),
  bank_trailing_minus = list(digits = 2, write = function(a) {
    paste0(write_digits(a, 2, ".", ","), minus_if(a))
  }),
  # The figure and en dashes, the minus sign, the small and fullwidth
  # hyphen-minus, in turn.
  dash_minus = list(digits = 2, write = function(a) {
    dashes <- c("\u2012", "\u2013", "\u2212", "\ufe63", "\uff0d")
    paste0(minus_if(a, dashes[seq_along(a) %% 5 + 1]), write_digits(a, 2), " USD")
  }),
  hyphenated_name = list(digits = 2, write = function(a) {
    paste0(minus_if(a), write_digits(a, 2, "\u00a0", ","), " VSA-dollar")
  }),
  chinese_fullwidth = list(digits = 2, write = function(a) {
    paste0(minus_if(a), "\uffe5", to_fullwidth(write_digits(a, 2)))
  }),
  minus_sign_after = list(digits = 2, write = function(a) {
    paste0("EUR ", write_digits(a, 2, ".", ","), minus_if(a, "\u2212"))
  }),
  rupees_abbreviated = list(digits = 2, write = function(a) {
    paste0(minus_if(a), "Rs.", write_digits(a, 2, indian = TRUE))
  }),
  soles = list(digits = 2, write = function(a) paste0(minus_if(a), "S/.", write_digits(a, 2))),
  three_decimals_code = list(digits = 3, write = function(a) {
    paste0("KWD ", minus_if(a), write_digits(a, 3, "", "."))
  }),
  spreadsheet_plain = list(digits = 2, write = function(a) as.character(a)),
  code_after = list(digits = 2, write = function(a) {
    paste0(minus_if(a), write_digits(a, 2, ",", "."), " USD")
  }),
  whole_dollars = list(digits = 0, whole_group = TRUE, write = function(a) {
    paste0(minus_if(a), "$", write_digits(a, 0))
  }),
  whole_euros = list(digits = 0, whole_group = TRUE, write = function(a) {
    paste0(minus_if(a), write_digits(a, 0, ".", ","), " EUR")
  }),
  # Doubtful whatever the amount: a range (its lower end the amount), marks
  # that fit no convention, three decimals with a comma and no code, a
  # compact word that the column is not read for, a direction override.
  range = list(digits = 0, doubtful = TRUE, amount = abs, write = function(a) {
    sprintf("%.0f-%.0f", abs(a), abs(a) + 5)
  }),
  two_group_decimals = list(digits = 2, doubtful = TRUE,
                            amount = function(a) round(abs(a) + 1000, 2), write = function(a) {
    paste0(write_digits(trunc(abs(a)) + 1000, 0, "."), ".", sprintf("%02.0f", round(abs(a) * 100) %% 100))
  }),
  three_decimals_comma = list(digits = 3, doubtful = TRUE,
                              amount = function(a) round(abs(a) %% 9 + 1, 3), write = function(a) {
    write_digits(round(abs(a) %% 9 + 1, 3), 3, "", ",")
  }),
  compact_unread = list(digits = 0, doubtful = TRUE,
                        amount = function(a) round(abs(a) %% 100 + 1, 1) * 1000, write = function(a) {
    paste0("$", sprintf("%.1f", abs(a) %% 100 + 1), "K")
  }),
  direction_override = list(digits = 2, doubtful = TRUE, amount = abs, write = function(a) {
    shown <- paste0("$", write_digits(a, 2))
    reversed <- vapply(shown, function(t) intToUtf8(rev(utf8ToInt(t))), "", USE.NAMES = FALSE)
    paste0("\u202e", reversed)
  })
)

# Locales whose own writing (ICU's, through format_currency()) joins the
# column, with the decimals of their currency.
mixed_locales <- data.frame(
  locale = c("en_US", "de_DE", "fr_FR", "de_CH", "hi_IN", "ja_JP", "ar_EG", "pt_BR",
             "es_ES", "sv_SE", "ru_RU", "ko_KR", "vi_VN", "pl_PL", "fa_IR"),
  currency = c("USD", "EUR", "EUR", "CHF", "INR", "JPY", "EGP", "BRL", "EUR", "SEK", "RUB",
               "KRW", "VND", "PLN", "IRR"),
  digits = c(2, 2, 2, 2, 2, 0, 2, 2, 2, 2, 2, 0, 0, 2, 0),
  # Whole units with "." or "," as the group mark (see whole_group above),
  # but for the won and the dong, whose symbols no currency with decimals
  # is written with: their single mark is a group mark.
  whole_group = c(FALSE, FALSE, FALSE, FALSE, FALSE, TRUE, FALSE, FALSE, FALSE, FALSE,
                  FALSE, FALSE, FALSE, FALSE, FALSE),
  stringsAsFactors = FALSE
)

# Amounts from a cent to ten million, even over the orders of magnitude, a
# third negative, rounded to `digits`.
mixed_amounts <- function(n, digits) {
  a <- round(10^stats::runif(n, -2, 7), digits)
  a[a == 0] <- 1
  negative <- stats::runif(n) < 1 / 3
  ifelse(negative, -a, a)
}

# The column: `per` rows of each convention and locale, shuffled, and the
# accounting zero. Columns: text, amount (the true one), convention, clean.
mixed_column <- function(per = 100L, seed = 20261225L) {
  old <- if (exists(".Random.seed", globalenv())) get(".Random.seed", globalenv())
  on.exit(if (is.null(old)) rm(".Random.seed", envir = globalenv())
          else assign(".Random.seed", old, envir = globalenv()))
  set.seed(seed)
  pieces <- lapply(names(mixed_conventions), function(name) {
    convention <- mixed_conventions[[name]]
    a <- mixed_amounts(per, convention$digits)
    doubtful <- isTRUE(convention$doubtful)
    amount <- if (doubtful) convention$amount(a) else a
    unclear <- doubtful | (isTRUE(convention$whole_group) & group_marks(a) == 1)
    data.frame(text = convention$write(a), amount = amount, convention = name,
               clean = !unclear, stringsAsFactors = FALSE)
  })
  icu <- lapply(seq_len(nrow(mixed_locales)), function(i) {
    row <- mixed_locales[i, ]
    a <- mixed_amounts(per, row$digits)
    data.frame(text = format_currency(a, locale = row$locale, currency = row$currency),
               amount = a, convention = paste0("icu_", row$locale),
               clean = !(row$whole_group & group_marks(a) == 1), stringsAsFactors = FALSE)
  })
  zero <- data.frame(text = c("$ -", "$ -", "\u20ac -", "USD -"), amount = 0,
                     convention = "accounting_zero", clean = TRUE, stringsAsFactors = FALSE)
  column <- do.call(rbind, c(pieces, icu, list(zero)))
  column <- column[sample.int(nrow(column)), ]
  rownames(column) <- NULL
  column
}

# Compact amounts, read with compact = TRUE: a mantissa of one decimal and a
# word of scale. Columns as those of mixed_column().
mixed_compact_conventions <- data.frame(
  before = c("$", "$", "\u20ac", "$", "\u20b9", "\u20b9", "USD ", "$", "", "$", "",
             "\u00a3", "$", "$", "\u20ac", "$", "$", "", "\u20b9", "$", "CHF "),
  after = c("K", "k", " Mio.", "bn", " lakh", " crore", " million", "T", " Mio. \u20ac", "M",
            " thousand", "MM", "mn", "B", " bln", "tn", " trn", " billion USD", " LAKH",
            " Trillion", " BN"),
  scale = c(1e3, 1e3, 1e6, 1e9, 1e5, 1e7, 1e6, 1e12, 1e6, 1e6, 1e3, 1e6, 1e6, 1e9, 1e9,
            1e12, 1e12, 1e9, 1e5, 1e12, 1e9),
  decimal = c(".", ".", ".", ".", ".", ".", ".", ".", ",", ".", ".", ".", ".", ".", ",",
              ".", ".", ".", ".", ".", "."),
  # "€1,2 bln" may be an Albanian 10^12 (sq_XK writes euros so): it
  # reads in English and is listed.
  clean = c(rep(TRUE, 14), FALSE, rep(TRUE, 6)),
  stringsAsFactors = FALSE
)

mixed_compact_column <- function(per = 50L, seed = 20261226L) {
  old <- if (exists(".Random.seed", globalenv())) get(".Random.seed", globalenv())
  on.exit(if (is.null(old)) rm(".Random.seed", envir = globalenv())
          else assign(".Random.seed", old, envir = globalenv()))
  set.seed(seed)
  pieces <- lapply(seq_len(nrow(mixed_compact_conventions)), function(i) {
    row <- mixed_compact_conventions[i, ]
    tenths <- sample.int(9999L, per, replace = TRUE)
    negative <- stats::runif(per) < 1 / 4
    mantissa <- ifelse(tenths %% 10L == 0L, sprintf("%d", tenths %/% 10L),
                       sub(".", row$decimal, sprintf("%.1f", tenths / 10), fixed = TRUE))
    data.frame(text = paste0(ifelse(negative, "-", ""), row$before, mantissa, row$after),
               # Whole numbers below 2^53: exact as doubles.
               amount = ifelse(negative, -1, 1) * tenths * (row$scale / 10),
               convention = paste0("compact ", trimws(row$after)), clean = row$clean,
               stringsAsFactors = FALSE)
  })
  column <- do.call(rbind, c(pieces, list(data.frame(
    text = c("$ -", "$1,234.56", "\u20ac 12,50"), amount = c(0, 1234.56, 12.5),
    convention = "compact_plain", clean = TRUE, stringsAsFactors = FALSE))))
  column <- column[sample.int(nrow(column)), ]
  rownames(column) <- NULL
  column
}

# How a column reads with the given arguments: beside each row the amount
# read, whether it is right, and whether currency_problems() lists it.
read_mixed_column <- function(column, ...) {
  # The warning of the reading lists what currency_problems() lists.
  warned <- NULL
  column$read <- withCallingHandlers(
    parse_currency(column$text, ...),
    tavix_warning_problems = function(w) {
      warned <<- w$problems
      invokeRestart("muffleWarning")
    })
  column$right <- !is.na(column$read) & column$read == column$amount
  found <- currency_problems(column$text, ...)
  testthat::expect_identical(if (is.null(warned)) found[0L, ] else warned, found)
  column$listed <- seq_len(nrow(column)) %in% found$row
  column$problem <- NA_character_
  column$problem[found$row] <- found$problem
  column
}

# The four figures of a read column.
mixed_figures <- function(read) {
  c(`read right` = sum(read$right),
    `wrong but listed` = sum(!read$right & read$listed),
    `wrong and not listed` = sum(!read$right & !read$listed),
    `clean but listed` = sum(read$clean & read$listed))
}

# Rows as lines that say what went wrong: convention, string, true and read
# amounts, and the listing.
describe_rows <- function(read, rows, limit = 20L) {
  shown <- utils::head(which(rows), limit)
  lines <- sprintf("%s: %s true %s read %s listed %s", read$convention[shown],
                   encodeString(read$text[shown], quote = "\""),
                   sprintf("%.15g", read$amount[shown]), sprintf("%.15g", read$read[shown]),
                   ifelse(read$listed[shown], paste0("yes (", read$problem[shown], ")"), "no"))
  more <- sum(rows) - length(shown)
  c(lines, if (more > 0) sprintf("... and %d more", more))
}
