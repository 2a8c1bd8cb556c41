# A money column as the exports of many countries hold it: bank statements,
# shop prices, spreadsheets and invoices, written by hand from a known amount
# the way people there write them, with no call to the package or to ICU.
# Beside each string: the true amount (NA where the text is not one amount),
# the currency the text alone names (NA where it does not settle one), the
# currency it names in its writer's country, the writer's locale, and
# `clean` (a careful reader knows amount and currency from the text alone).
# Used by test-messy-column.R and tools/messy_column_report.R; the digit
# writers come from helper-mixed-column.R.

# How a writer's strings name their currency:
# "settled": the text names one currency (a code, "R$", "z\u0142", "\u20ac");
# "shared":  a symbol several currencies write ("$", "kr", "Rs."): only the
#            writer's country settles it;
# "loose":   a form people use for one currency that is no symbol of it
#            ("KD", "RMB", "\u5143"): the currency is that one, but a reader
#            may well doubt it;
# "none":    no currency at all.
messy_writer <- function(locale, currency, write, named = "settled", digits = 2,
                         negative = TRUE, scale = NULL, amount = NULL, doubt = NULL) {
  list(locale = locale, currency = currency, write = write, named = named, digits = digits,
       negative = negative, scale = scale, amount = amount, doubt = doubt)
}

# Whole amounts written with a single "." or "," between the thousands
# ("1.234") tell no reader whether that mark groups or is a decimal point.
one_mark <- function(a) group_marks(a) == 1

# A mantissa of tenths as people write it before a scale word: "1,2", "5".
tenths_text <- function(m, decimal = ".") {
  text <- sprintf("%.1f", abs(m))
  text <- sub("\\.0$", "", text)
  sub(".", decimal, text, fixed = TRUE)
}

# Every second string takes `even`, the others `odd` (e.g. a no-break space
# where some exports have a plain one).
by_turns <- function(a, odd, even) ifelse(seq_along(a) %% 2 == 0, even, odd)

# The ends of a range: the amount's whole units and a few more.
range_low <- function(a) floor(abs(a)) %% 1000 + 1
range_high <- function(a) range_low(a) + 5 * (seq_along(a) %% 9 + 1)

not_amount <- function(a) rep(NA_real_, length(a))

# The Polish name of the zloty after a whole number: "1 z\u0142oty", "3 z\u0142ote",
# "5 z\u0142otych", "22 z\u0142ote".
polish_zloty <- function(n) {
  few <- n %% 10 %in% 2:4 & !(n %% 100 %in% 12:14)
  ifelse(n == 1, "z\u0142oty", ifelse(few, "z\u0142ote", "z\u0142otych"))
}

euro_sign <- "\u20ac"
no_break <- "\u00a0"

