# valgrind: yes
# The locale routines called directly, as the R functions call them.
good_form <- function() tavix:::engine_notation(currency_notation("de_DE"), "minus", list())

test_that("a notation list is refused by the element at fault", {
  form <- good_form()
  call <- function(notation) .Call("tavix_format_notation_", 1234.5, notation, 2L, "half_up", TRUE)
  expect_identical(call(form), "1.234,50\u00a0\u20ac")
  broken <- list(
    list(what = "not a list", notation = "x", message = "`notation` must be a list"),
    list(what = "no prefix", notation = form[-1], message = "no element `positive_prefix`"),
    list(what = "nine digits", notation = replace(form, "digits", list(as.character(1:9))),
         message = "must be 10 strings"),
    list(what = "NA digit", notation = replace(form, "digits", list(c(NA_character_, 1:9))),
         message = "cannot be NA"),
    list(what = "one size", notation = replace(form, "group_sizes", list(3L)),
         message = "two counts"),
    list(what = "negative size", notation = replace(form, "group_sizes", list(c(3L, -1L))),
         message = "counts of 0 or more"),
    list(what = "grouping NA", notation = replace(form, "minimum_grouping", list(NA)),
         message = "count of 0 or more"),
    list(what = "mark NA", notation = replace(form, "decimal_mark", list(NA_character_)),
         message = "`decimal_mark` cannot be NA")
  )
  for (case in broken) {
    expect_error(call(case$notation), case$message, fixed = TRUE, label = case$what)
  }
  expect_error(.Call("tavix_format_notation_", 1, form, 51L, "half_up", TRUE),
               "The number of digits must be between 0 and 50")
  expect_error(.Call("tavix_format_notation_", 1, form, 2L, "up", TRUE), "The rounding must be")
  expect_error(.Call("tavix_format_notation_", list(1), form, 2L, "half_up", TRUE), "Not compatible")
})

test_that("the description, reading and reference routines refuse what they cannot take", {
  expect_error(.Call("tavix_currency_notation_", "de", "", "wide"), "The display must be")
  expect_error(.Call("tavix_currency_notation_", c("de", "fr"), "", "symbol"),
               "Expecting a single string value for `locale`")
  expect_error(.Call("tavix_parse_amounts_", "1", NA_character_, "-", TRUE),
               "`decimal_mark` cannot be NA", fixed = TRUE)
  expect_error(.Call("tavix_parse_amounts_", "1", ".", character(), TRUE), "`minus_sign`")
  expect_error(.Call("tavix_icu_format_", 1, "de", "EUR", "symbol", FALSE, "half_up", 99L),
               "The number of digits")
  expect_error(.Call("tavix_icu_format_", 1, "xx", "EUR", "symbol", FALSE, "half_up", -1L),
               "`locale` must be a locale")
  expect_error(.Call("tavix_format_notation_", 1, good_form(), 2L),
               "Incorrect number of arguments \\(3\\), expecting 5")
  expect_error(.Call("tavix_parse_amounts_", "1", ".", "-", NA), "`native_utf8` must be TRUE or FALSE")
  expect_identical(.Call("tavix_parse_amounts_", c("\u2212\u0661\u066b\u0665", NA, "x"),
                         "\u066b", "-", TRUE), c(-1.5, NA, NA))
})

test_that("a kept compact writer writes, and anything else in its place is refused", {
  form <- tavix:::plain_form("$", TRUE, 3L, ".", ",", "minus")
  writer <- .Call("tavix_compact_writer_", form, NULL, -1L, "half_up")
  expect_identical(.Call("tavix_write_compact_", c(1.25e6, NA, -999), writer),
                   c("$1.3M", NA, "-$999"))
  # A pointer from a saved session is empty; any other pointer is not a writer.
  saved <- unserialize(serialize(writer, NULL))
  others <- list(saved, new.env(), NULL, "writer", form)
  for (other in others) {
    expect_error(.Call("tavix_write_compact_", 1, other),
                 "`writer` must be a compact writer of this session", fixed = TRUE)
  }
  expect_error(.Call("tavix_compact_writer_", form, NULL, 51L, "half_up"), "The number of digits")
  expect_error(.Call("tavix_write_compact_", list(1), writer), "Not compatible")
})
