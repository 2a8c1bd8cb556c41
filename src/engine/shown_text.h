// Text of the caller's as an error message shows it: quoted, cut after 40
// bytes, with bytes that are not UTF-8 and control characters escaped, so
// that the message itself is always valid text. No R or ICU headers here.
#ifndef TAVIX_ENGINE_SHOWN_TEXT_H
#define TAVIX_ENGINE_SHOWN_TEXT_H

#include <string>
#include <string_view>

namespace tavix {

std::string shown_text(std::string_view text);

}  // namespace tavix

#endif