messy_writers <- list(
  # United States: shops, accounting exports, bank statements, invoices.
  us_shop = messy_writer("en_US", "USD", named = "shared", function(a) {
    paste0(minus_if(a), "$", write_digits(a, 2))
  }),
  us_accounting = messy_writer("en_US", "USD", named = "shared", function(a) {
    ifelse(a < 0, paste0("($", write_digits(a, 2), ")"), paste0("$", write_digits(a, 2)))
  }),
  us_code_before = messy_writer("en_US", "USD", function(a) {
    paste0("USD ", minus_if(a), write_digits(a, 2))
  }),
  us_code_after = messy_writer("en_US", "USD", function(a) {
    paste0(minus_if(a), write_digits(a, 2), " USD")
  }),
  us_prefixed = messy_writer("en_US", "USD", function(a) {
    paste0(minus_if(a), "US$", write_digits(a, 2))
  }),
  us_sentence = messy_writer("en_US", "USD", negative = FALSE, function(a) {
    paste0("Total: USD ", write_digits(a, 2), ".")
  }),
  us_sentence_symbol = messy_writer("en_US", "USD", named = "shared", negative = FALSE,
                                    function(a) paste0("$", write_digits(a, 2), ".")),
  us_bank_drcr = messy_writer("en_US", NA, named = "none", function(a) {
    paste0(write_digits(a, 2), ifelse(a < 0, " DR", " CR"))
  }),
  us_names = messy_writer("en_US", "USD", negative = FALSE, function(a) {
    paste0(write_digits(a, 2), " US dollars")
  }),
  us_names_spaced = messy_writer("en_US", "USD", negative = FALSE, function(a) {
    paste0(write_digits(a, 2), "  US  dollars")
  }),
  us_spreadsheet = messy_writer("en_US", NA, named = "none", function(a) sprintf("%.2f", a)),
  us_spreadsheet_brackets = messy_writer("en_US", NA, named = "none", function(a) {
    ifelse(a < 0, paste0("(", write_digits(a, 2), ")"), write_digits(a, 2))
  }),
  us_bank_signed = messy_writer("en_US", NA, named = "none", function(a) {
    paste0(ifelse(a < 0, "-", "+"), write_digits(a, 2))
  }),
  us_no_group = messy_writer("en_US", "USD", named = "shared", function(a) {
    paste0(minus_if(a), "$", by_turns(a, "", " "), sprintf("%.2f", abs(a)))
  }),
  us_padded = messy_writer("en_US", "USD", function(a) {
    paste0("  ", minus_if(a), write_digits(a, 2), " USD ")
  }),
  us_compact_k = messy_writer("en_US", "USD", named = "shared", scale = 1e3, function(m) {
    paste0(minus_if(m), "$", tenths_text(m), by_turns(m, "K", "k"))
  }),
  us_compact_m = messy_writer("en_US", "USD", named = "shared", scale = 1e6, function(m) {
    paste0(minus_if(m), "$", tenths_text(m), "M")
  }),
  us_compact_bn = messy_writer("en_US", "USD", scale = 1e9, negative = FALSE, function(m) {
    paste0("USD ", tenths_text(m), "bn")
  }),
  us_compact_million = messy_writer("en_US", "USD", scale = 1e6, negative = FALSE, function(m) {
    paste0(tenths_text(m), " million US dollars")
  }),
  us_compact_word = messy_writer("en_US", "USD", named = "shared", scale = 1e6, negative = FALSE,
                                 function(m) paste0("$", tenths_text(m), " million")),
  us_range = messy_writer("en_US", "USD", named = "shared", amount = not_amount, function(a) {
    paste0("$", range_low(a), "\u2013$", range_high(a))
  }),
  us_range_compact = messy_writer("en_US", "USD", named = "shared", amount = not_amount,
                                  function(a) paste0("$", range_low(a), "-", range_high(a), "K")),
  us_range_words = messy_writer("en_US", "USD", amount = not_amount, function(a) {
    paste(range_low(a), "to", range_high(a), "USD")
  }),
  us_two_numbers = messy_writer("en_US", "USD", named = "shared", negative = FALSE,
                                doubt = function(a) rep(TRUE, length(a)), function(a) {
    paste0(seq_along(a) %% 5 + 2, " pairs from $", write_digits(a, 2))
  }),
  # Canada, in English and in French.
  ca_shop = messy_writer("en_CA", "CAD", named = "shared", function(a) {
    paste0(minus_if(a), "$", write_digits(a, 2))
  }),
  ca_prefixed = messy_writer("en_CA", "CAD", function(a) {
    paste0(minus_if(a), "CA$", write_digits(a, 2))
  }),
  # "C$" is the Nicaraguan cordoba's symbol as well.
  ca_c_dollar = messy_writer("en_CA", "CAD", named = "shared", function(a) {
    paste0(minus_if(a), "C$", write_digits(a, 2))
  }),
  ca_french = messy_writer("fr_CA", "CAD", named = "shared", function(a) {
    paste0(minus_if(a), write_digits(a, 2, no_break, ","), no_break, "$")
  }),
  ca_code = messy_writer("en_CA", "CAD", function(a) {
    paste0("CAD ", minus_if(a), write_digits(a, 2))
  }),
  # Mexico: pesos, and dollars beside them.
  mx_shop = messy_writer("es_MX", "MXN", named = "shared", function(a) {
    paste0(minus_if(a), "$", write_digits(a, 2))
  }),
  mx_code_after = messy_writer("es_MX", "MXN", function(a) {
    paste0(minus_if(a), "$", write_digits(a, 2), " MXN")
  }),
  mx_national = messy_writer("es_MX", "MXN", named = "loose", negative = FALSE, function(a) {
    paste0("$ ", write_digits(a, 2), " M.N.")
  }),
  mx_prefixed = messy_writer("es_MX", "MXN", function(a) {
    paste0(minus_if(a), "MX$", write_digits(a, 2))
  }),
  mx_dollars = messy_writer("es_MX", "USD", function(a) {
    paste0(minus_if(a), "US$", write_digits(a, 2))
  }),
  # Brazil.
  br_shop = messy_writer("pt_BR", "BRL", function(a) {
    paste0(minus_if(a), "R$", by_turns(a, " ", no_break), write_digits(a, 2, ".", ","))
  }),
  br_minus_inside = messy_writer("pt_BR", "BRL", function(a) {
    paste0("R$ ", minus_if(a), write_digits(a, 2, ".", ","))
  }),
  br_code = messy_writer("pt_BR", "BRL", function(a) {
    paste0("BRL ", minus_if(a), write_digits(a, 2, ".", ","))
  }),
  br_names = messy_writer("pt_BR", "BRL", negative = FALSE, function(a) {
    # One real up to 1.99, as Portuguese counts.
    paste(write_digits(a, 2, ".", ","), ifelse(abs(a) < 2, "real", "reais"))
  }),
  br_compact_mil = messy_writer("pt_BR", "BRL", scale = 1e3, function(m) {
    paste0("R$ ", minus_if(m), tenths_text(m, ","), " mil")
  }),
  br_compact_mi = messy_writer("pt_BR", "BRL", scale = 1e6, function(m) {
    paste0("R$ ", minus_if(m), tenths_text(m, ","), " mi")
  }),
  br_compact_bi = messy_writer("pt_BR", "BRL", scale = 1e9, negative = FALSE, function(m) {
    paste0("R$ ", tenths_text(m, ","), " bi")
  }),
  # Argentina.
  ar_shop = messy_writer("es_AR", "ARS", named = "shared", function(a) {
    paste0(minus_if(a), "$ ", write_digits(a, 2, ".", ","))
  }),
  ar_code = messy_writer("es_AR", "ARS", function(a) {
    paste0("ARS ", minus_if(a), write_digits(a, 2, ".", ","))
  }),
  # Germany: shop prices, whole prices with a dash, bank exports, press.
  de_shop = messy_writer("de_DE", "EUR", function(a) {
    paste0(minus_if(a), write_digits(a, 2, ".", ","), no_break, euro_sign)
  }),
  de_code = messy_writer("de_DE", "EUR", function(a) {
    paste0(minus_if(a), write_digits(a, 2, ".", ","), " EUR")
  }),
  de_dash = messy_writer("de_DE", "EUR", digits = 0, negative = FALSE, function(a) {
    paste0(write_digits(a, 0, ".", ","), ",- ", euro_sign)
  }),
  de_whole = messy_writer("de_DE", "EUR", digits = 0, negative = FALSE, doubt = one_mark,
                          function(a) paste0(write_digits(a, 0, ".", ","), " ", euro_sign)),
  de_bank_minus_after = messy_writer("de_DE", NA, named = "none", function(a) {
    paste0(write_digits(a, 2, ".", ","), minus_if(a))
  }),
  de_spreadsheet = messy_writer("de_DE", NA, named = "none", function(a) {
    sub(".", ",", sprintf("%.2f", a), fixed = TRUE)
  }),
  de_names = messy_writer("de_DE", "EUR", negative = FALSE, function(a) {
    paste(write_digits(a, 2, ".", ","), "Euro")
  }),
  de_compact_tsd = messy_writer("de_DE", "EUR", scale = 1e3, negative = FALSE, function(m) {
    paste0(tenths_text(m, ","), " Tsd. ", euro_sign)
  }),
  de_compact_mio = messy_writer("de_DE", "EUR", scale = 1e6, function(m) {
    paste0(minus_if(m), tenths_text(m, ","), " Mio. ", euro_sign)
  }),
  de_compact_mrd = messy_writer("de_DE", "EUR", scale = 1e9, negative = FALSE, function(m) {
    paste0(tenths_text(m, ","), " Mrd. ", euro_sign)
  }),
  de_range = messy_writer("de_DE", "EUR", amount = not_amount, function(a) {
    paste0(range_low(a), "\u2013", range_high(a), " ", euro_sign)
  }),
  de_range_spaced = messy_writer("de_DE", "EUR", amount = not_amount, function(a) {
    paste0(write_digits(range_low(a) * 1000, 0, "."), " - ",
           write_digits(range_high(a) * 1000, 0, "."), " ", euro_sign)
  }),
  # Austria.
  at_shop = messy_writer("de_AT", "EUR", function(a) {
    paste0(euro_sign, " ", minus_if(a), write_digits(a, 2, ".", ","))
  }),
  at_dash = messy_writer("de_AT", "EUR", digits = 0, negative = FALSE, function(a) {
    paste0(euro_sign, " ", write_digits(a, 0, ".", ","), ",--")
  }),
  at_code = messy_writer("de_AT", "EUR", function(a) {
    paste0("EUR ", minus_if(a), write_digits(a, 2, ".", ","))
  }),
  # Switzerland.
  ch_code = messy_writer("de_CH", "CHF", function(a) {
    paste0("CHF", ifelse(a < 0, "-", " "), write_digits(a, 2, by_turns(a, "'", "\u2019"), "."))
  }),
  ch_code_after = messy_writer("de_CH", "CHF", function(a) {
    paste0(minus_if(a), write_digits(a, 2, "'", "."), " CHF")
  }),
  ch_dash = messy_writer("de_CH", "CHF", digits = 0, negative = FALSE, function(a) {
    paste0(by_turns(a, "CHF ", "Fr. "), write_digits(a, 0, "'"), ".\u2013")
  }),
  ch_hyphen = messy_writer("de_CH", "CHF", digits = 0, negative = FALSE, function(a) {
    paste0(by_turns(a, "Fr. ", "CHF "), write_digits(a, 0, "'"), ".-")
  }),
  ch_franken = messy_writer("de_CH", "CHF", function(a) {
    paste0("Fr. ", minus_if(a), write_digits(a, 2, "'", "."))
  }),
  ch_sfr = messy_writer("de_CH", "CHF", negative = FALSE, function(a) {
    paste0("SFr. ", write_digits(a, 2, "'", "."))
  }),
  ch_english = messy_writer("de_CH", "CHF", digits = 0, negative = FALSE, function(a) {
    paste(write_digits(a, 0, "'"), ifelse(a == 1, "Swiss franc", "Swiss francs"))
  }),
  # France.
  fr_shop = messy_writer("fr_FR", "EUR", function(a) {
    paste0(minus_if(a, "\u2212"), write_digits(a, 2, "\u202f", ","), no_break, euro_sign)
  }),
  fr_shop_nbsp = messy_writer("fr_FR", "EUR", function(a) {
    paste0(minus_if(a), write_digits(a, 2, no_break, ","), " ", euro_sign)
  }),
  fr_plain = messy_writer("fr_FR", "EUR", function(a) {
    paste0(minus_if(a), write_digits(a, 2, "", ","), " ", euro_sign)
  }),
  fr_names = messy_writer("fr_FR", "EUR", negative = FALSE, function(a) {
    paste(write_digits(a, 2, " ", ","), ifelse(abs(a) < 2, "euro", "euros"))
  }),
  fr_compact_k = messy_writer("fr_FR", "EUR", scale = 1e3, negative = FALSE, function(m) {
    paste0(tenths_text(m, ","), " k", euro_sign)
  }),
  fr_compact_m = messy_writer("fr_FR", "EUR", scale = 1e6, function(m) {
    paste0(minus_if(m), tenths_text(m, ","), " M", euro_sign)
  }),
  fr_code = messy_writer("fr_FR", "EUR", function(a) {
    paste0(minus_if(a), write_digits(a, 2, " ", ","), " EUR")
  }),
  # Italy.
  it_shop = messy_writer("it_IT", "EUR", function(a) {
    paste0(euro_sign, " ", minus_if(a), write_digits(a, 2, ".", ","))
  }),
  it_after = messy_writer("it_IT", "EUR", function(a) {
    paste0(minus_if(a), write_digits(a, 2, ".", ","), " ", euro_sign)
  }),
  it_names = messy_writer("it_IT", "EUR", negative = FALSE, function(a) {
    paste(write_digits(a, 2, ".", ","), "euro")
  }),
  it_compact_mln = messy_writer("it_IT", "EUR", scale = 1e6, negative = FALSE, function(m) {
    paste0(tenths_text(m, ","), " mln ", euro_sign)
  }),
  it_compact_mld = messy_writer("it_IT", "EUR", scale = 1e9, negative = FALSE, function(m) {
    paste0(tenths_text(m, ","), " mld di euro")
  }),
  # Spain.
  es_shop = messy_writer("es_ES", "EUR", function(a) {
    paste0(minus_if(a), write_digits(a, 2, ".", ","), by_turns(a, " ", ""), euro_sign)
  }),
  es_names = messy_writer("es_ES", "EUR", negative = FALSE, function(a) {
    paste(write_digits(a, 2, ".", ","), "euros")
  }),
  es_compact = messy_writer("es_ES", "EUR", scale = 1e6, negative = FALSE, function(m) {
    paste0(tenths_text(m, ","), " M", euro_sign)
  }),
  # Ireland: the euro with the decimal point.
  ie_shop = messy_writer("en_IE", "EUR", function(a) {
    paste0(minus_if(a), euro_sign, write_digits(a, 2))
  }),
  ie_code = messy_writer("en_IE", "EUR", function(a) {
    paste0(minus_if(a), write_digits(a, 2), " EUR")
  }),
  ie_compact = messy_writer("en_IE", "EUR", scale = 1e9, negative = FALSE, function(m) {
    paste0(euro_sign, tenths_text(m), "bn")
  }),
  # The Netherlands.
  nl_shop = messy_writer("nl_NL", "EUR", function(a) {
    paste0(euro_sign, " ", minus_if(a), write_digits(a, 2, ".", ","))
  }),
  nl_dash = messy_writer("nl_NL", "EUR", digits = 0, negative = FALSE, function(a) {
    paste0(euro_sign, " ", write_digits(a, 0, ".", ","), ",-")
  }),
  nl_compact = messy_writer("nl_NL", "EUR", scale = 1e6, negative = FALSE, function(m) {
    paste0(euro_sign, " ", tenths_text(m, ","), " mln")
  }),
  nl_code = messy_writer("nl_NL", "EUR", function(a) {
    paste0("EUR ", minus_if(a), write_digits(a, 2, ".", ","))
  }),
  # Poland.
  pl_shop = messy_writer("pl_PL", "PLN", function(a) {
    paste0(minus_if(a), write_digits(a, 2, no_break, ","), " z\u0142")
  }),
  pl_plain = messy_writer("pl_PL", "PLN", function(a) {
    paste0(minus_if(a), write_digits(a, 2, "", ","), " z\u0142")
  }),
  pl_names = messy_writer("pl_PL", "PLN", digits = 0, negative = FALSE, function(a) {
    paste(write_digits(a, 0, " "), polish_zloty(a))
  }),
  pl_compact_tys = messy_writer("pl_PL", "PLN", scale = 1e3, negative = FALSE, function(m) {
    paste0(tenths_text(m, ","), " tys. z\u0142")
  }),
  pl_compact_mln = messy_writer("pl_PL", "PLN", scale = 1e6, negative = FALSE, function(m) {
    paste0(tenths_text(m, ","), " mln z\u0142")
  }),
  pl_code = messy_writer("pl_PL", "PLN", function(a) {
    paste0("PLN ", minus_if(a), write_digits(a, 2, " ", ","))
  }),
  # Czechia: "mil." is a million there.
  cz_shop = messy_writer("cs_CZ", "CZK", function(a) {
    paste0(minus_if(a), write_digits(a, 2, no_break, ","), " K\u010d")
  }),
  cz_whole = messy_writer("cs_CZ", "CZK", digits = 0, negative = FALSE, function(a) {
    paste0(write_digits(a, 0, no_break), " K\u010d")
  }),
  cz_dash = messy_writer("cs_CZ", "CZK", digits = 0, negative = FALSE, function(a) {
    paste0(write_digits(a, 0, " "), ",- K\u010d")
  }),
  cz_compact_mil = messy_writer("cs_CZ", "CZK", scale = 1e6, negative = FALSE, function(m) {
    paste0(tenths_text(m, ","), " mil. K\u010d")
  }),
  cz_compact_tis = messy_writer("cs_CZ", "CZK", scale = 1e3, negative = FALSE, function(m) {
    paste0(tenths_text(m, ","), " tis. K\u010d")
  }),
  cz_code = messy_writer("cs_CZ", "CZK", function(a) {
    paste0("CZK ", minus_if(a), write_digits(a, 2, " ", ","))
  }),
  # Sweden: the colon of shop prices too.
  se_shop = messy_writer("sv_SE", "SEK", named = "shared", function(a) {
    paste0(minus_if(a), write_digits(a, 2, no_break, ","), " kr")
  }),
  se_colon = messy_writer("sv_SE", "SEK", named = "shared", negative = FALSE, function(a) {
    paste0(write_digits(a, 2, " ", ":"), " kr")
  }),
  se_colon_dash = messy_writer("sv_SE", "SEK", named = "shared", digits = 0, negative = FALSE,
                               function(a) paste0(write_digits(a, 0, " "), ":- kr")),
  se_code = messy_writer("sv_SE", "SEK", function(a) {
    paste0(minus_if(a), write_digits(a, 2, " ", ","), " SEK")
  }),
  # Norway.
  no_shop = messy_writer("nb_NO", "NOK", named = "shared", function(a) {
    paste0("kr ", minus_if(a), write_digits(a, 2, no_break, ","))
  }),
  no_dash = messy_writer("nb_NO", "NOK", named = "shared", digits = 0, negative = FALSE,
                         function(a) paste0("kr ", write_digits(a, 0, " "), ",-")),
  no_code = messy_writer("nb_NO", "NOK", function(a) {
    paste0("NOK ", minus_if(a), write_digits(a, 2, " ", ","))
  }),
  # Denmark.
  dk_shop = messy_writer("da_DK", "DKK", named = "shared", function(a) {
    paste0(minus_if(a), write_digits(a, 2, ".", ","), " kr.")
  }),
  dk_before = messy_writer("da_DK", "DKK", named = "shared", function(a) {
    paste0("kr. ", minus_if(a), write_digits(a, 2, ".", ","))
  }),
  dk_code = messy_writer("da_DK", "DKK", function(a) {
    paste0("DKK ", minus_if(a), write_digits(a, 2, ".", ","))
  }),
  # The United Kingdom.
  uk_shop = messy_writer("en_GB", "GBP", named = "shared", function(a) {
    paste0(minus_if(a), "\u00a3", write_digits(a, 2))
  }),
  uk_bank = messy_writer("en_GB", NA, named = "none", function(a) {
    paste0(write_digits(a, 2), ifelse(a < 0, " DR", " CR"))
  }),
  uk_compact_k = messy_writer("en_GB", "GBP", named = "shared", scale = 1e3, negative = FALSE,
                              function(m) paste0("\u00a3", tenths_text(m), "k")),
  uk_compact_m = messy_writer("en_GB", "GBP", named = "shared", scale = 1e6, negative = FALSE,
                              function(m) paste0("\u00a3", tenths_text(m), "m")),
  uk_compact_bn = messy_writer("en_GB", "GBP", scale = 1e9, negative = FALSE, function(m) {
    paste0("GBP ", tenths_text(m), "bn")
  }),
  uk_code = messy_writer("en_GB", "GBP", function(a) {
    paste0(minus_if(a), write_digits(a, 2), " GBP")
  }),
  # India: lakh and crore groups and words, "Rs.", whole amounts closed
  # by "/-", and "Dr"/"Cr" on statements.
  in_shop = messy_writer("en_IN", "INR", function(a) {
    paste0(minus_if(a), "\u20b9", write_digits(a, 2, indian = TRUE))
  }),
  in_rupees = messy_writer("en_IN", "INR", named = "shared", function(a) {
    paste0("Rs. ", minus_if(a), write_digits(a, 2, indian = TRUE))
  }),
  in_whole = messy_writer("en_IN", "INR", named = "shared", digits = 0, negative = FALSE,
                          function(a) paste0("Rs ", write_digits(a, 0, indian = TRUE), "/-")),
  in_whole_symbol = messy_writer("en_IN", "INR", digits = 0, negative = FALSE,
                                 doubt = function(a) group_marks(a, indian = TRUE) == 1,
                                 function(a) paste0("\u20b9", write_digits(a, 0, indian = TRUE))),
  in_code = messy_writer("en_IN", "INR", function(a) {
    paste0("INR ", minus_if(a), write_digits(a, 2, indian = TRUE))
  }),
  in_statement = messy_writer("en_IN", NA, named = "none", function(a) {
    paste0(write_digits(a, 2, indian = TRUE), ifelse(a < 0, " Dr", " Cr"))
  }),
  in_lakh = messy_writer("en_IN", "INR", scale = 1e5, negative = FALSE, function(m) {
    paste0("\u20b9", tenths_text(m), " lakh")
  }),
  in_crore = messy_writer("en_IN", "INR", scale = 1e7, negative = FALSE, function(m) {
    paste0("\u20b9", tenths_text(m), " crore")
  }),
  # "Cr" is credit on the statements above.
  in_crore_short = messy_writer("en_IN", "INR", scale = 1e7, negative = FALSE,
                                doubt = function(m) rep(TRUE, length(m)), function(m) {
    paste0("\u20b9", tenths_text(m), " Cr")
  }),
  in_lakh_rupees = messy_writer("en_IN", "INR", named = "shared", scale = 1e5, negative = FALSE,
                                function(m) paste0("Rs. ", tenths_text(m), " lakh")),
  # Pakistan.
  pk_shop = messy_writer("en_PK", "PKR", named = "shared", function(a) {
    paste0("Rs. ", minus_if(a), write_digits(a, 2))
  }),
  pk_whole = messy_writer("en_PK", "PKR", named = "shared", digits = 0, negative = FALSE,
                          function(a) paste0("Rs ", write_digits(a, 0), "/-")),
  pk_code = messy_writer("en_PK", "PKR", function(a) {
    paste0("PKR ", minus_if(a), write_digits(a, 2))
  }),
  # Japan: the yen sign of both widths, the kanji, the triangles of
  # accounts for a negative amount, man and oku.
  jp_shop = messy_writer("ja_JP", "JPY", named = "shared", digits = 0, function(a) {
    paste0(minus_if(a), by_turns(a, "\uffe5", "\u00a5"), write_digits(a, 0))
  }),
  jp_kanji = messy_writer("ja_JP", "JPY", digits = 0, function(a) {
    paste0(minus_if(a), write_digits(a, 0), "\u5186")
  }),
  jp_triangle = messy_writer("ja_JP", "JPY", digits = 0, function(a) {
    paste0(ifelse(a < 0, "\u25b3", ""), write_digits(a, 0), "\u5186")
  }),
  jp_triangle_plain = messy_writer("ja_JP", NA, named = "none", digits = 0, doubt = one_mark,
                                   function(a) {
    paste0(ifelse(a < 0, "\u25b2", ""), write_digits(a, 0))
  }),
  jp_fullwidth = messy_writer("ja_JP", "JPY", digits = 0, negative = FALSE, function(a) {
    paste0(to_fullwidth(write_digits(a, 0)), "\u5186")
  }),
  jp_man = messy_writer("ja_JP", "JPY", scale = 1e4, negative = FALSE, function(m) {
    paste0(tenths_text(m), "\u4e07\u5186")
  }),
  jp_oku = messy_writer("ja_JP", "JPY", scale = 1e8, negative = FALSE, function(m) {
    paste0(tenths_text(m), "\u5104\u5186")
  }),
  # A receipt's dash after the amount closes it: no minus.
  jp_receipt = messy_writer("ja_JP", "JPY", named = "shared", digits = 0, negative = FALSE,
                            function(a) paste0("\uffe5", write_digits(a, 0), "-")),
  jp_code = messy_writer("ja_JP", "JPY", digits = 0, function(a) {
    paste0("JPY ", minus_if(a), write_digits(a, 0))
  }),
  # China.
  cn_shop = messy_writer("zh_CN", "CNY", named = "shared", function(a) {
    paste0(minus_if(a), by_turns(a, "\u00a5", "\uffe5"), write_digits(a, 2))
  }),
  cn_yuan = messy_writer("zh_CN", "CNY", named = "loose", function(a) {
    paste0(minus_if(a), write_digits(a, 2), "\u5143")
  }),
  cn_rmb = messy_writer("zh_CN", "CNY", named = "loose", function(a) {
    paste0("RMB ", minus_if(a), write_digits(a, 2))
  }),
  cn_code = messy_writer("zh_CN", "CNY", function(a) {
    paste0("CNY ", minus_if(a), write_digits(a, 2))
  }),
  cn_wan = messy_writer("zh_CN", "CNY", named = "loose", scale = 1e4, negative = FALSE,
                        function(m) paste0(tenths_text(m), "\u4e07\u5143")),
  cn_yi = messy_writer("zh_CN", "CNY", named = "loose", scale = 1e8, negative = FALSE,
                       function(m) paste0(tenths_text(m), "\u4ebf\u5143")),
  # South Korea (the won sign is North Korea's too).
  kr_shop = messy_writer("ko_KR", "KRW", named = "shared", digits = 0, function(a) {
    paste0(minus_if(a), "\u20a9", write_digits(a, 0))
  }),
  kr_hangul = messy_writer("ko_KR", "KRW", named = "shared", digits = 0, negative = FALSE,
                           function(a) paste0(write_digits(a, 0), "\uc6d0")),
  kr_man = messy_writer("ko_KR", "KRW", named = "shared", scale = 1e4, negative = FALSE,
                        function(m) paste0(tenths_text(m), "\ub9cc\uc6d0")),
  kr_code = messy_writer("ko_KR", "KRW", digits = 0, function(a) {
    paste0("KRW ", minus_if(a), write_digits(a, 0))
  }),
  # Saudi Arabia.
  sa_sr = messy_writer("ar_SA", "SAR", named = "shared", function(a) {
    paste0("SR ", minus_if(a), write_digits(a, 2))
  }),
  sa_code = messy_writer("ar_SA", "SAR", function(a) {
    paste0(minus_if(a), write_digits(a, 2), " SAR")
  }),
  sa_arabic = messy_writer("ar_SA", "SAR", negative = FALSE, function(a) {
    digits <- swap_digits(write_digits(a, 2), paste0(
      "\u0660\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669", "\u066c\u066b"))
    paste0("\u200f", digits, no_break, "\u0631.\u0633.\u200f")
  }),
  sa_latin = messy_writer("ar_SA", "SAR", negative = FALSE, function(a) {
    paste0(write_digits(a, 2), " \u0631.\u0633")
  }),
  # Egypt.
  eg_symbol = messy_writer("ar_EG", "EGP", negative = FALSE, function(a) {
    paste0(write_digits(a, 2), " \u062c.\u0645.")
  }),
  eg_le = messy_writer("ar_EG", "EGP", function(a) {
    paste0(by_turns(a, "LE ", "L.E. "), minus_if(a), write_digits(a, 2))
  }),
  eg_pound = messy_writer("ar_EG", "EGP", function(a) {
    paste0(minus_if(a), "E\u00a3", write_digits(a, 2))
  }),
  eg_code = messy_writer("ar_EG", "EGP", function(a) {
    paste0("EGP ", minus_if(a), write_digits(a, 2))
  }),
  eg_name = messy_writer("ar_EG", "EGP", named = "loose", digits = 0, negative = FALSE,
                         doubt = one_mark, function(a) {
    paste0(write_digits(a, 0), " \u062c\u0646\u064a\u0647")
  }),
  eg_arabic = messy_writer("ar_EG", "EGP", negative = FALSE, function(a) {
    digits <- swap_digits(write_digits(a, 2), paste0(
      "\u0660\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669", "\u066c\u066b"))
    paste0(digits, " \u062c.\u0645.")
  }),
  # Kuwait, Bahrain and Libya: three decimals. Libya groups with ".", so
  # its whole dinars with one mark are as well thousandths.
  ly_whole = messy_writer("ar_LY", "LYD", digits = 0, negative = FALSE, doubt = one_mark,
                          function(a) paste0(write_digits(a, 0, ".", ","), " \u062f.\u0644.")),
  kw_code = messy_writer("ar_KW", "KWD", digits = 3, function(a) {
    paste0("KWD ", minus_if(a), write_digits(a, 3))
  }),
  kw_code_after = messy_writer("ar_KW", "KWD", digits = 3, negative = FALSE, function(a) {
    paste0(write_digits(a, 3), " KWD")
  }),
  kw_kd = messy_writer("ar_KW", "KWD", named = "loose", digits = 3, negative = FALSE,
                       function(a) paste0("KD ", write_digits(a, 3))),
  kw_arabic_symbol = messy_writer("ar_KW", "KWD", digits = 3, negative = FALSE, function(a) {
    paste0(write_digits(a, 3), " \u062f.\u0643.")
  }),
  bh_code = messy_writer("ar_BH", "BHD", digits = 3, function(a) {
    paste0("BHD ", minus_if(a), write_digits(a, 3))
  }),
  bh_bd = messy_writer("ar_BH", "BHD", named = "loose", digits = 3, negative = FALSE,
                       function(a) paste0("BD ", write_digits(a, 3))),
  # Turkey.
  tr_symbol = messy_writer("tr_TR", "TRY", function(a) {
    paste0(minus_if(a), "\u20ba", write_digits(a, 2, ".", ","))
  }),
  tr_tl = messy_writer("tr_TR", "TRY", function(a) {
    paste0(minus_if(a), write_digits(a, 2, ".", ","), " TL")
  }),
  tr_code = messy_writer("tr_TR", "TRY", function(a) {
    paste0("TRY ", minus_if(a), write_digits(a, 2, ".", ","))
  }),
  tr_bin = messy_writer("tr_TR", "TRY", scale = 1e3, negative = FALSE, function(m) {
    paste0(tenths_text(m, ","), " bin TL")
  }),
  tr_milyon = messy_writer("tr_TR", "TRY", scale = 1e6, negative = FALSE, function(m) {
    paste0(tenths_text(m, ","), " milyon TL")
  }),
  # Australia.
  au_shop = messy_writer("en_AU", "AUD", named = "shared", function(a) {
    paste0(minus_if(a), "$", write_digits(a, 2))
  }),
  au_prefixed = messy_writer("en_AU", "AUD", function(a) {
    paste0(minus_if(a), by_turns(a, "A$", "AU$"), write_digits(a, 2))
  }),
  au_code = messy_writer("en_AU", "AUD", function(a) {
    paste0("AUD ", minus_if(a), write_digits(a, 2))
  }),
  au_compact = messy_writer("en_AU", "AUD", named = "shared", scale = 1e6, negative = FALSE,
                            function(m) paste0("$", tenths_text(m), "m")),
  # South Africa: both decimal marks are in use.
  za_comma = messy_writer("en_ZA", "ZAR", named = "shared", function(a) {
    paste0(minus_if(a), "R", write_digits(a, 2, by_turns(a, " ", no_break), ","))
  }),
  za_point = messy_writer("en_ZA", "ZAR", named = "shared", function(a) {
    paste0(minus_if(a), "R ", write_digits(a, 2, " ", "."))
  }),
  za_code = messy_writer("en_ZA", "ZAR", function(a) {
    paste0("ZAR ", minus_if(a), write_digits(a, 2, " ", ","))
  }),
  # Russia ("\u0440\u0443\u0431." is written for the Belarusian rouble too).
  ru_symbol = messy_writer("ru_RU", "RUB", function(a) {
    paste0(minus_if(a), write_digits(a, 2, no_break, ","), no_break, "\u20bd")
  }),
  ru_abbreviated = messy_writer("ru_RU", "RUB", named = "loose", function(a) {
    paste0(minus_if(a), write_digits(a, 2, " ", ","), " \u0440\u0443\u0431.")
  }),
  ru_code = messy_writer("ru_RU", "RUB", function(a) {
    paste0("RUB ", minus_if(a), write_digits(a, 2, " ", ","))
  }),
  # Indonesia and Vietnam: whole amounts grouped with ".".
  id_shop = messy_writer("id_ID", "IDR", digits = 0, negative = FALSE, doubt = one_mark,
                         function(a) {
    paste0("Rp", by_turns(a, " ", ""), write_digits(a, 0, ".", ","))
  }),
  id_cents = messy_writer("id_ID", "IDR", function(a) {
    paste0(minus_if(a), "Rp", write_digits(a, 2, ".", ","))
  }),
  id_code = messy_writer("id_ID", "IDR", digits = 0, doubt = one_mark, function(a) {
    paste0("IDR ", minus_if(a), write_digits(a, 0, ".", ","))
  }),
  vn_symbol = messy_writer("vi_VN", "VND", digits = 0, negative = FALSE, doubt = one_mark,
                           function(a) {
    paste0(write_digits(a, 0, ".", ","), by_turns(a, " \u20ab", "\u20ab"))
  }),
  vn_letter = messy_writer("vi_VN", "VND", named = "loose", digits = 0, negative = FALSE,
                           function(a) paste0(write_digits(a, 0, ".", ","), "\u0111")),
  vn_code = messy_writer("vi_VN", "VND", digits = 0, negative = FALSE, doubt = one_mark,
                         function(a) paste0(write_digits(a, 0, ".", ","), " VND")),
  # The Philippines, Nigeria, Israel, Thailand.
  # The peso sign is Cuba's too: ICU writes it for CUP.
  ph_shop = messy_writer("en_PH", "PHP", named = "shared", function(a) {
    paste0(minus_if(a), "\u20b1", write_digits(a, 2))
  }),
  ph_code = messy_writer("en_PH", "PHP", function(a) {
    paste0("PHP ", minus_if(a), write_digits(a, 2))
  }),
  ng_shop = messy_writer("en_NG", "NGN", function(a) {
    paste0(minus_if(a), "\u20a6", write_digits(a, 2))
  }),
  il_shop = messy_writer("he_IL", "ILS", function(a) {
    paste0(minus_if(a), write_digits(a, 2), " \u20aa")
  }),
  il_code = messy_writer("he_IL", "ILS", function(a) {
    paste0("ILS ", minus_if(a), write_digits(a, 2))
  }),
  th_shop = messy_writer("th_TH", "THB", function(a) {
    paste0(minus_if(a), "\u0e3f", write_digits(a, 2))
  }),
  th_name = messy_writer("th_TH", "THB", negative = FALSE, function(a) {
    paste(write_digits(a, 2), "\u0e1a\u0e32\u0e17")
  }),
  # Cells of a money column that hold no amount, or more than one.
  any_missing = messy_writer("en_US", NA, named = "none", amount = not_amount, function(a) {
    c("n/a", "N/A", "TBD", "", "\u2014", "see invoice", "none")[seq_along(a) %% 7 + 1]
  }),
  any_invoice = messy_writer("en_US", NA, named = "none", amount = not_amount, function(a) {
    paste0(by_turns(a, "INV-", "PO-"), sprintf("%05.0f", floor(abs(a)) %% 1e5))
  }),
  any_percent = messy_writer("en_US", NA, named = "none", amount = not_amount, function(a) {
    by_turns(a, sprintf("%.0f%%", floor(abs(a)) %% 100),
             paste0(sub(".", ",", sprintf("%.1f", abs(a) %% 100), fixed = TRUE), " %"))
  }),
  any_range_compact = messy_writer("en_US", NA, named = "none", amount = not_amount, function(a) {
    paste0(range_low(a), "K-", range_high(a), "K")
  }),
  eu_range_compact = messy_writer("de_DE", "EUR", amount = not_amount, function(a) {
    paste0(euro_sign, range_low(a) %% 9 + 1, "M - ", euro_sign, range_low(a) %% 9 + 1, ".5M")
  })
)

