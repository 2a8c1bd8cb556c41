# The money type: a vctrs record of an amount (double) and an ISO 4217
# currency (upper case, NA where unknown) per element. Names, where there
# are any, are kept on the amount field: a record takes none of its own.

# The one constructor every path makes money with; its fields are trusted.
new_money <- function(amount = double(), currency = character()) {
  vctrs::new_rcrd(list(amount = amount, currency = currency), class = "tavix_money")
}

# The codes ICU lists, asked for once a session.
known_currencies <- local({
  codes <- NULL
  function() {
    if (is.null(codes)) codes <<- .Call(tavix_list_currencies_)
    codes
  }
})
