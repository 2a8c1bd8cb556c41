// Holds the engine to ICU: for every locale ICU lists, a notation is built
// from describe_currency() and each amount the engine writes from it is
// compared byte for byte with ICU's own NumberFormatter. Also checks the
// refusals, a few notations our users asked for by name, and times both
// sides. Builds without R, from the repository root (one line):
//
//   g++ -std=c++17 -O2 -Isrc tools/icu-check.cpp src/icu/locale_notation.cpp
//     $(cat tools/engine-sources) $(pkg-config --cflags --libs icu-uc icu-i18n)
//     -o build/icu-check
//
// Arguments, all optional: locale ids to restrict the sweep to, and
// --no-timing. Exits with 1 on any mismatch or failed check.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/amount_format.h"
#include "engine/number_text.h"
#include "icu/locale_notation.h"

namespace {

using tavix_icu::currency_description;
using tavix_icu::currency_display;
using clock_type = std::chrono::steady_clock;

const char* display_name(currency_display display) {
  switch (display) {
    case currency_display::symbol: return "symbol";
    case currency_display::narrow: return "narrow";
    case currency_display::code: return "code";
  }
  return "?";
}

const currency_display displays[] = {currency_display::symbol, currency_display::narrow,
                                     currency_display::code};

// Invisible and space-like characters are shown as code points, so that a
// mismatch in marks can be seen.
std::string visible(const std::string& text) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    std::size_t size = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (at + size > text.size()) size = text.size() - at;
    std::uint32_t point = size == 1 ? lead : lead & (0x3F >> (size - 1));
    for (std::size_t more = 1; more < size; ++more) {
      point = (point << 6) | (static_cast<unsigned char>(text[at + more]) & 0x3F);
    }
    const bool hidden = point == 0x00A0 || point == 0x061C || point == 0x202F ||
                        (point >= 0x2000 && point <= 0x200F) ||
                        (point >= 0x2066 && point <= 0x2069);
    if (hidden) {
      char code[16];
      std::snprintf(code, sizeof code, "<U+%04X>", static_cast<unsigned>(point));
      out += code;
    } else {
      out.append(text, at, size);
    }
    at += size;
  }
  return out;
}

// The caller's side of the description: the symbol in place of U+00A4.
std::string with_symbol(std::string text, const std::string& symbol) {
  static const std::string sign = "\xC2\xA4";
  for (std::size_t at = text.find(sign); at != std::string::npos;
       at = text.find(sign, at + symbol.size())) {
    text.replace(at, sign.size(), symbol);
  }
  return text;
}

tavix::notation notation_of(const currency_description& description, bool accounting) {
  const tavix::affixes& positive =
      accounting ? description.accounting_positive : description.positive;
  const tavix::affixes& negative =
      accounting ? description.accounting_negative : description.negative;
  tavix::notation form;
  form.positive = {with_symbol(positive.prefix, description.symbol),
                   with_symbol(positive.suffix, description.symbol)};
  form.negative = {with_symbol(negative.prefix, description.symbol),
                   with_symbol(negative.suffix, description.symbol)};
  form.digits = description.digits;
  form.decimal_mark = description.decimal_mark;
  form.group_mark = description.group_mark;
  form.primary_group =
      accounting ? description.accounting_primary_group : description.primary_group;
  form.secondary_group =
      accounting ? description.accounting_secondary_group : description.secondary_group;
  form.minimum_grouping = description.minimum_grouping;
  form.keep_plus = false;
  return form;
}

bool is_zero(std::string_view text) {
  for (const char byte : text) {
    if (byte >= '1' && byte <= '9') return false;
  }
  return true;
}

// Ties at 0, 2 and 3 decimals, carries across a group mark, the lengths
// around each minimum grouping, and values that round to zero.
const double amounts[] = {
    0.0,        0.001,      0.004,        0.005,       0.0005,     0.0015,
    0.0025,     0.125,      0.4,          0.5,         1.0,        1.005,
    1.0005,     1.5,        2.5,          2.675,       9.995,      12.5,
    99.995,     123.456,    999.5,        999.995,     1000.0,     1234.0,
    1234.5,     1234.56,    9999.995,     10000.0,     12345.675,  100000.0,
    123456.785, 999999.995, 1000000.0,    1234567.891, 9999999.5,  12345678.9,
    100000000.0, 123456789.125, 999999999.5, 1e9};

