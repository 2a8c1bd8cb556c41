#include "engine/compact_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/powers_of_ten.h"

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

// Whether the text is one, as "1", "-1" or, with `decimals`, "1.00".
bool is_one(std::string_view text, bool decimals) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  if (text == "1") return true;
  if (!decimals || text.size() < 3 || text[0] != '1' || text[1] != '.') return false;
  return text.find_first_not_of('0', 2) == std::string_view::npos;
}

}  // namespace

compact_notation short_scale_notation(const notation& base) {
  compact_notation out;
  out.base = base;
  out.base.minimum_grouping = std::max<std::size_t>(2, base.minimum_grouping);
  const char* const letters[] = {"", "K", "M", "B", "T"};
  for (std::size_t magnitude = 0; magnitude < 15; ++magnitude) {
    const std::size_t step = magnitude / 3;
    compact_form form;
    form.shift = 3 * step;
    const std::string letter = letters[step];
    form.positive = {base.positive.prefix, letter + base.positive.suffix};
    form.negative = {base.negative.prefix, letter + base.negative.suffix};
    form.one_positive = form.positive;
    form.one_negative = form.negative;
    out.magnitudes.push_back(form);
  }
  return out;
}

compact_writer::compact_writer(const compact_notation& form, int digits,
                               rounding_mode rounding)
    : one_with_decimals_(form.one_with_decimals),
      digits_(std::min(digits, max_fixed_digits)),
      rounding_(rounding) {
  std::vector<compact_form> magnitudes = form.magnitudes;
  if (magnitudes.empty()) {
    compact_form full;
    full.positive = full.one_positive = form.base.positive;
    full.negative = full.one_negative = form.base.negative;
    magnitudes.push_back(full);
  }
  if (magnitudes.size() > static_cast<std::size_t>(max_magnitude)) {
    magnitudes.resize(static_cast<std::size_t>(max_magnitude));
  }
  forms_.reserve(2 * magnitudes.size());
  for (const compact_form& magnitude : magnitudes) {
    notation most = form.base;
    most.positive = magnitude.positive;
    most.negative = magnitude.negative;
    most.keep_plus = false;
    notation one = most;
    one.positive = magnitude.one_positive;
    one.negative = magnitude.one_negative;
    forms_.push_back(std::move(most));
    forms_.push_back(std::move(one));
    shifts_.push_back(std::min<std::size_t>(magnitude.shift, max_magnitude));
  }
  writers_.reserve(forms_.size());
  for (const notation& each : forms_) writers_.emplace_back(each);
}

std::size_t compact_writer::shift_at(int magnitude) const {
  const int last = static_cast<int>(shifts_.size()) - 1;
  return shifts_[static_cast<std::size_t>(std::clamp(magnitude, 0, last))];
}

void compact_writer::write(double value, std::string& out) const {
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
  if (!fixed && text.find('.') != std::string_view::npos) {
    while (text.back() == '0') text.remove_suffix(1);
    if (text.back() == '.') text.remove_suffix(1);
  }

  const int last = static_cast<int>(shifts_.size()) - 1;
  const std::size_t index = 2 * static_cast<std::size_t>(std::clamp(form, 0, last)) +
                            (is_one(text, one_with_decimals_) ? 1 : 0);
  writers_[index].write(text, out);
}

void format_compact(double value, const compact_notation& form, int digits,
                    rounding_mode rounding, std::string& out) {
  compact_writer(form, digits, rounding).write(value, out);
}

}  // namespace tavix
