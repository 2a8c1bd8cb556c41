#include "engine/compact_parse.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <system_error>
#include <utility>

#include "engine/short_scale.h"
#include "engine/unicode_text.h"

namespace tavix {

namespace {

// Independent of the locale, and false for every byte of a longer UTF-8 character, which the
// callers decode instead.
bool is_ascii_letter(char byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

// The characters that may stand between the digits and a compact word:
// spaces, direction marks and signs (Swahili writes "elfu -10").
bool is_gap(char32_t code) {
  // The spaces beyond ASCII are the no-break, narrow no-break, thin and figure space. A sign
  // skipped here is not lost: it stays in the text that read_without() hands on.
  return code == ' ' || code == 0xA0 || code == 0x202F || code == 0x2009 || code == 0x2007 ||
         code == '-' || code == '+' || is_dash_minus(code) || is_direction_mark(code);
}

// Whether one of the symbols stands in `text` over a byte of [start, end)
// and beyond it: the word is then a piece of the symbol ("T" of "TSh"). A
// symbol that is the word itself ("K 1K", kwacha) leaves it a word.
bool in_symbol(std::string_view text, std::size_t start, std::size_t end,
               const std::vector<std::string>& symbols) {
  for (const std::string& symbol : symbols) {
    if (symbol.empty()) continue;
    // The earliest place where the symbol can still cover the byte at `start`: for a symbol of 3
    // bytes and a word at 10, the search begins at 8. Near the start of the text it begins at 0,
    // so the subtraction can't wrap.
    const std::size_t from = start >= symbol.size() ? start - symbol.size() + 1 : 0;
    for (std::size_t at = text.find(symbol, from); at != std::string_view::npos && at < end;
         at = text.find(symbol, at + 1)) {
      // A symbol that lies wholly within the word, or equals it, does not count; one that sticks
      // out on either side does. In "5 TSh" the word "T" covers [2, 3) and the symbol [2, 5), so
      // the "T" is no word.
      if (at < start || at + symbol.size() > end) return true;
    }
  }
  return false;
}

// `at` may be the end of the text, where nothing matches, but not beyond it: substr() would throw.
bool starts_symbol(std::string_view text, std::size_t at,
                   const std::vector<std::string>& symbols) {
  for (const std::string& symbol : symbols) {
    if (!symbol.empty() && text.substr(at, symbol.size()) == symbol) return true;
  }
  return false;
}

// The size is compared with `at` before the subtraction, which would otherwise wrap for a symbol
// longer than the text before it.
bool ends_symbol(std::string_view text, std::size_t at,
                 const std::vector<std::string>& symbols) {
  for (const std::string& symbol : symbols) {
    if (!symbol.empty() && symbol.size() <= at &&
        text.substr(at - symbol.size(), symbol.size()) == symbol) {
      return true;
    }
  }
  return false;
}

// Whether a letter of any script starts at `at` ("\u010d" after the "K"
// of "K\u010d", the Czech koruna).
bool letter_starts_at(std::string_view text, std::size_t at) {
  if (at >= text.size()) return false;
  if (is_ascii_letter(text[at])) return true;
  char32_t code = 0;
  decode_utf8(reinterpret_cast<const unsigned char*>(text.data()), text.size(), at, code);
  // ASCII letters were answered above, so any other ASCII character is no letter here; digits of
  // other scripts are ruled out too.
  return code > 0x7F && digit_value(code) < 0 && is_letter(code);
}

// Whether a letter of any script ends at `end`.
bool letter_ends_at(std::string_view text, std::size_t end) {
  if (end == 0) return false;
  if (is_ascii_letter(text[end - 1])) return true;
  // Steps back over continuation bytes (10xxxxxx) to the lead byte, at most four bytes in all, the
  // longest UTF-8 character.
  std::size_t at = end - 1;
  while (at > 0 && end - at < 4 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  char32_t code = 0;
  const std::size_t length =
      decode_utf8(reinterpret_cast<const unsigned char*>(text.data()), text.size(), at, code);
  // The decoded character must end exactly at `end`; a stray or cut-off sequence does not, and is
  // no letter.
  return at + length == end && code > 0x7F && digit_value(code) < 0 && is_letter(code);
}

// Whether a letter is of a script that writes words apart: not the
// ideographs, kana, Hangul, Thai, Lao, Tibetan, Myanmar or Khmer, which run
// words together ("1.2万円" holds the compact word "万").
bool of_spaced_script(char32_t code) {
  // Blocks of the scripts named above. Adlam, from U+1E900, lies below the last bound and so
  // counts as writing words apart.
  const bool run_together =
      (code >= 0x0E00 && code <= 0x0FFF) || (code >= 0x1000 && code <= 0x11FF) ||
      (code >= 0x1780 && code <= 0x17FF) || (code >= 0x2E80 && code <= 0xA4CF) ||
      (code >= 0xA960 && code <= 0xA97F) || (code >= 0xAC00 && code <= 0xD7FF) ||
      (code >= 0xF900 && code <= 0xFAFF) || (code >= 0xFF66 && code <= 0xFFDC) ||
      code >= 0x20000;
  return !run_together;
}

// Whether a letter of a script that writes words apart starts at `at`, or
// ends at `end`.
bool spaced_letter_starts_at(std::string_view text, std::size_t at) {
  // Reads the byte unchecked: `at` must be inside the text. Likewise `end` must be above 0 in the
  // function below.
  if (is_ascii_letter(text[at])) return true;
  char32_t code = 0;
  decode_utf8(reinterpret_cast<const unsigned char*>(text.data()), text.size(), at, code);
  return letter_starts_at(text, at) && of_spaced_script(code);
}

bool spaced_letter_ends_at(std::string_view text, std::size_t end) {
  if (is_ascii_letter(text[end - 1])) return true;
  if (!letter_ends_at(text, end)) return false;
  std::size_t at = end - 1;
  while (at > 0 && end - at < 4 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  char32_t code = 0;
  decode_utf8(reinterpret_cast<const unsigned char*>(text.data()), text.size(), at, code);
  return of_spaced_script(code);
}

// Whether the part of a word at [start, end) is no compact word there: a
// word that ends or starts with a letter running on into another letter
// is part of a longer word ("𞤁" of an Adlam currency name), where the
// script writes words apart.
bool passed_over(std::string_view text, std::size_t start, std::size_t end,
                 const std::vector<std::string>& symbols) {
  if (in_symbol(text, start, end, symbols)) return true;
  // A letter of dotted initials ("M.N.", moneda nacional) is no word.
  if (end + 1 < text.size() && text[end] == '.' && is_ascii_letter(text[end + 1])) return true;
  if (spaced_letter_ends_at(text, end) && letter_starts_at(text, end) &&
      !starts_symbol(text, end, symbols)) {
    return true;
  }
  return start > 0 && spaced_letter_starts_at(text, start) && letter_ends_at(text, start) &&
         !ends_symbol(text, start, symbols);
}

// The same for a word before the digits at [start, end) that letters
// run on to ("LKRද1.2").
bool run_on_before(std::string_view text, std::size_t start, std::size_t end) {
  std::size_t capitals = 0;
  while (capitals < start && text[start - capitals - 1] >= 'A' &&
         text[start - capitals - 1] <= 'Z') {
    ++capitals;
  }
  if (capitals == 3 && !letter_ends_at(text, start - 3)) return true;
  const bool latin = std::all_of(text.begin() + static_cast<std::ptrdiff_t>(start),
                                 text.begin() + static_cast<std::ptrdiff_t>(end), [](char byte) {
                                   return static_cast<unsigned char>(byte) < 0x80;
                                 });
  return !latin && letter_ends_at(text, start);
}

// Whether a currency sign of its own starts at `at` ("৳", "€", "$"),
// which may stand right after a word.
bool currency_sign_at(std::string_view text, std::size_t at) {
  if (at >= text.size()) return false;
  char32_t code = 0;
  decode_utf8(reinterpret_cast<const unsigned char*>(text.data()), text.size(), at, code);
  return code == '$' || (code >= 0xA2 && code <= 0xA5) || (code >= 0x20A0 && code <= 0x20CF) ||
         code == 0x09F2 || code == 0x09F3 || code == 0x0AF1 || code == 0x0BF9 ||
         code == 0x0E3F || code == 0x17DB || code == 0xFDFC;
}

// Whether letters run on from a word at [start, end) so that it may be a
// compact word written against the currency: a code of three capitals
// ("1,2 kEUR"), or, for a word of another script than Latin, any letter.
bool runs_on(std::string_view text, std::size_t start, std::size_t end) {
  std::size_t capitals = 0;
  while (end + capitals < text.size() && text[end + capitals] >= 'A' &&
         text[end + capitals] <= 'Z') {
    ++capitals;
  }
  if (capitals == 3 && !letter_starts_at(text, end + 3)) return true;
  const bool latin = std::all_of(text.begin() + static_cast<std::ptrdiff_t>(start),
                                 text.begin() + static_cast<std::ptrdiff_t>(end), [](char byte) {
                                   return static_cast<unsigned char>(byte) < 0x80;
                                 });
  return !latin && letter_starts_at(text, end);
}

const unsigned char* bytes_of(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

// Whether the word after the digits is "CR", "Cr" or "Cr.": credit on a
// statement, crore only beside a rupee.
bool is_credit_word(std::string_view word) {
  if (!word.empty() && word.back() == '.') word.remove_suffix(1);
  return word.size() == 2 && (word[0] == 'C' || word[0] == 'c') &&
         (word[1] == 'R' || word[1] == 'r');
}

bool names_rupee(const compact_currency& currency) {
  static const std::string_view rupees[] = {"INR", "LKR", "NPR", "PKR"};
  const auto rupee = [](std::string_view code) {
    return std::find(std::begin(rupees), std::end(rupees), code) != std::end(rupees);
  };
  if (!currency.code.empty()) return rupee(currency.code);
  return currency.candidates != nullptr &&
         std::any_of(currency.candidates->begin(), currency.candidates->end(),
                     [&](const std::string& code) { return rupee(code); });
}

// Whether letters running on from a word make a currency's code or symbol
// instead ("MXN", "Kč").
bool is_currency_run(std::string_view run, const compact_words_everywhere* everywhere) {
  const bool code = run.size() == 3 && std::all_of(run.begin(), run.end(), [](char byte) {
                      return byte >= 'A' && byte <= 'Z';
                    });
  return code || (everywhere != nullptr && everywhere->is_currency_text(run));
}

// The start of the character that ends at `end` (a UTF-8 lead byte).
std::size_t previous_start(std::string_view text, std::size_t end) {
  // `end` must be above 0. For malformed bytes the result need not be the start of a character
  // that reaches `end`; a caller that minds has to compare the decoded length.
  std::size_t at = end - 1;
  while (at > 0 && end - at < 4 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  return at;
}

// Whether a digit of any script starts at `at`.
bool digit_at(std::string_view text, std::size_t at) {
  if (at >= text.size()) return false;
  char32_t code = 0;
  decode_utf8(bytes_of(text), text.size(), at, code);
  return digit_value(code) >= 0;
}

// Where the digits of `text` start and end, or false where it has none.
bool digit_span(std::string_view text, std::size_t& first, std::size_t& last) {
  const unsigned char* const bytes = bytes_of(text);
  // The text's size stands for "no digit yet", as no digit can start there. `last` moves with each
  // digit, so the span runs from the first digit to the last whatever stands between: all of
  // "1,234.5" is one span.
  first = text.size();
  last = 0;
  for (std::size_t at = 0; at < text.size();) {
    char32_t code = 0;
    const std::size_t length = decode_utf8(bytes, text.size(), at, code);
    if (digit_value(code) >= 0) {
      if (first == text.size()) first = at;
      last = at + length;
    }
    at += length;
  }
  return first != text.size();
}

// Whether the word at `place` is a credit sign, not crore: "CR" after the
// digits beside no rupee. A locale's own "Cr" glued to the digits beside
// a currency is its crore, as it writes it ("USD 250Cr" of en_IN).
bool credit_not_crore(std::string_view text, const compact_match& place,
                      const compact_currency& currency, bool own_word) {
  if (place.after_end <= place.after_start ||
      !is_credit_word(text.substr(place.after_start, place.after_end - place.after_start)) ||
      names_rupee(currency)) {
    return false;
  }
  if (!own_word || !currency.known()) return true;
  std::size_t first = 0, last = 0;
  return !digit_span(text, first, last) || last != place.after_start;
}

// Gives the text's size when only gap characters follow, so a caller checks before it reads a byte
// there.
std::size_t past_gap(std::string_view text, std::size_t at) {
  while (at < text.size()) {
    char32_t code = 0;
    const std::size_t length = decode_utf8(bytes_of(text), text.size(), at, code);
    if (!is_gap(code)) break;
    at += length;
  }
  return at;
}

char lower_ascii(char byte) {
  return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
}

// Only `text` is folded, so `lower_word` has to be in lower case already: "MIO" matches "mio", but
// nothing in capitals matches "MIO".
bool same_ignoring_case(std::string_view text, std::string_view lower_word) {
  if (text.size() != lower_word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (lower_ascii(text[i]) != lower_word[i]) return false;
  }
  return true;
}

// Stricter than in_symbol(): a symbol equal to the word counts as well. With "K" among the
// symbols, the "K" of "5 K" is the currency and not the common word for a thousand.
bool overlaps_symbol(std::string_view text, std::size_t start, std::size_t end,
                     const std::vector<std::string>& symbols) {
  for (const std::string& symbol : symbols) {
    if (symbol.empty()) continue;
    for (std::size_t at = text.find(symbol); at != std::string_view::npos && at < end;
         at = text.find(symbol, at + 1)) {
      if (at + symbol.size() > start) return true;
    }
  }
  return false;
}

// The end of the common word `word` written at `at`, its full stop
// included, or 0 where it is not written there as a word of its own.
std::size_t common_word_end(std::string_view text, std::size_t at, const std::string& word) {
  // The length is tested first, which also keeps substr() within the text.
  if (at + word.size() > text.size() || !same_ignoring_case(text.substr(at, word.size()), word)) {
    return 0;
  }
  std::size_t end = at + word.size();
  const auto is_digit_at = [&](std::size_t i) {
    return i < text.size() && text[i] >= '0' && text[i] <= '9';
  };
  // The full stop of an abbreviation belongs to the word ("5 mio."), but one before a digit is
  // left out, as it may be a decimal mark.
  if (end < text.size() && text[end] == '.' && !is_digit_at(end + 1)) ++end;
  if (end < text.size()) {
    char32_t code = 0;
    decode_utf8(bytes_of(text), text.size(), end, code);
    // Tested after the full stop is taken. A slash, digit or letter right behind means this is no
    // word of its own: "5 km", "5 m/s" and "5k2" hold none, and neither does "5 mio.x".
    if (code == '/' || digit_value(code) >= 0 || is_letter(code) || is_ascii_letter(text[end])) {
      return 0;
    }
  }
  return end;
}

int common_word_at(std::string_view text, std::size_t at, const std::vector<compact_word>& words,
                   const std::vector<std::string>& symbols, std::size_t& end) {
  int found = -1;
  std::size_t longest = 0;
  if (at >= text.size()) return -1;
  // Every common word starts with an ASCII letter, matched in any case.
  const char first = lower_ascii(text[at]);
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i].after.empty() || words[i].after[0] != first) continue;
    const std::size_t word_end = common_word_end(text, at, words[i].after);
    if (word_end == 0 || word_end - at <= longest) continue;
    if (overlaps_symbol(text, at, word_end, symbols)) continue;
    found = static_cast<int>(i);
    longest = word_end - at;
    end = word_end;
  }
  return found;
}

}  // namespace

std::vector<compact_word> short_scale_words() {
  std::vector<compact_word> words(short_scale_size);
  for (std::size_t k = 0; k < short_scale_size; ++k) {
    words[k].after = short_scale[k].letter;
    words[k].shift = words[k].lowest = short_scale[k].shift;
    if (k + 1 < short_scale_size) words[k].highest = short_scale[k + 1].shift - 1;
  }
  return words;
}

std::vector<compact_word> common_compact_words() {
  std::vector<compact_word> words;
  const std::pair<const char*, int> table[] = {
      {"k", 3},         {"thousand", 3}, {"tsd", 3},      {"tys", 3},     {"lakh", 5},
      {"lakhs", 5},     {"lac", 5},      {"mln", 6},      {"mrd", 9},     {"mld", 9},
      {"m", 6},         {"mm", 6},       {"mn", 6},       {"mio", 6},     {"million", 6},
      {"cr", 7},        {"crore", 7},    {"crores", 7},   {"b", 9},       {"bn", 9},
      {"bln", 9},       {"billion", 9},  {"t", 12},       {"tn", 12},     {"trn", 12},
      {"trillion", 12}};
  for (const auto& [word, shift] : table) words.push_back({word, "", shift, 0, 99});
  return words;
}

// Common words are looked for only after the last digit, past a gap. The part before is given as
// empty at the first digit, so that read_without() copies the text there without a break.
int find_common_compact_word(std::string_view text, const std::vector<compact_word>& words,
                             const std::vector<std::string>& symbols, compact_match& match) {
  std::size_t first = 0, last = 0;
  if (!digit_span(text, first, last)) return -1;
  const std::size_t at = past_gap(text, last);
  std::size_t end = 0;
  const int found = common_word_at(text, at, words, symbols, end);
  if (found < 0) return -1;
  match.after_start = at;
  match.after_end = end;
  match.before_start = match.before_end = first;
  return found;
}

// Gives the end of a word that starts exactly at `at`, or 0 for none, which no real end can be.
// Common words go first, in any case of their letters; the notation's own words must match byte
// for byte, and the first that fits is taken. `at` may not lie past the text.
std::size_t compact_word_end(std::string_view text, std::size_t at,
                             const std::vector<compact_word>& words,
                             const std::vector<compact_word>& common,
                             const std::vector<std::string>& symbols) {
  std::size_t end = 0;
  if (common_word_at(text, at, common, symbols, end) >= 0) return end;
  for (const compact_word& own : words) {
    if (own.after.empty() || text.substr(at, own.after.size()) != own.after) continue;
    if (!passed_over(text, at, at + own.after.size(), symbols)) return at + own.after.size();
  }
  return 0;
}

// Tests the place after each digit, past a gap, for a word that starts before the last digit. "5
// mio 300" gives true: "mio" starts at 2, before the end of "300". In "1.2K" the "K" starts where
// the digits end, so the loop stops and gives false.
bool compact_word_inside(std::string_view text, const std::vector<compact_word>& words,
                         const std::vector<compact_word>& common,
                         const std::vector<std::string>& symbols) {
  std::size_t first = 0, last = 0;
  if (!digit_span(text, first, last)) return false;
  const unsigned char* const bytes = bytes_of(text);
  for (std::size_t at = first; at < last;) {
    char32_t code = 0;
    const std::size_t length = decode_utf8(bytes, text.size(), at, code);
    at += length;
    if (digit_value(code) < 0) continue;
    const std::size_t word = past_gap(text, at);
    if (word >= last) break;
    if (compact_word_end(text, word, words, common, symbols) > 0) return true;
  }
  return false;
}

// Works on the decimal text, since multiplying would round in binary. With a shift of 2, 4.35 is
// written "4.35e+00", becomes "4.35e2" and reads as 435, where 4.35 * 100 gives
// 434.99999999999994. Zero and values that are not finite come back unchanged.
double scale_exactly(double value, int shift) {
  if (shift == 0 || !std::isfinite(value) || value == 0) return value;
  char text[64];
  // The shortest scientific form of a double takes at most 24 characters. The bytes beyond the 40
  // leave room for the new exponent, which is written over the old one.
  char* const end =
      std::to_chars(text, text + 40, value, std::chars_format::scientific).ptr;
  char* at = text;
  while (at != end && *at != 'e') ++at;
  if (at == end) return value;
  int exponent = 0;
  // from_chars() takes a minus but no plus, so a "+" is stepped over and a "-" is kept.
  std::from_chars(at + (at[1] == '+' ? 2 : 1), end, exponent);
  char* const written = std::to_chars(at + 1, text + sizeof text, exponent + shift).ptr;
  double scaled = value;
  const std::from_chars_result read = std::from_chars(text, written, scaled);
  // from_chars() leaves `scaled` as it was here. The shifts passed in this code run from 0 to 22,
  // so the amount is too large, and infinity of its sign is the answer.
  if (read.ec == std::errc::result_out_of_range) {
    return std::signbit(value) ? -HUGE_VAL : HUGE_VAL;
  }
  return scaled;
}

// Finds the word with the most bytes, both parts counted, that fits at the digits: for "5 mil M",
// "mil M" wins over "mil". Words spelled alike tie and the first is kept; shift_of() weighs the
// others later. `match` is written only on success.
int find_compact_word(std::string_view text, const std::vector<compact_word>& words,
                      const std::vector<std::string>& symbols, compact_match& match) {
  const unsigned char* const bytes = bytes_of(text);
  const std::size_t size = text.size();
  std::size_t first = size;  // where the first digit starts
  std::size_t last = 0;      // where the last digit ends
  for (std::size_t at = 0; at < size;) {
    char32_t code = 0;
    const std::size_t length = decode_utf8(bytes, size, at, code);
    if (digit_value(code) >= 0) {
      if (first == size) first = at;
      last = at + length;
    }
    at += length;
  }
  if (first == size) return -1;

  // After the digits, past any gap.
  std::size_t after = last;
  while (after < size) {
    char32_t code = 0;
    const std::size_t length = decode_utf8(bytes, size, after, code);
    if (!is_gap(code)) break;
    after += length;
  }
  // Before the digits, past any gap.
  std::size_t before = first;
  while (before > 0) {
    const std::size_t at = previous_start(text, before);
    char32_t code = 0;
    decode_utf8(bytes, size, at, code);
    if (!is_gap(code)) break;
    before = at;
  }

  int found = -1;
  std::size_t longest = 0;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const compact_word& word = words[i];
    const std::size_t length = word.after.size() + word.before.size();
    if (length == 0 || length <= longest) continue;
    compact_match place;
    // A word with no part after the digits gets an empty part at the end of the text, so
    // read_without() copies the tail whole and adds no space.
    place.after_start = place.after_end = size;
    if (!word.after.empty()) {
      if (text.substr(after, word.after.size()) != word.after) continue;
      place.after_start = after;
      place.after_end = after + word.after.size();
      if (passed_over(text, place.after_start, place.after_end, symbols)) continue;
    }
    // A word with both parts must match on both sides. The size is compared before the
    // subtraction, which would wrap for a part longer than the text before the digits.
    if (!word.before.empty()) {
      if (word.before.size() > before ||
          text.substr(before - word.before.size(), word.before.size()) != word.before) {
        continue;
      }
      place.before_start = before - word.before.size();
      place.before_end = before;
      if (passed_over(text, place.before_start, place.before_end, symbols)) continue;
    }
    found = static_cast<int>(i);
    longest = length;
    match = place;
  }
  return found;
}

compact_words_everywhere::compact_words_everywhere(const std::vector<compact_word_use>& uses) {
  std::map<std::pair<std::string, std::string>, std::size_t> seen;
  for (const compact_word_use& use : uses) {
    if (use.currency_text) {
      if (!use.after.empty()) currency_texts_.push_back(use.after);
      continue;
    }
    if ((use.after.empty() && use.before.empty()) || use.shift <= 0 || use.shift > 22) continue;
    const auto key = std::make_pair(use.after, use.before);
    auto found = seen.find(key);
    if (found == seen.end()) {
      found = seen.emplace(key, words_.size()).first;
      words_.push_back({use.after, use.before, {}});
    }
    std::vector<meaning>& meanings = words_[found->second].meanings;
    auto same = std::find_if(meanings.begin(), meanings.end(),
                             [&](const meaning& each) { return each.shift == use.shift; });
    if (same == meanings.end()) {
      meanings.emplace_back();
      meanings.back().shift = use.shift;
      same = meanings.end() - 1;
    }
    ++same->locales;
    same->english = same->english || use.english;
    if (!use.currency.empty()) same->currencies.push_back(use.currency);
    if (!use.currency.empty() && use.own_script) same->own_script.push_back(use.currency);
    if (!use.currency.empty() && use.main) same->main.push_back(use.currency);
    if (!use.currency.empty() && use.main && use.spaced) same->main_spaced.push_back(use.currency);
    if (!use.currency.empty() && use.own_script && use.spaced) {
      same->own_script_spaced.push_back(use.currency);
    }
    if (use.own_script) ++same->own_script_locales;
    if (use.own_script && use.spaced) ++same->own_script_spaced_locales;
  }
  std::sort(currency_texts_.begin(), currency_texts_.end());
  currency_texts_.erase(std::unique(currency_texts_.begin(), currency_texts_.end()),
                        currency_texts_.end());
  for (word& each : words_) {
    for (meaning& one : each.meanings) {
      std::sort(one.currencies.begin(), one.currencies.end());
      std::sort(one.own_script.begin(), one.own_script.end());
      std::sort(one.main.begin(), one.main.end());
      std::sort(one.main_spaced.begin(), one.main_spaced.end());
      std::sort(one.own_script_spaced.begin(), one.own_script_spaced.end());
    }
  }
  const auto longer = [&](std::size_t a, std::size_t b) {
    return words_[a].after.size() + words_[a].before.size() >
           words_[b].after.size() + words_[b].before.size();
  };
  for (std::size_t i = 0; i < words_.size(); ++i) {
    const word& each = words_[i];
    if (!each.after.empty()) {
      const auto first = static_cast<unsigned char>(each.after[0]);
      by_first_after_[first].push_back(i);
      after_starts_[first] = true;
    } else {
      before_only_.push_back(i);
      before_ends_[static_cast<unsigned char>(each.before.back())] = true;
    }
  }
  for (std::vector<std::size_t>& bucket : by_first_after_) {
    std::stable_sort(bucket.begin(), bucket.end(), longer);
  }
  std::stable_sort(before_only_.begin(), before_only_.end(), longer);
}

int compact_words_everywhere::find(std::string_view text, const std::vector<std::string>& symbols,
                                   std::string_view code, compact_match& match,
                                   bool run_on) const {
  std::size_t first = 0, last = 0;
  if (!digit_span(text, first, last)) return -1;
  const std::size_t after = past_gap(text, last);
  std::size_t before = first;
  while (before > 0) {
    const std::size_t at = previous_start(text, before);
    char32_t code = 0;
    decode_utf8(bytes_of(text), text.size(), at, code);
    if (!is_gap(code)) break;
    before = at;
  }
  const auto fits = [&](const word& each, compact_match& place) {
    place.after_start = place.after_end = text.size();
    place.before_start = place.before_end = first;
    if (!each.after.empty()) {
      if (text.compare(after, each.after.size(), each.after) != 0) return false;
      place.after_start = after;
      place.after_end = after + each.after.size();
      // A word written right before the currency's code ("1.2kUSD"), or
      // a sign ("৫০ হা৳").
      const bool before_code = (!code.empty() &&
                                text.compare(place.after_end, code.size(), code) == 0 &&
                                !letter_starts_at(text, place.after_end + code.size())) ||
                               currency_sign_at(text, place.after_end);
      if (run_on) {
        if (in_symbol(text, place.after_start, place.after_end, symbols) ||
            !runs_on(text, place.after_start, place.after_end)) {
          return false;
        }
      } else if (!before_code &&
                 passed_over(text, place.after_start, place.after_end, symbols)) {
        return false;
      }
    }
    if (!each.before.empty()) {
      if (each.before.size() > before ||
          text.compare(before - each.before.size(), each.before.size(), each.before) != 0) {
        return false;
      }
      place.before_start = before - each.before.size();
      place.before_end = before;
      if (run_on) {
        if (!each.after.empty() || in_symbol(text, place.before_start, place.before_end, symbols) ||
            !run_on_before(text, place.before_start, place.before_end)) {
          return false;
        }
      } else if (passed_over(text, place.before_start, place.before_end, symbols)) {
        return false;
      }
    }
    return true;
  };
  // The longest word that fits, of those after the digits (and perhaps
  // before too) and of those before them only.
  int found = -1;
  std::size_t longest = 0;
  if (after < text.size()) {
    for (std::size_t i : by_first_after_[static_cast<unsigned char>(text[after])]) {
      compact_match place;
      if (!fits(words_[i], place)) continue;
      found = static_cast<int>(i);
      longest = words_[i].after.size() + words_[i].before.size();
      match = place;
      break;
    }
  }
  if (before > 0 && before_ends_[static_cast<unsigned char>(text[before - 1])]) {
    for (std::size_t i : before_only_) {
      if (words_[i].before.size() <= longest) break;
      compact_match place;
      if (!fits(words_[i], place)) continue;
      found = static_cast<int>(i);
      match = place;
      break;
    }
  }
  return found;
}

bool compact_words_everywhere::may_hold(std::string_view text) const {
  const unsigned char* const bytes = bytes_of(text);
  // Back from the end to the last digit, and on from the start to the
  // first: most text has a symbol or nothing there.
  std::size_t end = text.size();
  while (end > 0) {
    const std::size_t at = previous_start(text, end);
    char32_t code = 0;
    if (at + decode_utf8(bytes, text.size(), at, code) == end && digit_value(code) >= 0) break;
    end = at;
  }
  if (end == 0) return false;
  const std::size_t word = past_gap(text, end);
  if (word < text.size() && after_starts_[bytes[word]]) return true;
  std::size_t start = 0;
  while (start < text.size()) {
    char32_t code = 0;
    const std::size_t length = decode_utf8(bytes, text.size(), start, code);
    if (digit_value(code) >= 0) break;
    start += length;
  }
  while (start > 0) {
    const std::size_t at = previous_start(text, start);
    char32_t code = 0;
    decode_utf8(bytes, text.size(), at, code);
    if (!is_gap(code)) break;
    start = at;
  }
  return start > 0 && before_ends_[bytes[start - 1]];
}

int compact_words_everywhere::index_of(std::string_view after, std::string_view before) const {
  if (!after.empty() && !after_starts_[static_cast<unsigned char>(after[0])]) return -1;
  const std::vector<std::size_t>& bucket =
      after.empty() ? before_only_ : by_first_after_[static_cast<unsigned char>(after[0])];
  for (std::size_t i : bucket) {
    if (words_[i].after == after && words_[i].before == before) return static_cast<int>(i);
  }
  return -1;
}

namespace {

// How many of `currencies` (sorted) are the currency, or its candidates.
std::size_t count_of(const std::vector<std::string>& currencies,
                     const compact_currency& currency) {
  const auto count = [&](std::string_view code) {
    const auto range = std::equal_range(currencies.begin(), currencies.end(), code);
    return static_cast<std::size_t>(range.second - range.first);
  };
  if (!currency.code.empty()) return count(currency.code);
  std::size_t total = 0;
  if (currency.candidates != nullptr) {
    for (const std::string& code : *currency.candidates) total += count(code);
  }
  return total;
}

}  // namespace

int compact_words_everywhere::main_shift(int index, const compact_currency& currency,
                                         bool or_own_script) const {
  if (!currency.known()) return -1;
  // Where the main locale does not write it, the locales of the word's own
  // script (en_IN of the rupee's, for "T").
  for (const auto list : {&meaning::main, &meaning::own_script}) {
    if (list == &meaning::own_script && !or_own_script) break;
    int found = -1;
    bool several = false;
    for (const meaning& one : words_[static_cast<std::size_t>(index)].meanings) {
      if (count_of(one.*list, currency) == 0) continue;
      several = several || found >= 0;
      found = one.shift;
    }
    if (several) return -1;
    if (found >= 0) return found;
  }
  return -1;
}

int compact_words_everywhere::other_shift(int index, const compact_currency& currency, int shift,
                                          int spacing) const {
  for (const meaning& one : words_[static_cast<std::size_t>(index)].meanings) {
    if (one.shift == shift) continue;
    const auto all = [&] {
      return currency.known() ? count_of(one.own_script, currency) : one.own_script_locales;
    };
    const auto apart = [&] {
      return currency.known() ? count_of(one.own_script_spaced, currency)
                              : one.own_script_spaced_locales;
    };
    if (spacing > 0 ? apart() > 0 : spacing < 0 ? all() > 0 : all() > apart()) return one.shift;
  }
  return -1;
}

bool compact_words_everywhere::only_meaning(int index, int shift) const {
  const std::vector<meaning>& meanings = words_[static_cast<std::size_t>(index)].meanings;
  return meanings.size() == 1 && meanings.front().shift == shift;
}

bool compact_words_everywhere::main_writes(int index, const compact_currency& currency, int shift,
                                           bool spaced) const {
  for (const meaning& one : words_[static_cast<std::size_t>(index)].meanings) {
    if (one.shift != shift) continue;
    const std::size_t apart = count_of(one.main_spaced, currency);
    return spaced ? apart > 0 : count_of(one.main, currency) > apart;
  }
  return false;
}

int compact_words_everywhere::shift_for(int index, const compact_currency& currency,
                                        bool& doubtful, int& other) const {
  doubtful = false;
  other = -1;
  const std::vector<meaning>& meanings = words_[static_cast<std::size_t>(index)].meanings;
  if (meanings.size() == 1) return meanings.front().shift;
  const auto of_currency = [&](const std::vector<std::string>& currencies) {
    return count_of(currencies, currency);
  };
  if (currency.code.empty() && currency.candidates != nullptr) {
    // Only the candidates of a shared symbol ("$" is USD, CAD, MXN ...):
    // none is the text's own, so a word English writes keeps its English
    // meaning, doubtful where a candidate's locales mean it otherwise.
    const auto english = std::find_if(meanings.begin(), meanings.end(),
                                      [](const meaning& one) { return one.english; });
    if (english != meanings.end()) {
      for (const meaning& one : meanings) {
        if (one.shift != english->shift && of_currency(one.currencies) > 0) {
          other = one.shift;
          doubtful = true;
        }
      }
      return english->shift;
    }
  }
  int best = -1;
  std::size_t meant = 0;
  for (const auto list : {&meaning::own_script, &meaning::currencies}) {
    if (!currency.known() || meant > 0) break;
    std::size_t best_count = 0;
    for (const meaning& one : meanings) {
      const std::size_t count = of_currency(one.*list);
      if (count == 0) continue;
      ++meant;
      if (count > best_count) {
        if (best >= 0) other = best;
        best = one.shift;
        best_count = count;
      } else {
        other = one.shift;
      }
    }
  }
  // The main locale's meaning stands; the one of the locales of the
  // word's script, or of any, where the main locale does not write it.
  const int main = main_shift(index, currency, true);
  if (main >= 0) {
    best = main;
    meant = 1;
  }
  // Settled where every locale of the currency gives the word one meaning,
  // doubtful where some give another.
  if (meant == 1) {
    std::size_t giving = 0;
    for (const meaning& one : meanings) giving += of_currency(one.currencies) > 0 ? 1 : 0;
    if (giving <= 1) return best;
    for (const meaning& one : meanings) {
      if (one.shift != best && of_currency(one.currencies) > 0) other = one.shift;
    }
    doubtful = true;
    return best;
  }
  if (meant == 0) {
    // No locale of the currency writes it: the English meaning, or else
    // the one most locales give.
    const auto english = std::find_if(meanings.begin(), meanings.end(),
                                      [](const meaning& one) { return one.english; });
    const auto most = std::max_element(
        meanings.begin(), meanings.end(),
        [](const meaning& a, const meaning& b) { return a.locales < b.locales; });
    best = (english != meanings.end() ? english : most)->shift;
    other = -1;
    for (const meaning& one : meanings) {
      if (one.shift != best) {
        other = one.shift;
        break;
      }
    }
  }
  doubtful = true;
  return best;
}

compact_reader::compact_reader(const amount_reading& reading, std::vector<compact_word> words,
                               std::vector<std::string> symbols,
                               std::vector<std::pair<std::string, int>> whole_texts,
                               std::vector<std::string> names,
                               std::shared_ptr<const compact_words_everywhere> everywhere,
                               bool own_words_settle)
    : reader_(reading),
      words_(std::move(words)),
      common_(common_compact_words()),
      symbols_(std::move(symbols)),
      whole_texts_(std::move(whole_texts)),
      names_(std::move(names)),
      everywhere_(std::move(everywhere)),
      own_words_settle_(own_words_settle) {
  for (auto& whole : whole_texts_) whole.second = std::clamp(whole.second, 0, 22);
  for (compact_word& word : words_) word.shift = std::clamp(word.shift, 0, 22);
  const auto has_letter = [](const std::string& part) {
    return std::any_of(part.begin(), part.end(), [](char byte) {
      return is_ascii_letter(byte) || static_cast<unsigned char>(byte) >= 0x80;
    });
  };
  ascii_before_ = std::any_of(words_.begin(), words_.end(), [](const compact_word& word) {
    return !word.before.empty() && is_ascii(word.before);
  });
  words_need_letter_ = std::all_of(words_.begin(), words_.end(), [&](const compact_word& word) {
    return has_letter(word.after) || has_letter(word.before);
  });
  any_before_ = std::any_of(words_.begin(), words_.end(),
                            [](const compact_word& word) { return !word.before.empty(); });
  // Both cases of an ASCII letter: the common words are read in any case.
  const auto starts = [&](const std::vector<compact_word>& words) {
    for (const compact_word& word : words) {
      if (word.after.empty()) continue;
      const auto first = static_cast<unsigned char>(word.after[0]);
      after_starts_[first] = true;
      if (is_ascii_letter(static_cast<char>(first))) {
        after_starts_[first ^ 0x20] = true;
      }
    }
  };
  starts(words_);
  starts(common_);
  for (const std::vector<compact_word>* words : {&words_, &common_}) {
    for (const compact_word& word : *words) {
      if (word.after.empty() || static_cast<unsigned char>(word.after[0]) < 0x80) continue;
      char32_t code = 0;
      decode_utf8(bytes_of(word.after), word.after.size(), 0, code);
      after_first_codes_.push_back(code);
    }
  }
  std::sort(after_first_codes_.begin(), after_first_codes_.end());
  after_first_codes_.erase(std::unique(after_first_codes_.begin(), after_first_codes_.end()),
                           after_first_codes_.end());
}

bool compact_reader::word_may_follow(std::string_view text, std::size_t digits_end) const {
  const unsigned char* const bytes = bytes_of(text);
  const std::size_t size = text.size();
  // Most of the text around amounts is ASCII, told byte by byte.
  std::size_t end = digits_end != std::string_view::npos ? digits_end : size;
  while (digits_end == std::string_view::npos && end > 0) {
    if (bytes[end - 1] < 0x80) {
      if (static_cast<unsigned char>(bytes[end - 1] - '0') <= 9) break;
      --end;
      continue;
    }
    std::size_t at = previous_start(text, end);
    char32_t code = 0;
    if (at + decode_utf8(bytes, size, at, code) != end) {
      at = end - 1;
      code = 0xFFFD;
    }
    if (digit_value(code) >= 0) break;
    end = at;
  }
  if (end == 0) return false;
  std::size_t word = end;
  char32_t code = 0;
  while (word < size) {
    if (bytes[word] < 0x80) {
      code = bytes[word];
      if (!is_gap(code)) break;
      ++word;
      continue;
    }
    const std::size_t length = decode_utf8(bytes, size, word, code);
    if (!is_gap(code)) break;
    word += length;
  }
  if (word == size || !after_starts_[bytes[word]]) return false;
  // Beyond ASCII, the whole first character: the words of a script share
  // their first byte.
  return code < 0x80 ||
         std::binary_search(after_first_codes_.begin(), after_first_codes_.end(), code);
}

std::string_view compact_reader::word_in(std::string_view text, bool ascii,
                                         std::size_t digits_end,
                                         const compact_currency* currency) const {
  // Without a letter, ASCII text holds none of the words that need one.
  // In ASCII text, a word needs a letter after the last digit, or before
  // the first where a locale writes one there.
  if (ascii && words_need_letter_) {
    const char* const start = text.data();
    const char* at = start + text.size();
    bool letter = false;
    while (at != start && !letter && static_cast<unsigned char>(at[-1] - '0') > 9) {
      --at;
      letter = static_cast<unsigned char>((*at | 0x20) - 'a') < 26;
    }
    if (!letter && ascii_before_) letter = std::any_of(start, at, is_ascii_letter);
    if (!letter) return std::string_view();
  }
  if (!any_before_ && !word_may_follow(text, digits_end)) return std::string_view();
  compact_match place;
  const bool own_word = find_compact_word(text, words_, symbols_, place) >= 0;
  if ((!own_word && find_common_compact_word(text, common_, symbols_, place) < 0) ||
      (currency != nullptr && currency->known() &&
       credit_not_crore(text, place, *currency, own_word)) ||
      compact_word_inside(text, words_, common_, symbols_)) {
    return std::string_view();
  }
  if (place.after_end > place.after_start) {
    return text.substr(place.after_start, place.after_end - place.after_start);
  }
  return text.substr(place.before_start, place.before_end - place.before_start);
}

std::size_t compact_reader::word_end(std::string_view text, std::size_t at) const {
  const std::size_t own = compact_word_end(text, at, words_, common_, symbols_);
  if (own > 0 || everywhere_ == nullptr) return own;
  // A word of another locale's that this reader reads ("\u4ebf" before
  // "\u5143"), so that the currency after it is found.
  compact_match match;
  if (everywhere_->find(text, symbols_, std::string_view(), match) >= 0 &&
      match.after_start == at && match.after_end > at) {
    return match.after_end;
  }
  return 0;
}

bool compact_reader::read(std::string_view text, reading_scratch& scratch, std::string& rest,
                          double& value, const compact_currency& currency) const {
  if (compact_word_inside(text, words_, common_, symbols_)) return false;
  compact_match place;
  bool doubtful = false;
  int other = -1;
  const int found = find_compact_word(text, words_, symbols_, place);
  if (found >= 0 && credit_not_crore(text, place, currency, true)) {
    return reader_.read(text, scratch, value);
  }
  if (found < 0) {
    const int common = find_common_compact_word(text, common_, symbols_, place);
    if (common >= 0 && credit_not_crore(text, place, currency, false)) {
      return reader_.read(text, scratch, value);
    }
    if (common < 0) {
      const int elsewhere = everywhere_word(text, currency, place);
      if (elsewhere >= 0) {
        if (!read_without(text, place, scratch, rest, value)) return false;
        value = scale_exactly(value, everywhere_->shift_for(elsewhere, currency, doubtful, other));
        return true;
      }
      if (reader_.read(text, scratch, value)) return true;
      // A text without digits may be a power of ten written whole.
      const int whole = whole_text_shift(text);
      if (whole < 0) return false;
      value = scale_exactly(1, whole);
      return true;
    }
    if (!read_without(text, place, scratch, rest, value)) return false;
    const int shift = common_[static_cast<std::size_t>(common)].shift;
    value =
        scale_exactly(value, settled_shift(text, place, shift, false, currency, doubtful, other));
    return true;
  }
  if (!read_without(text, place, scratch, rest, value)) return false;
  int first = -1, second = -1;
  const int shift = shift_of(text, static_cast<std::size_t>(found), value, first, second);
  // A word of two meanings gets no guessed amount.
  if (shift < 0) return false;
  value = scale_exactly(value, settled_shift(text, place, shift, true, currency, doubtful, other));
  return true;
}

int compact_reader::everywhere_word(std::string_view text, const compact_currency& currency,
                                    compact_match& place) const {
  if (everywhere_ == nullptr || !everywhere_->may_hold(text)) return -1;
  const int found = everywhere_->find(text, symbols_, currency.code, place);
  // A word of another locale that is a symbol of this one ("D", the
  // dalasi's) is the symbol.
  if (found >= 0) {
    const std::string_view word =
        place.after_end > place.after_start
            ? text.substr(place.after_start, place.after_end - place.after_start)
            : text.substr(place.before_start, place.before_end - place.before_start);
    if (std::find(symbols_.begin(), symbols_.end(), word) != symbols_.end()) return -1;
  }
  return found;
}

int compact_reader::settled_shift(std::string_view text, const compact_match& place,
                                  int fallback, bool own_word, const compact_currency& currency,
                                  bool& doubtful, int& other) const {
  doubtful = false;
  // A locale's own words mean what the locale means. Without a locale, the
  // English short scale and the common words mean what people write them
  // for, unless the main locale of the currency gives them another meaning
  // (T of en_IN beside the rupee, B of Turkish beside the lira): that one,
  // listed. They are listed too where another locale of the currency (or,
  // without one, any locale) writes them as the text does for another power.
  if (own_words_settle_ || everywhere_ == nullptr) return fallback;
  const int index = everywhere_->index_of(
      text.substr(place.after_start, place.after_end - place.after_start),
      text.substr(place.before_start, place.before_end - place.before_start));
  if (index < 0 || everywhere_->only_meaning(index, fallback)) return fallback;
  // A locale's other meaning counts where it writes the word as the text
  // does, against the digits ("€576.6bn", as English writes it) or apart
  // from them ("7,7 bn €", a Swedish 10^12): a word that no digit touches.
  const bool spaced = place.after_end > place.after_start
                          ? place.after_start == 0 ||
                                !digit_at(text, previous_start(text, place.after_start))
                          : !digit_at(text, place.before_end);
  const int spacing = spaced ? 1 : 0;
  if (!currency.known()) {
    // No currency: a letter of the English short scale, which English
    // writes against the digits, written apart ("Q 7.7 B").
    if (own_word && spaced) {
      other = everywhere_->other_shift(index, currency, fallback, spacing);
      doubtful = other >= 0;
    }
    return fallback;
  }
  if (currency.code.empty()) {
    // Only the candidates of a shared symbol: no main locale is the
    // text's, so the English meaning, listed where a candidate's locales
    // mean it otherwise ("$3bn").
    other = everywhere_->other_shift(index, currency, fallback);
    doubtful = other >= 0;
    return fallback;
  }
  // The main locale's meaning, where it differs from the English one (for
  // a letter, else that of the currency's locales of its script), is read
  // and listed.
  const int main = everywhere_->main_shift(index, currency, own_word);
  if (main >= 0 && main != fallback) {
    doubtful = true;
    other = fallback;
    return main;
  }
  // The English meaning, which the main locale settles where it writes the
  // word so, as the text does ("USD 7.7B"); doubtful where the currency's
  // other locales mean it otherwise ("7,7 Bn €" is a French 10^12, "USD
  // 7,7 B" a Spanish one).
  if (main >= 0 && everywhere_->main_writes(index, currency, main, spaced)) return fallback;
  other = everywhere_->other_shift(index, currency, fallback, spacing);
  doubtful = other >= 0;
  return fallback;
}

// Gives the power of ten meant by the found word, or -1 with two candidates in `first` and
// `second`, the smaller first. Only words spelled exactly alike compete, by whether the scaled
// amount falls within their bounds.
int compact_reader::shift_of(std::string_view text, std::size_t found, double value, int& first,
                             int& second) const {
  const compact_word& word = words_[found];
  int digits = 0;
  // Counts the integer digits after the first: 250 gives 2, so a word with shift 3 is tried at
  // magnitude 5. The limit of 30 ends the loop for infinity, which division never makes smaller.
  for (double size = std::fabs(value); size >= 10 && digits < 30; size /= 10) ++digits;
  // The shifts that fit, first of any form, then of the forms the
  // currency tells, asked only where two differ.
  const auto fitting = [&](unsigned forms) {
    first = second = -1;
    for (const compact_word& other : words_) {
      if (other.after != word.after || other.before != word.before) continue;
      if (forms != 0 && (other.forms & forms) == 0) continue;
      const int magnitude = other.shift + digits;
      if (magnitude < other.lowest || magnitude > other.highest) continue;
      if (first < 0) {
        first = other.shift;
      } else if (other.shift != first) {
        second = other.shift;
        if (second < first) std::swap(first, second);
        return -1;
      }
    }
    // With no fitting bounds the found word's own shift still holds: "1234K" has magnitude 6,
    // above the 5 of "K", and is read as 1,234,000.
    return first >= 0 ? first : word.shift;
  };
  const int shift = fitting(0);
  if (shift >= 0) return shift;
  const unsigned forms = forms_in(text);
  if (forms == 0) return -1;
  // Kept because the second pass resets both. If the currency's form leaves two shifts, or fits
  // none (`first` below 0, where the result is only the fallback), the pair of the first pass is
  // restored for doubt() to report.
  const int both[2] = {first, second};
  const int settled = fitting(forms);
  if (settled < 0 || first < 0) {
    first = both[0];
    second = both[1];
    return -1;
  }
  return settled;
}

// Gives the bit to match against a word's `forms`: 2 where a currency name stands in the text, 1
// where a symbol that is not also a name does, 0 for neither. Names are asked first, so text with
// both counts as named.
unsigned compact_reader::forms_in(std::string_view text) const {
  for (const std::string& name : names_) {
    if (!name.empty() && text.find(name) != std::string_view::npos) return 2;
  }
  for (const std::string& symbol : symbols_) {
    if (symbol.empty() || text.find(symbol) == std::string_view::npos) continue;
    if (std::find(names_.begin(), names_.end(), symbol) == names_.end()) return 1;
  }
  return 0;
}

bool compact_reader::doubt(std::string_view text, reading_scratch& scratch, std::string& rest,
                           compact_doubt& out, const compact_currency& currency) const {
  if (compact_word_inside(text, words_, common_, symbols_)) return false;
  compact_match place;
  const auto word_at = [&] {
    return place.after_end > place.after_start
               ? text.substr(place.after_start, place.after_end - place.after_start)
               : text.substr(place.before_start, place.before_end - place.before_start);
  };
  // A word of several meanings read with the one the currency's locales
  // (or English) give.
  const auto guessed = [&](int shift, bool doubtful, int other) {
    if (!doubtful) return false;
    out.word = word_at();
    out.shift = shift;
    out.other_shift = other;
    out.guessed = true;
    return true;
  };
  bool doubtful = false;
  int other = -1;
  const int found = find_compact_word(text, words_, symbols_, place);
  // The locale writes crore so, yet no rupee is named: credit, as
  // statements write it ("40,00,580.48 Cr"), no doubt.
  if (found >= 0 && credit_not_crore(text, place, currency, true)) return false;
  if (found >= 0) {
    double value = 0.0;
    if (!read_without(text, place, scratch, rest, value)) return false;
    const int shift =
        shift_of(text, static_cast<std::size_t>(found), value, out.shift, out.other_shift);
    if (shift >= 0) {
      const int settled = settled_shift(text, place, shift, true, currency, doubtful, other);
      return guessed(settled, doubtful, other);
    }
    out.word = word_at();
    return true;
  }
  const int common = find_common_compact_word(text, common_, symbols_, place);
  if (common >= 0 && credit_not_crore(text, place, currency, false)) return false;
  if (common >= 0) {
    const int settled = settled_shift(text, place, common_[static_cast<std::size_t>(common)].shift,
                                      false, currency, doubtful, other);
    return guessed(settled, doubtful, other);
  }
  const int elsewhere = everywhere_word(text, currency, place);
  if (elsewhere >= 0) {
    double value = 0.0;
    if (!read_without(text, place, scratch, rest, value)) return false;
    const int settled = everywhere_->shift_for(elsewhere, currency, doubtful, other);
    return guessed(settled, doubtful, other);
  }
  if (everywhere_ != nullptr &&
      everywhere_->find(text, symbols_, currency.code, place, true) >= 0) {
    out.word = word_at();
    if (place.after_end > place.after_start) {
      std::size_t run = place.after_end;
      while (letter_starts_at(text, run)) {
        char32_t code = 0;
        run += decode_utf8(bytes_of(text), text.size(), run, code);
      }
      out.run = text.substr(place.after_start, run - place.after_start);
      if (is_currency_run(out.run, everywhere_.get())) return false;
    } else {
      std::size_t run = place.before_start;
      while (letter_ends_at(text, run)) run = previous_start(text, run);
      out.run = text.substr(run, place.before_end - run);
    }
    return true;
  }
  std::size_t first = 0, last = 0;
  if (!digit_span(text, first, last)) return false;
  const std::size_t at = past_gap(text, last);
  for (const compact_word& word : words_) {
    const std::size_t end = at + word.after.size();
    if (word.after.empty() || text.substr(at, word.after.size()) != word.after) continue;
    if (in_symbol(text, at, end, symbols_) || starts_symbol(text, end, symbols_)) continue;
    if (!spaced_letter_ends_at(text, end) || !letter_starts_at(text, end)) continue;
    std::size_t run = end;
    while (letter_starts_at(text, run)) {
      char32_t code = 0;
      run += decode_utf8(bytes_of(text), text.size(), run, code);
    }
    if (is_currency_run(text.substr(at, run - at), everywhere_.get())) continue;
    out.word = text.substr(at, word.after.size());
    out.run = text.substr(at, run - at);
    return true;
  }
  return false;
}

int compact_reader::whole_text_shift(std::string_view text) const {
  if (whole_texts_.empty()) return -1;
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // Only ASCII spaces at the ends were dropped; the rest must match byte for byte, capitals
  // included.
  for (const auto& whole : whole_texts_) {
    if (text == whole.first) return whole.second;
  }
  return -1;
}

bool compact_reader::read_without(std::string_view text, const compact_match& place,
                                  reading_scratch& scratch, std::string& rest, double& value) const {
  // The text with a space in place of the word's parts, which may hold a
  // mark or a sign, and which keep a mark of the symbol from the digits
  // ("රු.ද1" is 1 thousand rupees, not 0.1).
  rest.assign(text.data(), place.before_start);
  if (place.before_end > place.before_start) rest += ' ';
  rest.append(text.data() + place.before_end, place.after_start - place.before_end);
  if (place.after_end > place.after_start) rest += ' ';
  rest.append(text.data() + place.after_end, text.size() - place.after_end);
  return reader_.read(rest, scratch, value);
}

}  // namespace tavix