struct sweep_tally {
  long comparisons = 0;
  long mismatches = 0;
  long formatters = 0;
  long descriptions = 0;
  double describe_seconds = 0;
  std::vector<std::string> locales_with_mismatches;
};

struct sweep_case {
  bool accounting;
  bool half_even;
  int digits;  // < 0: the currency's own
};

// Compares every amount, both signs, for one description and one case.
void compare(const std::string& locale, const std::string& currency,
             currency_display display, const currency_description& description,
             const sweep_case& which, sweep_tally& tally, std::vector<std::string>& notes) {
  const tavix::notation form = notation_of(description, which.accounting);
  const tavix::amount_writer writer(form);
  const tavix_icu::reference_formatter reference(locale, currency, display, which.accounting,
                                                 which.half_even, which.digits);
  ++tally.formatters;
  const int digits = which.digits < 0 ? description.fraction_digits : which.digits;
  const tavix::rounding_mode mode =
      which.half_even ? tavix::rounding_mode::half_even : tavix::rounding_mode::half_up;
  char buffer[tavix::decimal_text_capacity];
  std::string ours;
  std::string theirs;
  for (const double magnitude : amounts) {
    for (const double amount : {magnitude, -magnitude}) {
      const std::string_view text = tavix::decimal_text(amount, digits, mode, buffer);
      ours.clear();
      writer.write(text, ours);
      theirs.clear();
      // ICU keeps the sign of an amount that rounds to zero; we write zero.
      reference.format(is_zero(text) ? std::fabs(amount) : amount, theirs);
      ++tally.comparisons;
      if (ours == theirs) continue;
      ++tally.mismatches;
      if (notes.size() < 3) {
        char head[200];
        std::snprintf(head, sizeof head, "%s %s %s %s %s digits %d amount %.17g:",
                      locale.c_str(), description.currency.c_str(), display_name(display),
                      which.accounting ? "accounting" : "standard",
                      which.half_even ? "half_even" : "half_up", digits, amount);
        notes.push_back(std::string(head) + " engine \"" + visible(ours) + "\" ICU \"" +
                        visible(theirs) + "\"");
      }
    }
  }
}

void sweep_locale(const std::string& locale, sweep_tally& tally) {
  std::vector<std::string> notes;
  const long before = tally.mismatches;
  // The locale's own currency first ("" asks for it), then the usual ones.
  std::vector<std::string> currencies = {"", "USD", "EUR", "JPY"};
  std::string own;
  try {
    own = tavix_icu::describe_currency(locale, "", currency_display::code).currency;
  } catch (const std::invalid_argument&) {
    currencies.erase(currencies.begin());  // no currency of its own
  }
  for (std::size_t index = 0; index < currencies.size(); ++index) {
    const std::string& currency = currencies[index];
    if (!currency.empty() && currency == own) continue;
    // Other decimals for the first currency only: they exercise the same
    // affixes with other rounding places.
    std::vector<int> digit_choices = {-1};
    if (index == 0) digit_choices.insert(digit_choices.end(), {0, 3});
    for (const currency_display display : displays) {
      const auto start = clock_type::now();
      const currency_description description =
          tavix_icu::describe_currency(locale, currency, display);
      tally.describe_seconds +=
          std::chrono::duration<double>(clock_type::now() - start).count();
      ++tally.descriptions;
      for (const int digits : digit_choices) {
        for (const bool accounting : {false, true}) {
          for (const bool half_even : {false, true}) {
            compare(locale, currency, display, description, {accounting, half_even, digits},
                    tally, notes);
          }
        }
      }
    }
  }
  if (tally.mismatches != before) {
    tally.locales_with_mismatches.push_back(locale);
    std::printf("%s: %ld mismatches\n", locale.c_str(), tally.mismatches - before);
    for (const std::string& note : notes) std::printf("  %s\n", note.c_str());
  }
}

