#include "engine/amount_parse.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <system_error>

#include "engine/unicode_text.h"

namespace tavix {

namespace {

// Powers of ten that a double holds exactly.
constexpr double exact_powers_of_ten[] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::size_t max_exact_power = 22;
constexpr std::uint64_t max_exact_integer = std::uint64_t{1} << 53;
// 19 digits always fit in 64 bits.
constexpr int max_accumulated_digits = 19;
constexpr std::size_t npos_digit = static_cast<std::size_t>(-1);

// What a character means for an amount: a digit's value (0 to 9), or one
// of these.
enum : std::uint8_t {
  mark_token = 10,
  minus_token,
  opening_token,
  closing_token,
  invisible_token,
  other_token,
  // Told apart only when text is read as characters (parse_currency()): the
  // byte reader never gives them, and the reading of an amount takes them
  // as other_token but where an exponent may stand.
  plus_token,
  exponent_token,  // 'e' and 'E'
  letter_token,
  space_token,     // spaces that may stand between groups of digits
  group_token      // the usual group marks: , . ' \u2019 _ and the Arabic U+066C
};

// Letters, spaces and group marks among what ASCII and the table of
// characters up to U+07FF and from U+2000 to U+20FF hold. Letters are told
// only when `letters` says so: the table below U+0800 takes them range by
// range.
std::uint8_t character_meaning(char32_t code, bool letters = true) {
  if (code == '+') return plus_token;
  if (code == 'e' || code == 'E') return exponent_token;
  if ((code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z')) return letter_token;
  if (is_amount_space(code)) return space_token;
  if (code == ',' || code == '.' || code == '\'' || code == 0x2019 || code == '_' ||
      code == 0x066C) {
    return group_token;
  }
  if (letters && is_letter(code)) return letter_token;
  return other_token;
}

// What a byte read alone means: every ASCII character, and every byte when
// the text is read as bytes.
inline std::uint8_t byte_meaning(unsigned char byte, const mark_set& marks) {
  if (byte >= '0' && byte <= '9') return static_cast<std::uint8_t>(byte - '0');
  // A mark is never a sign or a bracket, wherever it stands.
  if (marks.contains(byte)) return mark_token;
  if (byte == '-') return minus_token;
  if (byte == '(') return opening_token;
  if (byte == ')') return closing_token;
  return other_token;
}

// Reading bytes: only ASCII digits are digits and every byte stands alone.
struct byte_reader {
  const mark_set& marks;
  static constexpr bool characters = false;
  std::uint8_t next(const unsigned char* bytes, std::size_t, std::size_t& at) const {
    return byte_meaning(bytes[at++], marks);
  }
};

// from_chars leaves the value untouched when it is out of range; tell the
// overflow from the underflow by whether the integer digits are all zero.
// The byte reader keeps the largest finite double for the overflow, as the
// registered reader always has and its callers rely on; text read as
// characters overflows to infinity, as as.numeric() does.
double out_of_range_value(std::string_view digits, bool characters) {
  for (const char byte : digits) {
    if (byte == '.') break;
    if (byte != '0') return characters ? HUGE_VAL : DBL_MAX;
  }
  return 0.0;
}

// The exact reading of an amount of up to 19 significant digits gathered
// into `mantissa`, with `fraction_digits` of them after the point: both
// operands of the division are exact, so its one rounding is the correct
// rounding of the decimal value. False where they are not.
bool exact_decimal(std::uint64_t mantissa, int significant_digits,
                   std::size_t fraction_digits, double& read) {
  if (significant_digits > max_accumulated_digits || mantissa > max_exact_integer ||
      fraction_digits > max_exact_power) {
    return false;
  }
  read = static_cast<double>(mantissa) / exact_powers_of_ten[fraction_digits];
  return true;
}

// A minus before or after the digits, or brackets around them, make an
// amount negative; zero stays zero, never -0.
double signed_amount(double read, bool negative) {
  return negative && read != 0.0 ? -read : read;
}

// Exponents beyond this are clamped: the power of ten of the amount is then
// far outside the range of a double whatever its digits.
constexpr std::int64_t max_exponent = 1000000000;

// The general path, for digit runs that do not fit the exact one: rebuild the
// number as plain decimal text, with the exponent if there is one, and let
// from_chars round it. A reader that takes exponents stops before the
// character that starts the exponent, `digits_end` (the exponent's own
// digits are not digits of the amount).
template <typename Reader>
double read_long_digits(const unsigned char* bytes, std::size_t size, const Reader& reader,
                        bool has_mark, std::size_t digits_before_mark,
                        std::size_t digits_end, bool has_exponent, std::int64_t exponent,
                        std::string& scratch) {
  scratch.clear();
  std::size_t digits = 0;
  std::size_t first_significant = npos_digit;
  for (std::size_t at = 0; at < digits_end;) {
    const std::uint8_t digit = reader.next(bytes, size, at);
    if (digit > 9) continue;
    if (has_mark && digits == digits_before_mark) scratch.push_back('.');
    if (digit != 0 && first_significant == npos_digit) first_significant = digits;
    scratch.push_back(static_cast<char>('0' + digit));
    ++digits;
  }
  if (!has_exponent) {
    double read = 0.0;
    const std::from_chars_result result = std::from_chars(
        scratch.data(), scratch.data() + scratch.size(), read, std::chars_format::fixed);
    if (result.ec == std::errc::result_out_of_range) {
      read = out_of_range_value(scratch, Reader::characters);
    }
    return read;
  }
  if (first_significant == npos_digit) return 0.0;
  // The power of ten of the first significant digit, less one: 0 for
  // "1.5e0", 2 for "123", -1 for "0.5". Far beyond the range of a double,
  // the answer is known without from_chars.
  const std::size_t integer_digits = has_mark ? digits_before_mark : digits;
  const std::int64_t order = static_cast<std::int64_t>(integer_digits) -
                             static_cast<std::int64_t>(first_significant) - 1 + exponent;
  if (order > 400) return HUGE_VAL;
  if (order < -400) return 0.0;
  scratch.push_back('e');
  char exponent_text[24];
  const std::to_chars_result written =
      std::to_chars(exponent_text, exponent_text + sizeof exponent_text, exponent);
  scratch.append(exponent_text, written.ptr);
  double read = 0.0;
  const std::from_chars_result result = std::from_chars(
      scratch.data(), scratch.data() + scratch.size(), read, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) read = order > 0 ? HUGE_VAL : 0.0;
  return read;
}

// Whether an exponent starts at `at`, just after an 'e' or 'E' that follows
// a digit (or a decimal mark that follows a digit): an optional sign, at
// least one digit, then the end of the text or a character that is neither
// a letter nor a digit. If so, gives the position after its last digit and
// the exponent, clamped to max_exponent; if not, a position of 0. Out of
// line and with no reference to the caller's variables, so that the loop
// over the text keeps its position in a register.
struct exponent_found {
  std::size_t end;
  std::int64_t exponent;
};

template <typename Reader>
#if defined(__GNUC__) || defined(__clang__)
__attribute__((noinline))
#endif
exponent_found read_exponent(const unsigned char* bytes, std::size_t size,
                             const Reader& reader, std::size_t at) {
  const exponent_found none{0, 0};
  std::size_t look = at;
  const auto next_visible = [&](std::size_t& from, std::uint8_t& token) {
    while (from < size) {
      token = reader.next(bytes, size, from);
      if (token != invisible_token) return true;
    }
    return false;
  };
  std::uint8_t token = other_token;
  if (!next_visible(look, token)) return none;
  bool negative = false;
  if (token == plus_token || token == minus_token) {
    negative = token == minus_token;
    if (!next_visible(look, token)) return none;
  }
  if (token > 9) return none;
  std::int64_t magnitude = 0;
  std::size_t end = look;
  for (;;) {
    magnitude = std::min<std::int64_t>(magnitude * 10 + token, max_exponent);
    end = look;
    if (!next_visible(look, token)) break;
    if (token <= 9) continue;
    if (token == letter_token || token == exponent_token) return none;
    break;
  }
  return {end, negative ? -magnitude : magnitude};
}

// What the check of one text gathers besides the value.
struct scan_check {
  std::size_t marks_between_digits = 0;
  // The first stretch of text between two digits that holds anything but
  // decimal marks, spaces, group marks and direction marks.
  bool joined = false;
  std::size_t joiner_begin = 0;
  std::size_t joiner_end = 0;
};

// One pass over the text. The decimal point is the last mark that touches a
// digit (so the full stop of "Rs." or "Fr." is ignored); since it is known
// only at the end, the digit count at each candidate is kept and the
// fraction digits are those counted after the last one. With a `check`,
// what makes the text a doubtful amount is gathered too.
template <typename Reader, bool Checked, bool Exponents = Reader::characters>
bool scan_amount(std::string_view text, const Reader& reader, std::string& scratch,
                 double& value, scan_check* check) {
  constexpr bool characters = Reader::characters;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();

  bool minus = false;
  // Text in any script is read as people write it, which includes the
  // trailing minus of bank exports and of some locales ("\u20ac 5,00-").
  bool minus_after = false;
  bool opening = false;
  bool closed_after_digits = false;
  bool after_digit = false;
  // Where a decimal mark right after a digit ends, since an exponent may
  // follow it ("5.e3").
  std::size_t mark_after_digit_end = npos_digit;
  // A mark that follows no digit counts if a digit follows it.
  bool mark_pending = false;
  std::size_t digits_at_pending = 0;
  bool has_mark = false;
  std::size_t digits_before_mark = 0;
  // Text read as characters may end its digits with an exponent, which
  // starts after a digit and so never at 0.
  std::size_t exponent_start = 0;
  std::int64_t exponent = 0;
  std::size_t digits_at_exponent = 0;
  // The digits are also gathered into a 64-bit integer, so that the common
  // short amount needs no copy and no general decimal reader.
  std::uint64_t mantissa = 0;
  int significant_digits = 0;
  std::size_t digits_seen = 0;
  // For the check: a mark between digits, and where the last digit ended.
  bool mark_between = false;
  bool joiner_doubtful = false;
  std::size_t last_digit_end = 0;
  for (std::size_t at = 0; at < size;) {
    // Where the character starts, which only the check needs; an 'e' is one
    // byte, so the exponent finds its start from `at`.
    [[maybe_unused]] const std::size_t start = Checked ? at : 0;
    const std::uint8_t next = reader.next(bytes, size, at);
    if (next <= 9) {
      if (mark_pending) {
        has_mark = true;
        digits_before_mark = digits_at_pending;
        mark_pending = false;
      }
      if (significant_digits > 0 || next != 0) {
        if (++significant_digits <= max_accumulated_digits) {
          mantissa = mantissa * 10 + next;
        }
      }
      if constexpr (Checked) {
        if (digits_seen > 0) {
          if (mark_between) ++check->marks_between_digits;
          if (joiner_doubtful && !check->joined) {
            check->joined = true;
            check->joiner_begin = last_digit_end;
            check->joiner_end = start;
          }
        }
        mark_between = false;
        joiner_doubtful = false;
        last_digit_end = at;
      }
      ++digits_seen;
      after_digit = true;
      closed_after_digits = false;
      minus_after = false;
      continue;
    }
    switch (next) {
      case mark_token:
        if (after_digit) {
          has_mark = true;
          digits_before_mark = digits_seen;
        } else {
          mark_pending = true;
          digits_at_pending = digits_seen;
        }
        if constexpr (Checked) mark_between = after_digit;
        if constexpr (characters) {
          if (after_digit) mark_after_digit_end = at;
        }
        after_digit = false;
        continue;
      case invisible_token:
        continue;
      case minus_token:
        if (digits_seen == 0) {
          minus = true;
        } else if (characters) {
          minus_after = true;
        }
        break;
      case opening_token:
        if (digits_seen == 0) opening = true;
        break;
      case closing_token:
        if (digits_seen > 0) closed_after_digits = true;
        break;
      case exponent_token:
        // Only the reader of characters gives this token.
        if (Exponents && exponent_start == 0 && (after_digit || mark_after_digit_end == at - 1)) {
          const exponent_found found = read_exponent(bytes, size, reader, at);
          if (found.end == 0) break;
          exponent_start = at - 1;
          at = found.end;
          exponent = found.exponent;
          digits_at_exponent = digits_seen;
          if constexpr (Checked) {
            mark_between = false;
            last_digit_end = at;
          }
          after_digit = false;
          mark_pending = false;
          continue;
        }
        break;
      case space_token:
      case group_token:
        if constexpr (Checked) {
          mark_between = false;
          after_digit = false;
          mark_pending = false;
          continue;
        }
        break;
      default:
        break;
    }
    if constexpr (Checked) {
      mark_between = false;
      joiner_doubtful = true;
    }
    after_digit = false;
    mark_pending = false;
  }
  if (digits_seen == 0) return false;
  const bool has_exponent = exponent_start != 0;
  if (has_exponent && digits_seen != digits_at_exponent) {
    // Digits after an exponent: it was a letter between digits ("1e5 5")
    // after all, as it is read without exponents.
    if constexpr (Checked) *check = scan_check{};
    return scan_amount<Reader, Checked, false>(text, reader, scratch, value, check);
  }

  const std::size_t fraction_digits = has_mark ? digits_seen - digits_before_mark : 0;
  double read = 0.0;
  if (!has_exponent) {
    if (!exact_decimal(mantissa, significant_digits, fraction_digits, read)) {
      read = read_long_digits(bytes, size, reader, has_mark, digits_before_mark, size, false,
                              0, scratch);
    }
  } else {
    const bool exact =
        significant_digits <= max_accumulated_digits && mantissa <= max_exact_integer;
    const std::int64_t power = exponent - static_cast<std::int64_t>(fraction_digits);
    if (mantissa == 0 && significant_digits == 0) {
      read = 0.0;
    } else if (exact && power >= 0 && power <= static_cast<std::int64_t>(max_exact_power)) {
      read = static_cast<double>(mantissa) * exact_powers_of_ten[power];
    } else if (exact && power < 0 && -power <= static_cast<std::int64_t>(max_exact_power)) {
      read = static_cast<double>(mantissa) / exact_powers_of_ten[-power];
    } else {
      read = read_long_digits(bytes, size, reader, has_mark, digits_before_mark,
                              exponent_start, true, exponent, scratch);
    }
  }

  value = signed_amount(read, minus || minus_after || (opening && closed_after_digits));
  return true;
}

// Reading text known to be ASCII: what each byte means is the reader's own
// table, with no test for the bytes that start longer characters.
struct ascii_reader {
  const std::uint8_t* meaning;
  std::uint8_t next(const unsigned char* bytes, std::size_t, std::size_t& at) const {
    return meaning[bytes[at++]];
  }
};

// For ASCII text, whose affixes are a byte or two: reading them costs less
// than comparing them.
struct no_affix_memo {
  const affix_memo::entry* prefix_of(std::string_view) const { return nullptr; }
  const affix_memo::entry* suffix_is(std::string_view) const { return nullptr; }
  void keep_prefix(std::string_view, bool, bool) const {}
  void keep_suffix(std::string_view, bool, bool) const {}
};

// Most amounts have one shape: a prefix that holds no digit and no decimal
// mark, one number whose runs of digits are joined by single group marks,
// spaces or decimal marks, and a suffix without digits ("-$1,234.56",
// "(1 234,56 EUR)", "USD 5.00-", "\u200f\u0661\u066c\u0662\u0663\u0664 \u062c.\u0645."). Read in
// three plain loops, such text needs none of the state that scan_amount()
// carries through every character. Gives false for text of any other shape
// (a direction mark inside the number or right after it among them), or
// where the value needs more than the exact reading, and scan_amount() then
// reads it; where it gives true, the value is the one scan_amount() gives.
template <typename Reader, typename Memo>
bool read_common_shape(std::string_view text, const Reader& reader, Memo& memo,
                       double& value, std::size_t& marks_between_digits) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  std::size_t at = 0;
  std::uint8_t token = other_token;

  // The prefix. A decimal mark before the digits (".5", "Rs.5") takes the
  // general reading.
  bool minus = false;
  bool opening = false;
  const affix_memo::entry* known = memo.prefix_of(text);
  if (known != nullptr) {
    at = known->size;
    token = reader.next(bytes, size, at);
    if (token > 9) known = nullptr;
  }
  if (known != nullptr) {
    minus = known->minus;
    opening = known->bracket;
  } else {
    at = 0;
    std::size_t before = 0;
    for (;;) {
      if (at == size) return false;
      before = at;
      token = reader.next(bytes, size, at);
      if (token <= 9) break;
      if (token == mark_token) return false;
      minus |= token == minus_token;
      opening |= token == opening_token;
    }
    memo.keep_prefix(std::string_view(text.data(), before), minus, opening);
  }

  // The number: runs of digits, each joined to the next by one character.
  // Leading zeros are counted as digits here: text with more than 19 digits
  // in all takes the general reading, where only the significant ones count.
  std::uint64_t mantissa = 0;
  std::size_t digits = 0;
  bool has_mark = false;
  std::size_t digits_before_mark = 0;
  bool ended = false;
  std::size_t token_start = 0;
  for (;;) {
    do {
      mantissa = mantissa * 10 + token;
      ++digits;
      if (at == size) {
        ended = true;
        break;
      }
      token_start = at;
      token = reader.next(bytes, size, at);
    } while (token <= 9);
    if (ended) break;
    if (at == size) break;
    std::size_t look = at;
    const std::uint8_t after = reader.next(bytes, size, look);
    if (after > 9) break;
    if (token == mark_token) {
      has_mark = true;
      digits_before_mark = digits;
      ++marks_between_digits;
    } else if (token != group_token && token != space_token) {
      return false;
    }
    at = look;
    token = after;
  }

  // The suffix, from `token` on. A decimal mark or an 'e' right after the
  // digits may start an exponent, and a digit another run; so may a
  // direction mark, which the general reading passes over.
  bool minus_after = false;
  bool closed = false;
  if (!ended) {
    if (token == mark_token || token == exponent_token || token == invisible_token) {
      return false;
    }
    const std::string_view suffix(text.data() + token_start, size - token_start);
    const affix_memo::entry* known_suffix = memo.suffix_is(suffix);
    if (known_suffix != nullptr) {
      minus_after = known_suffix->minus;
      closed = known_suffix->bracket;
    } else {
      for (;;) {
        minus_after |= token == minus_token;
        closed |= token == closing_token;
        if (at == size) break;
        token = reader.next(bytes, size, at);
        if (token <= 9) return false;
      }
      memo.keep_suffix(suffix, minus_after, closed);
    }
  }

  double read = 0.0;
  if (!exact_decimal(mantissa, static_cast<int>(std::min<std::size_t>(digits, INT_MAX)),
                     has_mark ? digits - digits_before_mark : 0, read)) {
    return false;
  }
  value = signed_amount(read, minus || minus_after || (opening && closed));
  return true;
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

bool parse_amount(std::string_view text, const mark_set& marks, std::string& scratch,
                  double& value) {
  return scan_amount<byte_reader, false>(text, byte_reader{marks}, scratch, value, nullptr);
}

namespace {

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
  if (code == minus_sign) return minus_token;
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

amount_reader::amount_reader(const amount_reading& reading)
    : marks_(reading.decimal_marks), minus_signs_(reading.minus_signs) {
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

bool amount_reader::read(std::string_view text, std::string& scratch, double& value) const {
  return read(text, is_ascii(text), scratch, value);
}

bool amount_reader::read(std::string_view text, bool ascii, std::string& scratch,
                         double& value) const {
  // Text of the common shape is read without the general scan; ASCII text,
  // the most common, without the tests for longer characters.
  if (!ascii) return read_any_script(text, scratch, value);
  no_affix_memo none;
  std::size_t marks = 0;
  return read_common_shape(text, ascii_reader{meaning_.data()}, none, value, marks) ||
         scan_amount<amount_reader, false>(text, *this, scratch, value, nullptr);
}

bool amount_reader::read_any_script(std::string_view text, std::string& scratch,
                                    double& value) const {
  std::size_t marks = 0;
  return read_common_shape(text, *this, memo_, value, marks) ||
         scan_amount<amount_reader, false>(text, *this, scratch, value, nullptr);
}

amount_problem amount_reader::check(std::string_view text, std::string& scratch,
                                    double& value, std::string_view& joiner) const {
  return check(text, is_ascii(text), scratch, value, joiner);
}

amount_problem amount_reader::check(std::string_view text, bool ascii, std::string& scratch,
                                    double& value, std::string_view& joiner) const {
  joiner = std::string_view();
  // Text of the common shape has digits, runs joined by single marks only
  // and an exact value: its one possible problem is a repeated mark.
  std::size_t marks = 0;
  no_affix_memo none;
  const bool common =
      ascii ? read_common_shape(text, ascii_reader{meaning_.data()}, none, value, marks)
            : read_common_shape(text, *this, memo_, value, marks);
  if (common) return marks > 1 ? amount_problem::repeated_mark : amount_problem::none;
  scan_check found;
  if (!scan_amount<amount_reader, true>(text, *this, scratch, value, &found)) {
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
                 std::string& scratch, double& value) {
  return amount_reader(reading).read(text, scratch, value);
}

// One pass over the characters, with '.' and ',' told apart and every other
// character but a digit or a direction mark ending a run.
decimal_mark_vote vote_decimal_mark(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  // 0 for '.', 1 for ','.
  std::size_t count[2] = {0, 0};
  std::size_t run_after[2] = {0, 0};
  int last = -1;
  // The mark that follows the last digit, and whether the current run of
  // digits follows a mark (and which).
  int mark_after_digit = -1;
  int run_mark = -1;
  std::size_t run = 0;
  bool after_digit = false;
  for (std::size_t at = 0; at < size;) {
    const unsigned char byte = bytes[at];
    int digit = -1;
    int mark = -1;
    if (byte < 0x80) {
      ++at;
      if (byte >= '0' && byte <= '9') {
        digit = byte - '0';
      } else if (byte == '.') {
        mark = 0;
      } else if (byte == ',') {
        mark = 1;
      }
    } else {
      char32_t code = 0;
      at += decode_utf8(bytes, size, at, code);
      if (is_direction_mark(code)) continue;
      digit = digit_value(code);
    }
    if (digit >= 0) {
      if (!after_digit) {
        run = 0;
        run_mark = mark_after_digit;
        if (run_mark >= 0) {
          ++count[run_mark];
          last = run_mark;
        }
      }
      ++run;
      if (run_mark >= 0) run_after[run_mark] = run;
      after_digit = true;
      mark_after_digit = -1;
      continue;
    }
    mark_after_digit = after_digit ? mark : -1;
    after_digit = false;
  }
  if (count[0] > 0 && count[1] > 0) {
    return last == 0 ? decimal_mark_vote::full_stop : decimal_mark_vote::comma;
  }
  for (int kind = 0; kind < 2; ++kind) {
    if (count[kind] == 0) continue;
    // A mark that repeats between digits groups them; one followed by other
    // than three digits stands before the decimals.
    const bool decimal = count[kind] == 1 && run_after[kind] != 3;
    const bool group = count[kind] > 1;
    if (!decimal && !group) return decimal_mark_vote::none;
    const bool full_stop = (kind == 0) == decimal;
    return full_stop ? decimal_mark_vote::full_stop : decimal_mark_vote::comma;
  }
  return decimal_mark_vote::none;
}

}  // namespace tavix
