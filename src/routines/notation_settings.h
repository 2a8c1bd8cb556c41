// The settings of the locale routines, checked as notation_routines.cpp
// checks them, for the routines in other files; the choices (display,
// rounding) are converted by call_settings.h.
#ifndef TAVIX_ROUTINES_NOTATION_SETTINGS_H
#define TAVIX_ROUTINES_NOTATION_SETTINGS_H

#include <Rcpp.h>

#include <string>

#include "engine/amount_parse.h"
#include "engine/notation.h"
#include "engine/number_text.h"
#include "icu/locale_notation.h"
#include "routines/call_settings.h"

namespace tavix_r {

// A text setting that cannot be NA, refused by name.
std::string required_text(SEXP value, const char* name);
bool flag_of(SEXP value, const char* name);

}  // namespace tavix_r

#endif