// ---- refusals ----------------------------------------------------------

enum class refusal { none, invalid_argument, runtime_error };

struct refusal_case {
  const char* locale;
  const char* currency;
  refusal expected;
  const char* message;  // for a refusal; else the currency it must resolve to
};

const refusal_case refusal_cases[] = {
    {"xx", "", refusal::invalid_argument,
     "`locale` must be a locale that ICU has data for, not \"xx\"."},
    {"zz_ZZ", "EUR", refusal::invalid_argument,
     "`locale` must be a locale that ICU has data for, not \"zz_ZZ\"."},
    {"", "EUR", refusal::invalid_argument,
     "`locale` must be a locale that ICU has data for, not \"\"."},
    {"tlh", "EUR", refusal::invalid_argument,
     "`locale` must be a locale that ICU has data for, not \"tlh\"."},
    {"root", "EUR", refusal::invalid_argument,
     "`locale` must be a locale that ICU has data for, not \"root\"."},
    {"und-DE", "EUR", refusal::invalid_argument,
     "`locale` must be a locale that ICU has data for, not \"und-DE\"."},
    {"de-", "EUR", refusal::invalid_argument,
     "`locale` must be a locale that ICU has data for, not \"de-\"."},
    {"de_DE", "XYZ", refusal::invalid_argument,
     "`currency` must be an ISO 4217 code that ICU knows, not \"XYZ\"."},
    {"de_DE", "EURO", refusal::invalid_argument,
     "`currency` must be an ISO 4217 code that ICU knows, not \"EURO\"."},
    {"de_DE", "\xE2\x82\xAC", refusal::invalid_argument,
     "`currency` must be an ISO 4217 code that ICU knows, not \"\xE2\x82\xAC\"."},
    {"de@currency=xyz", "", refusal::invalid_argument,
     "`currency` must be an ISO 4217 code that ICU knows, not \"xyz\"."},
    {"eo", "", refusal::invalid_argument,
     "Locale \"eo\" has no currency of its own: give `currency`."},
    {"en_001", "", refusal::invalid_argument,
     "Locale \"en_001\" has no currency of its own: give `currency`."},
    {"en_AQ", "", refusal::invalid_argument,
     "Locale \"en_AQ\" has no currency of its own: give `currency`."},
    {"ja@numbers=jpanfin", "JPY", refusal::invalid_argument,
     "`locale` must write numbers with the ten digits of a decimal numbering system, "
     "not \"ja@numbers=jpanfin\"."},
    // Accepted, and the currency each resolves to.
    {"eo", "EUR", refusal::none, "EUR"},
    {"de_DE", "eur", refusal::none, "EUR"},
    {"de", "", refusal::none, "EUR"},
    {"en", "", refusal::none, "USD"},
    {"de@currency=CHF", "", refusal::none, "CHF"},
    {"en-US-u-cu-eur", "", refusal::none, "EUR"},
    {"en_US@rg=gbzzzz", "", refusal::none, "GBP"},
    {"iw", "", refusal::none, "ILS"},
    {"sh", "", refusal::none, "RSD"},
    {"en_XX", "EUR", refusal::none, "EUR"},
};

int check_refusals() {
  int failures = 0;
  for (const refusal_case& test : refusal_cases) {
    const std::string locale = test.locale;
    const std::function<std::string()> calls[] = {
        [&] {
          return tavix_icu::describe_currency(locale, test.currency, currency_display::symbol)
              .currency;
        },
        // The formatter has no currency to show: it must refuse alike, or
        // be made.
        [&] {
          tavix_icu::reference_formatter reference(locale, test.currency,
                                                   currency_display::symbol, false, false, -1);
          return std::string(test.message);
        },
    };
    for (const auto& call : calls) {
      refusal got = refusal::none;
      std::string text;
      try {
        text = call();
      } catch (const std::invalid_argument& error) {
        got = refusal::invalid_argument;
        text = error.what();
      } catch (const std::runtime_error& error) {
        got = refusal::runtime_error;
        text = error.what();
      }
      if (got != test.expected || text != test.message) {
        ++failures;
        std::printf("refusal check failed for locale \"%s\" currency \"%s\": got \"%s\"\n",
                    visible(locale).c_str(), test.currency, text.c_str());
      }
    }
  }
  return failures;
}

