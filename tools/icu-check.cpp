// Holds the engine to ICU: for every locale ICU lists, a notation is built
// from describe_currency() and each amount the engine writes from it is
// compared byte for byte with ICU's own NumberFormatter. Also checks the
// refusals, the canonical ids of locales, a few notations our users asked
// for by name, and times both sides. Builds without R, from the repository
// root (one line):
//
//   g++ -std=c++17 -O2 -Isrc tools/icu-check.cpp src/icu/locale_notation.cpp
//     src/icu/icu_probe.cpp src/icu/locale_id.cpp src/icu/registered_currencies.cpp
//     $(cat tools/engine-sources)
//     $(pkg-config --cflags --libs icu-uc icu-i18n) -o build/icu-check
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
#include <unordered_set>
#include <vector>

#include "engine/amount_format.h"
#include "engine/number_text.h"
#include "engine/refusal.h"
#include "icu/locale_id.h"
#include "icu/locale_notation.h"

namespace {

using tavix_icu::currency_description;
using tavix_icu::currency_display;
using clock_type = std::chrono::steady_clock;

// Names the display in mismatch notes. The switch has no default, so a compiler that warns about
// unhandled enumerators can point here when a display is added; until then such a value prints as
// "?".
const char* display_name(currency_display display) {
  switch (display) {
    case currency_display::symbol: return "symbol";
    case currency_display::narrow: return "narrow";
    case currency_display::code: return "code";
  }
  return "?";
}

// sweep_locale() loops over this array, so a display missing from it would be left out of the
// sweep without any error.
const currency_display displays[] = {currency_display::symbol, currency_display::narrow,
                                     currency_display::code};

// Invisible and space-like characters are shown as code points, so that a
// mismatch in marks can be seen.
std::string visible(const std::string& text) {
  // Walks the text one UTF-8 sequence at a time, because the decision to escape depends on the
  // whole code point and not on single bytes. Control characters such as a newline are not in the
  // hidden set and go through as they are.
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    // The lead byte gives the length of the sequence: below 0x80 one byte, below 0xE0 two, below
    // 0xF0 three, else four. The euro sign starts with 0xE2 and so takes three.
    std::size_t size = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // A sequence cut off by the end of the text is shortened to the bytes left, which keeps the
    // reads below inside the string.
    if (at + size > text.size()) size = text.size() - at;
    // The mask drops the length bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. For C2 A0 the lead leaves 2, and the loop makes (2 << 6) | 0x20 = 0xA0, the
    // no-break space.
    std::uint32_t point = size == 1 ? lead : lead & (0x3F >> (size - 1));
    for (std::size_t more = 1; more < size; ++more) {
      point = (point << 6) | (static_cast<unsigned char>(text[at + more]) & 0x3F);
    }
    // No-break spaces, the Arabic letter mark, the typographic spaces and the direction marks and
    // isolates. An ordinary space is not among them and stays readable.
    const bool hidden = point == 0x00A0 || point == 0x061C || point == 0x202F ||
                        (point >= 0x2000 && point <= 0x200F) ||
                        (point >= 0x2066 && point <= 0x2069);
    if (hidden) {
      // The largest hidden point is U+2069, so the longest result is eight characters and a
      // terminator, well within 16 bytes.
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

using tavix_icu::notation_of;

// Tells whether an amount was rounded to zero, from its decimal text before any locale notation is
// applied. Only the digits 1 to 9 count, so signs and points are passed over: "0.00" is zero,
// "-0.01" is not, and empty text counts as zero.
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

// One tally runs through the whole sweep, so a figure for a single locale has to be taken as a
// difference. locales_with_mismatches also receives locales whose sweep ended in an exception,
// which main() adds.
struct sweep_tally {
  long comparisons = 0;
  long mismatches = 0;
  long formatters = 0;
  long descriptions = 0;
  double describe_seconds = 0;
  std::vector<std::string> locales_with_mismatches;
};

// sweep_locale() fills this by position as {accounting, half_even, digits}. The two flags are both
// bool, so swapping them would still compile and would mislabel the results.
struct sweep_case {
  bool accounting;
  bool half_even;
  int digits;  // < 0: the currency's own
};

// Compares every amount, both signs, for one description and one case.
void compare(const std::string& locale, const std::string& currency,
             currency_display display, const currency_description& description,
             const sweep_case& which, sweep_tally& tally, std::vector<std::string>& notes) {
  // The notation depends on the accounting flag but not on rounding or decimals: those act
  // earlier, in decimal_text(), which hands the writer an already rounded number.
  const tavix::notation form = notation_of(description, which.accounting);
  const tavix::amount_writer writer(form);
  // The reference gets the currency as it was asked for, "" included, and not the code found by
  // describe_currency(). Both sides therefore resolve the locale's own currency by themselves, and
  // a difference there shows up as a mismatch.
  const tavix_icu::reference_formatter reference(locale, currency, display, which.accounting,
                                                 which.half_even, which.digits);
  ++tally.formatters;
  // decimal_text() needs an actual number of decimals, so a negative choice is replaced by the
  // currency's own. The reference formatter is given the negative value and looks up the decimals
  // itself.
  const int digits = which.digits < 0 ? description.fraction_digits : which.digits;
  const tavix::rounding_mode mode =
      which.half_even ? tavix::rounding_mode::half_even : tavix::rounding_mode::half_up;
  // The buffer and both strings are reused for the whole loop. The view returned by decimal_text()
  // is consumed before the next amount is written to the buffer.
  char buffer[tavix::decimal_text_capacity];
  std::string ours;
  std::string theirs;
  for (const double magnitude : amounts) {
    // Both signs of 40 magnitudes make 80 comparisons per call. The negative of 0.0 is -0.0, which
    // also has to come out as plain zero.
    for (const double amount : {magnitude, -magnitude}) {
      // The exact tie 0.125 at two decimals shows the difference between the modes: half_even
      // gives 0.12 and half_up gives 0.13.
      const std::string_view text = tavix::decimal_text(amount, digits, mode, buffer);
      ours.clear();
      writer.write(text, ours);
      theirs.clear();
      // ICU keeps the sign of an amount that rounds to zero; we write zero.
      reference.format(is_zero(text) ? std::fabs(amount) : amount, theirs);
      ++tally.comparisons;
      if (ours == theirs) continue;
      ++tally.mismatches;
      // The notes are shared by the compare() calls of one locale, so a locale prints at most
      // three examples however many mismatches it has. The count above goes on regardless.
      if (notes.size() < 3) {
        char head[200];
        // %.17g prints enough digits to identify a double exactly, so a failing amount can be
        // reproduced. snprintf cuts an overlong head at the buffer size instead of writing past
        // it.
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

// Runs the whole grid for one locale: currencies, displays, decimals, accounting or standard, and
// both rounding modes. For de_DE that is EUR with 36 calls of compare(), then USD and JPY with 12
// each, so 60 formatters and 4800 comparisons from 9 descriptions.
void sweep_locale(const std::string& locale, sweep_tally& tally) {
  std::vector<std::string> notes;
  // The tally already holds the mismatches of earlier locales; the difference from this value is
  // what belongs to this one.
  const long before = tally.mismatches;
  // The locale's own currency first ("" asks for it), then the usual ones.
  std::vector<std::string> currencies = {"", "USD", "EUR", "JPY"};
  std::string own;
  try {
    // Asks which currency "" resolves to, so that the loop can leave out the same currency under
    // its code. This call is neither timed nor counted as a description, which keeps the average
    // in main() consistent.
    own = tavix_icu::describe_currency(locale, "", currency_display::code).currency;
  } catch (const tavix::refusal& refused) {
    // Having no currency is a normal answer for a locale such as eo. Any other refusal is passed
    // on to main(), which counts the locale as failed.
    if (refused.kind() != tavix::refusal_kind::no_currency) throw;
    // Removes the "" entry, since asking for the locale's own currency would be refused again. USD
    // then moves to index 0 and takes over the extra decimal choices.
    currencies.erase(currencies.begin());
  }
  for (std::size_t index = 0; index < currencies.size(); ++index) {
    const std::string& currency = currencies[index];
    // The own currency was covered by the "" entry. In de_DE this skips EUR, which would otherwise
    // repeat the same comparisons.
    if (!currency.empty() && currency == own) continue;
    // Other decimals for the first currency only: they exercise the same
    // affixes with other rounding places.
    std::vector<int> digit_choices = {-1};
    if (index == 0) digit_choices.insert(digit_choices.end(), {0, 3});
    for (const currency_display display : displays) {
      // The clock covers describe_currency() alone; building formatters and comparing amounts
      // happen after it has been read again.
      const auto start = clock_type::now();
      const currency_description description =
          tavix_icu::describe_currency(locale, currency, display);
      tally.describe_seconds +=
          std::chrono::duration<double>(clock_type::now() - start).count();
      ++tally.descriptions;
      // One description serves the whole inner grid, as neither rounding, decimals nor the
      // accounting flag is an input to describe_currency().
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
  // Reached only when the sweep of the locale ran to its end. If something throws earlier, main()
  // adds the locale instead, so one sweep does not put it on the list twice.
  if (tally.mismatches != before) {
    tally.locales_with_mismatches.push_back(locale);
    std::printf("%s: %ld mismatches\n", locale.c_str(), tally.mismatches - before);
    for (const std::string& note : notes) std::printf("  %s\n", note.c_str());
  }
}

// ---- refusals ----------------------------------------------------------

using tavix::refusal_kind;

// One row of expected behaviour. The message field has two uses: the exact refusal text, or the
// resolved currency code when refused is false.
struct refusal_case {
  const char* locale;
  const char* currency;
  bool refused;
  refusal_kind kind;    // of the refusal
  const char* message;  // for a refusal; else the currency it must resolve to
};

// The kind field needs a value even in rows that are accepted. check_refusals() starts from this
// same value, so the kinds agree when nothing is thrown; a real refusal of kind argument is still
// told apart by the refused flag.
constexpr refusal_kind no_refusal = refusal_kind::argument;

// Messages are compared in full, so a change of wording in a refusal has to be made here too. The
// \xE2\x82\xAC bytes are the euro sign in UTF-8.
const refusal_case refusal_cases[] = {
    {"xx", "", true, refusal_kind::locale,
     "`locale` must be a locale that ICU has data for, not \"xx\"."},
    {"zz_ZZ", "EUR", true, refusal_kind::locale,
     "`locale` must be a locale that ICU has data for, not \"zz_ZZ\"."},
    {"tlh", "EUR", true, refusal_kind::locale,
     "`locale` must be a locale that ICU has data for, not \"tlh\"."},
    {"root", "EUR", true, refusal_kind::locale,
     "`locale` must be a locale that ICU has data for, not \"root\"."},
    {"und-DE", "EUR", true, refusal_kind::locale,
     "`locale` must be a locale that ICU has data for, not \"und-DE\"."},
    // Not locale ids at all, which ICU's parser would take in part.
    {"", "EUR", true, refusal_kind::locale, "`locale` must be a valid locale id, not \"\"."},
    {"de-", "EUR", true, refusal_kind::locale,
     "`locale` must be a valid locale id, not \"de-\"."},
    {"de_DE\xE2\x82\xAC", "", true, refusal_kind::locale,
     "`locale` must be a valid locale id, not \"de_DE\xE2\x82\xAC\"."},
    {"de_garbage_!!", "", true, refusal_kind::locale,
     "`locale` must be a valid locale id, not \"de_garbage_!!\"."},
    {"de_DE\n", "", true, refusal_kind::locale,
     "`locale` must be a valid locale id, not \"de_DE\n\"."},
    {"de@;", "", true, refusal_kind::locale, "`locale` must be a valid locale id, not \"de@;\"."},
    {"de_DE.", "", true, refusal_kind::locale,
     "`locale` must be a valid locale id, not \"de_DE.\"."},
    {"de_DE", "XYZ", true, refusal_kind::currency,
     "`currency` must be an ISO 4217 code that ICU knows, not \"XYZ\"."},
    {"de_DE", "EURO", true, refusal_kind::currency,
     "`currency` must be an ISO 4217 code that ICU knows, not \"EURO\"."},
    {"de_DE", "\xE2\x82\xAC", true, refusal_kind::currency,
     "`currency` must be an ISO 4217 code that ICU knows, not \"\xE2\x82\xAC\"."},
    {"de@currency=xyz", "", true, refusal_kind::currency,
     "`currency` must be an ISO 4217 code that ICU knows, not \"xyz\"."},
    {"eo", "", true, refusal_kind::no_currency,
     "Locale \"eo\" has no currency of its own: give `currency`."},
    {"en_001", "", true, refusal_kind::no_currency,
     "Locale \"en_001\" has no currency of its own: give `currency`."},
    {"en_AQ", "", true, refusal_kind::no_currency,
     "Locale \"en_AQ\" has no currency of its own: give `currency`."},
    {"ja@numbers=jpanfin", "JPY", true, refusal_kind::locale,
     "`locale` must write numbers with the ten digits of a decimal numbering system, "
     "not \"ja@numbers=jpanfin\"."},
    // Accepted, and the currency each resolves to.
    {"eo", "EUR", false, no_refusal, "EUR"},
    {"de_DE", "eur", false, no_refusal, "EUR"},
    {"de", "", false, no_refusal, "EUR"},
    {"en", "", false, no_refusal, "USD"},
    {"de@currency=CHF", "", false, no_refusal, "CHF"},
    {"en-US-u-cu-eur", "", false, no_refusal, "EUR"},
    {"en_US@rg=gbzzzz", "", false, no_refusal, "GBP"},
    {"iw", "", false, no_refusal, "ILS"},
    {"sh", "", false, no_refusal, "RSD"},
    {"en_XX", "EUR", false, no_refusal, "EUR"},
    {"de_CH.UTF-8", "", false, no_refusal, "CHF"},
    {"C.UTF-8", "", false, no_refusal, "USD"},
    {"de_AT.ISO8859-15@euro", "", false, no_refusal, "EUR"},
};

std::string kind_name(refusal_kind kind) { return tavix::refusal_class(kind); }

// Returns the number of failed checks. Each row is tried twice, through describe_currency() and
// through the reference formatter, so one wrong row can count as two failures.
int check_refusals() {
  int failures = 0;
  for (const refusal_case& test : refusal_cases) {
    const std::string locale = test.locale;
    // The lambdas hold references to locale and test. That is sound because they are called and
    // destroyed within the same turn of the loop.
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
          // Once the constructor has succeeded there is nothing to compare, so the expected text
          // itself is returned. An accepted row then passes, while a row that should be refused
          // still fails on the refused flag.
          return std::string(test.message);
        },
    };
    for (const auto& call : calls) {
      bool refused = false;
      refusal_kind kind = no_refusal;
      std::string text;
      try {
        text = call();
      } catch (const tavix::refusal& error) {
        refused = true;
        kind = error.kind();
        text = error.what();
      } catch (const std::exception& error) {
        // An exception of another type counts as refused but keeps the initial kind, and its text
        // gets a prefix that no row expects. The check below therefore fails and prints what was
        // thrown.
        refused = true;
        text = std::string("not a tavix::refusal: ") + error.what();
      }
      // All three must agree: whether it was refused, the kind, and the text, which is the
      // resolved code for an accepted row.
      if (refused != test.refused || kind != test.kind || text != test.message) {
        ++failures;
        std::printf("refusal check failed for locale \"%s\" currency \"%s\": got %s \"%s\"\n",
                    visible(locale).c_str(), test.currency,
                    refused ? kind_name(kind).c_str() : "no refusal", visible(text).c_str());
      }
    }
  }
  // R strings cannot hold a NUL, but a C++ caller's can.
  try {
    // The explicit length 5 keeps the NUL and the "DE" after it. Built from the literal alone, the
    // string would end at "de", which is a valid id, and the check would test nothing.
    tavix_icu::canonical_locale(std::string("de\0DE", 5));
    ++failures;
    std::printf("a locale id with a NUL was taken\n");
  } catch (const tavix::refusal& error) {
    // A refusal is not enough by itself: it must also be of the locale kind.
    if (error.kind() != refusal_kind::locale) ++failures;
  }
  return failures;
}

// ---- canonical ids ------------------------------------------------------

struct canonical_case {
  const char* id;
  const char* canonical;
};

// The pairs show what is kept and what is dropped. Keywords that bear on the notation stay
// (numbers, cf, rg, currency), while collation, calendar and unknown ones go. So
// "ar_EG@calendar=islamic;numbers=latn" keeps just its numbers part.
const canonical_case canonical_cases[] = {
    {"de_DE", "de_DE"},
    {"de-DE", "de_DE"},
    {"DE_de", "de_DE"},
    {"de_DE@x=1", "de_DE"},
    {"de_DE@collation=phonebook", "de_DE"},
    {"de-DE-u-co-phonebk", "de_DE"},
    {"ar_EG@numbers=latn", "ar_EG@numbers=latn"},
    {"ar-EG-u-nu-latn", "ar_EG@numbers=latn"},
    {"ar_EG@calendar=islamic;numbers=latn", "ar_EG@numbers=latn"},
    {"en-US-u-cf-account", "en_US@cf=account"},
    {"en_US@rg=gbzzzz", "en_US@rg=gbzzzz"},
    {"en-x-private", "en"},
    {"iw", "he"},
    {"sh", "sr_Latn"},
    {"es__TRADITIONAL", "es__TRADITIONAL"},
    {"de_DE.UTF-8", "de_DE"},
    {"en_US.utf8", "en_US"},
    {"de_DE.ISO8859-1@euro", "de_DE@currency=EUR"},
    {"sr_RS@latin", "sr_Latn_RS"},
    {"uz_UZ.UTF-8@cyrillic", "uz_Cyrl_UZ"},
    {"ca_ES.UTF-8@valencia", "ca_ES_VALENCIA"},
    {"C", "en_US_POSIX"},
    {"POSIX", "en_US_POSIX"},
    {"C.UTF-8", "en_US_POSIX"},
    {"C.utf8", "en_US_POSIX"},
};

// Each listed id is its own canonical id, and locales_with_currency() lists
// exactly those that describe_currency() takes without a currency.
int check_canonical_ids() {
  int failures = 0;
  for (const canonical_case& test : canonical_cases) {
    std::string got;
    try {
      got = tavix_icu::canonical_locale(test.id);
    } catch (const std::exception& error) {
      // The error text takes the place of the id, so an exception fails the comparison below and
      // is printed as the result.
      got = error.what();
    }
    if (got != test.canonical) {
      ++failures;
      std::printf("canonical id of \"%s\": want \"%s\", got \"%s\"\n", test.id, test.canonical,
                  got.c_str());
    }
  }
  const std::vector<std::string> with_currency = tavix_icu::locales_with_currency();
  // A set, because membership is looked up once for each listed locale.
  const std::unordered_set<std::string> has_currency(with_currency.begin(),
                                                     with_currency.end());
  for (const std::string& id : tavix_icu::available_locales()) {
    if (tavix_icu::canonical_locale(id) != id) {
      ++failures;
      std::printf("listed id \"%s\" is not canonical: \"%s\"\n", id.c_str(),
                  tavix_icu::canonical_locale(id).c_str());
    }
    bool described = true;
    try {
      tavix_icu::describe_currency(id, "", currency_display::symbol);
    } catch (const tavix::refusal& refused) {
      // Only the lack of a currency answers the question asked here. Another refusal would mean
      // that a listed locale cannot be described at all, so it is thrown on.
      if (refused.kind() != refusal_kind::no_currency) throw;
      described = false;
    }
    // Fails in both directions: a locale with a currency that the list leaves out, and a listed
    // one that describe_currency() refuses.
    if (described != (has_currency.count(id) != 0)) {
      ++failures;
      std::printf("\"%s\" %s a currency of its own, but locales_with_currency() %s it\n",
                  id.c_str(), described ? "has" : "has no",
                  described ? "leaves out" : "lists");
    }
  }
  std::printf("%zu listed locales, %zu with a currency of their own\n",
              tavix_icu::available_locales().size(), with_currency.size());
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
  const char* name;      // its canonical id
  const char* currency;  // the locale's own
  const char* one;       // how the digit 1 is written
  const char* minus;     // the locale's minus sign
  // The primary group is the one next to the decimal mark, the secondary group repeats to its
  // left. With 3 and 2, en_IN writes 12,34,567; its accounting groups of 3 and 3 give 1,234,567.
  // Zero, as in en_US_POSIX, means no grouping.
  std::size_t primary_group, secondary_group;
  std::size_t accounting_primary_group, accounting_secondary_group;
  // The number of digits needed before the first group mark. With 2, pl_PL writes 1234 without a
  // mark but 12345 as 12 345.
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
    // The writer is a temporary, but the notation it is built from is a named variable, and the
    // output goes to ours, which outlives the statement.
    tavix::amount_writer(form).write(
        tavix::decimal_text(test.amount, description.fraction_digits,
                            tavix::rounding_mode::half_up, buffer),
        ours);
    std::string theirs;
    // The false and -1 ask for half-up rounding and the currency's own decimals, matching the
    // decimal_text() call above.
    tavix_icu::reference_formatter(test.locale, test.currency, test.display, test.accounting,
                                   false, -1)
        .format(test.amount, theirs);
    // Both sides must give the expected text. Agreement between them is not enough: if ICU's data
    // changed and the engine followed, the sweep would still pass but this check would fail.
    if (ours != test.expected || theirs != test.expected) {
      ++failures;
      std::printf("goal %s %s %.17g: want \"%s\", engine \"%s\", ICU \"%s\"\n", test.locale,
                  description.currency.c_str(), test.amount, visible(test.expected).c_str(),
                  visible(ours).c_str(), visible(theirs).c_str());
    }
  }
  for (const description_case& test : description_cases) {
    // The empty currency asks for the locale's own, so the row also checks which one is found and
    // how many decimals it has.
    const currency_description got =
        tavix_icu::describe_currency(test.locale, "", currency_display::symbol);
    // digits[1] stands for the whole digit set. The strings are compared by bytes, so invisible
    // marks count: the minus of ar_EG is U+061C followed by the hyphen.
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
  // 200 rounds over six locales make 1200 calls. Going round by round, instead of repeating one
  // locale, means that consecutive calls differ.
  constexpr int rounds = 200;
  long calls = 0;
  // The symbol sizes are added up and printed so that the results of the timed calls are used.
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
  // The fixed start value gives the same amounts on every run, so timings can be compared. The
  // multiplication wraps modulo 2^64, which is well defined for unsigned integers.
  std::uint64_t state = 12345;
  for (int index = 0; index < 1000; ++index) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    // The shift discards the low bits, which repeat with short periods in a generator of this
    // form. The remainder is a whole number of cents below 10^11, which a double holds exactly.
    const double cents = static_cast<double>((state >> 20) % 100000000000ULL);
    const double scale = std::pow(10.0, static_cast<double>(index % 9));
    // The scale runs from 1 to 10^8 with the index, so short and long amounts are mixed. With
    // index 2 the scale is 100: 12345678 cents leave 5678 after fmod, which becomes 56.78. Every
    // third value is negative.
    values.push_back(std::fmod(cents, scale * 100) / 100 * (index % 3 == 0 ? -1 : 1));
  }
  constexpr int rounds = 100;
  for (const target& which : targets) {
    const currency_description description =
        tavix_icu::describe_currency(which.locale, which.currency, currency_display::symbol);
    const tavix::notation form = notation_of(description, false);
    // Both the writer and the reference are built before the clock starts, so the figures compare
    // formatting alone and not setup.
    const tavix::amount_writer writer(form);
    const tavix_icu::reference_formatter reference(which.locale, which.currency,
                                                   currency_display::symbol, false, false, -1);
    // One string is cleared and reused on both sides, so neither is charged for constructing a new
    // output string for each amount.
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
    // Elapsed time divided by 100 rounds of 1000 values gives nanoseconds per amount.
    const double icu_ns = std::chrono::duration<double, std::nano>(clock_type::now() - start)
                              .count() / (rounds * static_cast<double>(values.size()));
    start = clock_type::now();
    for (int round = 0; round < rounds; ++round) {
      for (const double value : values) {
        out.clear();
        // decimal_text() belongs inside the timed loop: the ICU side also starts from the double
        // and has to do its own rounding.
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
    // Whatever is not this exact option is taken as a locale id, so a misspelled option ends up in
    // the sweep as a locale.
    if (std::strcmp(argv[index], "--no-timing") == 0) {
      timing = false;
    } else {
      locales.emplace_back(argv[index]);
    }
  }
  // This has to stay ahead of the other ICU calls. available_locales() or the checks could load
  // data first, and the figure would no longer be that of a first call.
  const auto first_start = clock_type::now();
  tavix_icu::describe_currency("en_US", "USD", currency_display::symbol);
  const double first_us =
      std::chrono::duration<double, std::micro>(clock_type::now() - first_start).count();
  // Locale arguments narrow the sweep only; the refusal, canonical id and goal checks below run in
  // full either way.
  if (locales.empty()) {
    locales = tavix_icu::available_locales();
    // Names ICU takes but does not list: language tags, keywords, other
    // numbering systems, aliases, variants.
    for (const char* more : {"de-DE", "en-US-u-cu-eur", "ar_EG@numbers=latn",
                             "en@numbers=arab", "zh@numbers=hanidec", "th_TH@numbers=thai",
                             "hi_IN@numbers=deva", "fa@numbers=latn", "en_US@rg=gbzzzz", "iw",
                             "sh", "ja_JP_TRADITIONAL", "de_XX", "de_DE.UTF-8", "C",
                             "sr_RS@latin"}) {
      locales.emplace_back(more);
    }
  }

  int failures = check_refusals();
  failures += check_canonical_ids();
  failures += check_goals();
  std::printf("refusal, canonical id and goal checks: %d failed\n", failures);

  sweep_tally tally;
  for (const std::string& locale : locales) {
    // Caught per locale, so one that cannot be described is reported and counted while the sweep
    // goes on with the rest.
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
  // Failed checks and sweep mismatches are counted apart, and either makes the exit status 1.
  // Timings have no influence on it.
  return failures == 0 && tally.mismatches == 0 ? 0 : 1;
}
