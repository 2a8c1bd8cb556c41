# Compact amounts: "$1.2K", "1,2 Mio. \u20ac", "\u20b912L". ICU describes a locale's
# compact forms once per session (cached as the notations are); the engine
# writes and reads every amount.

# ICU's compact forms of a locale, currency and display, for the standard
# or the accounting sign.
locale_compact <- function(locale, currency, display, accounting) {
  currency <- if (is.null(currency)) "" else currency
  cached(cache_key(locale, currency, display,
                   if (accounting) "compact-accounting" else "compact"),
         .Call(tavix_compact_notation_, enc2utf8(locale), enc2utf8(currency), display,
               accounting))
}

# The compact forms as the engine takes them: the symbol put in, moved when
# `given$symbol_first` says so, and brackets around the positive forms for
# `negative = "parens"`.
engine_compact <- function(about, compact, negative, given) {
  forms <- compact$forms
  symbol <- if (is.null(given$symbol)) about$symbol else enc2utf8(given$symbol)
  pair <- function(prefix, suffix) {
    pieces <- list(prefix = forms[[prefix]], suffix = forms[[suffix]])
    if (!is.null(given$symbol_first)) {
      moved <- mapply(function(p, s) move_symbol(c(prefix = p, suffix = s), given$symbol_first),
                      pieces$prefix, pieces$suffix, USE.NAMES = FALSE)
      pieces <- list(prefix = unname(moved["prefix", ]), suffix = unname(moved["suffix", ]))
    }
    lapply(pieces, function(text) gsub("\u00a4", symbol, text, fixed = TRUE))
  }
  positive <- pair("positive_prefix", "positive_suffix")
  one_positive <- pair("one_positive_prefix", "one_positive_suffix")
  if (negative == "parens") {
    negative_forms <- list(prefix = paste0("(", positive$prefix),
                           suffix = paste0(positive$suffix, ")"))
    one_negative <- list(prefix = paste0("(", one_positive$prefix),
                         suffix = paste0(one_positive$suffix, ")"))
  } else {
    negative_forms <- pair("negative_prefix", "negative_suffix")
    one_negative <- pair("one_negative_prefix", "one_negative_suffix")
  }
  list(
    shift = forms$shift,
    positive_prefix = positive$prefix, positive_suffix = positive$suffix,
    negative_prefix = negative_forms$prefix, negative_suffix = negative_forms$suffix,
    one_positive_prefix = one_positive$prefix, one_positive_suffix = one_positive$suffix,
    one_negative_prefix = one_negative$prefix, one_negative_suffix = one_negative$suffix,
    one_with_decimals = compact$one_with_decimals
  )
}

# The plain notation of the settings without a locale, as the engine takes
# it: the symbol before or after, the sign where `negative` says.
plain_form <- function(symbol, symbol_first, group_size, decimal_mark, group_mark,
                       negative) {
  symbol <- enc2utf8(symbol)
  before <- if (symbol_first) symbol else ""
  after <- if (symbol_first) "" else symbol
  size <- if (is.na(group_size)) 0L else as.integer(group_size)
  list(
    positive_prefix = before, positive_suffix = after,
    negative_prefix = if (negative == "parens") paste0("(", before) else paste0("-", before),
    negative_suffix = if (negative == "parens") paste0(after, ")") else after,
    digits = as.character(0:9),
    decimal_mark = enc2utf8(decimal_mark), group_mark = enc2utf8(group_mark),
    group_sizes = c(size, size), minimum_grouping = 1L
  )
}

# format_currency(compact = TRUE) for numbers, and for text read as numbers.
format_compact <- function(x, text, symbol, symbol_first, group_size, decimal_mark,
                           group_mark, digits, negative, rounding, locale, currency,
                           display, given) {
  amounts <- if (is.null(text)) as.double(x) else suppressWarnings(as.numeric(text))
  digits <- if (is.null(digits)) -1L else as.integer(digits)
  if (is.null(locale) && is.null(currency)) {
    if (negative == "accounting") negative <- "parens"
    settings <- list(symbol, symbol_first, group_size, decimal_mark, group_mark)
    # Only the default notation's writers are kept: other settings may be
    # any text, which a key could not tell apart.
    if (!identical(settings, default_settings)) {
      check_notation_settings(symbol, symbol_first, group_size, decimal_mark, group_mark)
      form <- plain_form(symbol, symbol_first, group_size, decimal_mark, group_mark, negative)
      return(.Call(tavix_format_compact_, amounts, form, NULL, digits, rounding))
    }
    writer <- kept_writer(paste("compact-plain", negative, digits, rounding, sep = "|"),
                          plain_form(symbol, symbol_first, group_size, decimal_mark,
                                     group_mark, negative),
                          NULL, digits, rounding)
    return(.Call(tavix_write_compact_, amounts, writer))
  }
  if (is.null(locale)) locale <- "en"
  if (length(given) > 0L) {
    found <- locale_compact_form(locale, currency, display, negative, given)
    return(.Call(tavix_format_compact_, amounts, found$form, found$compact, digits, rounding))
  }
  writer <- remembered("last compact writer",
                       list(locale, currency, display, negative, digits, rounding), {
    key <- cache_key(locale, if (is.null(currency)) "" else currency, display,
                     paste0("compact-", negative))
    found <- cached(key, locale_compact_form(locale, currency, display, negative, list()))
    kept_writer(if (!is.null(key)) paste(key, digits, rounding, sep = "|"),
                found$form, found$compact, digits, rounding)
  })
  .Call(tavix_write_compact_, amounts, writer)
}

