// Times the byte-level engine alone, without R: formatting decimal text,
// writing numbers as fixed-decimal text, and reading currency strings.
// Build and run with `make bench-engine`.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/amount_format.h"
#include "engine/amount_parse.h"
#include "engine/number_text.h"

namespace {

template <typename Work>
void report(const char* name, std::size_t count, int rounds, Work work) {
  double best = 1e300;
  std::size_t checksum = 0;
  for (int round = 0; round < rounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    checksum += work();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (took.count() < best) best = took.count();
  }
  std::printf("%-28s %8.1f ns/amount  (best of %d, checksum %zu)\n", name,
              best * 1e9 / static_cast<double>(count), rounds, checksum);
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t count = argc > 1 ? std::stoul(argv[1]) : 1000000;
  std::mt19937_64 random(20261222);
  std::uniform_real_distribution<double> exponent(-1.0, 8.0);
  std::vector<double> amounts(count);
  for (double& amount : amounts) {
    amount = std::round(std::pow(10.0, exponent(random)) * 100.0) / 100.0;
    if (random() % 10 == 0) amount = -amount;
  }

  char digits[tavix::decimal_text_capacity];
  std::vector<std::string> plain(count);
  for (std::size_t i = 0; i < count; ++i) {
    plain[i] = std::string(tavix::decimal_text(amounts[i], 2, tavix::rounding_mode::half_up, digits));
  }

  tavix::amount_style dollar;
  dollar.symbol = "$";
  dollar.decimal_mark = ".";
  dollar.group_mark = ",";

  std::vector<std::string> formatted(count);
  std::string out;
  for (std::size_t i = 0; i < count; ++i) {
    out.clear();
    tavix::format_amount(plain[i], dollar, out);
    formatted[i] = out;
  }

  const int rounds = 5;
  report("decimal_text (2 digits)", count, rounds, [&] {
    std::size_t bytes = 0;
    for (const double amount : amounts) bytes += tavix::decimal_text(amount, 2, tavix::rounding_mode::half_up, digits).size();
    return bytes;
  });
  report("format_amount (text)", count, rounds, [&] {
    std::size_t bytes = 0;
    for (const std::string& text : plain) {
      out.clear();
      tavix::format_amount(text, dollar, out);
      bytes += out.size();
    }
    return bytes;
  });
  report("decimal_text + format_amount", count, rounds, [&] {
    std::size_t bytes = 0;
    for (const double amount : amounts) {
      out.clear();
      tavix::format_amount(tavix::decimal_text(amount, 2, tavix::rounding_mode::half_up, digits), dollar, out);
      bytes += out.size();
    }
    return bytes;
  });
  const tavix::mark_set full_stop(".");
  std::string scratch;
  report("parse_amount", count, rounds, [&] {
    std::size_t read = 0;
    double value = 0.0;
    for (const std::string& text : formatted) {
      read += tavix::parse_amount(text, full_stop, scratch, value) && value != 0.0;
    }
    return read;
  });
  return 0;
}