// ---- notations named in our goals ---------------------------------------

struct goal_case {
  const char* locale;
  const char* currency;
  currency_display display;
  bool accounting;
  double amount;
  const char* expected;
};

// U+00A0 no-break space, U+200E and U+200F left-to-right and right-to-left
// marks, U+061C Arabic letter mark, U+2019 right single quotation mark,
// U+FFE5 fullwidth yen sign.
const goal_case goal_cases[] = {
    {"de_DE", "EUR", currency_display::symbol, false, 1234567.89,
     "1.234.567,89\u00A0\u20AC"},
    {"de_DE", "EUR", currency_display::symbol, false, -1234.5, "-1.234,50\u00A0\u20AC"},
    {"de-DE", "", currency_display::symbol, false, -1234.5, "-1.234,50\u00A0\u20AC"},
    {"en_IN", "INR", currency_display::symbol, false, 1234567.89, "\u20B912,34,567.89"},
    {"ar_EG", "", currency_display::symbol, false, 1234.5,
     "\u200F\u0661\u066C\u0662\u0663\u0664\u066B\u0665\u0660\u00A0\u062C.\u0645.\u200F"},
    {"ar_EG", "", currency_display::symbol, false, -1234.5,
     "\u061C-\u200F\u0661\u066C\u0662\u0663\u0664\u066B\u0665\u0660\u00A0\u062C.\u0645.\u200F"},
    {"ar_EG@numbers=latn", "", currency_display::symbol, false, -1234.5,
     "\u200F\u200E-1,234.50\u00A0\u062C.\u0645.\u200F"},
    {"de_CH", "CHF", currency_display::symbol, false, 1234.5, "CHF\u00A01\u2019234.50"},
    {"de_CH", "CHF", currency_display::symbol, false, -1234.5, "CHF-1\u2019234.50"},
    {"es_MX", "USD", currency_display::code, false, 1234.5, "USD\u00A01,234.50"},
    {"en_US", "USD", currency_display::symbol, true, -1234.5, "($1,234.50)"},
    {"en_US", "USD", currency_display::symbol, true, 1234.5, "$1,234.50"},
    {"ja_JP", "JPY", currency_display::symbol, false, 1234567.89, "\uFFE51,234,568"},
    {"pl_PL", "PLN", currency_display::symbol, false, 1234, "1234,00\u00A0z\u0142"},
    {"pl_PL", "PLN", currency_display::symbol, false, 12345, "12\u00A0345,00\u00A0z\u0142"},
    {"es_ES", "EUR", currency_display::symbol, false, 1234, "1234,00\u00A0\u20AC"},
    {"es_ES", "EUR", currency_display::symbol, false, 12345, "12.345,00\u00A0\u20AC"},
    // The dinar has no decimals in ICU's data.
    {"sr_Latn_RS", "", currency_display::symbol, false, -1234.5, "-1.235\u00A0RSD"},
    {"en_IN", "INR", currency_display::symbol, true, -1234567.89, "(\u20B91,234,567.89)"},
};

struct description_case {
  const char* locale;
  const char* name;      // ICU's name of the locale
  const char* currency;  // the locale's own
  const char* one;       // how the digit 1 is written
  const char* minus;     // the locale's minus sign
  std::size_t primary_group, secondary_group;
  std::size_t accounting_primary_group, accounting_secondary_group;
  std::size_t minimum_grouping;
  int fraction_digits;
};

