// The entry points of the reading of amounts. The scan and the fast path
// are templates (amount_scan.h, common_shape.h) instantiated here, in one
// translation unit with the readers whose next() they inline.
#include "engine/amount_parse.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/amount_scan.h"
#include "engine/character_meaning.h"
#include "engine/common_shape.h"
#include "engine/range_joiner.h"
#include "engine/unicode_text.h"

namespace tavix {

using namespace parse_detail;

bool parse_amount(std::string_view text, const mark_set& marks, std::string& scratch,
                  double& value) {
  return scan_amount<byte_reader, false>(text, byte_reader{marks}, scratch, value, nullptr);
}

namespace {

// The problems that leave a text with no amount.
bool refuses(amount_problem problem) {
  return problem == amount_problem::no_digit || problem == amount_problem::range ||
         problem == amount_problem::percent || problem == amount_problem::not_amount;
}

}  // namespace

bool amount_reader::read(std::string_view text, reading_scratch& scratch, double& value) const {
  return read(text, is_ascii(text), scratch, value);
}

bool amount_reader::names_currency(std::string_view word) const {
  if (!currency_words_) return true;
  return std::binary_search(currency_words_->begin(), currency_words_->end(), word);
}

bool amount_reader::dash_closes(std::string_view text) const {
  if (!dash_closes_yen_) return false;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at;
    const std::uint8_t token = next(bytes, text.size(), at);
    if (token == parse_detail::invisible_token || token == parse_detail::space_token) continue;
    // U+00A5 and the fullwidth U+FFE5.
    const std::string_view sign = text.substr(start, at - start);
    return sign == "\xC2\xA5" || sign == "\xEF\xBF\xA5";
  }
  return false;
}

bool amount_reader::reference_before(std::string_view before, std::size_t word_start) const {
  const std::string_view word = before.substr(word_start);
  if (word.size() < 2 || names_currency(word)) return false;
  for (const char letter : word) {
    if (letter < 'A' || letter > 'Z') return false;
  }
  // Capitals after a full stop or a slash end a symbol ("Bs.S").
  return word_start == 0 || (before[word_start - 1] != '.' && before[word_start - 1] != '/');
}

namespace {

// The start of the character that ends at `end` (> 0), and its code.
std::size_t character_before(const unsigned char* bytes, std::size_t size, std::size_t end,
                             char32_t& code) {
  std::size_t start = end - 1;
  while (start > 0 && end - start < 4 && (bytes[start] & 0xC0) == 0x80) --start;
  if (start + decode_utf8(bytes, size, start, code) != end) {
    start = end - 1;
    code = 0xFFFD;
  }
  return start;
}

bool is_word_letter(char32_t code) { return is_letter(code) && digit_value(code) < 0; }

// Whether `text` holds words: a space and a letter ("2 pairs from $349").
bool holds_words(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  bool space = false;
  bool letter = false;
  for (std::size_t at = 0; at < text.size();) {
    char32_t code = 0;
    at += decode_utf8(bytes, text.size(), at, code);
    space |= is_amount_space(code);
    letter |= is_word_letter(code);
  }
  return space && letter;
}

}  // namespace

