# Argument checks shared by the exported functions. They run before any
# routine is called, so a user sees the name of the argument at fault
# rather than a conversion message from the C++ layer.

# "a double", "an integer".
with_article <- function(word) {
  paste(if (grepl("^[aeiou]", word)) "an" else "a", word)
}

describe <- function(x) {
  if (is.null(x)) {
    return("NULL")
  }
  if (is.atomic(x) && length(x) == 1L && is.na(x)) {
    return("`NA`")
  }
  if (is.object(x)) {
    return(sprintf("%s object of length %d", with_article(class(x)[[1L]]), length(x)))
  }
  if (is.list(x)) {
    return(sprintf("a list of length %d", length(x)))
  }
  sprintf("%s vector of length %d", with_article(typeof(x)), length(x))
}

refuse <- function(arg, must, x) {
  stop(sprintf("`%s` must be %s, not %s.", arg, must, describe(x)), call. = FALSE)
}

check_string <- function(x, arg = deparse(substitute(x))) {
  if (!is.character(x) || length(x) != 1L || is.na(x)) {
    refuse(arg, "a single string", x)
  }
  invisible(x)
}

check_flag <- function(x, arg = deparse(substitute(x))) {
  if (!is.logical(x) || length(x) != 1L || is.na(x)) {
    refuse(arg, "`TRUE` or `FALSE`", x)
  }
  invisible(x)
}

is_whole_number <- function(x) {
  is.numeric(x) && length(x) == 1L && !is.na(x) && is.finite(x) && x == trunc(x)
}

check_group_size <- function(x, arg = deparse(substitute(x))) {
  missing_size <- (is.logical(x) || is.numeric(x)) && length(x) == 1L && is.na(x)
  if (!missing_size && !(is_whole_number(x) && x >= 1 && x <= .Machine$integer.max)) {
    refuse(arg, "a single whole number of at least 1, or `NA` for no grouping", x)
  }
  invisible(x)
}

check_digits <- function(x, arg = deparse(substitute(x))) {
  if (!(is_whole_number(x) && x >= 0 && x <= 50)) {
    refuse(arg, "a single whole number from 0 to 50", x)
  }
  invisible(x)
}

# One of a few names. A vector of all of them, as in a function's default,
# stands for the first.
check_choice <- function(x, choices, arg = deparse(substitute(x)), all_is_first = TRUE) {
  if (all_is_first && identical(x, choices)) {
    return(choices[[1L]])
  }
  if (!is.character(x) || length(x) != 1L || is.na(x) || !x %in% choices) {
    shown <- if (is.character(x) && length(x) == 1L && !is.na(x)) {
      # encodeString() also shows "bytes" strings, which sprintf() refuses.
      encodeString(x, quote = '"')
    } else {
      describe(x)
    }
    stop(sprintf("`%s` must be one of %s, not %s.", arg,
                 paste0('"', choices, '"', collapse = ", "), shown), call. = FALSE)
  }
  x
}

# The vector to hand to a routine: character stays as it is, factors give
# their labels; anything else is for the caller to decide.
amounts_as_text <- function(x) {
  if (is.null(x)) {
    return(character())
  }
  if (is.factor(x)) {
    return(as.character(x))
  }
  if (is.character(x)) {
    return(x)
  }
  NULL
}
