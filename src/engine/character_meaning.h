// What each character means to the reading of an amount: the tokens that
// the readers hand to the scanner and to the fast path, and the readers of
// bytes and of ASCII text. Shared by the parts of amount_parse.cpp only.
#ifndef TAVIX_ENGINE_CHARACTER_MEANING_H
#define TAVIX_ENGINE_CHARACTER_MEANING_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/amount_parse.h"

namespace tavix::parse_detail {

// What a character means for an amount: a digit's value (0 to 9), or one
// of these.
enum : std::uint8_t {
  mark_token = 10,
  minus_token,
  opening_token,
  closing_token,
  invisible_token,
  other_token,
  // Told apart only when text is read as characters (parse_currency()): the
  // byte reader never gives them, and the reading of an amount takes them
  // as other_token but where an exponent may stand.
  plus_token,
  exponent_token,  // 'e' and 'E'
  letter_token,
  space_token,     // spaces that may stand between groups of digits
  group_token,     // the usual group marks: , . ' \u2019 _, the Arabic U+066C, the
                   // reversed comma U+2E41 and the fullwidth U+FF0C and U+FF0E
  slash_token,     // '/', which joins a word to its full stop ("S/.")
  hyphen_token,    // U+2010 and U+2011, and the triangles U+25B2 and U+25B3 of
                   // Japanese accounts: a minus only right before a digit
  percent_token    // % and the per-mille and Arabic and fullwidth percent signs
};

// What a byte read alone means: every ASCII character, and every byte when
// the text is read as bytes.
inline std::uint8_t byte_meaning(unsigned char byte, const mark_set& marks) {
  if (byte >= '0' && byte <= '9') return static_cast<std::uint8_t>(byte - '0');
  // A mark is never a sign or a bracket, wherever it stands.
  if (marks.contains(byte)) return mark_token;
  if (byte == '-') return minus_token;
  if (byte == '(') return opening_token;
  if (byte == ')') return closing_token;
  return other_token;
}

// Whether text with no digit is the accounting form of zero: one dash and a
// currency symbol or a three-letter code, with only spaces and direction
// marks besides ("$ -", "- \u20ac", "USD -").
bool is_accounting_zero(std::string_view text);

// The words of letters that give an amount its sign as bank statements
// write them: "DR", "Dr" or "Dr." for a debit, "CR", "Cr" or "Cr." for a
// credit, a full stop after either, each a word of its own (no letter after it; the caller knows none
// stands before it).
enum class sign_word : std::uint8_t { none, debit, credit };
sign_word sign_word_at(const unsigned char* bytes, std::size_t size, std::size_t at);

// Reading bytes: only ASCII digits are digits and every byte stands alone.
struct byte_reader {
  const mark_set& marks;
  static constexpr bool characters = false;
  std::uint8_t next(const unsigned char* bytes, std::size_t, std::size_t& at) const {
    return byte_meaning(bytes[at++], marks);
  }
};

// Reading text known to be ASCII: what each byte means is the reader's own
// table, with no test for the bytes that start longer characters.
struct ascii_reader {
  const std::uint8_t* meaning;
  std::uint8_t next(const unsigned char* bytes, std::size_t, std::size_t& at) const {
    return meaning[bytes[at++]];
  }
};

}  // namespace tavix::parse_detail

#endif
