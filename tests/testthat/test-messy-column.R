# A money column as many countries' exports write it (helper-messy-column.R),
# read with compact = TRUE without a locale and with each row's own: every
# amount reads right or is listed, no currency is wrong without being
# listed, and no clean string is listed.

test_that("the writers write what people of their country write", {
  # Checked on known amounts, so that a fault of the generator is not taken
  # for one of the reader.
  cases <- list(
    list("de_dash", 1250, "1.250,- \u20ac"),
    list("at_dash", 12, "\u20ac 12,--"),
    list("ch_code", c(-1234.5, 10), c("CHF-1'234.50", "CHF 10.00")),
    list("ch_dash", c(10, 12), c("CHF 10.\u2013", "Fr. 12.\u2013")),
    list("in_whole", 123456, "Rs 1,23,456/-"),
    list("in_statement", c(-123456.78, 5), c("1,23,456.78 Dr", "5.00 Cr")),
    list("jp_triangle", c(-1234, 1234), c("\u25b31,234\u5186", "1,234\u5186")),
    list("se_colon", 149.5, "149:50 kr"),
    list("pl_names", c(1, 3, 5, 12, 22), paste(c(1, 3, 5, 12, 22), c(
      "z\u0142oty", "z\u0142ote", "z\u0142otych", "z\u0142otych", "z\u0142ote"))),
    list("br_compact_mil", c(1.2, -192), c("R$ 1,2 mil", "R$ -192 mil")),
    list("sa_arabic", 1234.5, paste0("\u200f\u0661\u066c\u0662\u0663\u0664\u066b\u0665\u0660",
                                     "\u00a0\u0631.\u0633.\u200f")),
    list("kw_code", 12.5, "KWD 12.500"),
    list("us_range", 5, "$6\u2013$16")
  )
  for (case in cases) {
    expect_identical(messy_writers[[case[[1]]]]$write(case[[2]]), case[[3]], label = case[[1]])
  }
  column <- messy_column(per = 5L)
  expect_identical(messy_column(per = 5L), column)
  expect_gte(length(unique(sub(".*_", "", column$locale[!is.na(column$amount)]))), 15L)
  # Only the cells that hold no one amount have none; clean cells name
  # their currency or none at all.
  not_one <- vapply(messy_writers, function(w) identical(w$amount, not_amount), NA)
  expect_identical(is.na(column$amount), column$writer %in% names(messy_writers)[not_one])
  expect_true(all(!column$clean[is.na(column$amount) | (is.na(column$currency) &
                                                        !is.na(column$local_currency))]))
})

expect_no_messy_rows <- function(read, rows, what) {
  writers <- sort(table(read$writer[rows]), decreasing = TRUE)
  by_writer <- paste("writers:", paste0(names(writers), " ", writers, collapse = ", "))
  expect(!any(rows), paste(c(sprintf("%s: %d strings", what, sum(rows)), by_writer,
                             describe_messy_rows(read, rows)), collapse = "\n"))
}

expect_messy_reading <- function(read, what) {
  expect_no_messy_rows(read, !read$right & !read$listed,
                       paste(what, "- amount wrong and not listed"))
  expect_no_messy_rows(read, !read$currency_right & !read$listed,
                       paste(what, "- currency wrong and not listed"))
  expect_no_messy_rows(read, read$clean & read$listed, paste(what, "- clean but listed"))
}

test_that("a messy column reads right or is listed, without a locale", {
  expect_messy_reading(read_messy_column(messy_column()), "without a locale")
})

test_that("a messy column reads right or is listed, with each row's locale", {
  expect_messy_reading(read_messy_column(messy_column(), by_locale = TRUE),
                       "with each row's locale")
})
