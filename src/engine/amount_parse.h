// Byte-level reading of one currency string. No R headers here: this file is
// compiled on its own by the fuzzers and the benchmarks.
#ifndef TAVIX_ENGINE_AMOUNT_PARSE_H
#define TAVIX_ENGINE_AMOUNT_PARSE_H

#include <array>
#include <string>
#include <string_view>

namespace tavix {

// The bytes that may stand for the decimal point, each on its own.
class mark_set {
 public:
  mark_set() = default;
  explicit mark_set(std::string_view marks);
  bool contains(unsigned char byte) const { return member_[byte]; }

 private:
  std::array<bool, 256> member_{};
};

// Reads the amount in `text`: its ASCII digits, with the decimal point at the
// last mark byte that touches a digit, negative when a '-' precedes the first
// digit or the digits stand in parentheses. Returns false when the text holds
// no digit. `scratch` is working space that the caller reuses across calls.
bool parse_amount(std::string_view text, const mark_set& marks,
                  std::string& scratch, double& value);

}  // namespace tavix

#endif
