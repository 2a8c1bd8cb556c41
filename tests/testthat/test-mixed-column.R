# A column mixed from many conventions and locales, each string written from
# a known amount: it either reads as that amount or is listed, and only the
# strings whose amount a reader cannot know are listed.

expect_rows_fine <- function(read, what) {
  wrong_unlisted <- !read$right & !read$listed
  expect(!any(wrong_unlisted), paste(c(sprintf("%s: %d strings read wrong and not listed:", what,
                                               sum(wrong_unlisted)),
                                       describe_rows(read, wrong_unlisted)), collapse = "\n"))
  clean_listed <- read$clean & read$listed
  expect(!any(clean_listed), paste(c(sprintf("%s: %d clean strings listed:", what,
                                             sum(clean_listed)),
                                     describe_rows(read, clean_listed)), collapse = "\n"))
  # A reader cannot know the amount of these, so whether they happen to
  # read right or not, a column check has to name them.
  doubtful_unlisted <- !read$clean & !read$listed
  expect(!any(doubtful_unlisted), paste(c(sprintf("%s: %d doubtful strings not listed:", what,
                                                  sum(doubtful_unlisted)),
                                          describe_rows(read, doubtful_unlisted)), collapse = "\n"))
}

test_that("the generator writes what each convention says", {
  # The writers are checked on amounts whose strings are known, so that a
  # fault in the generator is not taken for one of the reader.
  expect_identical(write_digits(c(1234567.5, -0.05, 999), 2), c("1,234,567.50", "0.05", "999.00"))
  expect_identical(write_digits(1234567, 0, ".", indian = TRUE), "12.34.567")
  expect_identical(write_digits(1234.5, 2, "\u202f", ","), "1\u202f234,50")
  expect_identical(group_marks(c(999, 1000, 999999.99, 1e6, -12345)), c(0, 1, 1, 2, 1))
  expect_identical(group_marks(c(12345, 123456), indian = TRUE), c(1, 2))
  column <- mixed_column(per = 20L)
  expect_setequal(unique(column$convention),
                  c(names(mixed_conventions), paste0("icu_", mixed_locales$locale),
                    "accounting_zero"))
  expect_true(any(column$clean) && any(!column$clean))
  expect_true(all(column$amount == round(column$amount, 3)))
})

test_that("a mixed column reads right or is listed, and clean strings are not listed", {
  column <- mixed_column()
  expect_rows_fine(read_mixed_column(column), "mixed column")
})

test_that("compact amounts of every scale word read exactly with compact = TRUE", {
  column <- mixed_compact_column()
  # "$" is shared by currencies whose locales mean "B" or "bn" otherwise:
  # the column says which it is.
  expect_rows_fine(read_mixed_column(column, compact = TRUE, currency = "USD"), "compact column")
  # Without it, the words a candidate means otherwise are listed, read in
  # English.
  dollar <- column[startsWith(sub("^-", "", column$text), "$") &
                     grepl("(B|bn)$", column$text), ]
  read <- read_mixed_column(dollar, compact = TRUE)
  expect_true(all(read$right & read$listed))
})
