// Registers the .Call routines with their argument counts, so that R refuses
// a call with the wrong number of arguments instead of reading garbage.
#include <R.h>
#include <R_ext/Rdynload.h>
#include <Rinternals.h>

#include "routines/routines.h"

static const R_CallMethodDef call_methods[] = {
    {"tavix_currency_format_", (DL_FUNC)&tavix_currency_format_, 6},
    {"tavix_currency_format_number_", (DL_FUNC)&tavix_currency_format_number_, 9},
    {"tavix_currency_unformat_", (DL_FUNC)&tavix_currency_unformat_, 2},
    {"tavix_currency_notation_", (DL_FUNC)&tavix_currency_notation_, 3},
    {"tavix_currency_locales_", (DL_FUNC)&tavix_currency_locales_, 0},
    {"tavix_format_notation_", (DL_FUNC)&tavix_format_notation_, 5},
    {"tavix_parse_amounts_", (DL_FUNC)&tavix_parse_amounts_, 4},
    {"tavix_icu_format_", (DL_FUNC)&tavix_icu_format_, 7},
    {"tavix_icu_digit_zeros_", (DL_FUNC)&tavix_icu_digit_zeros_, 0},
    {"tavix_compact_notation_", (DL_FUNC)&tavix_compact_notation_, 4},
    {"tavix_format_compact_", (DL_FUNC)&tavix_format_compact_, 5},
    {"tavix_compact_writer_", (DL_FUNC)&tavix_compact_writer_, 4},
    {"tavix_write_compact_", (DL_FUNC)&tavix_write_compact_, 2},
    {"tavix_icu_format_compact_", (DL_FUNC)&tavix_icu_format_compact_, 7},
    {"tavix_parse_compact_", (DL_FUNC)&tavix_parse_compact_, 6},
    {"tavix_amount_problems_", (DL_FUNC)&tavix_amount_problems_, 4},
    {"tavix_decimal_mark_votes_", (DL_FUNC)&tavix_decimal_mark_votes_, 2},
    {NULL, NULL, 0}};

extern "C" void R_init_tavix(DllInfo* dll) {
  R_registerRoutines(dll, NULL, call_methods, NULL, NULL);
  R_useDynamicSymbols(dll, FALSE);
}
