# The money type: an atomic complex vector, the real part of each element
# its amount (the double itself) and the imaginary part an exact number of
# its currency's code (0 where unknown; src/routines/money_storage.cpp
# spells it), with R's own names. Being atomic, money is copied on
# assignment as R copies vectors, by base R, vctrs and data.table alike.

# The one constructor every path makes money with: `amount` a double vector
# (its names kept), `currency` upper-case codes, one or one per amount, NA
# where unknown.
new_money <- function(amount = double(), currency = NA_character_) {
  .Call(tavix_new_money_, amount, currency)
}

# The only two readers of money's insides: the amounts (double, with the
# names) and the currency codes (character, no names). Every other function
# goes through these and new_money(), so the layout lives here alone.
amount_of <- function(x) .Call(tavix_money_amounts_, x)
currency_of <- function(x) .Call(tavix_money_currencies_, x)

# Money of new amounts (double, with the names they have) in the currencies
# of `x` (one, or one per amount): what keeps each element's currency
# through arithmetic and maths without reading the codes as text.
money_with_amounts <- function(x, amount) .Call(tavix_money_with_amounts_, x, amount)

#' Money: amounts that keep their currency
#'
#' `money()` makes a vector of amounts, each with its ISO 4217 currency. It
#' prints as currency (in the console, in data frames and in tibbles),
#' computes only where the currencies agree, and is written to files as
#' plain, exact text ("EUR 1234.5").
#'
#' Currency codes are taken in any case and kept in upper case; a code that
#' ICU does not list, and that is not registered with [register_currency()],
#' is refused, naming it. `NA` is an unknown currency: such
#' an amount is written without a symbol, and is combined only with other
#' amounts of unknown currency.
#'
#' @section Computing:
#' Money adds to and subtracts money of the same currency, element by
#' element; different currencies are refused, naming both and the first
#' position where they meet. Money is multiplied and divided by numbers,
#' and money divided by money of one currency is a number. Unary minus,
#' `abs()`, `round()`, `floor()`, `ceiling()` and `trunc()` keep the
#' currency. `round()` and `signif()` round the decimal an amount is written
#' as, as [format_currency()] does (see [round_money()] for ties to even),
#' and `sum()`, `mean()` and `cumsum()` add amounts exactly in their
#' decimals, so `sum(money(c(0.1, 0.2), "USD")) == money(0.3, "USD")`. `sum()`, `mean()`, `median()`, `min()`, `max()`, `range()`,
#' `cumsum()`, `diff()` and `quantile()` give money where the values share
#' one currency and are refused naming the currencies where they do not;
#' with `na.rm = TRUE` missing amounts are left out whatever their currency.
#' `<`, `>`, `<=` and `>=` compare amounts of one currency and refuse
#' others; `==` and `!=` compare amount and currency, so amounts of
#' different currencies are never equal, and so do `unique()`,
#' `duplicated()`, `match()` and `%in%`. `sort()`, `order()`, `rank()` and
#' `dplyr::arrange()` order by currency, then amount. Plain numbers are
#' refused where money is added or combined (no currency is made up:
#' make them money with `money()` or [as_money()]); `as.double()` drops the
#' currency.
#'
#' @section Base R, data.table and tidyr:
#' Money is an atomic vector (R copies it as it copies numbers, so no
#' assignment changes another object), and works in `[`, `[[` (one position
#' or name), `rep()`, `rev()`, `split()`/`unsplit()`, `rbind()`, `merge()`,
#' `aggregate()`, `seq()` (`by` in the currency, or `length.out`), `cut()`
#' (breaks in the currency), `table(money_currency(x))`, `mad()`,
#' `saveRDS()`, data frames, tibbles, data.tables, dplyr and tidyr
#' (`replace_na()`, `fill()`, `complete()`, `coalesce()`, `if_else()`,
#' `na_if()`). `as.matrix()` is refused: `as.matrix(money_amount(x))`.
#'
#' Where R hands money to code that cannot know it, use another way:
#' * `c(5, x)`, `sum(2, x)` and `rbind()` of a data frame of numbers first:
#'   R dispatches on the first value only, and gives complex numbers. Make
#'   the number money (`c(money(5, "USD"), x)`, `sum(money(2, "USD"), x)`);
#'   with money first a plain number is refused, naming `money()`.
#' * `ifelse(test, x, y)` gives complex numbers: `dplyr::if_else()`, or
#'   `x[!test] <- y[!test]`.
#' * `for (p in x)` loops over complex numbers: `for (i in seq_along(x))`
#'   with `x[i]`, or `lapply(x, f)`.
#' * `tapply(x, g, sum)` simplifies through `unlist()`, which knows no money:
#'   `do.call(c, tapply(x, g, sum, simplify = FALSE))`, or `aggregate()`.
#' * `sd()`, `var()` and `IQR()` convert with `as.double()` (or give a
#'   warning that imaginary parts are discarded) and return plain numbers of
#'   the amounts, as do `which.max()` and `which.min()`, which then compare
#'   amounts across currencies: use them within one currency, and
#'   `money(sd(money_amount(x)), "USD")` for money.
#' * data.table's grouped `sum()` (`dt[, sum(price), by = g]`, its GForce)
#'   adds the storage itself: the result is refused when it is read. Write
#'   `dt[, base::sum(price), by = g]`. `fwrite()` writes the storage as
#'   complex numbers: write the text of `as.character()`,
#'   `fwrite(copy(dt)[, price := as.character(price)], file)`, and read it
#'   back with `fread()` and [parse_money()].
#'
#' @param amount Amounts: a numeric vector (or `NA`s).
#' @param currency ISO 4217 codes such as `"EUR"` or `"usd"`, or codes
#'   registered with [register_currency()]: one, or one per amount; `NA` for
#'   an unknown currency.
#' @return A `tavix_money` vector as long as `amount`, with its names.
#' @seealso [format.tavix_money()] for writing money as currency strings,
#'   [money_amount()] and [money_currency()] to take it apart.
#' @export
#' @examples
#' price <- money(c(apple = 1.5, pear = 2.25, fig = NA), "eur")
#' price
#' sum(price, na.rm = TRUE)
#' price * 2
#' money(c(5, 10, 2000), c("USD", "EUR", "JPY"))
#' try(money(5, "USD") + money(5, "EUR"))
#' as.character(money(c(1234.5, -0.125), c("EUR", "USD")))
money <- function(amount = double(), currency = NA) {
  if (is_money(amount)) {
    abort_tavix("`amount` is money already: use `money_amount()` for its amounts.",
                kind = "money_operation")
  }
  if (!(is.numeric(amount) || (is.logical(amount) && all(is.na(amount)))) ||
      is.object(amount)) {
    refuse("amount", "a numeric vector", amount)
  }
  currency <- unname(check_currency_codes(currency, length(amount)))
  if (is.double(amount)) return(new_money(amount, currency))
  values <- as.double(amount)
  names(values) <- names(amount)
  new_money(values, currency)
}

