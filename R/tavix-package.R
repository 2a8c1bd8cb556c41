#' tavix: fast and exact currency formatting and parsing
#'
#' [format_currency()] writes amounts as currency strings, in any locale ICU
#' knows; [parse_currency()] reads currency strings back into numbers;
#' [currency_problems()] lists the strings that did not read cleanly.
#'
#' @section Errors:
#' Every refusal is an R error of class `"tavix_error"` and of one of these
#' classes, so that code can tell them apart without reading messages:
#'
#' * `"tavix_error_argument"`: a setting out of range, or settings that
#'   contradict each other (`decimal_mark = ","` with the group mark `","`);
#' * `"tavix_error_locale"`: not a valid locale id, or one ICU has no data
#'   for;
#' * `"tavix_error_currency"`: not an ISO 4217 code ICU knows;
#' * `"tavix_error_no_currency"`: a locale without a currency of its own
#'   (`"en_001"`), and no `currency` given;
#' * `"tavix_error_text"`: text that [format_currency()] cannot take as an
#'   amount (`"$5"`: read it with [parse_currency()]);
#' * `"tavix_error_mixed_currencies"`: money of different currencies
#'   added, compared or summed ([money()]), naming them;
#' * `"tavix_error_money_operation"`: an operation money has no meaning for
#'   (`money * money`, `sqrt()`), or plain numbers added to or combined with
#'   money, which would make up a currency;
#' * `"tavix_error_icu"`: ICU failed where it should not.
#'
#' ```r
#' tryCatch(format_currency(1, locale = "en_001"),
#'          tavix_error_no_currency = function(e) format_currency(1, currency = "USD"))
#' ```
#' @keywords internal
"_PACKAGE"

## usethis namespace: start
#' @useDynLib tavix, .registration = TRUE
#' @importFrom Rcpp sourceCpp
## usethis namespace: end
NULL
