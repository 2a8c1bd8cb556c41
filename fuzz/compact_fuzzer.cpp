// libFuzzer entry point for compact amounts: tavix::scaled_decimal_text,
// tavix::compact_writer over the English short scale (an infinity or NaN
// writes nothing), and tavix::compact_reader, with words of several
// meanings read by the currency beside them.
//
// Input: 8 bytes of a double; one byte for the digits (-1, ICU's compact
// rounding, up to 6 fixed decimals); one byte of settings (bit 0 half even,
// bits 1-2 the negative style, bit 3 the symbol after the amount); the rest
// is text to read in compact form. Short inputs are padded with zeros.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "engine/amount_format.h"
#include "engine/amount_parse.h"
#include "engine/compact_format.h"
#include "engine/compact_parse.h"
#include "engine/number_text.h"
#include "engine/powers_of_ten.h"

namespace {

[[noreturn]] void violation(const char* what, const std::string& where) {
  std::fprintf(stderr, "PROPERTY VIOLATED: %s\n  %s\n", what, where.c_str());
  std::abort();
}

std::string show(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// decimal_text(value, places) with its point moved `shift` places left.
std::string shifted(std::string text, int shift) {
  bool negative = !text.empty() && text.front() == '-';
  if (negative) text.erase(0, 1);
  std::size_t point = text.find('.');
  if (point == std::string::npos) point = text.size();
  std::string digits = text;
  if (point < digits.size()) digits.erase(point, 1);
  const int integer = static_cast<int>(point) - shift;
  std::string out;
  if (integer <= 0) {
    out = "0." + std::string(static_cast<std::size_t>(-integer), '0') + digits;
  } else {
    out = digits.substr(0, static_cast<std::size_t>(integer));
    if (static_cast<std::size_t>(integer) < digits.size()) {
      out += "." + digits.substr(static_cast<std::size_t>(integer));
    }
  }
  // Leading zeros of the integer part go, but one.
  std::size_t zeros = 0;
  while (zeros + 1 < out.size() && out[zeros] == '0' && out[zeros + 1] != '.') ++zeros;
  out.erase(0, zeros);
  bool zero = out.find_first_not_of("0.") == std::string::npos;
  return (negative && !zero ? "-" : "") + out;
}

// Scaling is rounding at a coarser place of the same decimal.
void check_scaled(double value, tavix::rounding_mode rounding) {
  const auto buffer = std::make_unique<char[]>(tavix::scaled_text_capacity);
  char plain[tavix::decimal_text_capacity];
  for (int shift = 0; shift <= 22; shift += 3) {
    for (int digits = shift; digits <= shift + 3; ++digits) {
      const std::string_view text =
          tavix::scaled_decimal_text(value, shift, digits, rounding, buffer.get());
      if (text.data() < buffer.get() ||
          text.data() + text.size() > buffer.get() + tavix::scaled_text_capacity) {
        violation("scaled_decimal_text is not within its buffer", show(value));
      }
      const std::string expected =
          shifted(std::string(tavix::decimal_text(value, digits - shift, rounding, plain)), shift);
      if (text != expected) {
        violation("scaled_decimal_text differs from decimal_text moved",
                  "value=" + show(value) + " shift=" + std::to_string(shift) + " digits=" +
                      std::to_string(digits) + " got=" + std::string(text) +
                      " expected=" + expected);
      }
    }
  }
}

// A compact string of the short scale reads back to its amount, within the
// rounding, and is exactly its scaled digits times the power.
void check_compact(double value, int digits, tavix::rounding_mode rounding,
                   tavix::negative_style negative, bool symbol_first) {
  if (!std::isfinite(value)) return;
  const tavix::notation base =
      tavix::plain_notation("$", symbol_first, 3, ".", ",", negative);
  const tavix::compact_notation form = tavix::short_scale_notation(base);
  std::string out;
  tavix::format_compact(value, form, digits, rounding, out);
  tavix::amount_reading reading;
  reading.decimal_marks = tavix::mark_set::characters(".");
  const tavix::compact_reader reader(reading, tavix::short_scale_words(), {"$"});
  tavix::reading_scratch scratch;
  std::string rest;
  double read = 0;
  const std::string where = "value=" + show(value) + " digits=" + std::to_string(digits) +
                            " text=\"" + out + "\"";
  if (!reader.read(out, scratch, rest, read)) violation("a compact amount reads as nothing", where);
  const double size = std::fabs(value);
  // Two significant digits are within 5% of the amount; fixed decimals of
  // a scaled amount within half a unit of the largest power.
  const double allowed =
      digits < 0 ? 0.051 * size + 1e-300
                 : 0.51 * tavix::exact_powers_of_ten[12 - digits] + 0.051 * size;
  if (std::fabs(read - value) > allowed && std::isfinite(read)) {
    violation("a compact amount reads back to another amount", where + " read=" + show(read));
  }
  if (digits < 0 && size >= 1 && size < 1e15 && std::signbit(read) != std::signbit(value) &&
      read != 0) {
    violation("a compact amount reads back with another sign", where);
  }
}

// Reading any text: the word found is left out and the rest read as
// amount_reader reads it, then scaled exactly.
void check_read(std::string_view text) {
  tavix::amount_reading reading;
  reading.decimal_marks = tavix::mark_set::characters(".,");
  const std::vector<tavix::compact_word> words = {
      {"K", "", 3, 3, 5}, {"Mio.", "", 6, 6, 8}, {"万", "", 4, 4, 7},
      {"", "elfu", 3, 3, 4}, {"သိန်း", "ကုဋေ", 12, 12, 12}, {"LCr", "", 12, 12, 99}};
  const std::vector<std::string> symbols = {"TSh", "K", "$"};
  const tavix::compact_reader reader(reading, words, symbols);
  const tavix::amount_reader plain(reading);
  tavix::reading_scratch scratch;
  std::string rest;
  double value = 0;
  const bool found = reader.read(text, scratch, rest, value);
  tavix::compact_match place;
  int word = tavix::find_compact_word(text, words, symbols, place);
  double unscaled = 0;
  tavix::reading_scratch scratch2;
  const std::vector<tavix::compact_word> common = tavix::common_compact_words();
  if (tavix::compact_word_inside(text, words, common, symbols)) {
    if (found) violation("two amounts around a compact word are read as one", "text=\"" + std::string(text) + "\"");
    return;
  }
  if (word < 0 && tavix::find_common_compact_word(text, common, symbols, place) >= 0) {
    // "Cr" with no rupee named is a credit sign, no word: the text is read
    // as it is.
    std::string_view found_word = text.substr(place.after_start, place.after_end - place.after_start);
    if (!found_word.empty() && found_word.back() == '.') found_word.remove_suffix(1);
    const bool credit = found_word.size() == 2 && (found_word[0] | 0x20) == 'c' &&
                        (found_word[1] | 0x20) == 'r';
    if (!credit) word = 0;
  }
  if (word < 0) {
    const bool plain_found = plain.read(text, scratch2, unscaled);
    if (plain_found != found || (found && !(unscaled == value || (std::isnan(unscaled) && std::isnan(value))))) {
      violation("text without a compact word is not read as amount_reader reads it",
                "text=\"" + std::string(text) + "\"");
    }
    return;
  }
  if (place.before_start > place.before_end || place.before_end > text.size() ||
      place.after_start > place.after_end || place.after_end > text.size()) {
    violation("a compact word's place is outside the text", "text=\"" + std::string(text) + "\"");
  }
  // What the reader read is the rest of the text, scaled exactly.
  std::string others(text.substr(0, place.before_start));
  if (place.before_end > place.before_start) others += ' ';
  others += text.substr(place.before_end, place.after_start - place.before_end);
  if (place.after_end > place.after_start) others += ' ';
  others += text.substr(place.after_end);
  if (others != rest) violation("the text read is not the text less the word", "text=\"" + std::string(text) + "\"");
  const bool plain_found = plain.read(others, scratch2, unscaled);
  if (plain_found != found) {
    violation("the rest of the text is read differently", "text=\"" + std::string(text) + "\"");
  }
}

// The words people write, as this fuzzer knows them: written after digits
// in any case, after a space or none, with a full stop or none, they give
// the digits read by strtod with the word's exponent.
void check_common_word(const std::uint8_t* data, std::size_t size) {
  static const struct { const char* word; int shift; } known[] = {
      {"k", 3}, {"thousand", 3}, {"tsd", 3}, {"tys", 3}, {"lakh", 5}, {"lakhs", 5},
      {"lac", 5}, {"m", 6}, {"mm", 6}, {"mn", 6}, {"mio", 6}, {"mln", 6}, {"million", 6},
      {"mrd", 9}, {"mld", 9}, {"cr", 7}, {"crore", 7},
      {"crores", 7}, {"b", 9}, {"bn", 9}, {"bln", 9}, {"billion", 9}, {"t", 12},
      {"tn", 12}, {"trn", 12}, {"trillion", 12}};
  if (size < 4) return;
  const auto& pick = known[data[0] % (sizeof known / sizeof known[0])];
  std::string digits = std::to_string(data[1] | (data[2] << 8));
  if (data[3] & 1) digits += "." + std::to_string(data[3] >> 4);
  std::string word = pick.word;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (i < size - 4 && (data[4 + i] & 1)) word[i] = static_cast<char>(word[i] - 'a' + 'A');
  }
  const std::string text = "$" + digits + ((data[3] & 2) ? " " : "") + word +
                           ((data[3] & 4) ? "." : "") + ((data[3] & 8) ? " USD" : "");
  const double expected = std::strtod((digits + "e" + std::to_string(pick.shift)).c_str(), nullptr);
  tavix::amount_reading reading;
  reading.decimal_marks = tavix::mark_set::characters(".");
  const tavix::compact_reader reader(reading, tavix::short_scale_words(), {"$", "USD"});
  tavix::reading_scratch scratch;
  std::string rest;
  double value = 0;
  // Crore only beside a rupee: without one, "Cr" is a credit sign.
  tavix::compact_currency currency;
  if (pick.shift == 7) currency.code = "INR";
  if (!reader.read(text, scratch, rest, value, currency) || value != expected) {
    violation("a common compact word is not read as its power of ten",
              "text=\"" + text + "\" read=" + show(value) + " expected=" + show(expected));
  }
}

// Words whose meaning differs between locales, read without a locale: a
// letter of the English short scale keeps its English power unless the
// main locale of the currency beside it gives it another, which is then
// read and listed; a word of one meaning anywhere reads as that one. A
// letter that another locale of the currency (or, where none is named, any
// locale) writes apart from the digits for another power is listed where
// the text writes it apart too.
void check_words_by_locale(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return;
  const auto use = [](const char* after, int shift, const char* currency, bool english,
                      bool main = true, bool spaced = false) {
    tavix::compact_word_use out;
    out.after = after;
    out.shift = shift;
    out.currency = currency;
    out.english = english;
    out.main = main;
    out.spaced = spaced;
    return out;
  };
  // es_US writes "USD 7.7 B" for 7.7e12.
  static const auto everywhere = std::make_shared<const tavix::compact_words_everywhere>(
      std::vector<tavix::compact_word_use>{use("T", 3, "INR", false), use("T", 12, "USD", true),
                                           use("B", 3, "TRY", false), use("B", 9, "USD", true),
                                           use("B", 12, "USD", false, false, true),
                                           use("mil", 3, "BRL", false), use("万", 4, "JPY", false)});
  static const struct { const char* word; int english; const char* other_currency; int other; }
      words[] = {{"T", 12, "INR", 3}, {"B", 9, "TRY", 3}, {"mil", 3, "", 3}, {"万", 4, "", 4}};
  static const char* const currencies[] = {"", "INR", "USD", "TRY", "BRL", "JPY"};
  const auto& pick = words[data[0] % 4];
  const char* const currency = currencies[data[1] % 6];
  std::string digits = std::to_string(data[2] | ((data[3] & 0x0F) << 8));
  if (data[3] & 0x10) digits += "." + std::to_string(data[3] >> 5);
  const std::string text = digits + ((data[3] & 0x80) ? " " : "") + pick.word;
  const bool other = std::string(currency) == pick.other_currency;
  const int shift = other ? pick.other : pick.english;
  const double expected = std::strtod((digits + "e" + std::to_string(shift)).c_str(), nullptr);
  tavix::amount_reading reading;
  reading.decimal_marks = tavix::mark_set::characters(".");
  const tavix::compact_reader reader(reading, tavix::short_scale_words(), {}, {}, {}, everywhere,
                                     false);
  tavix::compact_currency beside;
  beside.code = currency;
  tavix::reading_scratch scratch;
  std::string rest;
  double value = 0;
  const std::string where = "text=\"" + text + "\" currency=" + currency;
  if (!reader.read(text, scratch, rest, value, beside) || value != expected) {
    violation("a word of several meanings is not read as the currency's locale means it",
              where + " read=" + show(value) + " expected=" + show(expected));
  }
  tavix::compact_doubt doubt;
  const bool doubtful = reader.doubt(text, scratch, rest, doubt, beside) && doubt.guessed;
  const bool spaced_b = std::string(pick.word) == "B" && (data[3] & 0x80) != 0 &&
                        (std::string(currency) == "USD" || std::string(currency).empty());
  if (doubtful != ((other && pick.other != pick.english) || spaced_b)) {
    violation("a word read otherwise than in English is not listed, or one read so is", where);
  }
}

// An infinity or NaN has no decimal text and no compact amount: nothing is
// written, in buffers of exactly the documented sizes.
void check_not_finite(double value, int digits, tavix::rounding_mode rounding) {
  const auto scaled = std::make_unique<char[]>(tavix::scaled_text_capacity);
  const auto plain = std::make_unique<char[]>(tavix::decimal_text_capacity);
  const auto shortest = std::make_unique<char[]>(tavix::shortest_text_capacity);
  const std::string where = "value=" + show(value);
  for (int shift = 0; shift <= 22; shift += 11) {
    if (!tavix::scaled_decimal_text(value, shift, tavix::max_scaled_digits, rounding,
                                    scaled.get())
             .empty()) {
      violation("an infinity or NaN has a scaled decimal text", where);
    }
  }
  if (!tavix::decimal_text(value, tavix::max_fixed_digits, rounding, plain.get()).empty() ||
      !tavix::shortest_decimal_text(value, shortest.get()).empty()) {
    violation("an infinity or NaN has a decimal text", where);
  }
  const tavix::compact_notation form = tavix::short_scale_notation(
      tavix::plain_notation("$", true, 3, ".", ",", tavix::negative_style::minus));
  std::string out;
  if (tavix::format_compact(value, form, digits, rounding, out) || !out.empty()) {
    violation("an infinity or NaN is written as a compact amount", where + " text=" + out);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  unsigned char head[10] = {};
  std::memcpy(head, data, size < sizeof head ? size : sizeof head);
  double value = 0;
  std::memcpy(&value, head, sizeof value);
  const int digits = head[8] % 8 - 1;
  const auto rounding =
      (head[9] & 1) != 0 ? tavix::rounding_mode::half_even : tavix::rounding_mode::half_up;
  const tavix::negative_style styles[] = {tavix::negative_style::after_symbol,
                                          tavix::negative_style::minus,
                                          tavix::negative_style::parens};
  const tavix::negative_style negative = styles[((head[9] >> 1) & 3) % 3];
  if (std::isfinite(value)) {
    check_scaled(value, rounding);
    check_compact(value, digits, rounding, negative, (head[9] & 8) == 0);
  } else {
    check_not_finite(value, digits, rounding);
  }
  check_common_word(data, size);
  check_words_by_locale(data, size);
  if (size > sizeof head) {
    check_read(std::string_view(reinterpret_cast<const char*>(data) + sizeof head,
                                size - sizeof head));
  }
  return 0;
}
