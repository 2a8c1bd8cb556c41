/*
 * Decodes text one character at a time and appends each unchanged or escaped; a separate check
 * asks the platform for its native encoding.
 */
#include "routines/shown_text.h"

#include <cstdio>
#include <cstring>

#include "engine/unicode_text.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <langinfo.h>
#endif

namespace tavix_r {

std::string shown_text(std::string_view text) {
  constexpr std::size_t longest = 40;
  std::string out = "\"";
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  for (std::size_t at = 0; at < text.size();) {
    // Tested only between characters, so one that starts at byte 39 is kept whole and the excerpt
    // can pass the limit by its remaining bytes.
    if (at >= longest) {
      out += "...";
      break;
    }
    char32_t code = 0;
    const std::size_t length = tavix::decode_utf8(bytes, text.size(), at, code);
    char escaped[12];
    // The length tells a malformed byte from a real U+FFFD, which takes three bytes.
    if (code == 0xFFFD && length == 1) {
      std::snprintf(escaped, sizeof escaped, "\\x%02x", bytes[at]);
      out += escaped;
    } else if (code < 0x20 || code == 0x7F) {
      std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned>(code));
      out += escaped;
    } else if (code == '"' || code == '\\') {
      out += '\\';
      out += static_cast<char>(code);
    } else {
      out.append(text.substr(at, length));
    }
    at += length;
  }
  return out + "\"";
}

bool native_is_utf8() {
#ifdef _WIN32
  return GetACP() == CP_UTF8;
#else
  const char* codeset = nl_langinfo(CODESET);
  return std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0;
#endif
}

}  // namespace tavix_r