bool amount_reader::currency_at(std::string_view side, bool at_end) const {
  const auto* bytes = reinterpret_cast<const unsigned char*>(side.data());
  const std::size_t size = side.size();
  char32_t code = 0;
  std::size_t begin = 0;
  std::size_t end = size;
  if (at_end) {
    // Spaces and one full stop ("Rs.") passed over.
    while (end > 0) {
      const std::size_t start = character_before(bytes, size, end, code);
      if (!is_amount_space(code) && !is_direction_mark(code)) break;
      end = start;
    }
    if (end > 0 && side[end - 1] == '.') --end;
    if (end == 0) return false;
    begin = character_before(bytes, size, end, code);
    if (is_currency_sign(code)) return true;
    if (!is_word_letter(code)) return false;
    while (begin > 0) {
      const std::size_t start = character_before(bytes, size, begin, code);
      if (!is_word_letter(code)) break;
      begin = start;
    }
  } else {
    while (begin < size) {
      const std::size_t length = decode_utf8(bytes, size, begin, code);
      if (!is_amount_space(code) && !is_direction_mark(code)) break;
      begin += length;
    }
    if (begin == size) return false;
    if (is_currency_sign(code)) return true;
    end = begin;
    while (end < size) {
      const std::size_t length = decode_utf8(bytes, size, end, code);
      if (!is_word_letter(code)) break;
      end += length;
    }
  }
  // Letters count only where the reader knows the currencies' words.
  return end > begin && currency_words_ && names_currency(side.substr(begin, end - begin));
}

// Out of line, so that the quick reading of the common shape in read()
// keeps the registers and the layout it has without the general scan.
#if defined(__GNUC__) || defined(__clang__)
__attribute__((noinline))
#endif
amount_problem amount_reader::read_general(std::string_view text, reading_scratch& scratch,
                                           double& value, std::string_view& joiner,
                                           scan_check& found) const {
  if (!scan_amount<amount_reader, true>(text, *this, scratch.text, value, &found)) {
    return amount_problem::no_digit;
  }
  if (found.percent) return amount_problem::percent;
  if (found.reference) return amount_problem::not_amount;
  if (!found.joined) return amount_problem::none;
  joiner = text.substr(found.joiner_begin, found.joiner_end - found.joiner_begin);
  if (!range_joiner(joiner, nullptr).empty()) return amount_problem::range;
  // Two numbers apart, with words between them ("2 pairs from $349"): the
  // one a currency stands beside is the amount. Runs that only letters
  // ("1e5kr") or marks ("12* 345") join stay one.
  if (found.joiners != 1 || !holds_words(joiner)) return amount_problem::none;
  const bool first = currency_at(text.substr(0, found.first_digit), true) ||
                     currency_at(joiner, false);
  const bool second = currency_at(joiner, true) ||
                      currency_at(text.substr(found.last_digit_end), false);
  if (first == second) return amount_problem::none;
  scan_check alone;
  const std::string_view part =
      first ? text.substr(0, found.joiner_begin) : text.substr(found.joiner_begin);
  if (!scan_amount<amount_reader, true>(part, *this, scratch.text, value, &alone)) {
    return amount_problem::no_digit;
  }
  return amount_problem::two_numbers;
}

bool amount_reader::read(std::string_view text, bool ascii, reading_scratch& scratch,
                         double& value) const {
  // Text of the common shape is read without the general scan; ASCII text,
  // the most common, without the tests for longer characters.
  if (!ascii) return read_any_script(text, scratch, value);
  no_affix_memo none;
  common_shape shape;
  return read_common_shape(text, ascii_reader{meaning_.data()}, none, value, shape) ||
         read_other_shape(text, scratch, value);
}

bool amount_reader::read_one_decimal_mark(std::string_view text, double& value) const {
  no_affix_memo none;
  common_shape shape;
  double read = 0.0;
  if (!read_common_shape(text, ascii_reader{meaning_.data()}, none, read, shape) ||
      shape.marks_between_digits != 1 || shape.group_after_mark || shape.fraction_digits == 3) {
    return false;
  }
  value = read;
  return true;
}

bool amount_reader::read_one_decimal_mark(std::string_view text, double& value,
                                          amount_problem& grouping, bool& letter) const {
  no_affix_memo none;
  common_shape shape;
  double read = 0.0;
  if (!read_common_shape<true>(text, ascii_reader{meaning_.data()}, none, read, shape) ||
      shape.marks_between_digits != 1 || shape.group_after_mark || shape.fraction_digits == 3) {
    return false;
  }
  value = read;
  grouping = shape.grouping == 0   ? amount_problem::none
             : shape.grouping == 1 ? amount_problem::short_group
                                   : amount_problem::group_after_decimal;
  letter = shape.letter;
  return true;
}

