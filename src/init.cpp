// Registers the .Call routines with their argument counts, so that R refuses
// a call with the wrong number of arguments instead of reading garbage.
#include <R.h>
#include <R_ext/Rdynload.h>
#include <Rinternals.h>

#include "routines/routines.h"

// The names of the settings records, remembered at load (call_settings.h,
// which needs Rcpp, not included here).
namespace tavix_r {
// Nothing in this file checks the declaration against its definition: if the namespace, name or
// parameters change there, the mismatch shows only when the library is linked or loaded.
void remember_setting_names();
}

// Each row gives the name R looks up, the routine's address and its number of arguments. The cast
// to DL_FUNC drops the signature, so the compiler cannot compare the count with the routine's
// parameters; change both together. With 3 for tavix_describe_notation_, a .Call passing 2
// arguments is an R error. The row of NULLs ends the table, so new rows go above it.
static const R_CallMethodDef call_methods[] = {
    {"tavix_currency_format_", (DL_FUNC)&tavix_currency_format_, 6},
    {"tavix_currency_unformat_", (DL_FUNC)&tavix_currency_unformat_, 2},
    {"tavix_describe_notation_", (DL_FUNC)&tavix_describe_notation_, 3},
    {"tavix_list_locales_", (DL_FUNC)&tavix_list_locales_, 1},
    {"tavix_list_currencies_", (DL_FUNC)&tavix_list_currencies_, 0},
    {"tavix_describe_compact_", (DL_FUNC)&tavix_describe_compact_, 4},
    {"tavix_count_decimal_marks_", (DL_FUNC)&tavix_count_decimal_marks_, 1},
    {"tavix_format_amounts_", (DL_FUNC)&tavix_format_amounts_, 2},
    {"tavix_parse_amounts_", (DL_FUNC)&tavix_parse_amounts_, 2},
    {"tavix_session_caches_", (DL_FUNC)&tavix_session_caches_, 2},
    {"tavix_most_pairs_held_", (DL_FUNC)&tavix_most_pairs_held_, 0},
    {"tavix_read_integer64_", (DL_FUNC)&tavix_read_integer64_, 1},
    {"tavix_money_text_", (DL_FUNC)&tavix_money_text_, 2},
    {"tavix_shared_currency_", (DL_FUNC)&tavix_shared_currency_, 2},
    {"tavix_new_money_", (DL_FUNC)&tavix_new_money_, 2},
    {"tavix_money_amounts_", (DL_FUNC)&tavix_money_amounts_, 1},
    {"tavix_money_currencies_", (DL_FUNC)&tavix_money_currencies_, 1},
    {"tavix_money_with_amounts_", (DL_FUNC)&tavix_money_with_amounts_, 2},
    {"tavix_money_keys_", (DL_FUNC)&tavix_money_keys_, 2},
    {"tavix_money_order_codes_", (DL_FUNC)&tavix_money_order_codes_, 1},
    {"tavix_money_pair_", (DL_FUNC)&tavix_money_pair_, 3},
    {"tavix_parse_money_", (DL_FUNC)&tavix_parse_money_, 2},
    {"tavix_parse_ranges_", (DL_FUNC)&tavix_parse_ranges_, 2},
    {"tavix_currency_names_", (DL_FUNC)&tavix_currency_names_, 1},
    {"tavix_currency_informal_symbols_", (DL_FUNC)&tavix_currency_informal_symbols_, 0},
    {"tavix_setting_choices_", (DL_FUNC)&tavix_setting_choices_, 0},
    {"tavix_shown_text_", (DL_FUNC)&tavix_shown_text_, 2},
    {"tavix_register_currency_", (DL_FUNC)&tavix_register_currency_, 6},
    {"tavix_forget_currency_", (DL_FUNC)&tavix_forget_currency_, 1},
    {"tavix_currency_fraction_digits_", (DL_FUNC)&tavix_currency_fraction_digits_, 1},
    {"tavix_round_decimals_", (DL_FUNC)&tavix_round_decimals_, 4},
    {"tavix_decimal_sums_", (DL_FUNC)&tavix_decimal_sums_, 3},
    {"tavix_locale_option_", (DL_FUNC)&tavix_locale_option_, 0},
    // Test references, for the tests, benchmarks and tools.
    {"tavix_test_format_with_icu_", (DL_FUNC)&tavix_test_format_with_icu_, 7},
    {"tavix_test_format_with_icu_options_", (DL_FUNC)&tavix_test_format_with_icu_options_, 4},
    {"tavix_test_list_digit_zeros_", (DL_FUNC)&tavix_test_list_digit_zeros_, 0},
    {"tavix_test_format_compact_with_icu_", (DL_FUNC)&tavix_test_format_compact_with_icu_, 7},
    {"tavix_test_parse_money_with_icu_", (DL_FUNC)&tavix_test_parse_money_with_icu_, 3},
    {"tavix_test_plural_categories_", (DL_FUNC)&tavix_test_plural_categories_, 3},
    {"tavix_test_plural_categories_with_icu_", (DL_FUNC)&tavix_test_plural_categories_with_icu_, 3},
    {"tavix_test_rules_plural_categories_", (DL_FUNC)&tavix_test_rules_plural_categories_, 3},
    {"tavix_test_rules_plural_categories_with_icu_",
     (DL_FUNC)&tavix_test_rules_plural_categories_with_icu_, 3},
    {"tavix_test_plural_keywords_with_icu_", (DL_FUNC)&tavix_test_plural_keywords_with_icu_, 1},
    {"tavix_test_plural_rules_text_", (DL_FUNC)&tavix_test_plural_rules_text_, 1},
    {"tavix_test_plural_rules_categories_", (DL_FUNC)&tavix_test_plural_rules_categories_, 1},
    {"tavix_test_plural_operands_", (DL_FUNC)&tavix_test_plural_operands_, 2},
    {NULL, NULL, 0}};

// R looks for this function by name, R_init_ followed by the library's name, when it loads the
// library. extern "C" keeps the name unmangled; under another name it would not be run and nothing
// below would be registered.
extern "C" void R_init_tavix(DllInfo* dll) {
  // The tables are passed in the order .C, .Call, .Fortran, .External; only .Call has one.
  R_registerRoutines(dll, NULL, call_methods, NULL, NULL);
  // With FALSE, R no longer searches the library's exported symbols for a name given as a string.
  // A routine left out of the table is then not found by .Call, even if it is exported.
  R_useDynamicSymbols(dll, FALSE);
  // Done during loading, so the names are in place before R code can call a routine.
  tavix_r::remember_setting_names();
}