# The notation of the digits and the compact forms of a locale, as the
# engine takes them, with the settings `given` in place of the locale's.
locale_compact_form <- function(locale, currency, display, negative, given) {
  about <- locale_notation(locale, currency, display)
  compact <- locale_compact(locale, currency, display, negative == "accounting")
  form <- engine_notation(about, negative, given)
  form$minimum_grouping <- compact$minimum_grouping
  if (is.null(given$decimal_mark) && nzchar(compact$decimal_mark)) {
    form$decimal_mark <- compact$decimal_mark
  }
  list(form = form, compact = engine_compact(about, compact, negative, given))
}

default_settings <- list("$", TRUE, 3L, ".", ",")

# The engine's compact writer for `form` and `compact`, kept under `key`:
# building it costs several times what writing a label or two does. `form`
# and `compact` are evaluated only where a writer is built.
kept_writer <- function(key, form, compact, digits, rounding) {
  cached(key, .Call(tavix_compact_writer_, form, compact, digits, rounding))
}

# currency_notation(compact = TRUE): the compact forms as a person reads them.
compact_forms <- function(locale, currency, display) {
  compact <- locale_compact(locale, currency, display, FALSE)
  forms <- compact$forms
  list(
    forms = data.frame(
      magnitude = forms$magnitude, shift = forms$shift,
      compact_before = forms$compact_before, compact = forms$compact,
      positive_prefix = forms$positive_prefix, positive_suffix = forms$positive_suffix,
      negative_prefix = forms$negative_prefix, negative_suffix = forms$negative_suffix,
      one_compact = forms$one_compact,
      one_positive_prefix = forms$one_positive_prefix,
      one_positive_suffix = forms$one_positive_suffix,
      stringsAsFactors = FALSE
    ),
    decimal_mark = compact$decimal_mark,
    minimum_grouping = compact$minimum_grouping,
    one_with_decimals = compact$one_with_decimals
  )
}

# parse_currency(compact = TRUE): the locale's compact words, or the English
# short scale without a locale. The locale's currency symbols, in every
# display, are told apart from the words they may begin with ("TSh").
parse_compact <- function(text, decimal_mark, minus_sign, locale) {
  if (is.null(locale)) {
    return(.Call(tavix_parse_compact_, text, decimal_mark, minus_sign, native_is_utf8(),
                 NULL, NULL))
  }
  about <- locale_reading(locale)
  # Cached with the notations: making the words costs a millisecond, which a
  # loop of calls on one amount each would pay on every call.
  found <- cached(cache_key(locale, about$currency, "symbol", "compact-reading"), {
    compact <- locale_compact(locale, about$currency, "symbol", FALSE)
    symbols <- c(about$currency, about$symbol,
                 locale_notation(locale, about$currency, "narrow")$symbol)
    list(words = compact_words(compact$forms), symbols = unique(symbols))
  })
  .Call(tavix_parse_compact_, text, decimal_mark, minus_sign, native_is_utf8(),
        found$words, found$symbols)
}

# Each compact word (its parts after and before the digits) with the power
# it stands for and the powers of ten of the amounts it is written for; the
# last form goes on for every larger amount.
compact_words <- function(forms) {
  last <- length(forms$shift)
  highest <- ifelse(forms$magnitude == forms$magnitude[[last]], 99L, forms$magnitude)
  words <- data.frame(
    after = c(forms$compact, forms$one_compact),
    before = c(forms$compact_before, forms$one_compact_before),
    shift = rep(forms$shift, 2L),
    lowest = rep(forms$magnitude, 2L),
    highest = rep(highest, 2L),
    stringsAsFactors = FALSE
  )
  words <- words[words$shift > 0L & nzchar(paste0(words$after, words$before)), ]
  key <- paste(words$after, words$before, words$shift, sep = "\r")
  list(
    after = words$after[!duplicated(key)],
    before = words$before[!duplicated(key)],
    shift = as.integer(words$shift[!duplicated(key)]),
    lowest = as.integer(tapply(words$lowest, key, min)[unique(key)]),
    highest = as.integer(tapply(words$highest, key, max)[unique(key)])
  )
}
