// UTF-8 and the decimal digits of Unicode as the references see them,
// written without the engine's own so that the checks and the edge-case
// table can hold one to the other.
#ifndef TAVIX_FUZZ_UNICODE_REFERENCE_H
#define TAVIX_FUZZ_UNICODE_REFERENCE_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tavix_fuzz {

// A byte that starts no well-formed character decodes alone, as U+FFFD.
std::size_t reference_decode(const unsigned char* bytes, std::size_t size, std::size_t at,
                             char32_t& code);
int reference_digit_value(char32_t code);
// The zero of each run of ten decimal digits beyond ASCII.
std::size_t script_count();
char32_t script_zero(std::size_t script);

struct character {
  char32_t code;
  bool stray;  // a byte that starts no well-formed character
};

std::vector<character> characters_of(std::string_view text);
// The decimal marks as whole characters; a stray byte among them is none.
std::vector<char32_t> mark_characters(std::string_view marks);
bool holds(const std::vector<char32_t>& codes, char32_t code);
// '-', U+2212 or one of `minus_signs`.
bool is_minus(char32_t code, const std::vector<char32_t>& minus_signs);
// The left-to-right, right-to-left and Arabic letter marks.
bool is_direction(char32_t code);
// Each character as "U+XXXX", a stray byte as "<stray>".
std::string show_codes(std::string_view text);

}  // namespace tavix_fuzz

#endif
