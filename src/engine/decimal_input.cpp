/*
 * Turns amounts into plain ASCII decimal text, from either a string or a 64-bit integer. ASCII
 * strings are only checked and handed back as a view of themselves, while others are rewritten
 * digit by digit into the caller's storage. Neither result owns its characters, so the text,
 * storage or buffer behind it must outlive the view and stay unchanged.
 */
#include "engine/decimal_input.h"

#include "engine/unicode_text.h"

namespace tavix {

namespace {

bool read_ascii_decimal(std::string_view text) {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  const std::size_t integer_start = at;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
  if (at == integer_start) return false;
  if (at == text.size()) return true;
  if (text[at] != '.') return false;
  const std::size_t fraction_start = ++at;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
  // Digits are required on both sides of a full stop, so "5." and ".5" both fail.
  return at == text.size() && at > fraction_start;
}

}  // namespace

bool read_exact_decimal(std::string_view text, std::string& storage, std::string_view& ascii) {
  if (is_ascii(text)) {
    ascii = text;
    return read_ascii_decimal(text);
  }
  storage.clear();
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t at = 0;
  if (text[0] == '-' || text[0] == '+') storage.push_back(text[at++]);
  char32_t zero = 0;
  bool fraction = false;
  while (at < text.size()) {
    char32_t code = 0;
    const std::size_t length = decode_utf8(bytes, text.size(), at, code);
    at += length;
    if (code == U'.' && !fraction && !storage.empty() && storage.back() != '-' &&
        storage.back() != '+') {
      fraction = true;
      storage.push_back('.');
      continue;
    }
    const int value = digit_value(code);
    if (value < 0) return false;
    // Code point minus value gives the script's zero: U+0663 (3) gives U+0660, so a later U+0967
    // (1), whose zero is U+0966, is refused.
    const char32_t digit_zero = code - static_cast<char32_t>(value);
    if (zero == 0) zero = digit_zero;
    if (digit_zero != zero) return false;  // digits of two scripts
    storage.push_back(static_cast<char>('0' + value));
  }
  // Testing zero first keeps back() off an empty storage; the rest refuses a trailing full stop.
  if (zero == 0 || storage.back() < '0' || storage.back() > '9') return false;
  ascii = storage;
  return true;
}

// A sign, the 19 digits of the largest magnitude, a full stop and the zeros.
static_assert(1 + 19 + 1 + max_fixed_digits <= integer_text_capacity,
              "integer_text() stays within its buffer");

// Fills the buffer from its end backwards, so the view rarely starts at buffer and has no
// terminating null: -5 with 2 digits gives "-5.00".
std::string_view integer_text(std::int64_t value, int digits, char* buffer) {
  if (digits > max_fixed_digits) digits = max_fixed_digits;
  char* end = buffer + integer_text_capacity;
  char* at = end;
  if (digits > 0) {
    at -= digits;
    for (int i = 0; i < digits; ++i) at[i] = '0';
    *--at = '.';
  }
  // The magnitude as unsigned, so the most negative value has one too.
  std::uint64_t rest = value < 0 ? 0 - static_cast<std::uint64_t>(value)
                                 : static_cast<std::uint64_t>(value);
  // The body runs once even for 0, which gives "0".
  do {
    *--at = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  if (value < 0) *--at = '-';
  return std::string_view(at, static_cast<std::size_t>(end - at));
}

}  // namespace tavix
