// Rounding a double as the decimal it is written as: 2.675 to two places is
// 2.68, as format_currency() writes it, not the 2.67 of the binary value
// just below. No R headers here.
#ifndef TAVIX_ENGINE_DECIMAL_ROUND_H
#define TAVIX_ENGINE_DECIMAL_ROUND_H

#include <optional>
#include <string>

#include "engine/increment_rounding.h"
#include "engine/number_text.h"

namespace tavix {

// The working room of the rounding, kept by the caller from amount to
// amount: the text buffer, and the step of the last negative place.
struct decimal_rounding_room {
  char buffer[scaled_text_capacity > step_text_capacity ? scaled_text_capacity
                                                        : step_text_capacity];
  std::string spill;
  int step_places = 0;
  std::optional<rounding_step> step;
};

// The double nearest to `value`'s shortest decimal rounded to `places`
// decimals (negative: to a multiple of 10^-places), ties by `rounding`: the
// decimal the formatter writes with that many decimals, or with that step.
// A value that rounds to zero keeps its sign, as round() gives; an infinity
// or NaN stays as it is.
double round_decimal(double value, int places, rounding_mode rounding,
                     decimal_rounding_room& room);

// The same to `significant` significant digits (at least 1) of the
// shortest decimal: 2.675 to 3 is 2.68, 9.995 to 3 is 10.
double round_significant(double value, int significant, rounding_mode rounding,
                         decimal_rounding_room& room);

}  // namespace tavix

#endif
