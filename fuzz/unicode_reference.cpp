#include "unicode_reference.h"

#include <algorithm>
#include <cstdio>

namespace tavix_fuzz {

namespace {

// The zeros of the decimal digit runs of Unicode 15.0 outside ASCII, taken
// from ICU 72's character data (u_charType U_DECIMAL_DIGIT_NUMBER with digit
// value 0) rather than from the engine's source.
constexpr char32_t zeros_of_scripts[] = {
    0x0660,  0x06F0,  0x07C0,  0x0966,  0x09E6,  0x0A66,  0x0AE6,  0x0B66,  0x0BE6,
    0x0C66,  0x0CE6,  0x0D66,  0x0DE6,  0x0E50,  0x0ED0,  0x0F20,  0x1040,  0x1090,
    0x17E0,  0x1810,  0x1946,  0x19D0,  0x1A80,  0x1A90,  0x1B50,  0x1BB0,  0x1C40,
    0x1C50,  0xA620,  0xA8D0,  0xA900,  0xA9D0,  0xA9F0,  0xAA50,  0xABF0,  0xFF10,
    0x104A0, 0x10D30, 0x11066, 0x110F0, 0x11136, 0x111D0, 0x112F0, 0x11450, 0x114D0,
    0x11650, 0x116C0, 0x11730, 0x118E0, 0x11950, 0x11C50, 0x11D50, 0x11DA0, 0x11F50,
    0x16A60, 0x16AC0, 0x16B50, 0x1D7CE, 0x1D7D8, 0x1D7E2, 0x1D7EC, 0x1D7F6, 0x1E140,
    0x1E2F0, 0x1E4F0, 0x1E950, 0x1FBF0};

}  // namespace

std::size_t script_count() { return sizeof zeros_of_scripts / sizeof zeros_of_scripts[0]; }

char32_t script_zero(std::size_t script) { return zeros_of_scripts[script]; }

// A value for every code point, filled in once from the runs: a lookup
// unlike the engine's search, and cheap enough for every character a
// fuzzer reads.
int reference_digit_value(char32_t code) {
  static const std::vector<signed char> values = [] {
    std::vector<signed char> all(0x110000, -1);
    for (char32_t d = 0; d < 10; ++d) all['0' + d] = static_cast<signed char>(d);
    for (const char32_t zero : zeros_of_scripts) {
      for (char32_t d = 0; d < 10; ++d) all[zero + d] = static_cast<signed char>(d);
    }
    return all;
  }();
  return code < values.size() ? values[code] : -1;
}

// From the table of well-formed byte sequences in the Unicode standard: the
// lead byte fixes the length and the range of the second byte, which is
// what rules out overlong forms, surrogates and values past U+10FFFF.
std::size_t reference_decode(const unsigned char* bytes, std::size_t size, std::size_t at,
                             char32_t& code) {
  const unsigned char lead = bytes[at];
  code = 0xFFFD;
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 1;
  }
  if (size - at < length) return 1;
  if (bytes[at + 1] < low || bytes[at + 1] > high) return 1;
  for (std::size_t i = 2; i < length; ++i) {
    if (bytes[at + i] < 0x80 || bytes[at + i] > 0xBF) return 1;
  }
  const unsigned char lead_bits[] = {0, 0, 0x1F, 0x0F, 0x07};
  char32_t value = lead & lead_bits[length];
  for (std::size_t i = 1; i < length; ++i) value = (value << 6) | (bytes[at + i] & 0x3F);
  code = value;
  return length;
}

std::vector<character> characters_of(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  std::vector<character> out;
  for (std::size_t at = 0; at < text.size();) {
    char32_t code = 0;
    const std::size_t length = reference_decode(bytes, text.size(), at, code);
    out.push_back({code, length == 1 && code == 0xFFFD});
    at += length;
  }
  return out;
}

bool holds(const std::vector<char32_t>& codes, char32_t code) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The decimal marks as whole characters; a stray byte among them is none.
std::vector<char32_t> mark_characters(std::string_view marks) {
  std::vector<char32_t> out;
  for (const character c : characters_of(marks)) {
    if (!c.stray) out.push_back(c.code);
  }
  // The fullwidth full stop and comma stand for '.' and ','; the Arabic
  // decimal separator is a mark in every reading.
  if (holds(out, '.')) out.push_back(0xFF0E);
  if (holds(out, ',')) out.push_back(0xFF0C);
  out.push_back(0x066B);
  return out;
}


bool is_minus(char32_t code, const std::vector<char32_t>& minus_signs) {
  return code == '-' || code == 0x2212 || code == 0x2012 || code == 0x2013 || code == 0xFE63 ||
         code == 0xFF0D || holds(minus_signs, code);
}

bool is_direction(char32_t code) { return code == 0x200E || code == 0x200F || code == 0x061C; }

std::string show_codes(std::string_view text) {
  std::string out;
  for (const character c : characters_of(text)) {
    char hex[16];
    std::snprintf(hex, sizeof hex, c.stray ? "<stray> " : "U+%04X ", static_cast<unsigned>(c.code));
    out += hex;
  }
  return out;
}

}  // namespace tavix_fuzz
