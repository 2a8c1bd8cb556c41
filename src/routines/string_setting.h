#ifndef TAVIX_ROUTINES_STRING_SETTING_H
#define TAVIX_ROUTINES_STRING_SETTING_H

#include <Rcpp.h>

// Converts a text setting, refusing anything but a character vector of
// exactly one element. Rcpp's own conversion checks only the type: it takes
// the first of several elements and reads past the end of an empty vector.
Rcpp::String string_setting(SEXP value, const char* name);

#endif