const description_case description_cases[] = {
    {"de-DE", "de_DE", "EUR", "1", "-", 3, 3, 3, 3, 1, 2},
    {"sr_Latn_RS", "sr_Latn_RS", "RSD", "1", "-", 3, 3, 3, 3, 1, 0},
    {"ar_EG", "ar_EG", "EGP", "\u0661", "\u061C-", 3, 3, 3, 3, 1, 2},
    {"ar_EG@numbers=latn", "ar_EG@numbers=latn", "EGP", "1", "\u200E-", 3, 3, 3, 3, 1, 2},
    {"en_IN", "en_IN", "INR", "1", "-", 3, 2, 3, 3, 1, 2},
    {"en_US_POSIX", "en_US_POSIX", "USD", "1", "-", 0, 0, 3, 3, 1, 2},
    {"pl_PL", "pl_PL", "PLN", "1", "-", 3, 3, 3, 3, 2, 2},
    {"es_ES", "es_ES", "EUR", "1", "-", 3, 3, 3, 3, 2, 2},
    {"ja_JP", "ja_JP", "JPY", "1", "-", 3, 3, 3, 3, 1, 0},
    {"ar_BH", "ar_BH", "BHD", "\u0661", "\u061C-", 3, 3, 3, 3, 1, 3},
};

int check_goals() {
  int failures = 0;
  char buffer[tavix::decimal_text_capacity];
  for (const goal_case& test : goal_cases) {
    const currency_description description =
        tavix_icu::describe_currency(test.locale, test.currency, test.display);
    const tavix::notation form = notation_of(description, test.accounting);
    std::string ours;
    tavix::amount_writer(form).write(
        tavix::decimal_text(test.amount, description.fraction_digits,
                            tavix::rounding_mode::half_up, buffer),
        ours);
    std::string theirs;
    tavix_icu::reference_formatter(test.locale, test.currency, test.display, test.accounting,
                                   false, -1)
        .format(test.amount, theirs);
    if (ours != test.expected || theirs != test.expected) {
      ++failures;
      std::printf("goal %s %s %.17g: want \"%s\", engine \"%s\", ICU \"%s\"\n", test.locale,
                  description.currency.c_str(), test.amount, visible(test.expected).c_str(),
                  visible(ours).c_str(), visible(theirs).c_str());
    }
  }
  for (const description_case& test : description_cases) {
    const currency_description got =
        tavix_icu::describe_currency(test.locale, "", currency_display::symbol);
    if (got.locale != test.name || got.currency != test.currency || got.digits[1] != test.one ||
        got.minus_sign != test.minus || got.primary_group != test.primary_group ||
        got.secondary_group != test.secondary_group ||
        got.accounting_primary_group != test.accounting_primary_group ||
        got.accounting_secondary_group != test.accounting_secondary_group ||
        got.minimum_grouping != test.minimum_grouping ||
        got.fraction_digits != test.fraction_digits) {
      ++failures;
      std::printf("description of %s: %s %s digit one \"%s\" minus \"%s\" groups %zu/%zu, "
                  "accounting %zu/%zu, minimum %zu, decimals %d\n",
                  test.locale, got.locale.c_str(), got.currency.c_str(), got.digits[1].c_str(),
                  visible(got.minus_sign).c_str(), got.primary_group, got.secondary_group,
                  got.accounting_primary_group, got.accounting_secondary_group,
                  got.minimum_grouping, got.fraction_digits);
    }
  }
  return failures;
}

// ---- timing -------------------------------------------------------------

void time_describe() {
  const char* const locales[] = {"en_US", "de_DE", "en_IN", "ar_EG", "ja_JP", "fr_CH"};
  constexpr int rounds = 200;
  long calls = 0;
  std::size_t bytes = 0;
  const auto start = clock_type::now();
  for (int round = 0; round < rounds; ++round) {
    for (const char* locale : locales) {
      bytes += tavix_icu::describe_currency(locale, "", currency_display::symbol).symbol.size();
      ++calls;
    }
  }
  const double seconds = std::chrono::duration<double>(clock_type::now() - start).count();
  std::printf("describe_currency, warm, own currency: %.1f us per call (%ld calls, %zu)\n",
              seconds * 1e6 / static_cast<double>(calls), calls, bytes);
}

