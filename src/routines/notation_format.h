// The R-facing functions of the notation path: any notation, from a locale
// or from plain settings, written over a vector; and reading amounts in
// any script.
#ifndef TAVIX_ROUTINES_NOTATION_FORMAT_H
#define TAVIX_ROUTINES_NOTATION_FORMAT_H

#include <Rcpp.h>

#include "engine/amount_parse.h"
#include "engine/notation.h"
#include "engine/number_text.h"

// Character vectors are read as UTF-8 (see tavix_r::utf8_elements), the
// same in every session.
// Numbers get exactly `digits` decimals, rounded as `rounding` says, and
// non-finite numbers give NA; text keeps its decimals as written. The
// results are marked UTF-8, the encoding of every piece of the notation.
Rcpp::CharacterVector format_numbers_in_(Rcpp::NumericVector x, const tavix::notation& form,
                                         int digits, tavix::rounding_mode rounding);
Rcpp::CharacterVector format_text_in_(Rcpp::CharacterVector x, const tavix::notation& form);

// Reads currency strings; NA for a missing string or one without a digit.
Rcpp::NumericVector read_amounts_(Rcpp::CharacterVector x, const tavix::amount_reading& reading);

#endif
