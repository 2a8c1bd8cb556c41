// Text of the caller's as an error message shows it: quoted, cut after 40
// bytes, with bytes that are not UTF-8 and control characters escaped, so
// that the message itself is always valid text.
#ifndef TAVIX_ROUTINES_SHOWN_TEXT_H
#define TAVIX_ROUTINES_SHOWN_TEXT_H

#include <cmath>
#include <string>
#include <string_view>

namespace tavix_r {

std::string shown_text(std::string_view text);

// Whether the session's native encoding is UTF-8, as R's l10n_info() says.
bool native_is_utf8();

// An infinite amount of money is a missing one, as are NA and NaN.
inline bool is_amount(double value) { return std::isfinite(value); }

}  // namespace tavix_r

#endif