# Amounts from a cent to ten million (helper-mixed-column.R), or mantissas
# of tenths from one to a thousand for a scale word.
messy_rows <- function(name, writer, n) {
  if (is.null(writer$scale)) {
    a <- mixed_amounts(n, writer$digits)
    if (!writer$negative) a <- abs(a)
    # The amount the text says, as read from its own digits.
    truth <- sign(a) * as.numeric(sprintf("%.*f", writer$digits, abs(a)))
  } else {
    tenths <- sample(10:9999, n, replace = TRUE)
    negative <- writer$negative & stats::runif(n) < 1 / 4
    a <- ifelse(negative, -1, 1) * tenths / 10
    # Whole numbers below 2^53: exact as doubles.
    truth <- ifelse(negative, -1, 1) * tenths * (writer$scale / 10)
  }
  if (!is.null(writer$amount)) truth <- writer$amount(a)
  named <- writer$named
  shown <- if (named %in% c("settled", "loose")) writer$currency else NA_character_
  local <- if (named == "none") NA_character_ else writer$currency
  doubt <- if (is.null(writer$doubt)) rep(FALSE, n) else writer$doubt(a)
  clean <- named %in% c("settled", "none") & !is.na(truth) & !doubt
  data.frame(text = writer$write(a), amount = truth, currency = shown,
             local_currency = local, locale = writer$locale, writer = name, clean = clean,
             stringsAsFactors = FALSE)
}

