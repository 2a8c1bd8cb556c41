# How money shows itself: its type's names, print() and str().

# "money<USD>" where every element that is there has that currency.
money_type <- function(x) {
  code <- common_currency(x)
  if (is.null(code) || is.na(code)) "money" else sprintf("money<%s>", code)
}

#' @method vec_ptype_full tavix_money
#' @export
vec_ptype_full.tavix_money <- function(x, ...) money_type(x)

#' @method vec_ptype_abbr tavix_money
#' @export
vec_ptype_abbr.tavix_money <- function(x, ...) money_type(x)

#' @method obj_print_data tavix_money
#' @export
obj_print_data.tavix_money <- function(x, ...) {
  if (length(x) == 0L) return(invisible(x))
  # Only what is shown is formatted, as print() of numbers shows it.
  shown <- min(length(x), getOption("max.print", 99999L))
  out <- format(if (shown < length(x)) vctrs::vec_slice(x, seq_len(shown)) else x)
  out[is.na(out)] <- "NA"
  print(format(out, justify = "right"), quote = FALSE)
  if (shown < length(x)) {
    cat(sprintf(' [ reached getOption("max.print") -- omitted %.0f entries ]\n',
                length(x) - shown))
  }
  invisible(x)
}

#' @method obj_str_data tavix_money
#' @export
obj_str_data.tavix_money <- function(x, ...) {
  shown <- min(length(x), 5L)
  out <- format(x[seq_len(shown)])
  out[is.na(out)] <- "NA"
  cat(" ", money_type(x), " [1:", length(x), "] ", paste(out, collapse = " "),
      if (length(x) > shown) " ...", "\n", sep = "")
  invisible(x)
}
