# The session's caches, for the tests: each one's name, size and bound, and
# a way to empty them all. Every cache is bounded; emptied, each is filled
# again on the next call that needs it.

#' How full each of the session's caches is
#'
#' @return A data frame with columns `cache`, `size` and `bound`.
#' @noRd
session_cache_sizes <- function() {
  .Call(tavix_session_caches_, FALSE)
}

#' Empty every cache of the session
#'
#' @return The sizes afterwards, invisibly (see `session_cache_sizes()`).
#' @noRd
session_cache_clear <- function() {
  invisible(.Call(tavix_session_caches_, TRUE))
}
