// The few facts about Unicode text that reading amounts needs: UTF-8
// decoding, decimal digits of every script, and the marks that only steer
// the direction of text. No R headers here.
#ifndef TAVIX_ENGINE_UNICODE_TEXT_H
#define TAVIX_ENGINE_UNICODE_TEXT_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace tavix {

// Decodes the UTF-8 character that starts at `bytes[at]` (of `size`) into
// `code` and returns its length in bytes. A byte that does not start a
// well-formed character is taken alone as U+FFFD, so every byte is read once.
// Inline: reading text in other scripts calls it for every character.
inline std::size_t decode_utf8(const unsigned char* bytes, std::size_t size,
                               std::size_t at, char32_t& code) {
  const unsigned char lead = bytes[at];
  code = 0xFFFD;
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  std::size_t length = 0;
  char32_t value = 0;
  char32_t lowest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1F;
    lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0F;
    lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07;
    lowest = 0x10000;
  } else {
    return 1;
  }
  if (size - at < length) return 1;
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = bytes[at + i];
    if ((next & 0xC0) != 0x80) return 1;
    value = (value << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  if (value < lowest || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) return 1;
  code = value;
  return length;
}

// Whether every byte of `text` is below 0x80, eight bytes at a time. Inline:
// every string a reader reads is tested first.
inline bool is_ascii(std::string_view text) {
  constexpr std::uint64_t high_bits = 0x8080808080808080u;
  const char* bytes = text.data();
  const std::size_t size = text.size();
  std::uint64_t word;
  if (size >= 8) {
    // Text in other scripts mostly shows a byte beyond ASCII in its first
    // word; the last word may overlap the one before it.
    for (std::size_t at = 0; at + 8 < size; at += 8) {
      std::memcpy(&word, bytes + at, 8);
      if ((word & high_bits) != 0) return false;
    }
    std::memcpy(&word, bytes + size - 8, 8);
    return (word & high_bits) == 0;
  }
  unsigned char high = 0;
  for (std::size_t at = 0; at < size; ++at) high |= static_cast<unsigned char>(bytes[at]);
  return (high & 0x80) == 0;
}

// Appends the UTF-8 form of `code` to `out`.
void encode_utf8(char32_t code, std::string& out);

// The value of a digit outside ASCII and the Arabic block, or -1.
int other_digit_value(char32_t code);

// The value of a decimal digit (Unicode category Nd: ASCII, Arabic-Indic,
// Devanagari, fullwidth and every other script's run of ten), or -1. The
// digits of the Arabic script, the most common beyond ASCII, and the
// letters around them are told without a search.
inline int digit_value(char32_t code) {
  if (code < 0x80) return code >= '0' && code <= '9' ? static_cast<int>(code - '0') : -1;
  if (code < 0x660) return -1;
  if (code < 0x800) {
    if (code - 0x660 < 10) return static_cast<int>(code - 0x660);
    if (code - 0x6F0 < 10) return static_cast<int>(code - 0x6F0);
    if (code - 0x7C0 < 10) return static_cast<int>(code - 0x7C0);
    return -1;
  }
  // No script has digits from U+1C5A to U+A61F: the punctuation, spaces and
  // currency signs written beside amounts, and CJK, are told at once.
  if (code - 0x1C5A < 0xA620 - 0x1C5A) return -1;
  return other_digit_value(code);
}

// The currency signs of Unicode (category Sc).
inline bool is_currency_sign(char32_t code) {
  return code == '$' || (code >= 0xA2 && code <= 0xA5) || code == 0x58F || code == 0x60B ||
         code == 0x7FE || code == 0x7FF || code == 0x9F2 || code == 0x9F3 || code == 0x9FB ||
         code == 0xAF1 || code == 0xBF9 || code == 0xE3F || code == 0x17DB ||
         (code >= 0x20A0 && code <= 0x20C0) || code == 0xA838 || code == 0xFDFC ||
         code == 0xFE69 || code == 0xFF04 || code == 0xFFE0 || code == 0xFFE1 ||
         code == 0xFFE5 || code == 0xFFE6 || code == 0x1E2FF || code == 0x1ECB0;
}

// Left-to-right, right-to-left and Arabic letter marks: invisible, written
// around numbers in bidirectional text, and no part of the amount.
inline bool is_direction_mark(char32_t code) {
  return code == 0x200E || code == 0x200F || code == 0x061C;
}

// The embedding, override and isolate characters (U+202A-U+202E,
// U+2066-U+2069): they can show the digits in another order than they are
// stored, so an amount holding one is doubtful.
inline bool is_direction_override(char32_t code) {
  return (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

constexpr char32_t minus_sign = 0x2212;

// The dashes people write as a minus sign, wherever they stand beside the
// digits: the minus sign, the figure and en dashes, and the small and
// fullwidth hyphen-minus. (The hyphens U+2010 and U+2011 are one only right
// before a digit.)
inline bool is_dash_minus(char32_t code) {
  return code == minus_sign || code == 0x2012 || code == 0x2013 || code == 0xFE63 ||
         code == 0xFF0D;
}

// The usual group marks, which every reading takes between groups of
// digits: , . ' \u2019 _, the Arabic U+066C, the reversed comma U+2E41 and
// the fullwidth U+FF0C and U+FF0E.
inline bool is_usual_group_mark(char32_t code) {
  return code == ',' || code == '.' || code == '\'' || code == 0x2019 || code == '_' ||
         code == 0x066C || code == 0x2E41 || code == 0xFF0C || code == 0xFF0E;
}

// The spaces that stand between groups of digits or between an amount and
// its symbol: the space, the no-break space, the spaces from U+2000 to
// U+200A (the figure and thin spaces among them), the narrow no-break
// space, the medium mathematical space and the ideographic space.
inline bool is_amount_space(char32_t code) {
  return code == 0x20 || code == 0xA0 || (code >= 0x2000 && code <= 0x200A) ||
         code == 0x202F || code == 0x205F || code == 0x3000;
}

// Whether a character is a letter, as far as telling an exponent from a
// word goes ("1e5 kr" holds one, "1e5kr" does not). Exact for ASCII;
// beyond it the letters of the Latin, Greek, Cyrillic, Armenian, Hebrew,
// Arabic, Syriac, Thaana and N'Ko blocks below U+0800 (with the combining
// marks written on them), and from U+0800 on
// every character outside the blocks of punctuation, symbols, private use
// and the forms of fullwidth punctuation and currency signs. Digits are
// told apart first by digit_value().
bool is_letter(char32_t code);

// The letters that is_letter() knows from U+0080 to U+07FF, as ranges of
// code points in ascending order, for tables that are filled range by range.
struct code_range {
  char32_t first;
  char32_t last;
};
const code_range* letter_ranges_below_0800(std::size_t& count);

}  // namespace tavix

#endif
