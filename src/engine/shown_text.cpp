/*
 * Decodes the text one character at a time and appends each between the quotes, as its own bytes
 * or escaped.
 */
#include "engine/shown_text.h"

#include <cstdio>
#include <cstring>

#include "engine/unicode_text.h"

namespace tavix {

std::string shown_text(std::string_view text, std::string_view quote) {
  constexpr std::size_t longest = 40;
  std::string out(quote);
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t shown = 0;
  for (std::size_t at = 0; at < text.size(); ++shown) {
    // Tested before decoding, so exactly 40 characters get no ellipsis; a 41st brings it.
    if (shown == longest) {
      out += "\xE2\x80\xA6";  // U+2026
      break;
    }
    char32_t code = 0;
    const std::size_t length = decode_utf8(bytes, text.size(), at, code);
    char escaped[12];
    // A real U+FFFD in the text is three bytes long and is copied unchanged; length 1 means a
    // malformed byte.
    if (code == 0xFFFD && length == 1) {
      std::snprintf(escaped, sizeof escaped, "\\x%02x", bytes[at]);
      out += escaped;
    } else if (code < 0x20 || code == 0x7F) {
      std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned>(code));
      out += escaped;
    } else if (code == '\\' || (quote.size() == 1 && code == static_cast<char32_t>(quote[0]))) {
      // A quote longer than one byte is not escaped inside the text.
      out += '\\';
      out += static_cast<char>(code);
    } else {
      out.append(text.substr(at, length));
    }
    at += length;
  }
  return out.append(quote);
}

}  // namespace tavix
