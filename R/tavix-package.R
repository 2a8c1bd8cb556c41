#' tavix: fast and exact currency formatting and parsing
#'
#' [format_currency()] writes amounts as currency strings, in any locale ICU
#' knows; [parse_currency()] reads currency strings back into numbers;
#' [currency_problems()] lists the strings that did not read cleanly.
#'
#' @keywords internal
#' @eval error_kinds_section()
"_PACKAGE"

## usethis namespace: start
#' @useDynLib tavix, .registration = TRUE
#' @importFrom Rcpp sourceCpp
## usethis namespace: end
NULL
