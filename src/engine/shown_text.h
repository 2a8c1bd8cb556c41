// Text of the caller's as a message shows it: quoted, cut after 40
// characters with "\u2026", with bytes that are not UTF-8 and control
// characters escaped, so that the message itself is always valid text and
// short however long the value. Every message that quotes a value of the
// caller's quotes it through here, R's messages too (tavix_shown_text_).
// No R or ICU headers here.
#ifndef TAVIX_ENGINE_SHOWN_TEXT_H
#define TAVIX_ENGINE_SHOWN_TEXT_H

#include <string>
#include <string_view>

namespace tavix {

// `quote` stands on both sides and is escaped inside, as is a backslash.
std::string shown_text(std::string_view text, std::string_view quote = "\"");

}  // namespace tavix

#endif
