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

# A Latin-1 session made for the test (glibc's localedef), or NULL where
# the system cannot make one.
latin1_locale_path <- function() {
  if (!nzchar(Sys.which("localedef"))) return(NULL)
  dir <- file.path(tempdir(), "latin1-locale")
  made <- file.path(dir, "en_US.ISO-8859-1")
  if (!dir.exists(made)) {
    dir.create(dir, showWarnings = FALSE)
    system2("localedef", c("-i", "en_US", "-f", "ISO-8859-1", made), stdout = FALSE,
            stderr = FALSE)
  }
  if (dir.exists(made)) dir else NULL
}

# Each reading function on `file`'s lines, which the session reads as
# native strings; `marked` says in what encoding the lines are taken.
latin1_reads <- function(file, marked) {
  texts <- readLines(file, encoding = marked)
  symbol <- texts[1]
  dot <- texts[2]
  texts <- texts[-(1:2)]
  list(
    encodings = unique(Encoding(texts)),
    parsed = tavix::parse_currency(texts),
    parsed_comma = tavix::parse_currency(texts, decimal_mark = ","),
    parsed_dot = tavix::parse_currency(texts, decimal_mark = dot),
    money = tavix::parse_money(texts, locale = "en_GB"),
    problems = as.list(tavix::currency_problems(texts, decimal_mark = ",")[c("row", "problem")]),
    guessed = tavix::guess_decimal_mark(texts),
    auto = tavix::parse_currency(texts, decimal_mark = "auto", locale = "fr_FR"),
    refused = tryCatch(tavix::format_currency(texts[1]),
                       tavix_error_text = function(e) enc2utf8(conditionMessage(e))),
    symbol = enc2utf8(tavix::format_currency(5, symbol = symbol, symbol_first = FALSE))
  )
}

test_that("native strings of a Latin-1 session read as the session's encoding says", {
  skip_on_cran()
  skip_if_not_installed("callr")
  path <- latin1_locale_path()
  skip_if(is.null(path), "the system cannot make a Latin-1 locale")
  # A symbol, a decimal mark, then amounts: every byte from U+00A0 up
  # (where Latin-1 and Windows-1252 agree) beside and inside digits.
  chars <- lapply(as.raw(0xa0:0xff), identity)
  lines <- c(list(as.raw(0xa3), as.raw(0xb7), c(as.raw(0xa3), charToRaw("5")),
                  c(charToRaw("1"), as.raw(0xa0), charToRaw("234,50 "), as.raw(0xa3)),
                  c(charToRaw("1"), as.raw(0xb7), charToRaw("5"))),
             lapply(chars, function(b) c(b, charToRaw("12"), b, charToRaw("5"))),
             lapply(chars, function(b) c(charToRaw("1"), b, charToRaw("25"))))
  file <- tempfile(fileext = ".txt")
  writeBin(unlist(lapply(lines, function(line) c(line, as.raw(0x0a)))), file)
  got <- callr::r(function(file, reads) {
    if (!isTRUE(l10n_info()[["Latin-1"]])) return(NULL)
    reads(file, "unknown")
  }, list(file, latin1_reads),
  env = c(callr::rcmd_safe_env(), LC_ALL = "en_US.ISO-8859-1", LOCPATH = path))
  skip_if(is.null(got), "R does not run in the Latin-1 locale made")
  expected <- latin1_reads(file, "latin1")
  expect_identical(got$encodings, "unknown")
  expected$encodings <- got$encodings
  expect_identical(got, expected)
  # As bytes read as UTF-8 these were "5" of no currency and "1?234,50".
  expect_identical(money_amount(got$money)[1:2], c(5, 1234.5))
  expect_identical(money_currency(got$money)[1:2], c("GBP", "GBP"))
  expect_false(any(1:2 %in% got$problems$row))
  expect_identical(got$parsed_dot[3], 1.5)
  expect_identical(got$symbol, "5.00\u00a3")
  expect_match(got$refused, "\"\u00a35\"", fixed = TRUE)
})