bool amount_reader::read_any_script(std::string_view text, reading_scratch& scratch,
                                    double& value) const {
  common_shape shape;
  return read_common_shape(text, *this, scratch.affixes.of(id_), value, shape) ||
         read_other_shape(text, scratch, value);
}

// Out of line, as read_general(): the quick reading's callers stay small.
#if defined(__GNUC__) || defined(__clang__)
__attribute__((noinline))
#endif
bool amount_reader::read_other_shape(std::string_view text, reading_scratch& scratch,
                                     double& value) const {
  scan_check found;
  std::string_view joiner;
  return !refuses(read_general(text, scratch, value, joiner, found));
}

// Whether UTF-8 `text` holds U+202A-U+202E or U+2066-U+2069 (E2 80 AA-AE,
// E2 81 A6-A9).
static bool holds_direction_override(std::string_view text) {
  for (std::size_t at = text.find('\xE2'); at != std::string_view::npos && at + 2 < text.size();
       at = text.find('\xE2', at + 1)) {
    const auto second = static_cast<unsigned char>(text[at + 1]);
    const auto third = static_cast<unsigned char>(text[at + 2]);
    if ((second == 0x80 && third >= 0xAA && third <= 0xAE) ||
        (second == 0x81 && third >= 0xA6 && third <= 0xA9)) {
      return true;
    }
  }
  return false;
}

amount_problem amount_reader::check_grouping(std::string_view text, bool ascii,
                                             reading_scratch& scratch) const {
  // Direction marks mean nothing here, and any other character beyond
  // ASCII only parts the digits ("1.234,56 \u20ac"), except digits and
  // marks of other scripts, which leave the text unchecked.
  if (!ascii) {
    std::string& kept = scratch.text;
    kept.clear();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t at = 0; at < text.size();) {
      char32_t code = 0;
      const std::size_t length = decode_utf8(bytes, text.size(), at, code);
      at += length;
      if (code < 0x80) {
        kept.push_back(static_cast<char>(code));
      } else if (digit_value(code) >= 0 || code == 0x066B || code == 0x066C || code == 0x2019 ||
                 code == 0xFF0C || code == 0xFF0E || marks_.contains_character(code)) {
        return amount_problem::none;
      } else if (!is_direction_mark(code)) {
        kept.push_back(' ');
      }
    }
    text = kept;
  }
  // One pass over the runs of digits: a run that a group mark started
  // must be a full group when it ends.
  const char* const bytes = text.data();
  const std::size_t size = text.size();
  const auto is_digit = [](char c) { return static_cast<unsigned char>(c - '0') <= 9; };
  const auto is_group = [&](char c) {
    return (c == ',' || c == '.' || c == '\'' || c == '_') &&
           !marks_.contains(static_cast<unsigned char>(c));
  };
  bool after_decimal = false;
  bool grouped = false;  // the run being read follows a group mark
  std::size_t run = 0;
  for (std::size_t at = 0; at <= size; ++at) {
    if (at < size && is_digit(bytes[at])) {
      ++run;
      continue;
    }
    if (run == 0) continue;
    const bool joins = at + 1 < size && is_digit(bytes[at + 1]);
    const bool group = joins && is_group(bytes[at]);
    if (grouped && (group ? (run != 2 && run != 3) : run != 3)) {
      return amount_problem::short_group;
    }
    grouped = false;
    run = 0;
    if (!joins) continue;
    if (marks_.contains(static_cast<unsigned char>(bytes[at]))) {
      after_decimal = true;
    } else if (group) {
      if (after_decimal) return amount_problem::group_after_decimal;
      grouped = true;
    }
  }
  return amount_problem::none;
}

