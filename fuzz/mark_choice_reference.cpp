#include "mark_choice_reference.h"

#include <cstddef>
#include <string>
#include <vector>

#include "engine/unicode_text.h"
#include "unicode_reference.h"

namespace tavix_fuzz {

namespace {

constexpr std::size_t npos = static_cast<std::size_t>(-1);

enum class kind { digit, point, comma, letter, slash, other };

struct piece {
  kind what;
  char32_t code;
};

// The currencies ICU writes with three decimals (IQD, three by ISO 4217,
// ICU writes with none); a code counts where it stands as a word of
// capitals of its own, as written (a direction mark inside splits it), and
// a symbol of ICU's locales wherever its characters stand in a row.
bool names_three_decimals(const std::vector<character>& text) {
  static const std::u32string codes[] = {U"BHD", U"JOD", U"KWD", U"LYD", U"OMR", U"TND", U"DT"};
  static const std::u32string symbols[] = {
      U"\u062f.\u0628", U"\u062f.\u0623", U"\u062f.\u0643", U"\u062f.\u0644",
      U"\u0631.\u0639", U"\u062f.\u062a",
      U"\u092c\u093f.\u0910\u0924\u094d\u0938.\u0926\u093f",
      U"\u091c\u0947.\u0905.\u0926\u093f",
      U"\u0915\u0947.\u0926\u092c\u094d\u0932\u094d\u092f\u0941.\u0926\u093f",
      U"\u090f\u0932.\u0935\u093e\u0908.\u0926\u093f", U"\u0905.\u090f\u092e.\u0906\u0930",
      U"\u0924\u093f.\u090f\u0928.\u0926\u093f"};
  std::u32string codes_of;
  for (const character c : text) codes_of.push_back(c.stray ? 0xFFFD : c.code);
  const auto capital = [&](std::size_t i) {
    return i < codes_of.size() && codes_of[i] >= 'A' && codes_of[i] <= 'Z';
  };
  for (const std::u32string& code : codes) {
    for (std::size_t i = codes_of.find(code); i != std::u32string::npos;
         i = codes_of.find(code, i + 1)) {
      if (!(i > 0 && capital(i - 1)) && !capital(i + code.size())) return true;
    }
  }
  for (const std::u32string& symbol : symbols) {
    if (codes_of.find(symbol) != std::u32string::npos) return true;
  }
  // Names: the Arabic adjective of the country, the English name in
  // letters of either case.
  static const std::u32string arabic[] = {
      U"\u0628\u062d\u0631\u064a\u0646\u064a", U"\u0623\u0631\u062f\u0646\u064a",
      U"\u0643\u0648\u064a\u062a\u064a", U"\u0644\u064a\u0628\u064a",
      U"\u0639\u0645\u0627\u0646\u064a", U"\u062a\u0648\u0646\u0633\u064a"};
  for (const std::u32string& name : arabic) {
    if (codes_of.find(name) != std::u32string::npos) return true;
  }
  static const std::u32string english[] = {U"bahraini dinar", U"jordanian dinar",
                                           U"kuwaiti dinar", U"libyan dinar", U"omani rial",
                                           U"tunisian dinar"};
  std::u32string lower = codes_of;
  for (char32_t& code : lower) {
    if (code >= 'A' && code <= 'Z') code += 'a' - 'A';
  }
  for (const std::u32string& name : english) {
    if (lower.find(name) != std::u32string::npos) return true;
  }
  return false;
}

}  // namespace

char reference_decimal_mark(std::string_view text, const tavix::mark_context& context) {
  std::vector<piece> seen;
  for (const character c : characters_of(text)) {
    if (c.stray) {
      seen.push_back({kind::other, 0xFFFD});
    } else if (is_direction(c.code)) {
      continue;  // passed over
    } else if (reference_digit_value(c.code) >= 0) {
      seen.push_back({kind::digit, c.code});
    } else if (c.code == '.' || c.code == 0xFF0E) {
      seen.push_back({kind::point, c.code});
    } else if (c.code == ',' || c.code == 0xFF0C) {
      seen.push_back({kind::comma, c.code});
    } else if (c.code == '/') {
      seen.push_back({kind::slash, c.code});
    } else if (tavix::is_letter(c.code)) {
      seen.push_back({kind::letter, c.code});
    } else {
      seen.push_back({kind::other, c.code});
    }
  }
  const std::size_t n = seen.size();
  const auto is = [&](std::size_t i, kind k) { return i < n && seen[i].what == k; };
  // A mark right after a letter, or after a '/' after one, ends a word.
  for (std::size_t i = 0; i < n; ++i) {
    if (!is(i, kind::point) && !is(i, kind::comma)) continue;
    const bool after_letter =
        i > 0 && (is(i - 1, kind::letter) ||
                  (is(i - 1, kind::slash) && i > 1 && is(i - 2, kind::letter)));
    if (after_letter) seen[i].what = kind::other;
  }
  // The marks between digits; a mark with a digit after it and none before
  // (".5") counts only where none stands between digits, and one with no
  // digit after it not at all, but where dashes for no cents follow it after
  // a digit ("5,-", "5.\u2013"): it is a mark between digits with none after.
  const auto no_cents_dash = [&](std::size_t i) {
    return i < n && (seen[i].code == '-' || seen[i].code == 0x2013 || seen[i].code == 0x2014 ||
                     seen[i].code == 0x2212);
  };
  std::vector<std::size_t> between;
  std::size_t leading = npos;
  for (std::size_t i = 0; i < n; ++i) {
    if (!is(i, kind::point) && !is(i, kind::comma)) continue;
    if (!is(i + 1, kind::digit)) {
      std::size_t j = i + 1;
      while (no_cents_dash(j)) ++j;
      if (j > i + 1 && !is(j, kind::digit) && i > 0 && is(i - 1, kind::digit)) between.push_back(i);
      continue;
    }
    if (i > 0 && is(i - 1, kind::digit)) {
      between.push_back(i);
    } else if (leading == npos) {
      leading = i;
    }
  }
  const auto mark_of = [&](std::size_t i) { return is(i, kind::point) ? '.' : ','; };
  const auto other_of = [](char mark) { return mark == '.' ? ',' : '.'; };
  if (between.empty()) return leading == npos ? 0 : mark_of(leading);
  bool both = false;
  for (const std::size_t i : between) both |= mark_of(i) != mark_of(between[0]);
  // Two different marks: the last one.
  if (both) return mark_of(between.back());
  const char mark = mark_of(between[0]);
  // One mark, more than once: a group mark.
  if (between.size() > 1) return other_of(mark);
  const std::size_t at = between[0];
  std::size_t after = 0;
  while (is(at + 1 + after, kind::digit)) ++after;
  if (after != 3) return mark;
  // The amount's digits before it are a lone 0 ("0,500"): the first digits
  // of the text are that 0 alone.
  std::size_t first = 0;
  while (!is(first, kind::digit)) ++first;
  const bool lone_zero = first == at - 1 && reference_digit_value(seen[first].code) == 0;
  // Three digits and an exponent are decimals ("1.234e5").
  const std::size_t end = at + 4;
  const bool exponent = end < n && (seen[end].code == 'e' || seen[end].code == 'E');
  if (lone_zero || exponent) return mark;
  const bool locale_groups = context.locale_groups_with[mark == '.' ? 0 : 1];
  if (!locale_groups && (context.three_decimals || names_three_decimals(characters_of(text)))) {
    return mark;
  }
  return other_of(mark);
}

}  // namespace tavix_fuzz
