// Times the byte-level engine alone, without R: formatting decimal text,
// writing numbers as fixed-decimal text, writing them in a locale's notation
// (de_DE-like and ar_EG-like, as ICU describes them) and reading currency
// strings, ASCII and Arabic-Indic, and picking each amount's plural
// category from CLDR's rules as ICU gives them. Build and run with `make bench-engine`.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/amount_format.h"
#include "engine/amount_parse.h"
#include "engine/notation.h"
#include "engine/number_text.h"
#include "engine/plural_rules.h"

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
  std::printf("%-40s %8.1f ns/amount  (best of %d, checksum %zu)\n", name,
              best * 1e9 / static_cast<double>(count), rounds, checksum);
}

// The notation ICU gives for de_DE with EUR: "1.234,50 €", "-1.234,50 €".
tavix::notation de_de_like() {
  tavix::notation form;
  form.positive = {"", "\u00A0\u20AC"};
  form.negative = {"-", "\u00A0\u20AC"};
  form.decimal_mark = ",";
  form.group_mark = ".";
  form.keep_plus = false;
  return form;
}

// The notation ICU gives for ar_EG with EGP: Arabic-Indic digits, U+066B and
// U+066C as the marks, right-to-left marks (U+200F) in the affixes and the
// Arabic letter mark (U+061C) before the minus sign.
tavix::notation ar_eg_like() {
  tavix::notation form;
  const std::string symbol = "\u062C.\u0645.";
  form.positive = {"\u200F", "\u00A0" + symbol + "\u200F"};
  form.negative = {"\u061C-\u200F", "\u00A0" + symbol + "\u200F"};
  form.digits = {"\u0660", "\u0661", "\u0662", "\u0663", "\u0664",
                 "\u0665", "\u0666", "\u0667", "\u0668", "\u0669"};
  form.decimal_mark = "\u066B";
  form.group_mark = "\u066C";
  form.keep_plus = false;
  return form;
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
  // Built once, as the R routines build it once per call.
  const tavix::notation dollar_form = tavix::plain_notation(dollar);
  const tavix::amount_writer dollar_writer(dollar_form);
  const tavix::notation de_form = de_de_like();
  const tavix::amount_writer de_writer(de_form);
  const tavix::notation ar_form = ar_eg_like();
  const tavix::amount_writer ar_writer(ar_form);

  std::vector<std::string> formatted(count);
  std::vector<std::string> formatted_ar(count);
  std::string out;
  for (std::size_t i = 0; i < count; ++i) {
    out.clear();
    tavix::format_amount(plain[i], dollar, out);
    formatted[i] = out;
    out.clear();
    ar_writer.write(plain[i], out);
    formatted_ar[i] = out;
  }

  const int rounds = 5;
  report("decimal_text (2 digits)", count, rounds, [&] {
    std::size_t bytes = 0;
    for (const double amount : amounts) bytes += tavix::decimal_text(amount, 2, tavix::rounding_mode::half_up, digits).size();
    return bytes;
  });
  // format_amount builds the plain notation on every call, as the fuzzers
  // use it; the writer rows below build it once.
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
  report("write, $ notation (text)", count, rounds, [&] {
    std::size_t bytes = 0;
    for (const std::string& text : plain) bytes += dollar_writer.write_into(text, out).size();
    return bytes;
  });
  report("write, ar_EG-like (text)", count, rounds, [&] {
    std::size_t bytes = 0;
    for (const std::string& text : plain) bytes += ar_writer.write_into(text, out).size();
    return bytes;
  });
  report("decimal_text + write, de_DE-like", count, rounds, [&] {
    std::size_t bytes = 0;
    for (const double amount : amounts) {
      bytes += de_writer
                   .write_into(tavix::decimal_text(amount, 2, tavix::rounding_mode::half_up,
                                                   digits),
                               out)
                   .size();
    }
    return bytes;
  });
  report("decimal_text + write, ar_EG-like", count, rounds, [&] {
    std::size_t bytes = 0;
    for (const double amount : amounts) {
      bytes += ar_writer
                   .write_into(tavix::decimal_text(amount, 2, tavix::rounding_mode::half_up,
                                                   digits),
                               out)
                   .size();
    }
    return bytes;
  });

  // The rules' text as ICU 72 gives it for ar, pl and fr.
  const tavix::plural_rules arabic_rules(
      "few: n mod 100 in 3..10; many: n mod 100 in 11..99; one: n  in 1..1; two: n  in 2..2; "
      "zero: n  in 0..0; other: ");
  const tavix::plural_rules polish_rules(
      "few: v  in 0..0 and i mod 10 in 2..4 and i mod 100 not in 12..14; many: v  in 0..0 and "
      "i  not in 1..1 and i mod 10 in 0..1 or v  in 0..0 and i mod 10 in 5..9 or v  in 0..0 "
      "and i mod 100 in 12..14; one: i  in 1..1 and v  in 0..0; other: ");
  const tavix::plural_rules french_rules(
      "many: e  in 0..0 and i  not in 0..0 and i mod 1000000 in 0..0 and v  in 0..0 or e  not "
      "in 0..5; one: i  in 0..0, 1..1; other: ");
  const auto plural_row = [&](const char* name, const tavix::plural_rules& rules, int exponent) {
    report(name, count, rounds, [&] {
      std::size_t sum = 0;
      for (const std::string& text : plain) {
        sum += static_cast<std::size_t>(rules.select(text, exponent));
      }
      return sum;
    });
  };
  plural_row("plural select, ar (text)", arabic_rules, 0);
  plural_row("plural select, pl (text)", polish_rules, 0);
  plural_row("plural select, fr, exponent 6 (text)", french_rules, 6);
  report("decimal_text + plural select, pl", count, rounds, [&] {
    std::size_t sum = 0;
    for (const double amount : amounts) {
      sum += static_cast<std::size_t>(polish_rules.select(
          tavix::decimal_text(amount, 2, tavix::rounding_mode::half_up, digits)));
    }
    return sum;
  });

  const tavix::mark_set full_stop(".");
  tavix::amount_reading dollar_reading;
  dollar_reading.decimal_marks = tavix::mark_set::characters(".");
  // What parse_currency(locale = "ar_EG") reads with: the locale's decimal
  // mark, and its minus sign less the direction mark before it.
  tavix::amount_reading arabic_reading;
  arabic_reading.decimal_marks = tavix::mark_set::characters("\u066B");
  const tavix::amount_reader dollar_reader(dollar_reading);
  const tavix::amount_reader arabic_reader(arabic_reading);
  tavix::reading_scratch scratch;
  report("parse_amount ($ text, bytes)", count, rounds, [&] {
    std::size_t read = 0;
    double value = 0.0;
    for (const std::string& text : formatted) {
      read += tavix::parse_amount(text, full_stop, scratch.text, value) && value != 0.0;
    }
    return read;
  });
  report("read_amount ($ text)", count, rounds, [&] {
    std::size_t read = 0;
    double value = 0.0;
    for (const std::string& text : formatted) {
      read += dollar_reader.read(text, scratch, value) && value != 0.0;
    }
    return read;
  });
  report("read_amount (ar_EG-like text)", count, rounds, [&] {
    std::size_t read = 0;
    double value = 0.0;
    for (const std::string& text : formatted_ar) {
      read += arabic_reader.read(text, scratch, value) && value != 0.0;
    }
    return read;
  });

  // The timings mean little if the text does not read back.
  std::size_t differ = 0;
  for (std::size_t i = 0; i < count; ++i) {
    double value = 0.0;
    if (!arabic_reader.read(formatted_ar[i], scratch, value) ||
        value != amounts[i]) {
      ++differ;
    }
  }
  std::printf("ar_EG-like text read back: %zu of %zu amounts differ; %zu bytes per amount"
              " against %zu for $ text (first: %s)\n",
              differ, count, formatted_ar.empty() ? 0 : formatted_ar[0].size(),
              formatted.empty() ? 0 : formatted[0].size(),
              formatted_ar.empty() ? "" : formatted_ar[0].c_str());
  return 0;
}
