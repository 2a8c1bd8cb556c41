// Times ICU's own number formatter against the engine, per amount and
// without R: tavix_icu::reference_formatter (ICU's formatDouble and
// toUTF8String), against tavix::decimal_text and amount_writer::write_into
// (as the element loops write) in the notation that
// tavix_icu::describe_currency() gives for the same locale and currency.
// Every amount is also compared, so that the two write the same text.
//
// Build and run from the repository root (`make bench-icu`):
//
//   g++ -std=c++17 -O2 -Isrc $(pkg-config --cflags icu-uc icu-i18n)
//     bench/icu_engine.cpp src/icu/locale_notation.cpp src/icu/icu_probe.cpp
//     src/icu/locale_id.cpp $(cat tools/engine-sources)
//     $(pkg-config --libs icu-uc icu-i18n) -o build/icu-engine-bench
//
// Arguments, all optional: the number of amounts (default 1e6), then pairs
// of locale and currency (default de_DE EUR ar_EG EGP en_US USD en_IN INR
// fr_FR EUR ja_JP JPY).
#include <unicode/numberformatter.h>
#include <unicode/utypes.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/amount_format.h"
#include "engine/notation.h"
#include "engine/number_text.h"
#include "icu/icu_probe.h"
#include "icu/locale_notation.h"

namespace {

using clock_type = std::chrono::steady_clock;

// Best of `rounds`, in nanoseconds per amount: the machine is shared, and
// the least disturbed round is the closest to the code's own cost.
template <typename Work>
double best_ns(std::size_t count, int rounds, std::size_t& checksum, Work work) {
  double best = 1e300;
  for (int round = 0; round < rounds; ++round) {
    const auto start = clock_type::now();
    checksum += work();
    const std::chrono::duration<double> took = clock_type::now() - start;
    if (took.count() < best) best = took.count();
  }
  return best * 1e9 / static_cast<double>(count);
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t count = argc > 1 ? std::stoul(argv[1]) : 1000000;
  std::vector<std::pair<std::string, std::string>> targets;
  for (int index = 2; index + 1 < argc; index += 2) targets.emplace_back(argv[index], argv[index + 1]);
  if (targets.empty()) {
    targets = {{"de_DE", "EUR"}, {"ar_EG", "EGP"}, {"en_US", "USD"},
               {"en_IN", "INR"}, {"fr_FR", "EUR"}, {"ja_JP", "JPY"}};
  }

  // The amounts of bench/engine.cpp: whole cents from 0.10 to 1e8, even over
  // the orders of magnitude, 10% negative.
  std::mt19937_64 random(20261222);
  std::uniform_real_distribution<double> exponent(-1.0, 8.0);
  std::vector<double> amounts(count);
  for (double& amount : amounts) {
    amount = std::round(std::pow(10.0, exponent(random)) * 100.0) / 100.0;
    if (random() % 10 == 0) amount = -amount;
  }

  const int icu_rounds = 3;
  const int engine_rounds = 5;
  std::printf("%zu amounts; best of %d rounds for ICU, %d for the engine\n", count,
              icu_rounds, engine_rounds);
  std::printf("%-12s %14s %14s %14s %10s %8s %8s  %s\n", "locale", "ICU ns/amount",
              "ICU format", "engine ns", "ICU/engine", "differ", "zeros", "example");
  int failures = 0;
  for (const auto& target : targets) {
    const std::string& locale = target.first;
    const std::string& currency = target.second;
    try {
      const tavix_icu::currency_description about = tavix_icu::describe_currency(
          locale, currency, tavix_icu::currency_display::symbol);
      const tavix::notation form = tavix_icu::notation_of(about, false);
      const tavix::amount_writer writer(form);
      // Half up, as the engine rounds by default; the precision is the
      // currency's own, which ICU takes from the currency unit.
      const tavix_icu::reference_formatter reference(
          locale, currency, tavix_icu::currency_display::symbol, false, false, -1);
      tavix_icu::formatter_settings settings;
      settings.rounding = tavix_icu::probe_rounding::half_up;
      const icu::number::LocalizedNumberFormatter formatter =
          tavix_icu::probe_formatter(tavix_icu::resolve_target(locale, currency), settings);
      const int digits = about.fraction_digits;

      std::string out;
      std::string expected;
      char buffer[tavix::decimal_text_capacity];
      std::size_t differ = 0;
      std::size_t zeros = 0;
      std::string example;
      for (const double amount : amounts) {
        expected.clear();
        reference.format(amount, expected);
        out.clear();
        const std::string_view text =
            tavix::decimal_text(amount, digits, tavix::rounding_mode::half_up, buffer);
        writer.write(text, out);
        if (out != expected) {
          // On purpose: an amount that rounds to zero has no minus sign.
          if (amount < 0 && text.find_first_of("123456789") == std::string_view::npos) {
            ++zeros;
          } else if (differ++ == 0) {
            example = "ICU \"" + expected + "\", engine \"" + out + "\"";
          }
        }
      }
      if (example.empty()) example = out;

      std::size_t checksum = 0;
      // formatDouble alone: ICU's UTF-16 result, before any UTF-8.
      const double icu_format_ns = best_ns(count, icu_rounds, checksum, [&] {
        std::size_t units = 0;
        for (const double amount : amounts) {
          UErrorCode status = U_ZERO_ERROR;
          units += static_cast<std::size_t>(
              formatter.formatDouble(amount, status).toTempString(status).length());
        }
        return units;
      });
      const double icu_ns = best_ns(count, icu_rounds, checksum, [&] {
        std::size_t bytes = 0;
        for (const double amount : amounts) {
          out.clear();
          reference.format(amount, out);
          bytes += out.size();
        }
        return bytes;
      });
      const double engine_ns = best_ns(count, engine_rounds, checksum, [&] {
        std::size_t bytes = 0;
        for (const double amount : amounts) {
          bytes += writer
                       .write_into(tavix::decimal_text(amount, digits,
                                                       tavix::rounding_mode::half_up, buffer),
                                   out)
                       .size();
        }
        return bytes;
      });
      std::printf("%-12s %14.1f %14.1f %14.1f %9.1fx %8zu %8zu  %s (checksum %zu)\n",
                  (locale + " " + currency).c_str(), icu_ns, icu_format_ns, engine_ns,
                  icu_ns / engine_ns, differ, zeros, example.c_str(), checksum);
      if (differ != 0) ++failures;
    } catch (const std::exception& error) {
      std::printf("%-12s failed: %s\n", (locale + " " + currency).c_str(), error.what());
      ++failures;
    }
  }
  std::printf("ICU ns/amount: formatDouble + toUTF8String; ICU format: formatDouble and its"
              " UTF-16 text only; engine: decimal_text + amount_writer::write_into. differ: amounts"
              " written differently; zeros: negative amounts that round to zero, which the"
              " engine writes without a minus sign on purpose. Target: ICU/engine >= 10x.\n");
  return failures == 0 ? 0 : 1;
}
