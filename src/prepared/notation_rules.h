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
#include "icu/locale_notation.h"
#include "prepared/format_options.h"

namespace tavix {

// The notation of `about` for `options` (its negative style and
// overrides). Throws a refusal for settings that cannot be written
// unambiguously (marks alike, digits in a mark, a symbol of signs).
notation locale_notation_for(const tavix_icu::currency_description& about,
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
