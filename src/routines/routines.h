// The .Call entry points, declared for the registration table in init.cpp.
#ifndef TAVIX_ROUTINES_ROUTINES_H
#define TAVIX_ROUTINES_ROUTINES_H

#include <Rinternals.h>

extern "C" {
// C linkage keeps these names unmangled. A changed parameter list must be matched by the
// registered argument count and the .Call in R.
SEXP tavix_currency_format_(SEXP x, SEXP currency_symbol, SEXP symbol_first,
                            SEXP group_size, SEXP decimal_separator,
                            SEXP group_separator);
SEXP tavix_currency_unformat_(SEXP x, SEXP decimal);
SEXP tavix_describe_notation_(SEXP locale, SEXP currency, SEXP display);
SEXP tavix_list_locales_(SEXP with_currency);
SEXP tavix_list_currencies_();
SEXP tavix_describe_compact_(SEXP locale, SEXP currency, SEXP display, SEXP accounting);
SEXP tavix_count_decimal_marks_(SEXP x);
SEXP tavix_format_amounts_(SEXP x, SEXP settings);
SEXP tavix_parse_amounts_(SEXP x, SEXP settings);
// Clearing comes before the bound is checked, so a negative bound is refused after the caches are
// already emptied. The sizes are read last and show the state after both steps.
SEXP tavix_session_caches_(SEXP clear, SEXP bound);
SEXP tavix_most_pairs_held_(void);
SEXP tavix_read_integer64_(SEXP x);
SEXP tavix_money_text_(SEXP amount, SEXP currency);
// The first counting element sets the code the later ones are compared with. For 5 USD and a
// missing EUR amount, skip_missing TRUE gives "USD" and FALSE gives a character vector of length
// 0.
SEXP tavix_shared_currency_(SEXP x, SEXP skip_missing);
SEXP tavix_new_money_(SEXP amount, SEXP currency);
SEXP tavix_money_amounts_(SEXP x);
SEXP tavix_money_currencies_(SEXP x);
SEXP tavix_money_with_amounts_(SEXP x, SEXP amount);
SEXP tavix_money_keys_(SEXP x, SEXP for_match);
SEXP tavix_money_order_codes_(SEXP x);
SEXP tavix_money_pair_(SEXP op, SEXP x, SEXP y);
SEXP tavix_parse_money_(SEXP x, SEXP settings);
SEXP tavix_parse_ranges_(SEXP x, SEXP settings);
SEXP tavix_currency_names_(SEXP locale);
SEXP tavix_currency_informal_symbols_();
SEXP tavix_setting_choices_();
SEXP tavix_shown_text_(SEXP text, SEXP quote);
SEXP tavix_register_currency_(SEXP code, SEXP digits, SEXP symbol, SEXP narrow, SEXP name,
                              SEXP plural);
SEXP tavix_forget_currency_(SEXP code);
SEXP tavix_currency_fraction_digits_(SEXP codes);
SEXP tavix_round_decimals_(SEXP amount, SEXP places, SEXP rounding, SEXP significant);
SEXP tavix_decimal_sums_(SEXP amount, SEXP na_rm, SEXP what);
SEXP tavix_locale_option_(void);
// Test references (test_references.cpp): called by the tests, benchmarks
// and tools only.
SEXP tavix_test_format_with_icu_(SEXP x, SEXP locale, SEXP currency, SEXP display, SEXP accounting,
                                 SEXP rounding, SEXP digits);
// The eight options are read by position, not by name. A compact text other than "long" or "short"
// means none.
SEXP tavix_test_format_with_icu_options_(SEXP x, SEXP locale, SEXP currency, SEXP options);
SEXP tavix_test_list_digit_zeros_(void);
SEXP tavix_test_format_compact_with_icu_(SEXP x, SEXP locale, SEXP currency, SEXP display,
                                         SEXP accounting, SEXP rounding, SEXP digits);
// A display other than "code" selects the symbol. A currency is stored after a successful parse,
// and an empty one becomes NA.
SEXP tavix_test_parse_money_with_icu_(SEXP x, SEXP locale, SEXP display);
// For three texts, one or three exponents are accepted and two are refused. An NA text gives NA,
// but an NA exponent is refused.
SEXP tavix_test_plural_categories_(SEXP locale, SEXP texts, SEXP exponents);
SEXP tavix_test_plural_categories_with_icu_(SEXP locale, SEXP texts, SEXP exponents);
// Builds the rules from the given text for this call, without the session's kept rules.
SEXP tavix_test_rules_plural_categories_(SEXP rules, SEXP texts, SEXP exponents);
SEXP tavix_test_rules_plural_categories_with_icu_(SEXP rules, SEXP texts, SEXP exponents);
SEXP tavix_test_plural_keywords_with_icu_(SEXP locale);
SEXP tavix_test_plural_rules_text_(SEXP locale);
SEXP tavix_test_plural_rules_categories_(SEXP rules);
// Unlike the category routines, this one refuses an NA text.
SEXP tavix_test_plural_operands_(SEXP texts, SEXP exponents);
}

#endif
