// Conversions of the routines' arguments into the engine's types.
#ifndef TAVIX_ROUTINES_ARGUMENTS_H
#define TAVIX_ROUTINES_ARGUMENTS_H

#include <Rcpp.h>

// Converts a text setting, refusing anything but a character vector of
// exactly one element. Rcpp's own conversion checks only the type: it takes
// the first of several elements and reads past the end of an empty vector.
Rcpp::String string_setting(SEXP value, const char* name);
// The same check, giving the element itself (which may be NA_STRING).
SEXP single_string(SEXP value, const char* name);

// Converts a whole-number setting as R's as.integer() would, truncating,
// with NA and NaN giving NA_INTEGER. Where as.integer() would warn (out of
// the integer range, a complex part) it refuses instead: a warning raised
// inside the routine becomes an R error under options(warn = 2), and that
// long jump would skip the C++ destructors of the call.
int integer_setting(SEXP value, const char* name);

// The five notation settings of tavix_currency_format_.
struct format_settings {
  Rcpp::String currency_symbol;
  bool symbol_first;
  int group_size;
  Rcpp::String decimal_separator;
  Rcpp::String group_separator;
};

// Converts them in argument order, so the first bad one is the one reported.
format_settings convert_format_settings(SEXP currency_symbol, SEXP symbol_first,
                                        SEXP group_size, SEXP decimal_separator,
                                        SEXP group_separator);

#endif
