# Argument checks shared by the exported functions. They run before any
# routine is called, so a user sees the name of the argument at fault and
# its value rather than a conversion message from the C++ layer. Every
# refusal is a condition of class "tavix_error_<kind>" and "tavix_error".

# A refusal, naming the call by which the package was entered, as tidyverse
# packages name theirs ("Error in `format_currency()`:"). A handler that
# catches it (tryCatch(), try()) takes it from signalCondition(), at no cost
# beyond the condition (rlang's abort() costs a millisecond). One that
# nothing takes is shown as rlang shows its errors and ends the call as
# rlang ends it, without being signalled to the handlers again.
abort_tavix <- function(message, kind = "argument", call = entry_call(), ...) {
  if (!kind %in% names(error_kinds)) {
    stop(sprintf("tavix has no kind of error \"%s\"", kind), call. = FALSE)
  }
  condition <- structure(
    class = c(paste0("tavix_error_", kind), "tavix_error", "rlang_error", "error", "condition"),
    list(message = message, call = call, trace = NULL, parent = NULL, ...)
  )
  signalCondition(condition)
  cat(rlang::cnd_message(condition, prefix = TRUE), "\n", sep = "", file = stderr())
  shown <- options(show.error.messages = FALSE)
  on.exit(options(shown))
  stop(structure(class = c("rlang_error", "condition"), list(message = "", call = NULL)))
}

# The outermost call of a function of the package: the one its user made
# (format_currency(), or format() of money), whatever it called inside; a
# method of a group generic is named by its generic (`x + y`, `sum()`).
entry_call <- function() {
  package <- environment(entry_call)
  for (i in seq_len(sys.nframe() - 1L)) {
    called <- sys.function(i)
    if (identical(environment(called), package) && !identical(called, abort_tavix)) {
      call <- sys.call(i)
      generic <- get0(".Generic", envir = sys.frame(i), inherits = FALSE)
      if (is.character(generic) && length(generic) == 1L) call[[1L]] <- as.name(generic)
      return(call)
    }
  }
  NULL
}

# "a double", "an integer".
with_article <- function(word) {
  paste(if (grepl("^[aeiou]", word)) "an" else "a", word)
}

# What a refused value was, as a message shows it: a single value itself
# (`51`, `"abc"`), anything else by its type and length. Text is cut after
# 40 characters, so that a long value gives a short message.
describe <- function(x) {
  if (is.null(x)) {
    return("NULL")
  }
  if (is.atomic(x) && length(x) == 1L && is.na(x)) {
    return("`NA`")
  }
  if (is.object(x)) {
    return(sprintf("%s object of length %d", with_article(shown_text(class(x)[[1L]], "")),
                   length(x)))
  }
  if (is.character(x) && length(x) == 1L) {
    return(shown_text(x))
  }
  if ((is.numeric(x) || is.logical(x)) && length(x) == 1L) {
    return(paste0("`", format(x, digits = 15L), "`"))
  }
  if (is.list(x)) {
    return(sprintf("a list of length %d", length(x)))
  }
  sprintf("%s vector of length %d", with_article(typeof(x)), length(x))
}

# A string as a message quotes it, in the one rule of the C++ side's
# messages: its first 40 characters and "\u2026" where it was cut, control
# characters and bytes that are no UTF-8 escaped.
shown_text <- function(x, quote = '"') .Call(tavix_shown_text_, x, quote)

refuse <- function(arg, must, x) {
  abort_tavix(sprintf("`%s` must be %s, not %s.", arg, must, describe(x)))
}

# A single string that is not NA: the quick test of the usual shape.
is_text <- function(x) is.character(x) && length(x) == 1L && !is.na(x)

check_string <- function(x, arg = deparse(substitute(x))) {
  if (!is.character(x) || length(x) != 1L || is.na(x)) {
    refuse(arg, "a single string", x)
  }
  x
}

check_flag <- function(x, arg = deparse(substitute(x))) {
  if (!is.logical(x) || length(x) != 1L || is.na(x)) {
    refuse(arg, "`TRUE` or `FALSE`", x)
  }
  x
}

is_whole_number <- function(x) {
  is.numeric(x) && length(x) == 1L && !is.na(x) && is.finite(x) && x == trunc(x)
}

check_group_size <- function(x, arg = deparse(substitute(x))) {
  missing_size <- (is.logical(x) || is.numeric(x)) && length(x) == 1L && is.na(x)
  if (!missing_size && !(is_whole_number(x) && x >= 1 && x < .Machine$integer.max)) {
    refuse(arg, "a single whole number of at least 1, or `NA` for no grouping", x)
  }
  x
}

check_digits <- function(x, arg = deparse(substitute(x))) {
  if (!(is_whole_number(x) && x >= 0 && x <= 50)) {
    refuse(arg, "a single whole number from 0 to 50", x)
  }
  x
}

# One of a few names. A vector of all of them, as in a function's default,
# stands for the first.
check_choice <- function(x, choices, arg = deparse(substitute(x)), all_is_first = TRUE) {
  if (all_is_first && identical(x, choices)) {
    return(choices[[1L]])
  }
  if (!is.character(x) || length(x) != 1L || is.na(x) || !x %in% choices) {
    abort_tavix(sprintf("`%s` must be one of %s, not %s.", arg,
                        paste0('"', choices, '"', collapse = ", "), describe(x)))
  }
  x
}

# A setting of one value or one per amount (`locale`, `currency`) of `n`
# amounts: a character vector of length 1 or n; NA stands for an amount
# that gives NA.
check_per_amount <- function(value, n, arg = deparse(substitute(value))) {
  if (is.factor(value)) value <- as.character(value)
  if (!is.character(value) || length(value) == 0L) {
    refuse(arg, "a character vector of length 1 or one value per amount", value)
  }
  if (length(value) != 1L && length(value) != n) {
    abort_tavix(sprintf("`%s` must have length 1 or one value per amount (%d), not %d.",
                        arg, n, length(value)))
  }
  value
}

# Gives `out` the names, or the dim and dimnames, of `x`.
keep_shape <- function(out, x) {
  if (is.null(attributes(x))) {
    return(out)
  }
  if (!is.null(dim(x))) {
    dim(out) <- dim(x)
    dimnames(out) <- dimnames(x)
  } else {
    names(out) <- names(x)
  }
  out
}
