# valgrind: yes
# Strings read without a declared encoding are native: in a session that is
# not UTF-8 (the C locale) R would translate their bytes beyond ASCII to
# escapes such as "<e2><82><ac>", whose hex digits are no part of the
# amount. The routines read the bytes themselves, so a string gives the same
# amount in every session: the same as its bytes marked UTF-8.

# Native strings: the bytes of UTF-8 text, never marked.
native_texts <- c(
  "\xe2\x82\xac12", "12 \xe2\x82\xac", "\xe2\x82\xac 1\xc2\xa0234,50", "\xd9\xa1\xd9\xa2",
  "\xe2\x82\xac", "\xe2\x82\xac1.2.3", "\xe2\x88\x921.5", "CHF\xe2\x80\x99200",
  # Bytes that are not UTF-8: neither digits nor marks.
  "\xe92", "\xff12", "1\xa3"
)

in_session <- function(locale, texts) {
  # As raw bytes: strings would reach the child marked with this session's
  # encoding.
  callr::r(function(bytes) {
    library(tavix)
    texts <- vapply(bytes, rawToChar, "")
    stopifnot(all(Encoding(texts) == "unknown"))
    list(
      utf8 = l10n_info()[["UTF-8"]],
      parsed = parse_currency(texts),
      parsed_comma = parse_currency(texts, decimal_mark = ","),
      parsed_locale = parse_currency(texts, locale = "de_DE"),
      # Without the column of texts, which would not reach this session as
      # they were.
      problems = as.list(currency_problems(texts)[c("row", "problem")]),
      # The one exact decimal among them: Arabic-Indic digits.
      formatted = format_currency(texts[4], locale = "de_DE"),
      refused = tryCatch(format_currency(texts[1]), tavix_error_text = conditionMessage),
      compact = parse_currency(paste0(texts, "K"), compact = TRUE)
    )
  }, list(lapply(texts, charToRaw)), env = c(callr::rcmd_safe_env(), LC_ALL = locale, LANG = locale))
}

# The same reads of the same bytes, marked UTF-8, in this session.
as_marked_utf8 <- function(texts) {
  marked <- texts
  Encoding(marked) <- "UTF-8"
  list(
    parsed = parse_currency(marked),
    parsed_comma = parse_currency(marked, decimal_mark = ","),
    parsed_locale = parse_currency(marked, locale = "de_DE"),
    problems = currency_problems(marked),
    formatted = format_currency(marked[4], locale = "de_DE"),
    refused = tryCatch(format_currency(marked[1]), tavix_error_text = conditionMessage),
    compact = parse_currency(paste0(marked, "K"), compact = TRUE)
  )
}

test_that("native strings read as their bytes in a C and in a UTF-8 session", {
  skip_on_cran()
  skip_if_not_installed("callr")
  expected <- as_marked_utf8(native_texts)
  for (locale in c("C", "C.UTF-8")) {
    got <- in_session(locale, native_texts)
    expect_identical(got$utf8, locale == "C.UTF-8")
    for (what in names(expected)) {
      # The problems table shows the strings themselves, in their encoding.
      if (what == "problems") {
        expect_identical(got$problems$row, expected$problems$row, info = locale)
        expect_identical(got$problems$problem, expected$problems$problem, info = locale)
      } else {
        same_text <- if (is.character(got[[what]])) enc2utf8 else identity
        expect_identical(same_text(got[[what]]), same_text(expected[[what]]),
                         info = paste(locale, what))
      }
    }
    # Read as the bytes say, not as escapes: "<e2><82><ac>12" would be 28212.
    expect_identical(got$parsed[c(1, 2, 4)], c(12, 12, 12), info = locale)
    expect_identical(got$parsed_comma[3], 1234.5, info = locale)
    expect_identical(got$problems$problem[got$problems$row == 5L], "no digits", info = locale)
  }
})

test_that("strings marked Latin-1 read as R converts them to UTF-8", {
  # Every byte R converts (it writes the five bytes Windows-1252 leaves
  # undefined as escapes), around digits and as the decimal mark.
  bytes <- setdiff(0x20:0xff, c(0x81, 0x8d, 0x8f, 0x90, 0x9d))
  chars <- vapply(bytes, function(b) rawToChar(as.raw(b)), "")
  latin1 <- c(paste0(chars, "12", chars, "5"), paste0("1", chars, "25"))
  Encoding(latin1) <- "latin1"
  utf8 <- enc2utf8(latin1)
  for (mark in c(".", ",", "\u00b7")) {
    expect_identical(tavix::parse_currency(latin1, decimal_mark = mark),
                     tavix::parse_currency(utf8, decimal_mark = mark), info = mark)
  }
  expect_identical(tavix::currency_problems(latin1)$problem,
                   tavix::currency_problems(utf8)$problem)
  expect_error(tavix::format_currency(latin1[1]), class = "tavix_error_text")
})
