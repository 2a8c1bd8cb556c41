// The entry points of the reading of amounts. The scan and the fast path
// are templates (amount_scan.h, common_shape.h) instantiated here, in one
// translation unit with the readers whose next() they inline.
#include "engine/amount_parse.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/amount_scan.h"
#include "engine/character_meaning.h"
#include "engine/common_shape.h"
#include "engine/unicode_text.h"

namespace tavix {

using namespace parse_detail;

bool parse_amount(std::string_view text, const mark_set& marks, std::string& scratch,
                  double& value) {
  return scan_amount<byte_reader, false>(text, byte_reader{marks}, scratch, value, nullptr);
}

bool amount_reader::read(std::string_view text, reading_scratch& scratch, double& value) const {
  return read(text, is_ascii(text), scratch, value);
}

bool amount_reader::read(std::string_view text, bool ascii, reading_scratch& scratch,
                         double& value) const {
  // Text of the common shape is read without the general scan; ASCII text,
  // the most common, without the tests for longer characters.
  if (!ascii) return read_any_script(text, scratch, value);
  no_affix_memo none;
  common_shape shape;
  return read_common_shape(text, ascii_reader{meaning_.data()}, none, value, shape) ||
         scan_amount<amount_reader, false>(text, *this, scratch.text, value, nullptr);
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
                                          amount_problem& grouping) const {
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
  return true;
}

bool amount_reader::read_any_script(std::string_view text, reading_scratch& scratch,
                                    double& value) const {
  common_shape shape;
  return read_common_shape(text, *this, scratch.affixes.of(id_), value, shape) ||
         scan_amount<amount_reader, false>(text, *this, scratch.text, value, nullptr);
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

amount_problem amount_reader::check(std::string_view text, reading_scratch& scratch,
                                    double& value, std::string_view& joiner) const {
  return check(text, is_ascii(text), scratch, value, joiner);
}

amount_problem amount_reader::check(std::string_view text, bool ascii,
                                    reading_scratch& scratch, double& value,
                                    std::string_view& joiner,
                                    std::optional<amount_problem>* grouping) const {
  joiner = std::string_view();
  if (!ascii && holds_direction_override(text)) {
    return read(text, ascii, scratch, value) ? amount_problem::direction_override
                                             : amount_problem::no_digit;
  }
  // Text of the common shape has digits, runs joined by single marks only
  // and an exact value: its one possible problem is a repeated mark.
  common_shape shape;
  no_affix_memo none;
  const ascii_reader bytes{meaning_.data()};
  const bool common =
      !ascii ? (grouping != nullptr
                    ? read_common_shape<true>(text, *this, scratch.affixes.of(id_), value, shape)
                    : read_common_shape(text, *this, scratch.affixes.of(id_), value, shape))
      : grouping != nullptr ? read_common_shape<true>(text, bytes, none, value, shape)
                            : read_common_shape(text, bytes, none, value, shape);
  if (common && grouping != nullptr && (ascii || groups_as_ascii(text))) {
    *grouping = shape.grouping == 0   ? amount_problem::none
                : shape.grouping == 1 ? amount_problem::short_group
                                      : amount_problem::group_after_decimal;
  }
  if (common) {
    return shape.marks_between_digits > 1 ? amount_problem::repeated_mark
                                          : amount_problem::none;
  }
  scan_check found;
  if (!scan_amount<amount_reader, true>(text, *this, scratch.text, value, &found)) {
    return amount_problem::no_digit;
  }
  if (found.marks_between_digits > 1) return amount_problem::repeated_mark;
  if (found.joined) {
    joiner = text.substr(found.joiner_begin, found.joiner_end - found.joiner_begin);
    return amount_problem::joined_runs;
  }
  if (std::isinf(value)) return amount_problem::out_of_range;
  return amount_problem::none;
}

bool read_amount(std::string_view text, const amount_reading& reading,
                 reading_scratch& scratch, double& value) {
  return amount_reader(reading).read(text, scratch, value);
}

}  // namespace tavix
