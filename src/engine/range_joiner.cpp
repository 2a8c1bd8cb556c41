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

// Past the currency signs from `at` ("$5-$10" repeats the symbol).
std::size_t past_currency_signs(std::string_view text, std::size_t at) {
  while (at < text.size()) {
    char32_t code = 0;
    const std::size_t length = decode_utf8(bytes_of(text), text.size(), at, code);
    if (!is_currency_sign(code)) break;
    at += length;
  }
  return at;
}

// Past a short word of letters from `at`, with its full stop ("K", "Mio.",
// "USD"): what a compact word or a code of the first amount may be where no
// reader of compact words tells it.
std::size_t past_short_word(std::string_view text, std::size_t at) {
  std::size_t end = at;
  std::size_t letters = 0;
  while (end < text.size()) {
    char32_t code = 0;
    const std::size_t length = decode_utf8(bytes_of(text), text.size(), end, code);
    if (!is_letter(code) || digit_value(code) >= 0) break;
    end += length;
    ++letters;
  }
  if (letters == 0 || letters > 4) return at;
  if (end < text.size() && text[end] == '.') ++end;
  return end;
}

bool is_range_mark(char32_t code) {
  return code == '-' || (code >= 0x2010 && code <= 0x2015) || code == 0x2212 || code == '~' ||
         code == 0x301C || code == 0xFF5E;
}

// The length of the range word ("to", "bis", any case) at `at`, or 0.
std::size_t range_word_length(std::string_view text, std::size_t at) {
  for (const std::string_view word : {std::string_view("to"), std::string_view("bis")}) {
    if (text.size() - at < word.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < word.size() && same; ++i) {
      const char byte = text[at + i];
      same = (byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte) == word[i];
    }
    const std::size_t end = at + word.size();
    // A word of its own: no letter right after it.
    if (same && (end == text.size() || !(((text[end] | 0x20) >= 'a' && (text[end] | 0x20) <= 'z')))) {
      return word.size();
    }
  }
  return 0;
}

// The joiner's range mark or word, where what stands after it is only
// spaces and currency signs, or an empty view.
std::string_view joiner_from(std::string_view joiner, std::size_t at) {
  std::size_t length = range_word_length(joiner, at);
  if (length == 0 && at < joiner.size()) {
    char32_t code = 0;
    const std::size_t mark = decode_utf8(bytes_of(joiner), joiner.size(), at, code);
    if (is_range_mark(code)) length = mark;
  }
  if (length == 0) return std::string_view();
  std::size_t end = past_spaces(joiner, at + length);
  end = past_spaces(joiner, past_currency_signs(joiner, end));
  return end == joiner.size() ? joiner.substr(at, length) : std::string_view();
}

}  // namespace

std::string_view range_joiner(std::string_view joiner, const compact_reader* words) {
  const std::size_t at = past_spaces(joiner, 0);
  const std::string_view plain = joiner_from(joiner, at);
  if (!plain.empty()) return plain;
  // The first amount's own compact word, code or symbol before the joiner
  // ("5K-10K", "5 USD - 10 USD", "5$-10$").
  std::size_t end = at;
  if (words != nullptr) end = words->word_end(joiner, at);
  if (end == 0 || end == at) end = past_short_word(joiner, at);
  end = past_currency_signs(joiner, end);
  if (end == at) return std::string_view();
  return joiner_from(joiner, past_spaces(joiner, end));
}

}  // namespace tavix
