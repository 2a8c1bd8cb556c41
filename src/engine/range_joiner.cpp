/*
 * Trims spaces and direction marks from both ends of the text between two amounts, and a compact
 * word from its front, then accepts the rest only if it is exactly one range mark or range word,
 * returned as a view into the caller's text.
 */
#include "engine/range_joiner.h"

#include <cstddef>

#include "engine/unicode_text.h"

namespace tavix {

namespace {

const unsigned char* bytes_of(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

std::size_t past_spaces(std::string_view text, std::size_t at) {
  while (at < text.size()) {
    char32_t code = 0;
    const std::size_t length = decode_utf8(bytes_of(text), text.size(), at, code);
    if (!is_amount_space(code) && !is_direction_mark(code)) break;
    at += length;
  }
  return at;
}

bool is_range_mark(char32_t code) {
  return code == '-' || (code >= 0x2010 && code <= 0x2015) || code == 0x2212 || code == '~' ||
         code == 0x301C || code == 0xFF5E;
}

bool is_range_word(std::string_view text) {
  // The length test also keeps the writes below within the three bytes of `lower`.
  if (text.size() != 2 && text.size() != 3) return false;
  char lower[3] = {};
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char byte = text[i];
    lower[i] = byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
  }
  const std::string_view word(lower, text.size());
  return word == "to" || word == "bis";
}

}  // namespace

std::string_view range_joiner(std::string_view joiner, const compact_reader* words) {
  std::size_t at = past_spaces(joiner, 0);
  if (words != nullptr) {
    // For "K to ", a word end of 1 moves `at` to 2, and trimming the back leaves "to".
    const std::size_t end = words->word_end(joiner, at);
    if (end > 0) at = past_spaces(joiner, end);
  }
  // The joiner's last character that is no space.
  std::size_t end = joiner.size();
  while (end > at) {
    // Steps back over continuation bytes (10xxxxxx) to the character's first byte, but not before
    // `at`.
    std::size_t start = end - 1;
    while (start > at && (static_cast<unsigned char>(joiner[start]) & 0xC0) == 0x80) --start;
    char32_t code = 0;
    decode_utf8(bytes_of(joiner), joiner.size(), start, code);
    if (!is_amount_space(code) && !is_direction_mark(code)) break;
    end = start;
  }
  // Nothing is left to decode, and decode_utf8() reads a byte without checking for one.
  if (end == at) return std::string_view();
  const std::string_view middle = joiner.substr(at, end - at);
  char32_t code = 0;
  const std::size_t length = decode_utf8(bytes_of(middle), middle.size(), 0, code);
  // The mark must fill the whole middle, so "--" is no range.
  if (length == middle.size() && is_range_mark(code)) return middle;
  return is_range_word(middle) ? middle : std::string_view();
}

}  // namespace tavix