bool amount_reader::groups_as_ascii(std::string_view text) const {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  for (std::size_t at = 0; at < text.size();) {
    if (bytes[at] < 0x80) {
      ++at;
      continue;
    }
    // U+066B (D9 AB), a decimal mark in every text, whether or not it is
    // one of this reading's.
    if (bytes[at] == 0xD9 && at + 1 < text.size() && bytes[at + 1] == 0xAB) return false;
    const std::uint8_t token = next(bytes, text.size(), at);
    if (token <= 9 || token == mark_token || token == group_token) return false;
  }
  return true;
}

bool amount_reader::grouping_none_beyond_ascii(std::string_view text,
                                               const common_shape& shape) const {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t end = shape.number_end;
  std::size_t at = shape.number_begin;
  while (at < end && bytes[at] < 0x80) ++at;
  // An ASCII number: check_grouping() reads its runs as the reading did.
  if (at == end) return shape.grouping == 0;
  // Beyond ASCII, check_grouping() finds nothing in text with digits or
  // marks of other scripts; only the reversed comma it reads as a space.
  while (at < end) {
    if (bytes[at] < 0x80) {
      ++at;
      continue;
    }
    const std::size_t start = at;
    const std::uint8_t token = next(bytes, end, at);
    if (token <= 9) return true;
    if ((token == mark_token || token == group_token) &&
        text.substr(start, at - start) != "\u2e41") {
      return true;
    }
  }
  return false;
}

amount_problem amount_reader::check(std::string_view text, reading_scratch& scratch,
                                    double& value, std::string_view& joiner) const {
  return check(text, is_ascii(text), scratch, value, joiner);
}

amount_problem amount_reader::check(std::string_view text, bool ascii,
                                    reading_scratch& scratch, double& value,
                                    std::string_view& joiner, shape_found* told) const {
  joiner = std::string_view();
  if (!ascii && holds_direction_override(text)) {
    // What leaves the text without an amount, or with one of two, tells
    // more than the override.
    scan_check found;
    const amount_problem general = read_general(text, scratch, value, joiner, found);
    if (general == amount_problem::two_numbers || refuses(general)) return general;
    joiner = std::string_view();
    return amount_problem::direction_override;
  }
  // Text of the common shape has digits, runs joined by single marks only
  // and an exact value: its one possible problem is a repeated mark.
  common_shape shape;
  no_affix_memo none;
  const ascii_reader bytes{meaning_.data()};
  const bool common =
      !ascii ? (told != nullptr
                    ? read_common_shape<true>(text, *this, scratch.affixes.of(id_), value, shape)
                    : read_common_shape(text, *this, scratch.affixes.of(id_), value, shape))
      : told != nullptr ? read_common_shape<true>(text, bytes, none, value, shape)
                        : read_common_shape(text, bytes, none, value, shape);
  if (common && told != nullptr) {
    if (!ascii && grouping_none_beyond_ascii(text, shape)) {
      told->grouping = amount_problem::none;
    } else if (ascii || groups_as_ascii(text)) {
      told->grouping = shape.grouping == 0   ? amount_problem::none
                       : shape.grouping == 1 ? amount_problem::short_group
                                             : amount_problem::group_after_decimal;
    }
    if (ascii) told->letter = shape.letter;
    told->digits_end = shape.number_end;
  }
  if (common) {
    return shape.marks_between_digits > 1 ? amount_problem::repeated_mark
                                          : amount_problem::none;
  }
  scan_check found;
  const amount_problem general = read_general(text, scratch, value, joiner, found);
  if (general != amount_problem::none) return general;
  if (found.marks_between_digits > 1) {
    joiner = std::string_view();
    return amount_problem::repeated_mark;
  }
  if (found.joined) return amount_problem::joined_runs;
  if (std::isinf(value)) return amount_problem::out_of_range;
  return amount_problem::none;
}

bool read_amount(std::string_view text, const amount_reading& reading,
                 reading_scratch& scratch, double& value) {
  return amount_reader(reading).read(text, scratch, value);
}

}  // namespace tavix
