// Registers the .Call routines with their argument counts, so that R refuses
// a call with the wrong number of arguments instead of reading garbage.
#include <R.h>
#include <R_ext/Rdynload.h>
#include <Rinternals.h>

#include "routines/routines.h"

static const R_CallMethodDef call_methods[] = {
    {"tavix_currency_format_", (DL_FUNC)&tavix_currency_format_, 6},
    {"tavix_currency_unformat_", (DL_FUNC)&tavix_currency_unformat_, 2},
    {"tavix_currency_notation_", (DL_FUNC)&tavix_currency_notation_, 3},
    {"tavix_currency_locales_", (DL_FUNC)&tavix_currency_locales_, 1},
    {"tavix_icu_format_", (DL_FUNC)&tavix_icu_format_, 7},
    {"tavix_icu_digit_zeros_", (DL_FUNC)&tavix_icu_digit_zeros_, 0},
    {"tavix_compact_notation_", (DL_FUNC)&tavix_compact_notation_, 4},
    {"tavix_icu_format_compact_", (DL_FUNC)&tavix_icu_format_compact_, 7},
    {"tavix_decimal_mark_votes_", (DL_FUNC)&tavix_decimal_mark_votes_, 1},
    {"tavix_format_amounts_", (DL_FUNC)&tavix_format_amounts_, 2},
    {"tavix_parse_amounts_", (DL_FUNC)&tavix_parse_amounts_, 2},
    {"tavix_list_problems_", (DL_FUNC)&tavix_list_problems_, 2},
    {"tavix_count_notations_", (DL_FUNC)&tavix_count_notations_, 0},
    {"tavix_integer64_as_double_", (DL_FUNC)&tavix_integer64_as_double_, 1},
    {NULL, NULL, 0}};

extern "C" void R_init_tavix(DllInfo* dll) {
  R_registerRoutines(dll, NULL, call_methods, NULL, NULL);
  R_useDynamicSymbols(dll, FALSE);
}
