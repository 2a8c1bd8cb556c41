test_that("print shows the type with its currency and right-aligned amounts", {
  skip_if_not(l10n_info()[["UTF-8"]], "currency symbols need a UTF-8 session")
  expect_snapshot({
    money(c(a = 1234.5, b = -2, c = NA), "USD")
    money(c(1234.5, 2000, -0.5, NA), c("EUR", "JPY", "USD", NA))
    money(double(), "EUR")
    str(money(c(1, 2), "GBP"))
    summary(money(c(5, 10, NA, 2000), c("USD", "USD", "USD", "JPY")))
  })
})

test_that("the type names its currency only where every element has it", {
  cases <- list(
    list(money(1:2, "USD"), "money<USD>"),
    list(money(c(1, NA), c("USD", NA)), "money<USD>"),
    list(money(1:2, c("USD", "EUR")), "money"),
    list(money(1:2), "money"),
    list(money(c(1, 2), c("USD", NA)), "money")
  )
  for (case in cases) {
    expect_identical(vctrs::vec_ptype_abbr(case[[1]]), case[[2]])
    expect_identical(vctrs::vec_ptype_full(case[[1]]), case[[2]])
  }
})

test_that("a tibble prints money right-aligned, with its type", {
  skip_if_not_installed("tibble")
  skip_if_not(l10n_info()[["UTF-8"]], "currency symbols need a UTF-8 session")
  df <- tibble::tibble(
    item = c("rent", "refund", "fee", "unknown"),
    usd = money(c(1234.5, -20, 0.5, NA), "USD"),
    mixed = money(c(1234.5, 2000, -0.125, 7), c("EUR", "JPY", "USD", NA))
  )
  expect_snapshot(print(df))
})

test_that("the pillar styles negative amounts and formats only what it is given", {
  skip_if_not_installed("pillar")
  m <- money(c(-1.5, 2, NA), "USD")
  shaft <- pillar::pillar_shaft(m)
  expect_identical(attr(shaft, "align"), "right")
  # pillar keeps the number of colours it found; ask it again with 256.
  old <- options(cli.num_colors = 256L)
  on.exit({
    options(old)
    pillar:::num_colors(forget = TRUE)
  })
  pillar:::num_colors(forget = TRUE)
  styled <- pillar::style_neg("-$1.50")
  expect_false(identical(styled, "-$1.50"))
  shown <- format(pillar::pillar_shaft(m), width = 10)
  expect_true(any(grepl(styled, shown, fixed = TRUE)))
  expect_false(any(grepl(pillar::style_neg("$2.00"), shown, fixed = TRUE)))
})

test_that("print formats only the elements it shows", {
  m <- money(1:10, "USD")
  # An eleventh element that would be refused if it were formatted.
  long <- structure(c(as.vector(m), complex(real = 1, imaginary = 3)), class = class(m))
  old <- options(max.print = 10)
  on.exit(options(old))
  out <- capture.output(print(long))
  expect_match(out[length(out)], "omitted 1 entries", fixed = TRUE)
  expect_identical(capture.output(print(m))[-1], out[-c(1, length(out))])
  expect_error(format(long), class = "tavix_error_argument")
})
