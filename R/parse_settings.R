# The settings record of every reading (parse_currency(), parse_money(),
# currency_problems()): a named list, read by name in one place
# (routines/call_settings.cpp). `text` is the strings read. The decimal
# mark is "auto" to decide it for each string; what a mark may be is the
# C++ side's rule, as is the shape of the settings of the usual kind. The
# currency, given, is that of the strings that name none, in upper case.
# With `problems` other than "quiet", the routine lists the doubtful
# strings as it reads them.
parse_settings_record <- quote(list(
  locale = if (!is.null(locale)) {
    if (is_text(locale)) locale else check_per_amount(locale, length(text))
  },
  currency = if (!is.null(currency)) check_currency_codes(currency, length(text)),
  decimal_mark = if (is.character(decimal_mark) && length(decimal_mark) == 1L &&
                     !is.na(decimal_mark)) decimal_mark else check_string(decimal_mark),
  compact = if (identical(compact, FALSE) || identical(compact, TRUE)) compact
    else check_flag(compact),
  problems = if (identical(problems, "warn") || identical(problems, "quiet") ||
                 identical(problems, "error")) problems
    else check_choice(problems, setting_choices$problems, "problems")
))

# Built alone, the record reads quietly: the doubtful strings are listed
# only for a function that reports them.
parse_settings <- function(text, locale = NULL, currency = NULL, decimal_mark = "auto",
                           compact = FALSE, problems = "quiet") NULL
body(parse_settings) <- parse_settings_record

# The record of a reading that gives no setting, made once.
default_parse_settings <- parse_settings(character(), problems = "warn")


# parse_currency() and parse_money() build the record in their own frame,
# as format_currency() does: a call on one string would pay as much again
# for the builder's call.
body(parse_currency) <- do.call(substitute, list(
  body(parse_currency), list(parse_settings_record = parse_settings_record)
))
body(parse_money) <- do.call(substitute, list(
  body(parse_money), list(parse_settings_record = parse_settings_record)
))
