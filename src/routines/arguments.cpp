#include "routines/arguments.h"

#include <string>

Rcpp::String string_setting(SEXP value, const char* name) {
  if (TYPEOF(value) != STRSXP || XLENGTH(value) != 1) {
    throw Rcpp::not_compatible(
        "Expecting a single string value for `%s`: [type=%s; extent=%s].", name,
        Rf_type2char(TYPEOF(value)), std::to_string(Rf_xlength(value)));
  }
  return Rcpp::String(STRING_ELT(value, 0));
}

format_settings convert_format_settings(SEXP currency_symbol, SEXP symbol_first,
                                        SEXP group_size, SEXP decimal_separator,
                                        SEXP group_separator) {
  Rcpp::String symbol = string_setting(currency_symbol, "currency_symbol");
  const bool first = Rcpp::as<bool>(symbol_first);
  const int size = Rcpp::as<int>(group_size);
  Rcpp::String decimal = string_setting(decimal_separator, "decimal_separator");
  Rcpp::String group = string_setting(group_separator, "group_separator");
  return format_settings{symbol, first, size, decimal, group};
}
