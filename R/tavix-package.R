#' @keywords internal
"_PACKAGE"

## usethis namespace: start
#' @useDynLib tavix, .registration = TRUE
#' @importFrom Rcpp sourceCpp
## usethis namespace: end
NULL
