# The words the package's functions share: the choices of each setting,
# the kinds of error, and the check of currency codes, each in one place.

# The choices of each setting that takes a name: the C++ side's list
# (routines/call_settings.h), which converts them, taken when the package
# loads. A function's default that shows them in its usage is held to it
# by a test.
setting_choices <- NULL

.onLoad <- function(libname, pkgname) {
  setting_choices <<- .Call(tavix_setting_choices_)
}

# Every kind of refusal, as the class "tavix_error_<kind>", with what it
# means; ?tavix lists them from here.
error_kinds <- c(
  argument = paste("a setting out of range, or settings that contradict each other",
                   "(`decimal_mark = \",\"` with the group mark `\",\"`)"),
  locale = "not a valid locale id, or one ICU has no data for",
  currency = paste("not an ISO 4217 code ICU knows nor a registered one ([register_currency()]),",
                   "or money of several currencies where one is needed"),
  no_currency = "a locale without a currency of its own (`\"en_001\"`), and no `currency` given",
  text = paste("text that [format_currency()] cannot take as an amount",
               "(`\"$5\"`: read it with [parse_currency()])"),
  mixed_currencies = "money of different currencies added, compared or summed ([money()]), naming them",
  money_operation = paste("an operation money has no meaning for (`money * money`, `sqrt()`),",
                          "or plain numbers added to or combined with money, which would make up a",
                          "currency"),
  rate = paste("an amount that [convert_money()] has no rate for in the table given, naming the",
               "pairs and dates"),
  digits = paste("axis breaks with more decimals than `digits = \"auto\"` writes",
                 "([currency_labeller()]): give `digits`"),
  dependency = "a suggested package that the call needs is not installed (ggplot2 for money scales)",
  problems = paste("strings read with `problems = \"error\"` that do not read cleanly;",
                   "the condition's `problems` is the data frame of [currency_problems()]"),
  icu = "ICU failed where it should not"
)

# The Errors section of ?tavix.
error_kinds_section <- function() {
  c("@section Errors:",
    paste("Every refusal is an R error of class `\"tavix_error\"` and of one of these",
          "classes, so that code can tell them apart without reading messages; it names",
          "the function that was called, as tidyverse packages do:"),
    "",
    sprintf("* `\"tavix_error_%s\"`: %s%s", names(error_kinds), error_kinds,
            c(rep(";", length(error_kinds) - 1L), ".")),
    "",
    "```r",
    "tryCatch(format_currency(1, locale = \"en_001\"),",
    "         tavix_error_no_currency = function(e) format_currency(1, currency = \"USD\"))",
    "```")
}

# The codes ICU lists, asked for once a session.
known_currencies <- local({
  codes <- NULL
  function() {
    if (is.null(codes)) codes <<- .Call(tavix_list_currencies_)
    codes
  }
})

# The same codes as an environment, looked up without hashing them again.
known_currency_set <- local({
  set <- NULL
  function() {
    if (is.null(set)) set <<- list2env(as.list(stats::setNames(rep(TRUE, length(known_currencies())),
                                                               known_currencies())))
    set
  }
})

# ISO codes ICU knows and registered codes, in any case, one or one per
# amount of `n`, NA allowed; given back in upper case, as long as given.
# The words are those of the C++ side, which refuses a code that
# format_currency() is given.
check_currency_codes <- function(currency, n, arg = "currency") {
  # The usual call: one upper-case code ICU knows.
  if (is_text(currency) && isTRUE(known_currency_set()[[currency]])) return(currency)
  if (is.logical(currency) && all(is.na(currency))) currency <- as.character(currency)
  currency <- check_per_amount(currency, n, arg)
  # Checked once per distinct code: a column has few.
  given <- unique(currency)
  upper <- toupper(given)
  unknown <- !is.na(upper) & !upper %in% known_currencies()
  if (any(unknown)) unknown[unknown] <- !upper[unknown] %in% registered_codes()
  if (any(unknown)) {
    abort_tavix(sprintf(paste("`%s` must be an ISO 4217 code that ICU knows or a code registered",
                              "with `register_currency()`, not %s."), arg,
                        describe(given[unknown][[1L]])), kind = "currency")
  }
  if (identical(upper, given)) currency else toupper(currency)
}
