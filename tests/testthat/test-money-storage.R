# Money is an atomic vector: no assignment, by vctrs, base R or the
# packages built on them, changes an object other than its target.

test_that("no assignment changes another object, a caller's argument included", {
  fresh <- function() money(c(a = 1, b = NA), "USD")
  zero <- money(0, "USD")
  assignments <- list(
    base = function(x) { x[2] <- zero; x },
    is_na = function(x) { is.na(x) <- 1; x },
    vec_assign = function(x) vctrs::vec_assign(x, 2L, zero),
    vec_slice = function(x) { vctrs::vec_slice(x, 1L) <- zero; x },
    names = function(x) { names(x) <- c("x", "y"); x },
    length = function(x) { length(x) <- 3; x }
  )
  if (requireNamespace("dplyr", quietly = TRUE)) {
    assignments$coalesce <- function(x) dplyr::coalesce(x, zero)
  }
  if (requireNamespace("tidyr", quietly = TRUE)) {
    assignments$replace_na <- function(x) tidyr::replace_na(x, zero)
  }
  for (name in names(assignments)) {
    m <- fresh()
    kept <- m
    changed <- assignments[[name]](m)
    expect_identical(m, fresh(), info = name)
    expect_identical(kept, fresh(), info = name)
    expect_false(identical(changed, m), info = name)
  }
})

test_that("the currency code is stored exactly and the same in every session", {
  codes <- c("USD", "EUR", "JPY", "XAU", "CLF", NA)
  m <- money(seq_along(codes), codes)
  expect_identical(money_currency(m), codes)
  # What a saved object holds: a file written by another session reads back.
  expect_identical(money_currency(unserialize(serialize(m, NULL))), codes)
  skip_if_not_installed("callr")
  other <- callr::r(function(lib) {
    library(tavix, lib.loc = lib)
    serialize(money(1:2, c("EUR", "USD")), NULL)
  }, list(lib = dirname(find.package("tavix"))))
  expect_identical(unserialize(other), money(1:2, c("EUR", "USD")))
})

test_that("storage that was computed on outside tavix is refused, never read as a currency", {
  m <- money(c(1, 2), "USD")
  # As a sum over the storage gives: the codes of two elements added.
  summed <- structure(sum(as.vector(m)), class = class(m))
  expect_error(format(summed), "base::sum", class = "tavix_error_argument")
  expect_error(money_currency(summed), "no currency", class = "tavix_error_argument")
})

test_that("a missing amount is missing to vctrs, tidyr and dplyr, whatever its currency", {
  m <- money(c(1, NA, 3, NA), c("EUR", "EUR", NA, NA))
  expect_identical(vctrs::vec_detect_missing(m), c(FALSE, TRUE, FALSE, TRUE))
  expect_identical(is.na(m), c(FALSE, TRUE, FALSE, TRUE))
  skip_if_not_installed("tidyr")
  skip_if_not_installed("dplyr")
  zero <- money(0, "EUR")
  expect_identical(tidyr::replace_na(m[1:2], zero), money(c(1, 0), "EUR"))
  d <- data.frame(g = 1:3, m = money(c(1, NA, 3), "EUR"))
  expect_identical(tidyr::fill(d, m)$m, money(c(1, 1, 3), "EUR"))
  filled <- tidyr::complete(data.frame(g = c(1, 3), m = money(c(1, 2), "EUR")), g = 1:3)
  expect_identical(is.na(filled$m), c(FALSE, TRUE, FALSE))
  expect_identical(dplyr::coalesce(m[1:2], zero), money(c(1, 0), "EUR"))
  expect_identical(dplyr::if_else(c(TRUE, FALSE, NA), m[c(1, 1, 1)], zero),
                   money(c(1, 0, NA), c("EUR", "EUR", NA)))
  expect_identical(is.na(dplyr::na_if(money(c(1, 2), "USD"), money(2, "USD"))), c(FALSE, TRUE))
})

test_that("match(), %in%, unique() and duplicated() agree with ==, NaN and NA as base R has them", {
  amounts <- c(0, -0, 1, NA, NaN, NA, NaN, 1)
  codes <- c("USD", "USD", "USD", "USD", "USD", NA, NA, "EUR")
  m <- money(amounts, codes)
  # The reference: base R on a key of amount and currency.
  key <- paste(codes, ifelse(is.nan(amounts), "NaN", ifelse(is.na(amounts), "NA", amounts + 0)))
  expect_identical(match(m, m), match(key, key))
  expect_identical(m %in% m[c(2, 4, 7)], key %in% key[c(2, 4, 7)])
  expect_identical(duplicated(m), duplicated(key))
  expect_identical(unique(m), m[!duplicated(key)])
  expect_identical(vctrs::vec_unique_loc(m), which(!duplicated(key)))
  # Where == says TRUE, match() finds it; where NA or FALSE, only NaN and NA
  # match themselves, as in base R.
  pairs <- expand.grid(i = seq_along(m), j = seq_along(m))
  equal <- m[pairs$i] == m[pairs$j]
  matched <- mapply(function(i, j) !is.na(match(m[i], m[j])), pairs$i, pairs$j)
  expect_true(all(matched[equal %in% TRUE]))
  expect_identical(matched[is.na(equal)], (key[pairs$i] == key[pairs$j])[is.na(equal)])
  expect_false(any(matched[equal %in% FALSE]))
  expect_identical(match(money(NaN, "USD"), money(NA, "USD")), NA_integer_)
  expect_identical(match(money(NA), money(NA, "USD")), NA_integer_)
})

test_that("per-element settings of the wrong length are refused on every path", {
  m <- money(1:4, c(NA, "USD", "EUR", "JPY"))
  short <- c("de_DE", "fr_FR", "ja_JP")
  expect_error(format(m, locale = short), "one value per amount \\(4\\), not 3",
               class = "tavix_error_argument")
  expect_error(format(money(1:4, "USD"), locale = short), "not 3", class = "tavix_error_argument")
  expect_error(format(m, locale = short, display = "code"), "not 3", class = "tavix_error_argument")
  expect_error(money(1:4, c("USD", "EUR")), "not 2", class = "tavix_error_argument")
  expect_error(as_money(m, c("USD", "EUR")), "not 2", class = "tavix_error_argument")
  expect_error(parse_money(c("5", "6", "7"), currency = c("USD", "EUR")), "not 2",
               class = "tavix_error_argument")
  expect_error(parse_money(c("5", "6", "7"), locale = c("en_US", "de_DE")), "not 2",
               class = "tavix_error_argument")
  # One per element is taken, each where it belongs.
  expect_identical(format(m, locale = c("de_DE", "de_DE", "fr_FR", "ja_JP")),
                   c(format(m[1]), format(m[2], locale = "de_DE"), format(m[3], locale = "fr_FR"),
                     format(m[4], locale = "ja_JP")))
})
