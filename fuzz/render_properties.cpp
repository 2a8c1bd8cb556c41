// The properties of decimal_text: the shortest decimal of the value rounded
// with string arithmetic, the buffer's bounds, and the reading back of the
// rounded value as a currency string.
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "engine/amount_format.h"
#include "engine/amount_parse.h"
#include "engine/number_text.h"
#include "properties.h"
#include "support.h"

namespace tavix_fuzz {

namespace {

// The shortest decimal that reads back to `magnitude`, as its significant
// digits and the power of ten of the first one, found by asking printf for
// one digit more at a time. The nearest p-digit decimal reads back if any
// does, except just above a power of two, where the doubles below are
// closer together than those above: there the next p-digit decimal up may
// read back while the nearest does not.
std::string shortest_digits(double magnitude, int& exponent) {
  char text[64];
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(text, sizeof text, "%.*e", precision - 1, magnitude);
    std::string digits;
    const char* at = text;
    for (; *at != 'e'; ++at) {
      if (is_digit(*at)) digits += *at;
    }
    exponent = std::atoi(at + 1);
    const long long nearest = std::atoll(digits.c_str());
    for (const long long candidate : {nearest, nearest + 1, nearest - 1}) {
      if (candidate < 0) continue;
      char trial[64];
      std::snprintf(trial, sizeof trial, "%llde%d", candidate, exponent - precision + 1);
      if (std::strtod(trial, nullptr) != magnitude) continue;
      std::string found = std::to_string(candidate);
      // A carry into a new digit (9.99 up to 10.0) moves the exponent.
      if (found.size() > static_cast<std::size_t>(precision)) ++exponent;
      if (found.size() < static_cast<std::size_t>(precision) && candidate != 0) --exponent;
      while (found.size() > 1 && found.back() == '0') found.pop_back();
      return found;
    }
  }
  violation("no decimal of 17 digits reads back", show_double(magnitude));
}

// The decimal text that rendering must give: the shortest decimal of the
// value cut to `digits` places by the rounding mode, with plain string
// arithmetic, and no sign on a zero.
std::string reference_render(double value, int digits, tavix::rounding_mode rounding) {
  int exponent = 0;
  const std::string significant = shortest_digits(std::fabs(value), exponent);
  std::string integer;
  std::string fraction;
  if (exponent >= 0) {
    const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
    integer = significant.substr(0, whole);
    if (integer.size() < whole) integer.append(whole - integer.size(), '0');
    if (significant.size() > whole) fraction = significant.substr(whole);
  } else {
    integer = "0";
    fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + significant;
  }
  const std::size_t wanted = static_cast<std::size_t>(digits);
  if (fraction.size() <= wanted) {
    fraction.append(wanted - fraction.size(), '0');
  } else {
    const std::string dropped = fraction.substr(wanted);
    fraction.resize(wanted);
    std::string kept = integer + fraction;
    bool up = dropped[0] > '5';
    if (dropped[0] == '5') {
      const bool above = dropped.find_first_not_of('0', 1) != npos;
      up = rounding == tavix::rounding_mode::half_up || above ||
           ((kept.back() - '0') % 2 == 1);
    }
    if (up) {
      std::size_t i = kept.size();
      while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
      if (i == 0) {
        kept.insert(kept.begin(), '1');
      } else {
        ++kept[i - 1];
      }
    }
    integer = kept.substr(0, kept.size() - wanted);
    fraction = kept.substr(kept.size() - wanted);
  }
  std::string text = integer;
  if (wanted > 0) text += "." + fraction;
  const bool zero = text.find_first_not_of("0.") == npos;
  if (std::signbit(value) && !zero) text.insert(text.begin(), '-');
  return text;
}

const char* rounding_name(tavix::rounding_mode rounding) {
  return rounding == tavix::rounding_mode::half_up ? "half_up" : "half_even";
}

const char* negative_name(tavix::negative_style negative) {
  switch (negative) {
    case tavix::negative_style::minus: return "minus";
    case tavix::negative_style::parens: return "parens";
    default: return "after_symbol";
  }
}

}  // namespace

void check_render(double value, int digits, tavix::rounding_mode rounding,
                  tavix::negative_style negative) {
  // Finite values only: the caller sets the others aside as missing.
  if (!std::isfinite(value)) return;
  // Exactly the documented size, so that ASan sees any write past it.
  const auto buffer = std::make_unique<char[]>(tavix::decimal_text_capacity);
  const std::string_view text =
      tavix::decimal_text(value, digits, rounding, buffer.get());
  const int places = digits < 0 ? 0 : digits > tavix::max_fixed_digits
                                          ? tavix::max_fixed_digits
                                          : digits;
  const std::string expected = reference_render(value, places, rounding);
  const std::string where = "value=" + show_double(value) + " digits=" +
                            std::to_string(digits) + " rounding=" +
                            rounding_name(rounding) + " text=\"" + escaped(text) + "\"";
  const char* begin = buffer.get();
  if (text.data() < begin || text.data() + text.size() > begin + tavix::decimal_text_capacity) {
    violation("decimal_text text is not within the buffer", where);
  }
  if (text != expected) {
    violation("decimal_text differs from the rounded shortest decimal",
              where + " expected=\"" + expected + "\"");
  }

  // As a currency string in each negative style, it reads back to the
  // rounded value.
  tavix::amount_style style;
  style.symbol = "$";
  style.decimal_mark = ".";
  style.group_mark = ",";
  style.negative = negative;
  std::string out;
  tavix::format_amount(text, style, out);
  double read = 0.0;
  std::string scratch;
  double rounded = std::strtod(expected.c_str(), nullptr);
  if (std::isinf(rounded)) rounded = std::signbit(rounded) ? -DBL_MAX : DBL_MAX;
  if (!tavix::parse_amount(out, tavix::mark_set("."), scratch, read) ||
      !same_double(read, rounded == 0.0 ? 0.0 : rounded)) {
    violation("a rendered amount does not read back to the rounded value",
              where + " negative=" + negative_name(negative) + " formatted=\"" +
                  escaped(out) + "\" expected " + show_double(rounded) + " read " +
                  show_double(read));
  }
}

// Eight bytes of a double's bit pattern (missing bytes are zero), then a
// byte for the number of decimals, taken from -8 to 59 so that the clamping
// to 0 and max_fixed_digits is crossed, and a byte whose lowest bit picks
// the rounding and whose next bits the negative style. The input is copied
// into a block of exactly its size first, like every other piece.
void render_input(const std::uint8_t* data, std::size_t size) {
  exact_pieces pieces;
  const std::string_view input = pieces.copy(as_text(data, size));
  unsigned char bytes[10] = {};
  std::memcpy(bytes, input.data(), input.size() < sizeof bytes ? input.size() : sizeof bytes);
  double value = 0.0;
  std::memcpy(&value, bytes, sizeof value);
  const int digits = bytes[8] % 68 - 8;
  const auto rounding =
      (bytes[9] & 1) != 0 ? tavix::rounding_mode::half_even : tavix::rounding_mode::half_up;
  const tavix::negative_style styles[] = {tavix::negative_style::after_symbol,
                                          tavix::negative_style::minus,
                                          tavix::negative_style::parens};
  check_render(value, digits, rounding, styles[(bytes[9] >> 1) % 3]);
}

}  // namespace tavix_fuzz
