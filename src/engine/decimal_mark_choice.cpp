#include "engine/decimal_mark_choice.h"

#include <cstddef>

#include "engine/unicode_text.h"

namespace tavix {

namespace {

// 0 for a full stop, 1 for a comma, -1 for any other character.
int mark_kind(char32_t code) {
  if (code == '.' || code == 0xFF0E) return 0;
  if (code == ',' || code == 0xFF0C) return 1;
  return -1;
}

bool is_capital(char byte) { return byte >= 'A' && byte <= 'Z'; }

}  // namespace

bool names_three_decimal_currency(std::string_view text) {
  // The currencies ICU writes with three decimals (BHD, JOD, KWD, LYD, OMR,
  // TND), by their codes standing alone and by the symbols ICU's locales
  // write for them. IQD is left out: ISO gives it three decimals, but ICU
  // writes it with none, so "IQD 1,500" is 1500.
  static constexpr std::string_view codes[] = {"BHD", "JOD", "KWD", "LYD", "OMR", "TND", "DT"};
  for (std::size_t at = 0; at + 2 <= text.size(); ++at) {
    if (!is_capital(text[at])) continue;
    if (at > 0 && is_capital(text[at - 1])) continue;
    for (const std::string_view code : codes) {
      const std::size_t end = at + code.size();
      if (end > text.size() || (end < text.size() && is_capital(text[end]))) continue;
      if (text.compare(at, code.size(), code) == 0) return true;
    }
  }
  // Without their final full stop, which a text may leave out.
  static constexpr std::string_view symbols[] = {
      "\u062f.\u0628", "\u062f.\u0623", "\u062f.\u0643", "\u062f.\u0644", "\u0631.\u0639",
      "\u062f.\u062a",
      // Devanagari, as some of ICU's locales of India write them.
      "\u092c\u093f.\u0910\u0924\u094d\u0938.\u0926\u093f", "\u091c\u0947.\u0905.\u0926\u093f",
      "\u0915\u0947.\u0926\u092c\u094d\u0932\u094d\u092f\u0941.\u0926\u093f",
      "\u090f\u0932.\u0935\u093e\u0908.\u0926\u093f", "\u0905.\u090f\u092e.\u0906\u0930",
      "\u0924\u093f.\u090f\u0928.\u0926\u093f"};
  for (const std::string_view symbol : symbols) {
    if (text.find(symbol) != std::string_view::npos) return true;
  }
  return false;
}

mark_choice choose_decimal_mark(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  std::size_t between[2] = {0, 0};
  int last_between = -1;
  int leading = -1;  // a mark with a digit after it and none before
  std::size_t single_after = 0;
  bool single_after_lone_zero = false;
  // Three digits and an exponent are decimals ("1.234e5").
  bool single_before_exponent = false;
  // The mark that stands right after the last character, if any, and what
  // came before it.
  int mark = -1;
  bool mark_after_digit = false;
  bool mark_after_lone_zero = false;
  // The run of digits being read and the mark that started it.
  std::size_t run = 0;
  bool run_is_lone_zero = false;
  bool first_run = true;
  int run_mark = -1;
  bool run_mark_after_digit = false;
  bool run_mark_after_lone_zero = false;
  bool word = false;       // the last character ends a word ("Rs", "S/")
  bool letter = false;     // the last character is a letter
  const auto end_run = [&](char32_t ending) {
    if (run == 0) return;
    if (run_mark >= 0) {
      if (run_mark_after_digit) {
        ++between[run_mark];
        last_between = run_mark;
        single_after = run;
        single_after_lone_zero = run_mark_after_lone_zero;
        single_before_exponent = ending == 'e' || ending == 'E';
      } else if (leading < 0) {
        leading = run_mark;
      }
    }
    first_run = false;
    run = 0;
    run_mark = -1;
  };
  for (std::size_t at = 0; at < size;) {
    char32_t code = 0;
    at += decode_utf8(bytes, size, at, code);
    if (is_direction_mark(code)) continue;
    const int digit = digit_value(code);
    if (digit >= 0) {
      if (run == 0) {
        run_mark = mark;
        run_mark_after_digit = mark_after_digit;
        run_mark_after_lone_zero = mark_after_lone_zero;
        run_is_lone_zero = digit == 0 && first_run;
      } else {
        run_is_lone_zero = false;
      }
      ++run;
      mark = -1;
      word = letter = false;
      continue;
    }
    const bool after_digit = run > 0;
    const bool lone_zero = after_digit && run_is_lone_zero;
    end_run(code);
    const int kind = mark_kind(code);
    mark = -1;
    if (kind >= 0 && !word) {
      mark = kind;
      mark_after_digit = after_digit;
      mark_after_lone_zero = lone_zero;
    }
    const bool is_word_letter = code > 0x7F ? is_letter(code)
                                            : ((code | 0x20) >= 'a' && (code | 0x20) <= 'z');
    word = is_word_letter || (code == '/' && letter);
    letter = is_word_letter;
  }
  end_run(0);
  if (between[0] > 0 && between[1] > 0) {
    return last_between == 0 ? mark_choice::full_stop : mark_choice::comma;
  }
  for (int kind = 0; kind < 2; ++kind) {
    if (between[kind] == 0) continue;
    const mark_choice decimal = kind == 0 ? mark_choice::full_stop : mark_choice::comma;
    const mark_choice other = kind == 0 ? mark_choice::comma : mark_choice::full_stop;
    if (between[kind] > 1) return other;
    if (single_after != 3 || single_after_lone_zero || single_before_exponent ||
        names_three_decimal_currency(text)) {
      return decimal;
    }
    return kind == 0 ? mark_choice::full_stop_or_group : mark_choice::comma_or_group;
  }
  if (leading >= 0) return leading == 0 ? mark_choice::full_stop : mark_choice::comma;
  return mark_choice::none;
}

}  // namespace tavix