void time_amounts() {
  struct target {
    const char* locale;
    const char* currency;
  };
  const target targets[] = {{"en_US", "USD"}, {"de_DE", "EUR"}, {"en_IN", "INR"},
                            {"ar_EG", "EGP"}, {"ja_JP", "JPY"}};
  // Amounts of every size with cents, from a fixed sequence.
  std::vector<double> values;
  std::uint64_t state = 12345;
  for (int index = 0; index < 1000; ++index) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    const double cents = static_cast<double>((state >> 20) % 100000000000ULL);
    const double scale = std::pow(10.0, static_cast<double>(index % 9));
    values.push_back(std::fmod(cents, scale * 100) / 100 * (index % 3 == 0 ? -1 : 1));
  }
  constexpr int rounds = 100;
  for (const target& which : targets) {
    const currency_description description =
        tavix_icu::describe_currency(which.locale, which.currency, currency_display::symbol);
    const tavix::notation form = notation_of(description, false);
    const tavix::amount_writer writer(form);
    const tavix_icu::reference_formatter reference(which.locale, which.currency,
                                                   currency_display::symbol, false, false, -1);
    std::string out;
    std::size_t bytes = 0;
    char buffer[tavix::decimal_text_capacity];
    auto start = clock_type::now();
    for (int round = 0; round < rounds; ++round) {
      for (const double value : values) {
        out.clear();
        reference.format(value, out);
        bytes += out.size();
      }
    }
    const double icu_ns = std::chrono::duration<double, std::nano>(clock_type::now() - start)
                              .count() / (rounds * static_cast<double>(values.size()));
    start = clock_type::now();
    for (int round = 0; round < rounds; ++round) {
      for (const double value : values) {
        out.clear();
        writer.write(tavix::decimal_text(value, description.fraction_digits,
                                         tavix::rounding_mode::half_up, buffer),
                     out);
        bytes += out.size();
      }
    }
    const double engine_ns =
        std::chrono::duration<double, std::nano>(clock_type::now() - start).count() /
        (rounds * static_cast<double>(values.size()));
    std::printf("per amount, %s %s: ICU %.0f ns, engine %.0f ns (%zu bytes)\n", which.locale,
                which.currency, icu_ns, engine_ns, bytes);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> locales;
  bool timing = true;
  for (int index = 1; index < argc; ++index) {
    if (std::strcmp(argv[index], "--no-timing") == 0) {
      timing = false;
    } else {
      locales.emplace_back(argv[index]);
    }
  }
  const auto first_start = clock_type::now();
  tavix_icu::describe_currency("en_US", "USD", currency_display::symbol);
  const double first_us =
      std::chrono::duration<double, std::micro>(clock_type::now() - first_start).count();
  if (locales.empty()) {
    locales = tavix_icu::available_locales();
    // Names ICU takes but does not list: language tags, keywords, other
    // numbering systems, aliases, variants.
    for (const char* more : {"de-DE", "en-US-u-cu-eur", "ar_EG@numbers=latn",
                             "en@numbers=arab", "zh@numbers=hanidec", "th_TH@numbers=thai",
                             "hi_IN@numbers=deva", "fa@numbers=latn", "en_US@rg=gbzzzz", "iw",
                             "sh", "ja_JP_TRADITIONAL", "de_XX"}) {
      locales.emplace_back(more);
    }
  }

  int failures = check_refusals();
  failures += check_goals();
  std::printf("refusal and goal checks: %d failed\n", failures);

  sweep_tally tally;
  for (const std::string& locale : locales) {
    try {
      sweep_locale(locale, tally);
    } catch (const std::exception& error) {
      ++failures;
      tally.locales_with_mismatches.push_back(locale);
      std::printf("%s: %s\n", locale.c_str(), error.what());
    }
  }
  std::printf("%zu locales, %ld descriptions, %ld ICU formatters, %ld comparisons, %ld "
              "mismatches in %zu locales\n",
              locales.size(), tally.descriptions, tally.formatters, tally.comparisons,
              tally.mismatches, tally.locales_with_mismatches.size());
  if (timing) {
    std::printf("describe_currency: first call %.0f us (ICU loads its data), sweep average "
                "%.1f us per call\n",
                first_us, tally.describe_seconds * 1e6 / static_cast<double>(tally.descriptions));
    time_describe();
    time_amounts();
  }
  return failures == 0 && tally.mismatches == 0 ? 0 : 1;
}
