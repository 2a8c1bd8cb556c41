#include "engine/compact_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string_view>

#include "engine/powers_of_ten.h"
#include "engine/short_scale.h"

namespace tavix {

namespace {

// The highest magnitude told apart: amounts from 10^22 on take the last
// form, and every power up to it compares exactly.
constexpr int max_magnitude = 22;
static_assert(max_magnitude <= max_exact_power_of_ten, "compact magnitudes need exact powers");

// The power of ten of the leading digit of the shortest decimal of `size`
// (finite, above zero); 22 for anything from 1e22 on, where every notation
// uses its last form. A double compares with an exact power of ten as its
// shortest decimal does.
int magnitude_of(double size) {
  if (size >= 1) {
    int magnitude = 0;
    while (magnitude < max_magnitude && size >= exact_powers_of_ten[magnitude + 1]) ++magnitude;
    return magnitude;
  }
  char text[32];
  const char* const end =
      std::to_chars(text, text + sizeof text, size, std::chars_format::scientific).ptr;
  const char* at = text;
  while (at != end && *at != 'e') ++at;
  int exponent = 0;
  if (at != end) std::from_chars(at + (at[1] == '+' ? 2 : 1), end, exponent);
  return exponent;
}

// The integer digits of a decimal text, its sign left out.
std::size_t integer_digits(std::string_view text) {
  std::size_t count = text.find('.');
  if (count == std::string_view::npos) count = text.size();
  return !text.empty() && text.front() == '-' ? count - 1 : count;
}

// U+00A4, where a currency name goes.
constexpr std::string_view name_place = "\xC2\xA4";

std::string with_name(const std::string& text, const std::string& name) {
  std::string out = text;
  const std::size_t at = out.find(name_place);
  if (at != std::string::npos) out.replace(at, name_place.size(), name);
  return out;
}

affixes with_name(const affixes& around, const std::string& name) {
  return {with_name(around.prefix, name), with_name(around.suffix, name)};
}

// Whether the text is exactly one above zero: "1", "1.00".
bool is_exact_one(std::string_view text) {
  if (text.empty() || text[0] != '1') return false;
  if (text.size() == 1) return true;
  return text[1] == '.' && text.find_first_not_of('0', 2) == std::string_view::npos;
}

// Drops trailing zeros of the decimals, and the mark they leave.
std::string_view trimmed(std::string_view text) {
  if (text.find('.') == std::string_view::npos) return text;
  while (text.back() == '0') text.remove_suffix(1);
  if (text.back() == '.') text.remove_suffix(1);
  return text;
}

}  // namespace

compact_notation short_scale_notation(const notation& base) {
  compact_notation out;
  out.base = base;
  out.base.minimum_grouping = std::max<std::size_t>(2, base.minimum_grouping);
  // Each letter serves the magnitudes from its shift to the next letter's;
  // the last one three, as the others, and its form every larger amount.
  const int magnitudes = short_scale[short_scale_size - 1].shift + 3;
  std::size_t letters = 0;  // those whose shift is at most the magnitude
  for (int magnitude = 0; magnitude < magnitudes; ++magnitude) {
    while (letters < short_scale_size && short_scale[letters].shift <= magnitude) ++letters;
    compact_form form;
    std::string letter;
    if (letters > 0) {
      form.shift = static_cast<std::size_t>(short_scale[letters - 1].shift);
      letter = short_scale[letters - 1].letter;
    }
    form.set_all({base.positive.prefix, letter + base.positive.suffix},
                 {base.negative.prefix, letter + base.negative.suffix},
                 {base.zero.prefix, letter + base.zero.suffix});
    out.magnitudes.push_back(form);
  }
  return out;
}

compact_writer::compact_writer(const compact_notation& form, int digits,
                               rounding_mode rounding)
    : rules_(form.rules),
      names_(form.names.size() == plural_category_count),
      digits_(std::min(digits, max_fixed_digits)),
      rounding_(rounding) {
  std::vector<compact_form> magnitudes = form.magnitudes;
  if (magnitudes.empty()) {
    compact_form full;
    full.set_all(form.base.positive, form.base.negative, form.base.zero);
    magnitudes.push_back(full);
  }
  if (magnitudes.size() > static_cast<std::size_t>(max_magnitude)) {
    magnitudes.resize(static_cast<std::size_t>(max_magnitude));
  }
  if (names_) {
    names_ = std::adjacent_find(form.names.begin(), form.names.end(),
                                std::not_equal_to<>()) != form.names.end();
  }
  constexpr std::size_t count = plural_category_count;
  const std::size_t other = static_cast<std::size_t>(plural_category::other);
  // Alike forms share a writer.
  std::map<std::array<std::string, 6>, std::uint16_t> seen;
  std::vector<notation> made;
  choices_.resize(magnitudes.size() * scaled_slots * count);
  for (std::size_t m = 0; m < magnitudes.size(); ++m) {
    const compact_form& magnitude = magnitudes[m];
    bool varies = false;
    for (std::size_t scaled = 0; scaled < scaled_slots; ++scaled) {
      const bool exact = scaled == exact_one_slot;
      if (exact && !magnitude.has_exact_one) continue;
      const affixes& positive = exact ? magnitude.exact_one : magnitude.positive[scaled];
      const affixes& negative = exact ? magnitude.negative[other] : magnitude.negative[scaled];
      const bool digits = exact ? magnitude.exact_one_digits : magnitude.digits[scaled];
      varies = varies ||
               (!exact && (digits != magnitude.digits[other] ||
                           positive.prefix != magnitude.positive[other].prefix ||
                           positive.suffix != magnitude.positive[other].suffix ||
                           negative.prefix != magnitude.negative[other].prefix ||
                           negative.suffix != magnitude.negative[other].suffix));
      for (std::size_t name = 0; name < count; ++name) {
        const std::string empty;
        const std::string& written = form.names.size() != count ? empty
                                     : !magnitude.names[name].empty() ? magnitude.names[name]
                                                                      : form.names[name];
        notation each = form.base;
        each.positive = form.names.size() == count ? with_name(positive, written) : positive;
        each.negative = form.names.size() == count ? with_name(negative, written) : negative;
        if (each.zero_form) {
          const affixes& zero = exact ? positive : magnitude.zero[scaled];
          each.zero = form.names.size() == count ? with_name(zero, written) : zero;
        }
        each.keep_plus = false;
        const std::array<std::string, 6> key{each.positive.prefix, each.positive.suffix,
                                             each.negative.prefix, each.negative.suffix,
                                             each.zero.prefix,     each.zero.suffix};
        auto found = seen.find(key);
        if (found == seen.end()) {
          found = seen.emplace(key, static_cast<std::uint16_t>(made.size())).first;
          made.push_back(std::move(each));
        }
        choices_[(m * scaled_slots + scaled) * count + name] = {found->second, digits};
      }
    }
    by_category_.push_back(varies && rules_ != nullptr);
    exact_one_.push_back(magnitude.has_exact_one);
    shifts_.push_back(std::min<std::size_t>(magnitude.shift, max_magnitude));
  }
  forms_ = std::move(made);
  writers_.reserve(forms_.size());
  for (const notation& each : forms_) writers_.emplace_back(each);
}

std::size_t compact_writer::shift_at(int magnitude) const {
  const int last = static_cast<int>(shifts_.size()) - 1;
  return shifts_[static_cast<std::size_t>(std::clamp(magnitude, 0, last))];
}

bool compact_writer::write(double value, std::string& out) const {
  if (!std::isfinite(value)) return false;
  char buffer[scaled_text_capacity];
  const double size = std::fabs(value);
  const bool fixed = digits_ >= 0;
  // Zero is written as an amount below 10.
  const int magnitude = size == 0 ? 0 : magnitude_of(size);
  int shift = static_cast<int>(shift_at(magnitude));
  const auto places = [&](int scaled_magnitude) {
    return fixed ? digits_ : std::max(0, 1 - scaled_magnitude);
  };
  std::string_view text =
      scaled_decimal_text(value, shift, places(magnitude - shift), rounding_, buffer);

  // An amount that rounds up to the next power of ten (999.96 to 1000) is
  // written in that power's form; when that divides by another power, the
  // amount is rounded again for it (999,999 is 1M, not 1000K).
  int form = magnitude;
  if (magnitude >= 0 &&
      integer_digits(text) > static_cast<std::size_t>(magnitude - shift + 1)) {
    form = magnitude + 1;
    const int next = static_cast<int>(shift_at(form));
    if (next != shift) {
      shift = next;
      text = scaled_decimal_text(value, shift, places(form - shift), rounding_, buffer);
    }
  }
  if (!fixed) text = trimmed(text);

  const int last = static_cast<int>(shifts_.size()) - 1;
  const auto at = static_cast<std::size_t>(std::clamp(form, 0, last));
  constexpr auto other = static_cast<std::size_t>(plural_category::other);
  std::size_t scaled = other;
  if (exact_one_[at] && is_exact_one(text)) {
    scaled = exact_one_slot;
  } else if (by_category_[at]) {
    scaled = static_cast<std::size_t>(rules_->select(text));
  }
  std::size_t name = other;
  if (names_) {
    // The name's plural is that of the amount in full, rounded as the
    // compact rounding or the fixed decimals round it.
    char full_buffer[scaled_text_capacity];
    std::string_view full =
        scaled_decimal_text(value, 0, places(size == 0 ? 0 : magnitude), rounding_, full_buffer);
    if (!fixed) full = trimmed(full);
    name = rules_ != nullptr ? static_cast<std::size_t>(rules_->select(full)) : other;
  }
  const choice& chosen = choice_at(at, scaled, name);
  if (chosen.digits) {
    writers_[chosen.writer].write(text, out);
    return true;
  }
  // A form without digits: only its text, the negative one for an amount
  // below zero as written.
  const notation& written = forms_[chosen.writer];
  const affixes& around = !text.empty() && text.front() == '-' ? written.negative
                                                                : written.positive;
  out += around.prefix;
  out += around.suffix;
  return true;
}

bool format_compact(double value, const compact_notation& form, int digits,
                    rounding_mode rounding, std::string& out) {
  return compact_writer(form, digits, rounding).write(value, out);
}

}  // namespace tavix