# The column: `per` rows of each writer, shuffled. Seeded, and the session's
# random state left as it was.
messy_column <- function(per = 25L, seed = 20270102L) {
  old <- if (exists(".Random.seed", globalenv())) get(".Random.seed", globalenv())
  on.exit(if (is.null(old)) rm(".Random.seed", envir = globalenv())
          else assign(".Random.seed", old, envir = globalenv()))
  set.seed(seed)
  pieces <- lapply(names(messy_writers), function(name) {
    messy_rows(name, messy_writers[[name]], per)
  })
  column <- do.call(rbind, pieces)
  column <- column[sample.int(nrow(column)), ]
  rownames(column) <- NULL
  column
}

# How the column reads with compact = TRUE, without a locale (`by_locale =
# FALSE`) or with each row's own: beside each row the amount and currency
# read, whether each is right, and whether currency_problems() lists it. The
# currency expected is the one the text alone names, or with the row's
# locale the one it names in the writer's country.
read_messy_column <- function(column, by_locale = FALSE) {
  locale <- if (by_locale) column$locale
  quiet <- if ("problems" %in% names(formals(parse_money))) list(problems = "quiet")
  money <- do.call(parse_money, c(list(column$text, locale = locale, compact = TRUE), quiet))
  column$read <- unname(money_amount(money))
  column$read_currency <- unname(money_currency(money))
  expected <- if (by_locale) column$local_currency else column$currency
  column$expected_currency <- expected
  column$right <- ifelse(is.na(column$amount), is.na(column$read),
                         !is.na(column$read) & column$read == column$amount)
  column$currency_right <- ifelse(is.na(expected), is.na(column$read_currency),
                                  !is.na(column$read_currency) & column$read_currency == expected)
  found <- currency_problems(column$text, locale = locale, compact = TRUE, money = TRUE)
  column$listed <- seq_len(nrow(column)) %in% found$row
  column$problem <- NA_character_
  column$problem[found$row] <- if (is.null(found$kind)) found$problem else found$kind
  column
}

# The figures of a read column.
messy_figures <- function(read) {
  c(`read right` = sum(read$right),
    `wrong but listed` = sum(!read$right & read$listed),
    `wrong and not listed` = sum(!read$right & !read$listed),
    `clean but listed` = sum(read$clean & read$listed),
    `currency wrong, listed` = sum(!read$currency_right & read$listed),
    `currency wrong, not listed` = sum(!read$currency_right & !read$listed))
}

# Rows as lines that say what went wrong: writer, string, true and read
# amount and currency, and the listing.
describe_messy_rows <- function(read, rows, limit = 20L) {
  shown <- utils::head(which(rows), limit)
  lines <- sprintf("%s: %s true %s %s read %s %s listed %s", read$writer[shown],
                   encodeString(read$text[shown], quote = "\""),
                   sprintf("%.15g", read$amount[shown]), read$expected_currency[shown],
                   sprintf("%.15g", read$read[shown]), read$read_currency[shown],
                   ifelse(read$listed[shown], paste0("yes (", read$problem[shown], ")"), "no"))
  more <- sum(rows) - length(shown)
  c(lines, if (more > 0) sprintf("... and %d more", more))
}
