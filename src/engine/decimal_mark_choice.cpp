#include "engine/decimal_mark_choice.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/unicode_text.h"

namespace tavix {

namespace {

bool is_capital(char byte) { return byte >= 'A' && byte <= 'Z'; }

// Whether `text` holds `name`, which is in lower case, in letters of
// either case.
bool holds_ascii_name(std::string_view text, std::string_view name) {
  if (name.size() > text.size()) return false;
  const auto lower = [](char byte) {
    return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte | 0x20) : byte;
  };
  for (std::size_t at = 0; at + name.size() <= text.size(); ++at) {
    std::size_t k = 0;
    while (k < name.size() && lower(text[at + k]) == name[k]) ++k;
    if (k == name.size()) return true;
  }
  return false;
}

// Whether a word of capitals standing alone in `text` is one `is_named`
// takes ("KWD", not "XKWD").
template <typename IsNamed>
bool holds_capital_word(std::string_view text, IsNamed&& is_named) {
  for (std::size_t at = 0; at + 2 <= text.size(); ++at) {
    if (!is_capital(text[at])) continue;
    if (at > 0 && is_capital(text[at - 1])) continue;
    std::size_t end = at;
    while (end < text.size() && is_capital(text[end])) ++end;
    if (is_named(text.substr(at, end - at))) return true;
  }
  return false;
}

enum class three_decimal_naming : std::uint8_t { none, named, named_as_home_groups_full_stop };

three_decimal_naming three_decimals_named(std::string_view text) {
  // The codes standing alone, and "DT", which Tunisia writes.
  if (holds_capital_word(text, [](std::string_view word) {
        return has_three_decimals(word) || word == "DT";
      })) {
    return three_decimal_naming::named;
  }
  // The Arabic symbols and names of the dinars of Libya and Tunisia, whose
  // locales group with '.' ("1.234.567,500 \u062f.\u0644.").
  static constexpr std::string_view home_groups_full_stop[] = {
      "\u062f.\u0644", "\u062f.\u062a", "\u0644\u064a\u0628\u064a", "\u062a\u0648\u0646\u0633\u064a"};
  for (const std::string_view symbol : home_groups_full_stop) {
    if (text.find(symbol) != std::string_view::npos) {
      return three_decimal_naming::named_as_home_groups_full_stop;
    }
  }
  // The other symbols ICU's locales write, without their final full stop,
  // which a text may leave out.
  static constexpr std::string_view symbols[] = {
      "\u062f.\u0628", "\u062f.\u0623", "\u062f.\u0643", "\u0631.\u0639",
      // Devanagari, as some of ICU's locales of India write them.
      "\u092c\u093f.\u0910\u0924\u094d\u0938.\u0926\u093f", "\u091c\u0947.\u0905.\u0926\u093f",
      "\u0915\u0947.\u0926\u092c\u094d\u0932\u094d\u092f\u0941.\u0926\u093f",
      "\u090f\u0932.\u0935\u093e\u0908.\u0926\u093f", "\u0905.\u090f\u092e.\u0906\u0930",
      "\u0924\u093f.\u090f\u0928.\u0926\u093f",
      // The Arabic names, by the adjective of the country, which every
      // plural form of "dinar" and "rial" is followed by.
      "\u0628\u062d\u0631\u064a\u0646\u064a", "\u0623\u0631\u062f\u0646\u064a",
      "\u0643\u0648\u064a\u062a\u064a", "\u0639\u0645\u0627\u0646\u064a"};
  for (const std::string_view symbol : symbols) {
    if (text.find(symbol) != std::string_view::npos) return three_decimal_naming::named;
  }
  // The English names, singular and plural alike, each of which holds an
  // "r": a text without one is passed over in one look.
  if (text.find_first_of("rR") == std::string_view::npos) return three_decimal_naming::none;
  static constexpr std::string_view names[] = {"bahraini dinar", "jordanian dinar",
                                               "kuwaiti dinar",  "libyan dinar",
                                               "omani rial",     "tunisian dinar"};
  for (const std::string_view name : names) {
    if (holds_ascii_name(text, name)) return three_decimal_naming::named;
  }
  return three_decimal_naming::none;
}

}  // namespace

bool names_three_decimal_currency(std::string_view text) {
  return three_decimals_named(text) != three_decimal_naming::none;
}

