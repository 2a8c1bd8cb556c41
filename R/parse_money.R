#' Read currency strings into money, keeping their currency
#'
#' Reads the amounts of `x` exactly as [parse_currency()] does, with the
#' same arguments, and for each string the currency its text names, before
#' the first digit or after the last (spaces, direction marks, signs and
#' brackets between them and the digits are passed over; with `compact =
#' TRUE` a compact word after the digits too):
#'
#' * an ISO 4217 code of any currency ICU lists, in upper case, as a word
#'   of its own (`"USD 5"`, `"5EUR"`; `"all"`, `"try"` and `"top"` are
#'   words, not ALL, TRY and TOP);
#' * with a `locale`, its symbol or narrow symbol of any currency: a symbol
#'   that is the standard symbol of exactly one currency in the locale means
#'   that currency (`"$"` is USD in `"en_US"`, CAD in `"en_CA"`, MXN in
#'   `"es_MX"`), as does a narrow symbol of one currency only. A symbol
#'   that several currencies share otherwise is ambiguous (`"kr"` in
#'   `"en"` could be DKK, ISK, NOK or SEK). A currency no longer in use
#'   counts only where no current one is written the same (`"kr"` in `"et"`
#'   is no Estonian kroon);
#' * with a locale, its names of the current currencies (those of
#'   [currency_names()]) and the English ones (`"270 Swiss francs"` in
#'   `"de_CH"`): the display name and the name for every plural
#'   category (`"1,234.50 US dollars"`, `"1 US dollar"`, `"US Dollar 5"`,
#'   `"1,00 z\u0142otego polskiego"` in `"pl_PL"`), in any case: ASCII letters
#'   are compared regardless of case, other letters as in the lower, upper
#'   or title case of the whole name (in `"ru"`, `"5 \u0420\u041e\u0421\u0421\u0418\u0419\u0421\u041a\u0418\u0425 \u0420\u0423\u0411\u041b\u0415\u0419"` is read, a
#'   mix of upper- and lower-case Cyrillic is not), and any run of spaces
#'   inside a name as one (`"508.75  US  dollars"`). A name of several
#'   currencies, or that is also a symbol of another, is ambiguous as a
#'   shared symbol is;
#' * the symbols and words people write beside ICU's, listed by
#'   [currency_informal_symbols()] with their candidates (`"Rs."`, `"SR"`,
#'   `"Fr."`, `"\u5186"`, `"reais"`): one of a single currency means it; one of
#'   several means the locale's own currency where that is a candidate and
#'   the locale writes the text for no other (`"Rs."` is INR in `"en_IN"`,
#'   `"\u00a5"` JPY in `"ja_JP"`), and is ambiguous otherwise. Arabic
#'   symbols are read with or without their direction marks and final full
#'   stop (`"\u062c.\u0645."`);
#' * without a locale, the symbols and names of every locale ICU has, each
#'   a currency only where it means one current currency everywhere
#'   (`"z\u0142"`, `"\u20b9"`, `"\u20ac"`, `"354,68 reais"`,
#'   `"350 z\u0142otych"`), English names deciding a text other locales
#'   give another currency. Its table is made on the first call of the session,
#'   which visits every locale (about a second).
#'
#' **Symbols are never guessed.** Without a locale, `"$"` is written for
#' some thirty currencies (USD, CAD, AUD, MXN, ...), so `"$5"` gets an `NA`
#' currency and is listed by [currency_problems()] with its candidates; so
#' are `"\u00a3"`, `"\u00a5"`, `"\uffe5"`, `"kr"`, `"Rs"` and `"SR"`. Say
#' which is meant with `currency = "USD"` (it settles every symbol the
#' currency is written with, formal or informal, before any other rule:
#' `currency = "CAD"` makes `"$"` CAD even in `"en_US"`) or with the
#' locale the strings were written in (`locale = "en_US"`). A code beside
#' a symbol settles it where the symbol is written for that currency
#' (`"$186.52 MXN"` is MXN).
#'
#' The longest symbol or name wins (`"US$"` over `"$"`, `"kr."` over
#' `"kr"`). A name holding digits (`"Sierra Leonean Leone (1964\u20142022)"`)
#' cannot be told from the amount: such strings are listed by
#' [currency_problems()].
#' A string that names one currency has it, unless `currency` is one its
#' symbol is also written for. A string that names none gets `currency`;
#' an ambiguous symbol gets `currency` where it is one of its candidates. A
#' string whose symbol stays ambiguous, or that names two different
#' currencies (`"USD 5 EUR"`), gets an `NA` currency, its amount still
#' read: the currency is never guessed. [currency_problems()] with `money =
#' TRUE` lists those strings.
#'
#' Which currency is found decides the marks the amount is read with, as
#' the locale writes that currency: `"\u20ac1,234.50"` in `"en_DK"` is
#' 1234.5 euros, `"1.234,50 kr."` 1234.5 kroner.
#'
#' A string identical to what a locale writes for a currency's standard
#' symbol means that currency, even where another currency's narrow symbol
#' is written the same: in `"en_US"`, the narrow symbol of CAD is `"$"`, so
#' `format_currency(5, locale = "en_US", currency = "CAD", display =
#' "narrow")` reads as USD.
#'
#' Like `parse_currency()`, it warns once when strings are doubtful
#' (`problems`), the strings whose currency it leaves unknown among them.
#'
#' @inheritParams parse_currency
#' @param currency `NULL`, or the ISO 4217 code (any case) of the strings
#'   that name no currency, one value or one per string (`NA` for unknown);
#'   it settles any symbol it is written with (`"$"`, `"Rs."`).
#' @return A money vector (a record of the amount and the currency of each
#'   element, the currency `NA` where unknown) as long
#'   as `x`, the names of `x` kept on the amounts.
#' @seealso [parse_currency()] for the amounts alone; [currency_problems()].
#' @export
#' @examples
#' m <- parse_money(c("US$1,234.56", "\u20ac5", "USD 7", "5 kr", "USD 5 EUR"))
#' money_amount(m)
#' money_currency(m)
#'
#' # A locale decides what "$" and "kr" are
#' money_currency(parse_money(c("$5", "5 kr."), locale = "en_CA"))
#' money_currency(parse_money("1.234,50 kr.", locale = "da_DK"))
#'
#' # Names in every plural form and any case
#' money_currency(parse_money(c("1,234.50 US dollars", "1 us dollar", "Euro 5")))
#' money_currency(parse_money("1,00 z\u0142otego polskiego", locale = "pl_PL"))
#'
#' # `currency` for the strings that name none, and to settle "kr"
#' money_currency(parse_money(c("5", "5 kr"), currency = "SEK"))
#' # "$" is written for some thirty currencies: `currency` or a locale says which
#' money_currency(parse_money(c("$5", "$5"), currency = c("USD", "CAD")))
parse_money <- function(x, locale = NULL, currency = NULL, decimal_mark = "auto",
                        compact = FALSE, problems = c("warn", "quiet", "error")) {
  text <- parse_input(x)
  # The record of parse_settings(), built here in this frame, as in
  # parse_currency().
  settings <- if (nargs() == 1L) default_parse_settings else parse_settings_record
  if (is.double(text)) {
    # Numbers have no text to name a currency: the one given, if any.
    codes <- settings$currency
    codes <- if (is.null(codes)) rep(NA_character_, length(text)) else rep_len(codes, length(text))
    return(new_money(keep_names(text, x), codes))
  }
  found <- read_money(text, settings)
  if (length(found$problems$row) > 0L) report_problems(found$problems, text, settings$problems)
  new_money(keep_names(found$amount, x), found$currency)
}

# The reading of parse_money() and currency_problems(money = TRUE). "EUR NA"
# is how as.character() writes a missing amount of a known currency: NA in
# that currency, and no problem. Looked for among the missing amounts only,
# so a column without any costs one anyNA().
read_money <- function(text, settings) {
  found <- .Call(tavix_parse_money_, text, settings)
  if (!anyNA(found$amount)) return(found)
  rows <- which(is.na(found$amount))
  written <- text[rows]
  coded <- grepl("^[A-Z][A-Z0-9]{2,9} NA$", written)
  codes <- substr(written[coded], 1L, nchar(written[coded]) - 3L)
  known <- codes %in% known_currencies()
  rows <- rows[coded][known]
  if (length(rows) == 0L) return(found)
  found$currency[rows] <- codes[known]
  if (!is.null(found$problems)) {
    kept <- !found$problems$row %in% rows
    found$problems <- lapply(found$problems, `[`, kept)
  }
  found
}

keep_names <- function(amount, x) {
  if (!is.null(names(x))) names(amount) <- names(x)
  amount
}
