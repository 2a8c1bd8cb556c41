# A money column in a tibble: right-aligned, negative amounts styled as
# pillar styles negative numbers. pillar hands over only the shown rows.

#' @exportS3Method pillar::pillar_shaft
pillar_shaft.tavix_money <- function(x, ...) {
  out <- format(x)
  negative <- which(amount_of(x) < 0 & !is.na(out))
  if (length(negative) > 0L) out[negative] <- pillar::style_neg(out[negative])
  pillar::new_pillar_shaft_simple(out, align = "right")
}
