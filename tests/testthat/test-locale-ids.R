# Every spelling of a locale reaches one canonical id, and so one notation;
# what is not a locale id is refused by every routine that takes one, where
# ICU's own parser would take a prefix of it as some other locale.

describe_id <- function(id, currency = "") {
  .Call("tavix_describe_notation_", id, currency, "symbol")
}

# The error message of a call, or NA where it gives a value.
refusal_message <- function(call) {
  tryCatch({
    force(call)
    NA_character_
  }, error = conditionMessage)
}

test_that("each listed id is its own canonical id, and its other spellings reach it", {
  found <- character()
  for (id in .Call("tavix_list_locales_", FALSE)) {
    # A locale without a currency of its own is spelled with one.
    currency <- if (is.na(refusal_message(describe_id(id)))) "" else "EUR"
    want <- describe_id(id, currency)
    if (!identical(want$locale, id)) found <- c(found, sprintf("%s: $locale %s", id, want$locale))
    tag <- gsub("_", "-", id, fixed = TRUE)
    spellings <- c(tag, toupper(id), paste0(id, "@collation=phonebook"),
                   paste0(tag, "-u-co-phonebk"), paste0(id, ".UTF-8"))
    for (spelling in spellings) {
      got <- tryCatch(describe_id(spelling, currency), error = conditionMessage)
      if (!identical(got, want)) found <- c(found, paste(id, "spelled", spelling))
    }
  }
  expect_identical(utils::head(found, 20), character())
})

test_that("spellings give ICU's canonical id with the keywords that change money only", {
  cases <- utils::read.table(header = TRUE, stringsAsFactors = FALSE, text = "
    spelling                           canonical
    de-DE                              de_DE
    de_DE                              de_DE
    DE_de                              de_DE
    de_DE@x=1                          de_DE
    de_DE@collation=phonebook          de_DE
    de-DE-u-co-phonebk-ca-buddhist     de_DE
    ar_EG@numbers=latn                 ar_EG@numbers=latn
    ar-EG-u-nu-latn                    ar_EG@numbers=latn
    ar_EG@calendar=coptic;numbers=latn ar_EG@numbers=latn
    en-US-u-cf-account                 en_US@cf=account
    en_US@rg=gbzzzz;collation=search   en_US@rg=gbzzzz
    de@currency=CHF                    de@currency=CHF
    iw                                 he
    de_DE.UTF-8                        de_DE
    en_US.utf8                         en_US
    de_DE.ISO8859-1@euro               de_DE@currency=EUR
    sr_RS.UTF-8@latin                  sr_Latn_RS
    C                                  en_US_POSIX
    POSIX                              en_US_POSIX
    C.UTF-8                            en_US_POSIX
    POSIX.utf8                         en_US_POSIX
  ")
  for (i in seq_len(nrow(cases))) {
    got <- describe_id(cases$spelling[[i]])
    expect_identical(got$locale, cases$canonical[[i]], label = cases$spelling[[i]])
    # The canonical id, asked for itself, gives the same notation.
    expect_identical(got, describe_id(cases$canonical[[i]]), label = cases$spelling[[i]])
  }
  # The kept keywords do change the notation.
  expect_false(identical(describe_id("ar_EG")$digits, describe_id("ar_EG@numbers=latn")$digits))
  expect_identical(describe_id("en_US@rg=gbzzzz")$currency, "GBP")
  expect_identical(describe_id("de_CH.ISO8859-1@euro")$currency, "EUR")
})

test_that("the system's own locale name is taken, its codeset dropped", {
  name <- Sys.getlocale("LC_MONETARY")
  base <- sub("\\.[^@]*", "", name)
  currency <- if (is.na(refusal_message(describe_id(base)))) "" else "EUR"
  expect_identical(describe_id(name, currency), describe_id(base, currency))
})

test_that("what is not a locale id is refused as such by every routine that takes a locale", {
  invalid <- c("de_DE\u20ac", "de_garbage_!!", "de_DE\n", "de@;", "", "de-", "de_DE.",
               "de DE", "de_DE@x=1;", "de_DE@=1", "\u00e9", "de_DE_x", "C.UTF-8@euro")
  unknown <- c("xx", "zz_ZZ", "tlh", "und-DE", "root")
  routines <- list(
    notation = function(id) describe_id(id, "EUR"),
    compact = function(id) .Call("tavix_describe_compact_", id, "EUR", "symbol", FALSE),
    reference = function(id) {
      .Call("tavix_test_format_with_icu_", 1, id, "EUR", "symbol", FALSE, "half_up", -1L)
    },
    compact_reference = function(id) {
      .Call("tavix_test_format_compact_with_icu_", 1, id, "EUR", "symbol", FALSE, "half_up", -1L)
    }
  )
  found <- character()
  for (id in c(invalid, unknown)) {
    # A message shows control characters escaped.
    shown <- gsub("\n", "\\x0a", id, fixed = TRUE)
    want <- if (id %in% invalid) {
      sprintf("`locale` must be a valid locale id, not \"%s\".", shown)
    } else {
      sprintf("`locale` must be a locale that ICU has data for, not \"%s\".", shown)
    }
    for (routine in names(routines)) {
      got <- refusal_message(routines[[routine]](id))
      if (is.na(got) || !grepl(want, got, fixed = TRUE, useBytes = TRUE)) {
        found <- c(found, sprintf("%s(%s): %s", routine, encodeString(id), got))
      }
    }
  }
  expect_identical(found, character())
})
