// Byte-level reading of one currency string. No R headers here: this file is
// compiled on its own by the fuzzers and the benchmarks.
#ifndef TAVIX_ENGINE_AMOUNT_PARSE_H
#define TAVIX_ENGINE_AMOUNT_PARSE_H

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tavix {

// The marks that may stand for the decimal point. Read as bytes, each byte
// of the text is a mark on its own; read as characters, each UTF-8
// character is, so "\u066b" (the Arabic decimal separator) is one mark.
class mark_set {
 public:
  mark_set() = default;
  explicit mark_set(std::string_view marks);
  static mark_set characters(std::string_view marks);

  bool contains(unsigned char byte) const { return bytes_[byte]; }
  bool contains_character(char32_t code) const;

 private:
  std::array<bool, 256> bytes_{};
  std::vector<char32_t> wide_;
};

// Reads the amount in `text`: its ASCII digits, with the decimal point at the
// last mark byte that touches a digit, negative when a '-' precedes the first
// digit or the digits stand in parentheses. Returns false when the text holds
// no digit. `scratch` is working space that the caller reuses across calls.
bool parse_amount(std::string_view text, const mark_set& marks,
                  std::string& scratch, double& value);

// How text in any script is read: the decimal marks (as characters) and any
// minus sign besides '-' and U+2212.
struct amount_reading {
  mark_set decimal_marks;
  std::vector<char32_t> minus_signs;
};

// Reads `text` (UTF-8) as parse_amount() does, and further: the decimal
// digits of every script count as digits, U+2212 and the reading's minus
// signs as a minus, also after the last digit, marks are whole characters,
// and direction marks are passed over as if they were not there.
bool read_amount(std::string_view text, const amount_reading& reading,
                 std::string& scratch, double& value);

}  // namespace tavix

#endif
