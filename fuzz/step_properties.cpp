// The properties of rounding to a step: the quick path in 64-bit integers
// gives what the exact decimal route gives for the same shortest decimal,
// a step of one unit in the last decimal rounds as decimal_text() does, and
// the texts stay within their buffers.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "engine/increment_rounding.h"
#include "engine/number_text.h"
#include "properties.h"
#include "support.h"

namespace tavix_fuzz {

namespace {

const char* rounding_name(tavix::rounding_mode rounding) {
  return rounding == tavix::rounding_mode::half_up ? "half_up" : "half_even";
}

// The step's decimal text: `significand` times 10^exponent.
std::string step_text(std::uint64_t significand, int exponent) {
  std::string digits = std::to_string(significand);
  if (exponent >= 0) return digits + std::string(static_cast<std::size_t>(exponent), '0');
  const auto places = static_cast<std::size_t>(-exponent);
  if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
  digits.insert(digits.size() - places, 1, '.');
  return digits;
}

}  // namespace

void check_step(double value, std::uint64_t significand, int exponent, int extra,
                tavix::rounding_mode rounding) {
  if (!std::isfinite(value) || significand == 0) return;
  const std::string step_written = step_text(significand, exponent);
  const int own = exponent < 0 ? -exponent : 0;
  const auto step = tavix::parse_rounding_step(step_written, own + extra);
  const std::string where = "value=" + show_double(value) + " step=" + step_written +
                            " decimals=" + std::to_string(own + extra) + " rounding=" +
                            rounding_name(rounding);
  if (!step) {
    if (own + extra <= tavix::max_step_decimals && significand < 100000000000000000u) {
      violation("parse_rounding_step refused a usable step", where);
    }
    return;
  }
  const auto buffer = std::make_unique<char[]>(tavix::step_text_capacity);
  std::string spill;
  const std::string_view written =
      tavix::step_rounded_text(value, *step, rounding, buffer.get(), spill);
  const char* begin = buffer.get();
  const bool in_buffer = written.data() >= begin &&
                         written.data() + written.size() <= begin + tavix::step_text_capacity;
  const bool in_spill = written.data() == spill.data() && written.size() == spill.size();
  if (!in_buffer && !in_spill) violation("the rounded text is not within its buffer", where);
  const std::string quick(written);
  char shortest_buffer[tavix::shortest_text_capacity];
  const std::string_view shortest = tavix::shortest_decimal_text(value, shortest_buffer);
  std::string exact_out;
  const std::string exact(tavix::step_rounded_decimal(shortest, *step, rounding, exact_out));
  if (quick != exact) {
    violation("the quick path differs from the exact route",
              where + " quick=\"" + escaped(quick) + "\" exact=\"" + escaped(exact) + "\"");
  }
  const std::size_t point = exact.find('.');
  const std::size_t decimals = point == std::string::npos ? 0 : exact.size() - point - 1;
  if (decimals != static_cast<std::size_t>(step->decimals)) {
    violation("the rounded text has other decimals than the step's", where + " text=" + exact);
  }
  // One unit in the last decimal: the same as rounding to that many digits.
  if (significand == 1 && exponent <= 0 && extra == 0) {
    const auto digits_buffer = std::make_unique<char[]>(tavix::decimal_text_capacity);
    const std::string_view fixed =
        tavix::decimal_text(value, own, rounding, digits_buffer.get());
    if (fixed != exact) {
      violation("a step of 10^-digits differs from decimal_text",
                where + " step=\"" + escaped(exact) + "\" digits=\"" + escaped(fixed) + "\"");
    }
  }
}

// Layout: 8 bytes of a double, 8 of the step's significand (taken modulo
// 10^17), one of its exponent (-50 to 30), one of extra decimals and the
// rounding.
void step_input(const std::uint8_t* data, std::size_t size) {
  if (size < 18) return;
  double value = 0;
  std::memcpy(&value, data, sizeof value);
  std::uint64_t significand = 0;
  std::memcpy(&significand, data + 8, sizeof significand);
  significand %= 100000000000000000u;
  // Steps of few digits are the common ones: the top bits choose how many.
  const int width = data[17] >> 4;
  for (int cut = 0; cut < 17 - width; ++cut) significand /= 10;
  while (significand != 0 && significand % 10 == 0) significand /= 10;
  if (significand == 0) significand = 1;
  const int exponent = static_cast<int>(data[16] % 81) - 50;
  const int extra = (data[17] >> 1) % 4;
  const auto rounding =
      (data[17] & 1) != 0 ? tavix::rounding_mode::half_even : tavix::rounding_mode::half_up;
  check_step(value, significand, exponent, extra, rounding);
}

}  // namespace tavix_fuzz
