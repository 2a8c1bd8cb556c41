/*
 * Checks R values that should hold one setting and converts them to Rcpp strings and C++ integers.
 * Text goes through single_string(), which tests type and length before the element is touched,
 * and convert_format_settings() gathers five converted values into one struct. A bad value throws
 * an Rcpp exception that, for text and whole numbers, names the setting.
 */
#include "routines/arguments.h"

#include <cmath>
#include <string>

SEXP single_string(SEXP value, const char* name) {
  if (TYPEOF(value) != STRSXP || XLENGTH(value) != 1) {
    throw Rcpp::not_compatible(
        "Expecting a single string value for `%s`: [type=%s; extent=%s].", name,
        Rf_type2char(TYPEOF(value)), std::to_string(Rf_xlength(value)));
  }
  return STRING_ELT(value, 0);
}

Rcpp::String string_setting(SEXP value, const char* name) {
  return Rcpp::String(single_string(value, name));
}

int integer_setting(SEXP value, const char* name) {
  if (Rf_xlength(value) != 1) {
    throw Rcpp::not_compatible("Expecting a single value for `%s`: [extent=%s].", name,
                               std::to_string(Rf_xlength(value)));
  }
  switch (TYPEOF(value)) {
    case LGLSXP:
      // A logical NA is tested by name, so that NA_INTEGER is what the caller sees for every type
      // that can hold a missing value.
      return LOGICAL(value)[0] == NA_LOGICAL ? NA_INTEGER : LOGICAL(value)[0];
    case INTSXP:
      return INTEGER(value)[0];
    case RAWSXP:
      return RAW(value)[0];
    case REALSXP: {
      const double number = REAL(value)[0];
      // R's NA_real_ is itself a NaN, so this one test covers both.
      if (std::isnan(number)) return NA_INTEGER;
      // NA_INTEGER is INT_MIN, so the range starts one above it.
      if (!(number > -2147483648.0 && number < 2147483648.0)) {
        throw Rcpp::not_compatible("`%s` is outside the integer range: %s", name,
                                   std::to_string(number));
      }
      // The cast drops the fraction toward zero: -2.9 gives -2, and 2147483647.5 passes the range
      // test and gives 2147483647.
      return static_cast<int>(number);
    }
    default:
      throw Rcpp::not_compatible(
          "Not compatible with requested type for `%s`: [type=%s; target=integer].", name,
          Rf_type2char(TYPEOF(value)));
  }
}

format_settings convert_format_settings(SEXP currency_symbol, SEXP symbol_first,
                                        SEXP group_size, SEXP decimal_separator,
                                        SEXP group_separator) {
  Rcpp::String symbol = string_setting(currency_symbol, "currency_symbol");
  const bool first = Rcpp::as<bool>(symbol_first);
  const int size = integer_setting(group_size, "group_size");
  Rcpp::String decimal = string_setting(decimal_separator, "decimal_separator");
  Rcpp::String group = string_setting(group_separator, "group_separator");
  return format_settings{symbol, first, size, decimal, group};
}
