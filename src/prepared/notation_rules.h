// How a locale's description becomes the notation the engine writes: the
// form for the negative style, the caller's overrides (the symbol put in or
// moved, other marks and groups) and the refusals of settings that
// contradict each other. Every path builds its notation here. No R or ICU
// headers.
#ifndef TAVIX_PREPARED_NOTATION_RULES_H
#define TAVIX_PREPARED_NOTATION_RULES_H

#include <string>

#include <optional>

#include "engine/compact_format.h"
#include "engine/increment_rounding.h"
#include "engine/notation.h"
#include "icu/compact_notation.h"
#include "icu/name_forms.h"
#include "icu/locale_notation.h"
#include "prepared/format_options.h"

namespace tavix {

// The form of positive amounts with a plus sign, as ICU places it: where
// the negative form holds the minus sign, that form with the plus sign in
// its place ("€ -5,00" gives "€ +5,00"); otherwise, as beside brackets,
// the plus sign before the positive form ("+€ 5,00"). Every kind of
// notation takes its plus forms from here. Give the affixes with U+00A4
// where the symbol goes, not the symbol: a symbol or currency name may hold
// a hyphen.
affixes plus_form(const affixes& positive, const affixes& negative,
                  const std::string& minus_sign, const std::string& plus_sign);

// Makes `plus` the positive form of `form` as `positive` asks: for every
// amount that is not negative with plus, for all but zero (which keeps the
// positive form) with plus_except_zero. Nothing changes with plain.
void use_plus_form(notation& form, const affixes& plus, positive_sign positive);

// The notation of `about` for `options` (its negative style and
// overrides). Throws a refusal for settings that cannot be written
// unambiguously (marks alike, digits in a mark, a sign, a direction
// override or a mark beside the digits in a symbol).
notation locale_notation_for(const tavix_icu::currency_description& about,
                             const writer_options& options);

// The notation of one plural category's full-name form: `about` (its
// digits, marks and groups, as ICU writes them with names) around that
// form's affixes and name.
notation locale_name_notation_for(const tavix_icu::currency_description& about,
                                  const tavix_icu::name_form& form,
                                  const writer_options& options);

// The same without a locale: "$" before the digits, groups of three, "."
// and ",", each replaced where given. Text keeps its sign beside the digits.
notation plain_notation_for(const writer_options& options);

// The compact forms of `compact` around the locale notation, with the
// same overrides.
compact_notation locale_compact_for(const tavix_icu::currency_description& about,
                                    const tavix_icu::compact_description& compact,
                                    const writer_options& options);

// The English short scale around the plain notation.
compact_notation plain_compact_for(const writer_options& options);

// The decimals an amount is written with: `options.digits` where given,
// else the currency's.
int fraction_digits_for(const tavix_icu::currency_description* about,
                        const writer_options& options);

// The step amounts are rounded to: the currency's cash step and decimals
// with `options.cash`, or `options.increment` with the decimals it has (or
// `options.digits`, not fewer); none without either. Refuses a step with
// more decimals than `digits` or than can be written.
std::optional<rounding_step> rounding_step_for(const tavix_icu::currency_description* about,
                                               const writer_options& options);

// Refuses an empty decimal mark where decimals are written: numbers with
// `digits` decimals (-1: as many as compact rounding gives), or, with
// `element` >= 0, the text of that element of `x`, which has some.
void check_decimals_written(const notation& form, int digits, long long element = -1);

}  // namespace tavix

#endif
