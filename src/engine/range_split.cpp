#include "engine/range_split.h"

#include <algorithm>
#include <cstddef>

#include "engine/range_joiner.h"
#include "engine/unicode_text.h"

namespace tavix {

namespace {

const unsigned char* bytes_of(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

bool is_ascii_letter(char byte) {
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

bool is_word_letter(char32_t code) { return digit_value(code) < 0 && is_letter(code); }

std::size_t past_blanks(std::string_view text, std::size_t at, std::size_t end) {
  while (at < end) {
    char32_t code = 0;
    const std::size_t length = decode_utf8(bytes_of(text), text.size(), at, code);
    if (!is_amount_space(code) && !is_direction_mark(code)) break;
    at += length;
  }
  return at;
}

bool is_blank(std::string_view text) { return past_blanks(text, 0, text.size()) == text.size(); }

// A stretch of a text, as byte offsets; empty where begin == end.
struct span {
  std::size_t begin = 0, end = 0;
  bool empty() const { return begin == end; }
  // The smallest span holding both.
  span with(span other) const {
    if (empty()) return other;
    if (other.empty()) return *this;
    return {std::min(begin, other.begin), std::max(end, other.end)};
  }
};

span span_of(std::string_view text, std::string_view part) {
  if (part.empty()) return {};
  const auto begin = static_cast<std::size_t>(part.data() - text.data());
  return {begin, begin + part.size()};
}

// Whether text[from, to) holds a letter outside `allowed`.
bool letter_outside(std::string_view text, std::size_t from, std::size_t to, span allowed) {
  for (std::size_t at = from; at < to;) {
    char32_t code = 0;
    const std::size_t length = decode_utf8(bytes_of(text), text.size(), at, code);
    if ((at < allowed.begin || at >= allowed.end) && is_word_letter(code)) return true;
    at += length;
  }
  return false;
}

// Whether the joiner text[joiner_begin, joiner_end), in the stretch
// text[after_digit, next_digit) between two runs of digits, joins two
// amounts: its letters on the first side are the first amount's compact
// word or currency, those on the second side the second one's currency or
// compact word.
bool joins_amounts(std::string_view text, std::size_t after_digit, std::size_t joiner_begin,
                   std::size_t joiner_end, std::size_t next_digit, const currency_table& table,
                   const compact_reader* words) {
  // Each side is looked at only within the stretch and its next digit, so
  // that a text of many stretches costs its length, not its square.
  if (letter_outside(text, after_digit, joiner_begin, span{})) {
    const bool word_only =
        !range_joiner(text.substr(after_digit, joiner_end - after_digit), words).empty();
    if (!word_only) {
      const std::string_view low = text.substr(0, joiner_begin);
      // A currency text, and the texts of the table right after it: kea
      // writes the escudo's symbol U+200B before its name.
      span allowed;
      std::size_t from = after_digit;
      for (int texts = 0; texts < 3 && from < joiner_begin; ++texts) {
        std::string_view currency;
        if (find_after_digits(table, low, from, texts == 0 ? words : nullptr, currency) ==
            nullptr) {
          break;
        }
        allowed = allowed.with(span_of(text, currency));
        from = allowed.end;
      }
      if (words != nullptr) {
        const std::size_t word = past_blanks(text, after_digit, joiner_begin);
        const std::size_t word_end = words->word_end(low, word);
        if (word_end > 0) allowed = allowed.with(span{word, word_end});
      }
      if (allowed.empty() || letter_outside(text, after_digit, joiner_begin, allowed)) {
        return false;
      }
    }
  }
  if (letter_outside(text, joiner_end, next_digit, span{})) {
    // The second side and the first digit after it: a compact word before
    // the digits, and the currency before that.
    std::size_t digit_end = next_digit;
    char32_t code = 0;
    digit_end += decode_utf8(bytes_of(text), text.size(), next_digit, code);
    const std::string_view high = text.substr(joiner_end, digit_end - joiner_end);
    const std::size_t first = next_digit - joiner_end;
    span word;
    if (words != nullptr) word = span_of(high, words->word_in(high, is_ascii(high)));
    if (word.end > first) word = span{};
    std::string_view currency;
    find_before_digits(table, high, word.empty() ? first : word.begin, currency);
    const span named = word.with(span_of(high, currency));
    if (named.empty()) return false;
    const span allowed{joiner_end + named.begin, joiner_end + named.end};
    if (letter_outside(text, joiner_end, next_digit, allowed)) return false;
  }
  return true;
}

// One end of a range and what stands beside its digits.
struct end_view {
  std::string_view text;
  std::size_t first = 0, last = 0;  // its digits, as digit_span() tells
  currency_found found;
  std::string_view word;  // its compact word, or empty
};

end_view look_at(std::string_view text, const currency_table& table,
                 const compact_reader* words) {
  end_view end;
  end.text = text;
  digit_span(text, end.first, end.last);
  end.found = find_currency_around(table, text, end.first, end.last, words);
  if (words != nullptr) end.word = words->word_in(text, is_ascii(text));
  return end;
}

bool names_currency(const currency_found& found) {
  return found.before != nullptr || found.after != nullptr;
}

// `end` as it reads, with what `other` writes on a side where `end` has
// nothing but spaces.
void complete_end(const end_view& end, const end_view& other, std::string& out) {
  const std::string_view text = other.text;
  span after = span_of(text, other.found.after_text);
  span before = span_of(text, other.found.before_text);
  const span word = span_of(text, other.word);
  if (!word.empty() && word.begin >= other.last) after = after.with(word);
  if (!word.empty() && word.end <= other.first) before = before.with(word);
  if (!is_blank(end.text.substr(0, end.first))) before = span{};
  if (!is_blank(end.text.substr(end.last))) after = span{};
  out.clear();
  if (!before.empty()) {
    out.append(text.substr(before.begin, before.end - before.begin));
    const std::string_view gap = text.substr(before.end, other.first - before.end);
    if (is_blank(gap)) out.append(gap);
    out.append(end.text.substr(end.first, end.last - end.first));
  } else {
    out.append(end.text.substr(0, end.last));
  }
  if (!after.empty()) {
    const std::string_view gap = text.substr(other.last, after.begin - other.last);
    if (is_blank(gap)) out.append(gap);
    out.append(text.substr(after.begin, after.end - after.begin));
  } else {
    out.append(end.text.substr(end.last));
  }
}

}  // namespace

bool split_range(std::string_view text, const currency_table& table, const compact_reader* words,
                 range_ends& ends) {
  const unsigned char* const bytes = bytes_of(text);
  bool seen_digit = false;
  std::size_t after_digit = 0;
  for (std::size_t at = 0; at < text.size();) {
    char32_t code = 0;
    std::size_t length = decode_utf8(bytes, text.size(), at, code);
    if (digit_value(code) < 0) {
      at += length;
      continue;
    }
    const std::size_t digit = at;
    at += length;
    if (!seen_digit || digit == after_digit) {
      seen_digit = true;
      after_digit = at;
      continue;
    }
    // The stretch between two runs of digits: its first dash, tilde or
    // word that range_joiner() takes is tried as the joiner.
    bool letter_before = false;
    for (std::size_t place = after_digit; place < digit;) {
      std::size_t end = place + decode_utf8(bytes, text.size(), place, code);
      const bool letter = is_word_letter(code);
      if (is_ascii_letter(text[place])) {
        while (end < digit && is_ascii_letter(text[end])) ++end;
      }
      char32_t next = 0;
      if (end < digit) decode_utf8(bytes, text.size(), end, next);
      const bool letter_after = end < digit && is_word_letter(next);
      // A word is whole, with no letter on either side; a dash between two
      // letters is part of a word ("Suid-Afrikaanse rand").
      const bool whole = letter ? !letter_before && !letter_after
                                : !(letter_before && letter_after);
      if (whole && !range_joiner(text.substr(place, end - place), nullptr).empty()) {
        if (!joins_amounts(text, after_digit, place, end, digit, table, words)) break;
        ends.low = text.substr(0, place);
        ends.high = text.substr(end);
        return true;
      }
      letter_before = letter;
      place = end;
    }
    after_digit = at;
  }
  return false;
}

void complete_range(const range_ends& ends, const currency_table& table,
                    const compact_reader* words, completed_range& out) {
  const end_view first = look_at(ends.low, table, words);
  const end_view second = look_at(ends.high, table, words);
  const currency_found& one = first.found;
  const currency_found& other = second.found;
  out.two_currencies = one.outcome == currency_outcome::conflicting ||
                       other.outcome == currency_outcome::conflicting ||
                       (one.outcome == currency_outcome::one && !other.can_be(one.code)) ||
                       (other.outcome == currency_outcome::one && !one.can_be(other.code));
  out.currency = out.two_currencies                      ? std::string_view()
                 : one.outcome == currency_outcome::one   ? one.code
                 : other.outcome == currency_outcome::one ? other.code
                                                          : std::string_view();
  if (names_currency(one) && names_currency(other)) {
    out.low.assign(ends.low);
    out.high.assign(ends.high);
    return;
  }
  complete_end(first, second, out.low);
  complete_end(second, first, out.high);
}

}  // namespace tavix
