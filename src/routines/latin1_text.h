// Strings marked "latin1" as UTF-8. R reads that mark as Windows-1252 (its
// own conversion gives U+20AC for byte 0x80), and so does this. Converting
// here, not with Rf_translateCharUTF8(), asks R for no memory: R's
// conversion loses its working buffer when it runs out of memory midway.
#ifndef TAVIX_ROUTINES_LATIN1_TEXT_H
#define TAVIX_ROUTINES_LATIN1_TEXT_H

#include <string>
#include <string_view>

#include "engine/unicode_text.h"

namespace tavix_r {

// Appends the UTF-8 form of Windows-1252 `text` to `out`. The five bytes
// that code no character become U+FFFD, neither a digit nor a mark.
inline void append_latin1_as_utf8(std::string_view text, std::string& out) {
  static constexpr char16_t from_0x80[32] = {
      0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
      0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
  for (const char byte : text) {
    const auto code = static_cast<unsigned char>(byte);
    if (code < 0x80) {
      out.push_back(byte);
    } else {
      tavix::encode_utf8(code < 0xA0 ? from_0x80[code - 0x80] : char32_t{code}, out);
    }
  }
}

}  // namespace tavix_r

#endif
