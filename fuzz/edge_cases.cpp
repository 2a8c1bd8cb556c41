// A table of edge cases (long digit runs, huge group sizes, marks that are
// digits or signs, extreme doubles) through the same property checks as the
// fuzzers, built with the sanitizers and run before fuzzing starts. A
// violation aborts with a description.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "properties.h"

namespace {

std::string repeated(char byte, std::size_t count) { return std::string(count, byte); }

void format_edges() {
  const std::string long_digits = repeated('9', 5000);
  const std::vector<std::string> amounts = {
      "",      "-",     "+",        ".",         "-.",          "1.",
      ".5",    "0",     "-0.00",    "1234567.891", "-1234567",  "+1000",
      "12.34.56", "--5", "1,234",   "Inf",       "-Inf",        "NaN",
      std::string("12\0" "34.5", 7), long_digits, "-" + long_digits + "." + long_digits};
  const std::size_t huge = std::numeric_limits<std::size_t>::max();
  const std::vector<std::size_t> sizes = {0, 1, 2, 3, 4, 7, 5000, 5001, huge};
  struct marks {
    const char* symbol;
    const char* decimal;
    const char* group;
  };
  const std::vector<marks> styles = {
      {"$", ".", ","},           {" kr", ",", "."},   {"", "", ""},
      {"\xe2\x82\xac", ",", "\xe2\x80\xaf"},        {"Rs. ", ".", "'"},
      {"5", "0", "1"},           {"-", "-", "-"},     {"(", ".", ")"}};
  for (const auto& amount : amounts) {
    for (const std::size_t size : sizes) {
      for (const auto& marks : styles) {
        for (const bool first : {true, false}) {
          tavix::amount_style style;
          style.symbol = marks.symbol;
          style.symbol_first = first;
          style.group_size = size;
          style.decimal_mark = marks.decimal;
          style.group_mark = marks.group;
          tavix_fuzz::check_format(amount, style);
        }
      }
    }
  }
}

void parse_edges() {
  const std::vector<std::string> texts = {
      "",
      "abc",
      "-",
      "()",
      "$1,234.56",
      "1.234.567,50 kr",
      "(12.50)",
      "(12.50",
      "12.50)",
      "-$5",
      "$-5",
      "5-",
      "(-5)",
      "-0",
      "(0)",
      "-0.000",
      "Rs. 1,000",
      "Fr. 12.",
      ".5",
      "5.",
      "..5..",
      "1e5",
      "0x1p3",
      "1" + repeated('0', 308),
      "1" + repeated('0', 309),
      "1" + repeated('0', 20000),
      "0." + repeated('0', 323) + "247032822920623272",
      "0." + repeated('0', 323) + "247032822920623273",
      "0." + repeated('0', 400) + "1",
      "179769313486231580793728971405303415079934132710037826936173778980444968292764750"
      "946649017977587207096330286416692887910946555547851940402630657488671505820681908"
      "902000708383676273854845817711531764475730270069855571366959622842914819860834936"
      "475292719074168444365510704342711559699508093042880177904174497792",
      "0.1" + repeated('9', 5000),
      std::string("1\0" "2.5", 5),
      "\xc2\xa0" "1\xc2\xa0" "234,5",
      "12\xff" "34"};
  const std::vector<std::string> marks = {".", ",", ".,", "", "5", "-", "(", ")",
                                          "\xc2", "\xff", std::string("\0", 1)};
  for (const auto& text : texts) {
    for (const auto& mark : marks) tavix_fuzz::check_parse(text, mark);
  }
}

void render_edges() {
  const std::vector<double> values = {
      0.0,     -0.0,     0.5,      -0.5,    1.5,       2.5,     0.125,
      1.005,   2.675,    -0.001,   -0.005,  -0.0049,   0.1,     1e22,
      1e23,    9007199254740993.0,          4503599627370495.5, 9.995,
      DBL_MAX, -DBL_MAX, DBL_MIN,  -DBL_MIN, 4.9406564584124654e-324,
      -4.9406564584124654e-324,    123456789.125,      999999999999.995};
  const tavix::negative_style styles[] = {tavix::negative_style::after_symbol,
                                          tavix::negative_style::minus,
                                          tavix::negative_style::parens};
  for (const double value : values) {
    for (int digits = -2; digits <= 52; ++digits) {
      for (const auto rounding : {tavix::rounding_mode::half_up, tavix::rounding_mode::half_even}) {
        tavix_fuzz::check_render(value, digits, rounding, styles[(digits + 2) % 3]);
      }
    }
  }
}

}  // namespace

int main() {
  format_edges();
  parse_edges();
  render_edges();
  std::printf("edge cases passed\n");
  return 0;
}
