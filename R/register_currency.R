# Currencies of the user's own, for the session: kept here by code, so
# that the checks of codes take them without a call to C++, and mirrored
# into the C++ side, which writes and reads them.
registered_currencies <- new.env(parent = emptyenv())

# The codes registered in this session.
registered_codes <- function() names(registered_currencies)

#' Currencies of your own
#'
#' `register_currency()` adds a currency that ICU does not know (a crypto
#' currency, loyalty points, a game's gold) for the rest of the session.
#' Once registered, its code works wherever an ISO 4217 code does: in
#' [money()], [format_currency()] (`currency = "BTC"`) in every locale,
#' `format()` of money, [parse_money()] and [parse_currency()], the money
#' scales of ggplot2, and [currency_names()], which lists it.
#'
#' A locale writes a registered currency with its own pattern for money
#' (the one it has for XXX, the ISO code of no currency), with the
#' registered symbol, narrow symbol, code or name in place of the
#' currency's, and the registered decimals: `"\u20bf0.50000000"` in
#' `"en_US"`, `"0,50000000 \u20bf"` in `"de_DE"`. A symbol that begins or
#' ends with a letter is spaced from the digits as ICU spaces a code
#' (`"pts\u00a01,200"`). There is no cash rounding.
#'
#' [parse_money()] reads the registered symbol, narrow symbol, code and
#' names as the currency, under the rules of every symbol: a symbol that
#' another currency also writes (`"$"`) is ambiguous, listed by
#' [currency_problems()] with its candidates, unless the locale or a code
#' beside it settles it.
#'
#' Registering a code again replaces what it was registered with. The
#' registry lasts for the R session: money of a registered currency saved
#' to a file is read back in a new session as the same code, and is refused
#' where it is written until the code is registered again.
#'
#' @param code The code: 3 to 10 ASCII letters, taken in any case and kept
#'   in upper case (no digits, which would not read back from text). An ISO
#'   4217 code that ICU knows is refused (ICU's own data are used for it).
#' @param digits The decimals the currency is written with, a whole number
#'   from 0 to 15: a double holds 15 significant decimal digits exactly, so
#'   amounts are written exactly while their whole part and decimals make
#'   no more than 15 digits (21 million bitcoin to 8 decimals makes 16).
#' @param symbol The symbol (`display = "symbol"`, the default display).
#' @param narrow The narrow symbol (`display = "narrow"`).
#' @param name The display name, written with `display = "name"` for every
#'   plural category not given in `...`.
#' @param ... Names by plural category, each a single string named `zero`,
#'   `one`, `two`, `few`, `many` or `other`, as a locale's rules pick them
#'   for the amount as written (`one = "point", other = "points"`).
#' @details `symbol`, `narrow` and the names must hold more than spaces, no
#'   digit, sign or direction override, and be no other currency's code, so
#'   that what is written reads back.
#' @return The code, upper case, invisibly.
#' @seealso [currency_names()], which lists registered currencies too.
#' @export
#' @examples
#' register_currency("BTC", digits = 8, symbol = "\u20bf", name = "bitcoin")
#' format_currency(0.5, currency = "BTC")
#' format_currency(0.5, currency = "BTC", locale = "de_DE")
#' format(money(c(0.5, 21), "btc"))
#' parse_money("\u20bf 0.5")
#'
#' register_currency("PTS", digits = 0, symbol = "pts", name = "points",
#'                   one = "point", other = "points")
#' format_currency(c(1, 1200), currency = "PTS", display = "name")
#' currency_names()[currency_names()$code %in% c("BTC", "PTS"), ]
register_currency <- function(code, digits, symbol = code, narrow = symbol, name = code, ...) {
  check_string(code)
  upper <- toupper(code)
  # A code with a digit would not read back: a reading takes the text
  # before the first digit for the currency.
  if (!grepl("^[A-Z]{3,10}$", upper, perl = TRUE)) {
    refuse("code", "3 to 10 ASCII letters", code)
  }
  if (upper %in% known_currencies()) {
    abort_tavix(sprintf("`code` %s is an ISO 4217 code that ICU knows: ICU's data are used for it.",
                        describe(upper)), kind = "currency")
  }
  if (!(is_whole_number(digits) && digits >= 0 && digits <= 15)) {
    refuse("digits", "a single whole number from 0 to 15", digits)
  }
  plural <- plural_names(list(...))
  texts <- c(symbol = check_registered_text(symbol, "symbol", upper),
             narrow = check_registered_text(narrow, "narrow", upper),
             name = check_registered_text(name, "name", upper))
  for (category in names(plural)[!is.na(plural)]) {
    plural[[category]] <- check_registered_text(plural[[category]], category, upper)
  }
  .Call(tavix_register_currency_, upper, as.integer(digits), texts[["symbol"]],
        texts[["narrow"]], texts[["name"]], unname(plural))
  assign(upper, list(digits = as.integer(digits), symbol = texts[["symbol"]],
                     narrow = texts[["narrow"]], name = texts[["name"]], plural = plural),
         envir = registered_currencies)
  invisible(upper)
}

# The session without the registered currency `code`, as before it was
# registered: for the tests, which leave the session as they found it.
forget_currency <- function(code) {
  code <- toupper(check_string(code))
  .Call(tavix_forget_currency_, code)
  if (exists(code, envir = registered_currencies, inherits = FALSE)) {
    rm(list = code, envir = registered_currencies)
  }
  invisible(code)
}

# The names given by plural category, NA for those not given, in CLDR's
# order.
plural_names <- function(given) {
  categories <- c("zero", "one", "two", "few", "many", "other")
  out <- stats::setNames(rep(NA_character_, length(categories)), categories)
  if (length(given) == 0L) return(out)
  named <- names(given)
  if (is.null(named) || any(!named %in% categories) || anyDuplicated(named)) {
    abort_tavix(sprintf("`...` must be names by plural category, each named once among %s.",
                        paste0("`", categories, "`", collapse = ", ")))
  }
  for (category in named) out[[category]] <- check_string(given[[category]], category)
  out
}

# A text written for the currency, held to what the writer holds a
# `symbol` to (no digits, signs or direction overrides, no mark at the
# ends), and to no other currency's code, which would read as that one.
# Given back in UTF-8.
check_registered_text <- function(text, arg, code) {
  check_string(text, arg)
  valid <- Encoding(text) != "bytes" && validEnc(text)
  utf8 <- if (valid) tryCatch(enc2utf8(text), error = function(e) NA) else NA
  if (is.na(utf8) || !validUTF8(utf8)) refuse(arg, "text in UTF-8 or the native encoding", text)
  text <- utf8
  # Spaces and direction marks alone would read as no currency at all.
  if (!grepl("[^\\s\\p{Z}\\p{Cf}]", text, perl = TRUE)) {
    refuse(arg, "a string with a character other than spaces", text)
  }
  tryCatch(format_currency(1, symbol = text),
           tavix_error = function(e) {
             abort_tavix(sub("`symbol`", paste0("`", arg, "`"), conditionMessage(e), fixed = TRUE))
           })
  other <- toupper(text)
  if (other != code && (other %in% known_currencies() || other %in% registered_codes())) {
    abort_tavix(sprintf("`%s` must not be the code of another currency, not %s.", arg,
                        describe(text)))
  }
  text
}

# The standard decimals of each currency code: ICU's for its ISO codes,
# those registered for the registered ones; NA for NA and unknown codes.
currency_fraction_digits <- function(codes) {
  .Call(tavix_currency_fraction_digits_, as.character(codes))
}
