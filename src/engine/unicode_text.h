// The few facts about Unicode text that reading amounts needs: UTF-8
// decoding, decimal digits of every script, and the marks that only steer
// the direction of text. No R headers here.
#ifndef TAVIX_ENGINE_UNICODE_TEXT_H
#define TAVIX_ENGINE_UNICODE_TEXT_H

#include <cstddef>
#include <string>
#include <string_view>

namespace tavix {

// Decodes the UTF-8 character that starts at `bytes[at]` (of `size`) into
// `code` and returns its length in bytes. A byte that does not start a
// well-formed character is taken alone as U+FFFD, so every byte is read once.
std::size_t decode_utf8(const unsigned char* bytes, std::size_t size, std::size_t at,
                        char32_t& code);

// Appends the UTF-8 form of `code` to `out`.
void encode_utf8(char32_t code, std::string& out);

// The value of a decimal digit (Unicode category Nd: ASCII, Arabic-Indic,
// Devanagari, fullwidth and every other script's run of ten), or -1.
int digit_value(char32_t code);

// Left-to-right, right-to-left and Arabic letter marks: invisible, written
// around numbers in bidirectional text, and no part of the amount.
inline bool is_direction_mark(char32_t code) {
  return code == 0x200E || code == 0x200F || code == 0x061C;
}

constexpr char32_t minus_sign = 0x2212;

}  // namespace tavix

#endif
