# The session's caches, for the tests: each one's name, size and bound; a
# way to empty them all; and one to bound them all alike, so that a test
# sees every cache drop values, in the middle of a call too. Emptied, a
# cache is filled again by the next call that needs it.

#' How full each of the session's caches is
#'
#' @return A data frame with columns `cache`, `size` and `bound`.
#' @noRd
session_cache_sizes <- function() {
  .Call(tavix_session_caches_, FALSE, NA_integer_)
}

#' Empty every cache of the session
#'
#' @return The sizes afterwards, invisibly (see `session_cache_sizes()`).
#' @noRd
session_cache_clear <- function() {
  invisible(.Call(tavix_session_caches_, TRUE, NA_integer_))
}

#' Bound every cache of the session to `bound` values (0: each to its own)
#'
#' @return The sizes afterwards, invisibly (see `session_cache_sizes()`).
#' @noRd
session_cache_bound <- function(bound = 0L) {
  invisible(.Call(tavix_session_caches_, FALSE, as.integer(bound)))
}
