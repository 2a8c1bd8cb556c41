/*
 * Tests type and length before element zero is read, so an empty vector is refused; a single NA
 * passes.
 */
#include "routines/string_setting.h"

Rcpp::String string_setting(SEXP value, const char* name) {
  if (TYPEOF(value) != STRSXP || XLENGTH(value) != 1) {
    throw Rcpp::not_compatible(
        "Expecting a single string value for `%s`: [type=%s; extent=%s].", name,
        Rf_type2char(TYPEOF(value)), std::to_string(Rf_xlength(value)));
  }
  return Rcpp::String(STRING_ELT(value, 0));
}