# Currency codes of `n` amounts, one for each: one or n codes ICU lists, in
# any case, or NA.
check_money_currency <- function(currency, n) {
  codes <- unname(check_currency_codes(currency, n))
  if (length(codes) == n) codes else rep_len(codes, n)
}

#' @rdname money
#' @param x An object.
#' @return `is_money()`: `TRUE` for money, else `FALSE`.
#' @export
is_money <- function(x) inherits(x, "tavix_money")

#' Numbers as money, and money taken apart
#'
#' `as_money()` gives numbers a currency; money stays as it is (a different
#' `currency` is refused: use arithmetic of your own to convert).
#' `money_amount()` and `money_currency()` give the amounts and the
#' currency codes of money, with its names.
#'
#' @param x Numbers (for `as_money()`) or money.
#' @param currency ISO 4217 codes: one, or one per amount; `NA` for an
#'   unknown currency. Needed for numbers: no currency is made up.
#' @return `as_money()`: money. `money_amount()`: a double vector.
#'   `money_currency()`: a character vector of upper-case codes, `NA` where
#'   unknown.
#' @export
#' @examples
#' m <- as_money(c(a = 1, b = 2.5), "chf")
#' money_amount(m)
#' money_currency(m)
#' as_money(m, "CHF")
#' try(as_money(m, "EUR"))
as_money <- function(x, currency) {
  if (is_money(x)) {
    if (!missing(currency)) {
      wanted <- check_money_currency(currency, length(x))
      have <- currency_of(x)
      differs <- which(!(wanted == have) %in% TRUE & !(is.na(wanted) & is.na(have)))
      if (length(differs) > 0L) {
        at <- differs[[1L]]
        abort_tavix(sprintf(
          "`x` is money in %s at position %d, not %s: a currency is not converted by a cast.",
          currency_name(have[[at]]), at, currency_name(wanted[[at]])),
          kind = "mixed_currencies")
      }
    }
    return(x)
  }
  if (missing(currency)) {
    abort_tavix("`currency` is needed to make numbers money: no currency is made up.",
                kind = "currency")
  }
  if (is.character(x) || is.factor(x)) {
    refuse("x", "numbers (currency strings are read with `parse_currency()`)", x)
  }
  money(x, currency)
}

#' @rdname as_money
#' @export
money_amount <- function(x) {
  check_money(x)
  amount_of(x)
}

#' @rdname as_money
#' @export
money_currency <- function(x) {
  check_money(x)
  currency <- currency_of(x)
  names(currency) <- names(amount_of(x))
  currency
}

check_money <- function(x, arg = "x") {
  if (!is_money(x)) refuse(arg, "money (made by `money()`)", x)
  x
}

# "USD", or "an unknown currency" for NA.
currency_name <- function(code) if (is.na(code)) "an unknown currency" else code

# One element, by one position or one name: `x[[i]]` with several
# positions or NA would give several elements or a made-up one.
#' @export
`[[.tavix_money` <- function(x, i, ...) {
  if (missing(i) || length(i) != 1L || is.na(i) || !(is.numeric(i) || is.character(i))) {
    abort_tavix(sprintf("`x[[i]]` takes one position or one name, not %s: use `x[i]` for several.",
                        if (missing(i)) "none" else describe(i)), kind = "argument")
  }
  if (is.character(i)) {
    at <- match(i, names(x))
    if (is.na(at)) {
      abort_tavix(sprintf("No element of `x` is named %s.", describe(i)), kind = "argument")
    }
    i <- at
  }
  vctrs::vec_slice(x, i)
}

# An element is missing where its amount is, whatever its currency.
#' @export
is.na.tavix_money <- function(x) is.na(amount_of(x))

# match() and %in% compare money by amount and currency, as `==` does, with
# NaN and NA apart as base R keeps them.
#' @export
mtfrm.tavix_money <- function(x) .Call(tavix_money_keys_, x, TRUE)

# Re(), Im(), Mod(), Arg() and Conj() would read money's storage.
#' @export
Complex.tavix_money <- function(z) {
  abort_tavix(sprintf("`%s()` is not defined for money: `money_amount()` gives the amounts.",
                      .Generic), kind = "money_operation")
}