bool names_no_decimal_currency(std::string_view text) {
  if (holds_capital_word(text, [](std::string_view word) { return has_no_decimals(word); })) {
    return true;
  }
  // Symbols written for currencies without decimals only: the yen's kanji,
  // the won (sign and hangul), dong, guarani, kip, and the CFA francs.
  static constexpr std::string_view symbols[] = {"\u5186", "\uc6d0", "\u20a9", "\u20ab",
                                                 "\u20b2", "\u20ad", "FCFA"};
  for (const std::string_view symbol : symbols) {
    if (text.find(symbol) != std::string_view::npos) return true;
  }
  return false;
}

namespace {

// The text as characters around one position, for looking at the few
// characters beside each mark rather than decoding the whole text.
// Direction marks are passed over, as if they were not there.
class around {
 public:
  explicit around(std::string_view text)
      : bytes_(reinterpret_cast<const unsigned char*>(text.data())), size_(text.size()) {}

  // The character that starts at or after `at`, and where the one after it
  // starts; 0 at the end.
  char32_t forward(std::size_t& at) const {
    if (at < size_ && bytes_[at] < 0x80) return bytes_[at++];
    while (at < size_) {
      char32_t code = 0;
      at += decode_utf8(bytes_, size_, at, code);
      if (!is_direction_mark(code)) return code;
    }
    return 0;
  }

  // The character that ends right before `at`, as decoding from the start
  // would read it, moving `at` to its start; 0 at the start. `at` is where
  // a character starts. A byte that no well-formed character ends at is
  // read alone, as U+FFFD, as decode_utf8() reads it.
  char32_t backward(std::size_t& at) const {
    if (at > 0 && bytes_[at - 1] < 0x80) return bytes_[--at];
    while (at > 0) {
      std::size_t lead = at - 1;
      while (lead > 0 && at - lead < 4 && (bytes_[lead] & 0xC0) == 0x80) --lead;
      char32_t code = 0;
      const std::size_t length = decode_utf8(bytes_, size_, lead, code);
      if (lead + length == at) {
        at = lead;
      } else {
        at -= 1;
        code = 0xFFFD;
      }
      if (!is_direction_mark(code)) return code;
    }
    return 0;
  }

 private:
  const unsigned char* bytes_;
  std::size_t size_;
};

// The dashes written for no cents after a mark: '-', U+2013, U+2014, U+2212.
bool is_no_cents_dash(char32_t code) {
  return code == '-' || code == 0x2013 || code == 0x2014 || code == 0x2212;
}

// is_letter() takes digits beyond U+0800 for letters: they are told first.
bool is_word_letter(char32_t code) {
  if (code <= 0x7F) return (code | 0x20) >= 'a' && (code | 0x20) <= 'z';
  return digit_value(code) < 0 && is_letter(code);
}

// The bytes among the eight at `bytes` that are '.', ',' or the lead byte
// of the fullwidth marks (0xEF), as the high bit of each. '.' and ','
// differ in one bit, so one test of the bytes with that bit set finds both.
inline std::uint64_t mark_bytes(const unsigned char* bytes) {
  constexpr std::uint64_t ones = 0x0101010101010101u;
  constexpr std::uint64_t lows = 0x7F7F7F7F7F7F7F7Fu;
  std::uint64_t word;
  std::memcpy(&word, bytes, 8);
  // The high bit of each byte of `v` that is zero, exactly.
  const auto zero_bytes = [](std::uint64_t v) { return ~(((v & lows) + lows) | v | lows); };
  return zero_bytes((word | (ones * 0x02)) ^ (ones * '.')) | zero_bytes(word ^ (ones * 0xEF));
}

}  // namespace

