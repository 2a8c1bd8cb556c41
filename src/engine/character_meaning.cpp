// The tables of what each character means: the marks of a mark_set, and
// those an amount_reader looks every character up in.
#include "engine/character_meaning.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/unicode_text.h"

namespace tavix {

using namespace parse_detail;

namespace {

// Letters, spaces and group marks among what ASCII and the table of
// characters up to U+07FF and from U+2000 to U+20FF hold. Letters are told
// only when `letters` says so: the table below U+0800 takes them range by
// range.
std::uint8_t character_meaning(char32_t code, bool letters = true) {
  if (code == '+') return plus_token;
  if (code == 'e' || code == 'E') return exponent_token;
  if ((code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z')) return letter_token;
  if (is_amount_space(code)) return space_token;
  if (is_usual_group_mark(code)) return group_token;
  if (code == '/') return slash_token;
  if (code == 0x2010 || code == 0x2011 || code == 0x25B2 || code == 0x25B3) return hyphen_token;
  if (code == '%' || code == 0x066A || code == 0x0609 || code == 0x060A || code == 0x2030 ||
      code == 0x2031 || code == 0xFF05 || code == 0xFE6A) {
    return percent_token;
  }
  if (letters && is_letter(code)) return letter_token;
  return other_token;
}

// What a character beyond ASCII means with no decimal mark and no minus sign
// but U+2212. Direction marks are never digits, and they are the most common
// characters beyond the tables (around right-to-left amounts), so they skip
// the search of the digit table.
std::uint8_t plain_meaning(char32_t code, bool letters = true) {
  const bool direction_mark = is_direction_mark(code);
  if (!direction_mark) {
    const int digit = digit_value(code);
    if (digit >= 0) return static_cast<std::uint8_t>(digit);
  }
  if (is_dash_minus(code)) return minus_token;
  if (direction_mark) return invisible_token;
  return character_meaning(code, letters);
}

// The tables of amount_reader for a reading with no decimal mark and no
// minus sign of its own. Building them takes tens of microseconds, which a
// call on one amount would feel, so they are built once and each reader
// copies them and marks its own marks and minus signs in the copy.
struct plain_tables {
  std::array<std::uint8_t, 0x800> below_0800{};
  std::array<std::uint8_t, 0x100> punctuation{};

  plain_tables() {
    for (unsigned byte = 0; byte < 0x80; ++byte) {
      const std::uint8_t meaning = byte_meaning(static_cast<unsigned char>(byte), mark_set());
      below_0800[byte] = meaning == other_token ? character_meaning(byte) : meaning;
    }
    for (char32_t code = 0x80; code < below_0800.size(); ++code) {
      below_0800[code] = plain_meaning(code, false);
    }
    std::size_t ranges = 0;
    const code_range* letters = letter_ranges_below_0800(ranges);
    for (std::size_t r = 0; r < ranges; ++r) {
      for (char32_t code = letters[r].first; code <= letters[r].last; ++code) {
        if (below_0800[code] == other_token) below_0800[code] = letter_token;
      }
    }
    for (char32_t low = 0; low < punctuation.size(); ++low) {
      punctuation[low] = plain_meaning(0x2000 + low);
    }
  }
};

const plain_tables& plain_meanings() {
  static const plain_tables tables;
  return tables;
}

}  // namespace

mark_set::mark_set(std::string_view marks) {
  for (const char byte : marks) bytes_[static_cast<unsigned char>(byte)] = true;
}

mark_set mark_set::characters(std::string_view marks) {
  mark_set set;
  const auto* bytes = reinterpret_cast<const unsigned char*>(marks.data());
  for (std::size_t at = 0; at < marks.size();) {
    char32_t code = 0;
    const std::size_t length = decode_utf8(bytes, marks.size(), at, code);
    at += length;
    // A stray byte is no character, and must not match every other one.
    if (length == 1 && code == 0xFFFD) continue;
    if (code < 0x80) {
      set.bytes_[code] = true;
    } else {
      set.wide_.push_back(code);
    }
  }
  return set;
}

namespace parse_detail {

bool is_accounting_zero(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t dashes = 0;
  bool currency = false;
  for (std::size_t at = 0; at < text.size();) {
    char32_t code = 0;
    at += decode_utf8(bytes, text.size(), at, code);
    if (code == '-' || is_dash_minus(code)) {
      ++dashes;
    } else if (is_currency_sign(code)) {
      currency = true;
    } else if (code >= 'A' && code <= 'Z') {
      // A code: three capitals and no more.
      std::size_t letters = 1;
      while (at < text.size() && bytes[at] >= 'A' && bytes[at] <= 'Z') {
        ++at;
        ++letters;
      }
      if (letters != 3) return false;
      currency = true;
    } else if (!is_amount_space(code) && !is_direction_mark(code)) {
      return false;
    }
  }
  return dashes == 1 && currency;
}

sign_word sign_word_at(const unsigned char* bytes, std::size_t size, std::size_t at) {
  if (size - at < 2) return sign_word::none;
  const unsigned char first = bytes[at];
  const unsigned char second = bytes[at + 1];
  if ((first != 'D' && first != 'C') || (second != 'R' && second != 'r')) return sign_word::none;
  std::size_t end = at + 2;
  if (end < size && bytes[end] == '.') ++end;
  // The next character but direction marks must be no letter.
  while (end < size) {
    char32_t code = 0;
    end += decode_utf8(bytes, size, end, code);
    if (is_direction_mark(code)) continue;
    if (is_letter(code) && digit_value(code) < 0) return sign_word::none;
    break;
  }
  return first == 'D' ? sign_word::debit : sign_word::credit;
}

}  // namespace parse_detail

mark_set mark_set::with_equivalents() const {
  mark_set set = *this;
  const auto add = [&set](char32_t code) {
    if (!set.contains_character(code)) set.wide_.push_back(code);
  };
  if (bytes_['.']) add(0xFF0E);
  if (bytes_[',']) add(0xFF0C);
  add(0x066B);
  return set;
}

amount_reader::amount_reader(const amount_reading& reading)
    : marks_(reading.decimal_marks.with_equivalents()),
      minus_signs_(reading.minus_signs),
      currency_words_(reading.currency_words),
      dash_closes_yen_(reading.dash_closes_yen) {
  const plain_tables& plain = plain_meanings();
  meaning_ = plain.below_0800;
  punctuation_meaning_ = plain.punctuation;
  // A digit stays a digit, and a decimal mark is never a minus sign.
  const auto take_as = [](std::uint8_t& meaning, std::uint8_t token) {
    if (meaning > 9 && meaning != mark_token) meaning = token;
  };
  const auto entry = [this](char32_t code) -> std::uint8_t* {
    if (code < meaning_.size()) return &meaning_[code];
    if (code >= 0x2000 && code < 0x2000 + punctuation_meaning_.size()) {
      return &punctuation_meaning_[code - 0x2000];
    }
    return nullptr;
  };
  for (unsigned byte = 0; byte < 0x80; ++byte) {
    if (marks_.contains(static_cast<unsigned char>(byte))) take_as(meaning_[byte], mark_token);
  }
  for (const char32_t code : marks_.wide()) {
    if (std::uint8_t* meaning = entry(code)) take_as(*meaning, mark_token);
  }
  // The reading of a byte alone knows no minus sign but '-'.
  for (const char32_t code : minus_signs_) {
    if (code < 0x80) continue;
    if (std::uint8_t* meaning = entry(code)) take_as(*meaning, minus_token);
  }
}

// What a character beyond the tables means.
std::uint8_t amount_reader::meaning_of(char32_t code) const {
  const std::uint8_t meaning = plain_meaning(code);
  if (meaning <= 9) return meaning;
  if (marks_.contains_character(code)) return mark_token;
  if (std::find(minus_signs_.begin(), minus_signs_.end(), code) != minus_signs_.end()) {
    return minus_token;
  }
  return meaning;
}

// Characters of three and four bytes, and bytes that start no character.
// Kept out of line, so that the loop over the common scripts stays small.
std::uint8_t amount_reader::wide_meaning(const unsigned char* bytes, std::size_t size,
                                         std::size_t& at) const {
  char32_t code = 0;
  at += decode_utf8(bytes, size, at, code);
  // A stray byte reads as U+FFFD, which is no letter.
  return meaning_of(code);
}

}  // namespace tavix
