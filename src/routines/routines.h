// The .Call entry points, declared for the registration table in init.cpp.
#ifndef TAVIX_ROUTINES_ROUTINES_H
#define TAVIX_ROUTINES_ROUTINES_H

#include <Rinternals.h>

extern "C" {
SEXP tavix_currency_format_(SEXP x, SEXP currency_symbol, SEXP symbol_first,
                            SEXP group_size, SEXP decimal_separator,
                            SEXP group_separator);
SEXP tavix_currency_unformat_(SEXP x, SEXP decimal);
SEXP tavix_currency_notation_(SEXP locale, SEXP currency, SEXP display);
SEXP tavix_currency_locales_(SEXP with_currency);
SEXP tavix_icu_format_(SEXP x, SEXP locale, SEXP currency, SEXP display, SEXP accounting,
                       SEXP rounding, SEXP digits);
SEXP tavix_icu_digit_zeros_(void);
SEXP tavix_compact_notation_(SEXP locale, SEXP currency, SEXP display, SEXP accounting);
SEXP tavix_icu_format_compact_(SEXP x, SEXP locale, SEXP currency, SEXP display,
                               SEXP accounting, SEXP rounding, SEXP digits);
SEXP tavix_decimal_mark_votes_(SEXP x);
SEXP tavix_format_amounts_(SEXP x, SEXP settings);
SEXP tavix_parse_amounts_(SEXP x, SEXP settings);
SEXP tavix_list_problems_(SEXP x, SEXP settings);
SEXP tavix_count_notations_(void);
SEXP tavix_integer64_as_double_(SEXP x);
}

#endif