// Only the marks matter, and most text holds one or two, so each is found
// by its byte and judged by the characters beside it: the one before it (a
// digit, or a letter that makes it part of a word), and the run of digits
// after it, which must follow it directly for the mark to count.
mark_choice choose_decimal_mark(std::string_view text, const mark_context& context,
                                bool* against_home) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  const around chars(text);
  std::size_t between[2] = {0, 0};
  int last_between = -1;
  int leading = -1;  // the first mark with a digit after it and none before
  // Of the last mark between digits: the digits after it, whether the
  // digits before it are the text's first and a lone 0, and whether an
  // exponent follows ("1.234e5").
  std::size_t single_after = 0;
  std::size_t single_start = 0;
  bool single_after_zero = false;
  bool single_before_exponent = false;
  // What one byte that may start a mark tells.
  const auto look_at = [&](std::size_t at) {
    int kind = -1;
    std::size_t after = at + 1;
    const unsigned char byte = bytes[at];
    if (byte == '.') {
      kind = 0;
    } else if (byte == ',') {
      kind = 1;
    } else if (byte == 0xEF && size - at >= 3 && bytes[at + 1] == 0xBC &&
               (bytes[at + 2] == 0x8E || bytes[at + 2] == 0x8C)) {
      // The fullwidth full stop and comma, U+FF0E and U+FF0C.
      kind = bytes[at + 2] == 0x8E ? 0 : 1;
      after = at + 3;
    } else {
      return;
    }
    std::size_t run_at = after;
    char32_t code = chars.forward(run_at);
    if (digit_value(code) < 0) {
      // Dashes for no cents after a digit ("1.250,-", "10.\u2013") show the
      // mark before them as the decimal mark, with no digits after it.
      if (!is_no_cents_dash(code)) return;
      while (is_no_cents_dash(code)) code = chars.forward(run_at);
      std::size_t before_at = at;
      if (digit_value(code) >= 0 || digit_value(chars.backward(before_at)) < 0) return;
      ++between[kind];
      last_between = kind;
      single_after = 0;
      single_start = before_at;
      single_after_zero = false;
      single_before_exponent = false;
      return;
    }
    std::size_t run = 0;
    while (digit_value(code) >= 0) {
      ++run;
      code = chars.forward(run_at);
    }
    std::size_t before_at = at;
    const char32_t before = chars.backward(before_at);
    if (digit_value(before) >= 0) {
      ++between[kind];
      last_between = kind;
      single_after = run;
      single_start = before_at;
      single_after_zero = digit_value(before) == 0;
      single_before_exponent = code == 'e' || code == 'E';
      return;
    }
    // A mark right after a letter, or after a '/' that follows one, ends a
    // word ("Rs.", "S/.").
    if (is_word_letter(before)) return;
    if (before == '/') {
      std::size_t slash_at = before_at;
      if (is_word_letter(chars.backward(slash_at))) return;
    }
    if (leading < 0) leading = kind;
  };
  std::size_t at = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  // Eight bytes at a time: only the bytes that may start a mark are looked at.
  for (; size - at >= 8; at += 8) {
    for (std::uint64_t found = mark_bytes(bytes + at); found != 0; found &= found - 1) {
      look_at(at + static_cast<std::size_t>(__builtin_ctzll(found)) / 8);
    }
  }
#endif
  for (; at < size; ++at) look_at(at);
  if (between[0] > 0 && between[1] > 0) {
    return last_between == 0 ? mark_choice::full_stop : mark_choice::comma;
  }
  for (int kind = 0; kind < 2; ++kind) {
    if (between[kind] == 0) continue;
    const mark_choice decimal = kind == 0 ? mark_choice::full_stop : mark_choice::comma;
    const mark_choice other = kind == 0 ? mark_choice::comma : mark_choice::full_stop;
    if (between[kind] > 1) return other;
    if (single_after != 3 || single_before_exponent) return decimal;
    if (!context.locale_groups_with[kind]) {
      if (context.three_decimals && against_home == nullptr) return decimal;
      const three_decimal_naming named = three_decimals_named(text);
      if (against_home != nullptr) {
        *against_home = kind == 0 && named == three_decimal_naming::named_as_home_groups_full_stop;
      }
      if (context.three_decimals || named != three_decimal_naming::none) return decimal;
    }
    // After a lone 0 that is the text's first digit ("0,500").
    if (single_after_zero) {
      std::size_t zero_at = single_start;
      if (digit_value(chars.backward(zero_at)) < 0) {
        bool earlier_digit = false;
        for (std::size_t at = 0; at < zero_at && !earlier_digit;) {
          char32_t code = 0;
          at += decode_utf8(bytes, size, at, code);
          earlier_digit = digit_value(code) >= 0;
        }
        if (!earlier_digit) return decimal;
      }
    }
    if (!context.locale_decimal_is[kind] &&
        (context.no_decimals || names_no_decimal_currency(text))) {
      return other;
    }
    return kind == 0 ? mark_choice::full_stop_or_group : mark_choice::comma_or_group;
  }
  if (leading >= 0) return leading == 0 ? mark_choice::full_stop : mark_choice::comma;
  return mark_choice::none;
}

}  // namespace tavix
