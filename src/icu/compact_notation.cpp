// ICU describes a locale's compact money forms once; the engine writes
// every amount. As for the plain notation, the description is read out of
// ICU's own output: for each power of ten from 10^0 to 10^21 and each
// plural category, ICU formats an amount whose scaled digits are of that
// category (the engine's rules, which the tests hold to ICU's, find one),
// and the field positions give the text before and after the digits, the
// compact word and the currency symbol or name. The digits of the power
// itself tell how far amounts are scaled.
#include "icu/compact_notation.h"

#include <unicode/numberformatter.h>
#include <unicode/ucurr.h>
#include <unicode/uloc.h>
#include <unicode/resbund.h>
#include <unicode/ures.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/plural_rules.h"
#include "prepared/informal_symbols.h"
#include "icu/currency_symbols.h"
#include "icu/icu_probe.h"
#include "icu/plural_data.h"

namespace tavix_icu {

namespace {

constexpr int magnitude_count = 22;
constexpr std::size_t category_count = tavix::plural_category_count;
constexpr std::size_t other = static_cast<std::size_t>(tavix::plural_category::other);

// The digits of the integer part, marks left out.
std::size_t integer_digits(const reading& probe) {
  std::size_t count = 0;
  for (const icu::UnicodeString& group : probe.groups) {
    count += static_cast<std::size_t>(group.countChar32());
  }
  return count;
}

// The digits after the last group mark; 0 where there is none.
std::size_t last_group(const reading& probe) {
  return probe.groups.size() > 1 ? static_cast<std::size_t>(probe.groups.back().countChar32())
                                 : 0;
}

bool same(const tavix::affixes& one, const tavix::affixes& other) {
  return one.prefix == other.prefix && one.suffix == other.suffix;
}

// A scaled amount as written, and the decimals it is written with: -1 for
// the compact rounding, which drops trailing zeros.
struct sample {
  std::string text;
  int decimals = -1;
};

// `text` times 10^shift, with `decimals` decimals (-1: none beyond those
// it has, trailing zeros dropped): the amount in full as the rounding
// writes it for the plural of a currency name.
std::string shifted_text(const std::string& text, std::size_t shift, int decimals) {
  const std::size_t point = text.find('.');
  std::string whole = text.substr(0, point);
  std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
  for (std::size_t i = 0; i < shift; ++i) {
    whole += fraction.empty() ? '0' : fraction.front();
    if (!fraction.empty()) fraction.erase(0, 1);
  }
  while (whole.size() > 1 && whole.front() == '0') whole.erase(0, 1);
  if (decimals >= 0) {
    fraction.resize(static_cast<std::size_t>(decimals), '0');
  } else {
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  }
  return fraction.empty() ? whole : whole + "." + fraction;
}

// Scaled amounts from 10^k up, written by the compact rounding and with 1
// to 3 fixed decimals, in the order they are tried: the first of each
// category stands for it. The form for amounts below one (`below_one`)
// also writes zero and fractions.
std::vector<sample> samples_for(int k, bool below_one, int decimals) {
  std::vector<sample> out;
  if (k > 17) return out;
  unsigned long long first = 1;
  for (int i = 0; i < k; ++i) first *= 10;
  const unsigned long long end = first * 10;
  std::vector<unsigned long long> wholes;
  if (below_one) wholes.push_back(0);
  // Fewer whole numbers the more decimals each takes: categories that only
  // decimals reach turn on the fraction, not on the whole number.
  const unsigned long long count = decimals < 0 ? 1000 : decimals == 1 ? 12 : decimals == 2 ? 3 : 1;
  for (unsigned long long n = first; n < end && n < first + count; ++n) wholes.push_back(n);
  if (decimals < 0) {
    for (unsigned long long n : wholes) out.push_back({std::to_string(n), -1});
    if (k == 0) {
      for (unsigned long long n : wholes) {
        for (int tenth = 1; tenth <= 9; ++tenth) {
          out.push_back({std::to_string(n) + "." + std::to_string(tenth), -1});
        }
      }
      if (below_one) {
        for (int hundredth = 1; hundredth <= 99; ++hundredth) {
          if (hundredth % 10 == 0) continue;
          out.push_back({std::string(hundredth < 10 ? "0.0" : "0.") +
                             std::to_string(hundredth), -1});
        }
      }
    }
    return out;
  }
  int scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  for (unsigned long long n : wholes) {
    for (int f = 0; f < scale; ++f) {
      std::string digits = std::to_string(f);
      digits.insert(0, static_cast<std::size_t>(decimals) - digits.size(), '0');
      out.push_back({std::to_string(n) + "." + digits, decimals});
    }
  }
  return out;
}

}  // namespace

compact_description describe_compact(const std::string& locale, const std::string& currency,
                                     currency_display display, bool accounting,
                                     compact_words words) {
  const probe_target target = resolve_target(locale, currency);
  const tavix::plural_rules rules(plural_rules_text(locale));
  const std::vector<tavix::plural_category> categories = rules.categories();
  compact_description out;
  out.currency = target.code();
  const bool names = display == currency_display::name;
  if (names) out.names.assign(category_count, std::string());
  formatter_settings settings;
  settings.display = display;
  settings.accounting = accounting;
  settings.compact = true;
  settings.compact_long = words == compact_words::long_words;
  settings.rounding = probe_rounding::half_up;
  const icu::number::LocalizedNumberFormatter formatter = probe_formatter(target, settings);
  // Fixed decimals, for categories only such amounts fall in ("1.00").
  std::optional<icu::number::LocalizedNumberFormatter> fixed[4];
  const auto with_decimals = [&](int decimals) -> const icu::number::LocalizedNumberFormatter& {
    if (decimals < 0) return formatter;
    if (!fixed[decimals]) {
      formatter_settings each = settings;
      each.digits = decimals;
      fixed[decimals] = probe_formatter(target, each);
    }
    return *fixed[decimals];
  };

  out.minimum_grouping = 0;
  double power = 1;
  for (int magnitude = 0; magnitude < magnitude_count; ++magnitude, power *= 10) {
    // 7.7 times the power: two significant digits, so that the decimal mark
    // shows where the scaled amount is below 10.
    const reading most = read_probe(formatter, 7.7 * power, locale, true);
    const reading exact = read_probe(formatter, power, locale, true);
    compact_magnitude form;
    const std::size_t places = static_cast<std::size_t>(magnitude) + 1;
    const std::size_t digits = integer_digits(most.digits ? most : exact);
    form.shift = digits < places ? places - digits : 0;
    const int scaled = magnitude - static_cast<int>(form.shift);

    bool found[category_count] = {};
    std::size_t missing = categories.size();
    for (int decimals = -1; decimals <= 3 && missing > 0; ++decimals) {
      if (decimals == 0) continue;  // written as the compact rounding writes them
      std::vector<sample> samples = samples_for(scaled, magnitude == 0, decimals);
      // A scaled one may have a form of its own (below): tried last.
      const auto one = std::find_if(samples.begin(), samples.end(),
                                    [](const sample& each) { return each.text == "1"; });
      if (one != samples.end()) std::rotate(one, one + 1, samples.end());
      for (const sample& each : samples) {
        const auto category = static_cast<std::size_t>(rules.select(each.text));
        if (found[category]) continue;
        found[category] = true;
        --missing;
        const double amount =
            std::strtod((each.text + "e" + std::to_string(form.shift)).c_str(), nullptr);
        const icu::number::LocalizedNumberFormatter& chosen = with_decimals(each.decimals);
        const reading positive = read_probe(chosen, amount, locale, true);
        compact_category_form& written = form.by_category[category];
        written.positive = positive.around;
        written.negative = read_probe(chosen, -amount, locale, true).around;
        written.compact = positive.compact;
        written.compact_before = positive.compact_before;
        written.digits = positive.digits;
        if (names) {
          const std::string full = shifted_text(each.text, form.shift, each.decimals);
          const auto of_full = static_cast<std::size_t>(rules.select(full));
          std::string& name = out.names[of_full];
          if (name.empty()) name = positive.symbol;
          if (form.names[of_full].empty()) form.names[of_full] = positive.symbol;
        }
        if (missing == 0) break;
      }
    }
    if (!found[other]) {
      compact_category_form& written = form.by_category[other];
      written.positive = most.around;
      written.negative = read_probe(formatter, -7.7 * power, locale, true).around;
      written.compact = most.compact;
      written.compact_before = most.compact_before;
      written.digits = most.digits;
    }
    for (std::size_t category = 0; category < category_count; ++category) {
      if (!found[category]) form.by_category[category] = form.by_category[other];
    }

    if (scaled == 0) {
      // "1" and "1.00", which ICU writes in one form where the locale has
      // one for exactly one.
      const compact_category_form& of_one =
          form.by_category[static_cast<std::size_t>(rules.select("1"))];
      if (exact.digits != of_one.digits || !same(exact.around, of_one.positive)) {
        form.has_exact_one = true;
        form.exact_one.positive = exact.around;
        form.exact_one.negative = of_one.negative;
        form.exact_one.compact = exact.compact;
        form.exact_one.compact_before = exact.compact_before;
        form.exact_one.digits = exact.digits;
      }
    }
    const compact_category_form& most_forms = form.by_category[other];
    form.positive = most_forms.positive;
    form.negative = most_forms.negative;
    form.compact = most_forms.compact;
    form.compact_before = most_forms.compact_before;
    // The power is one only where the amount is scaled down to it.
    const compact_category_form& one =
        scaled != 0          ? most_forms
        : form.has_exact_one ? form.exact_one
                             : form.by_category[static_cast<std::size_t>(rules.select("1"))];
    form.one_positive = one.positive;
    form.one_negative = one.negative;
    form.one_compact = one.compact;
    form.one_compact_before = one.compact_before;
    if (magnitude == 0) out.decimal_mark = most.decimal_mark;
    // The fewest digits beyond the first group that ICU groups.
    if (exact.digits && last_group(exact) > 0) {
      const std::size_t beyond = integer_digits(exact) - last_group(exact);
      if (out.minimum_grouping == 0 || beyond < out.minimum_grouping) {
        out.minimum_grouping = beyond;
      }
    }
    out.magnitudes.push_back(form);
  }
  if (out.minimum_grouping == 0) out.minimum_grouping = 2;
  if (names) {
    for (std::string& name : out.names) {
      if (name.empty()) name = out.names[other];
    }
  }
  if (names && target.registered) {
    for (std::size_t k = 0; k < out.names.size(); ++k) {
      out.names[k] = target.registered->name_for(k);
    }
    for (compact_magnitude& form : out.magnitudes) {
      for (std::size_t k = 0; k < form.names.size(); ++k) {
        if (!form.names[k].empty()) form.names[k] = target.registered->name_for(k);
      }
    }
  }

  // Whether "1.00" of a fixed number of decimals is still one: asked where
  // the forms for one differ from the others.
  power = 1;
  for (int magnitude = 0; magnitude < magnitude_count; ++magnitude, power *= 10) {
    const compact_magnitude& form = out.magnitudes[static_cast<std::size_t>(magnitude)];
    if (same(form.one_positive, form.positive)) continue;
    out.one_with_decimals =
        same(read_probe(with_decimals(2), power, locale, true).around, form.one_positive);
    break;
  }
  return out;
}

namespace {

// Whether the character at `at` of a pattern is a space or direction mark
// that stands between a word and the digits or the currency.
std::size_t spacing_at(const std::string& text, std::size_t at) {
  static const char* const spacing[] = {" ", "\xC2\xA0", "\xE2\x80\xAF", "\xE2\x80\x8E",
                                        "\xE2\x80\x8F", "\xD8\x9C", "\xC2\xA4"};
  for (const char* each : spacing) {
    const std::string part(each);
    if (text.compare(at, part.size(), part) == 0) return part.size();
  }
  return 0;
}

// The start of the character that ends at `end` of a pattern.
std::size_t previous_character(const std::string& text, std::size_t end) {
  std::size_t at = end - 1;
  while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  return at;
}

// A piece of a pattern with its quotes, spacing and currency sign left out
// at both ends ("'.' ¤" of "0 Mio'.' ¤" gives "Mio.").
std::string word_of(std::string piece) {
  std::string out;
  for (std::size_t at = 0; at < piece.size(); ++at) {
    if (piece[at] == '\'') {
      if (at + 1 < piece.size() && piece[at + 1] == '\'') out += piece[++at];
      continue;
    }
    out += piece[at];
  }
  for (bool trimmed = true; trimmed && !out.empty();) {
    trimmed = false;
    if (const std::size_t size = spacing_at(out, 0)) {
      out.erase(0, size);
      trimmed = true;
    }
    for (std::size_t size = 1; size <= 3 && size <= out.size(); ++size) {
      if (spacing_at(out, out.size() - size) == size) {
        out.erase(out.size() - size);
        trimmed = true;
        break;
      }
    }
  }
  return out;
}

// The words of the patterns in `table` (keyed by powers of ten, then by
// plural category), added to `out` for the locale. A pattern whose power
// and category are in `taken` is overridden by a child locale's and
// passed over; those read here are added to it.
void add_pattern_words(icu::ResourceBundle& table, const std::string& currency, bool english,
                       bool latin, bool main, std::set<std::tuple<std::string, std::string, int>>& seen,
                       std::set<std::pair<std::string, std::string>>& taken,
                       std::vector<tavix::compact_word_use>& out) {
  const int32_t powers = table.getSize();
  for (int32_t p = 0; p < powers; ++p) {
    UErrorCode status = U_ZERO_ERROR;
    icu::ResourceBundle power = table.get(p, status);
    if (U_FAILURE(status) || power.getType() != URES_TABLE) continue;
    const std::string key = power.getKey() != nullptr ? power.getKey() : "";
    if (key.empty() || key[0] != '1' || key.find_first_not_of('0', 1) != std::string::npos) {
      continue;
    }
    const int places = static_cast<int>(key.size()) - 1;
    const int32_t forms = power.getSize();
    for (int32_t f = 0; f < forms; ++f) {
      UErrorCode form_status = U_ZERO_ERROR;
      const icu::UnicodeString pattern = power.getStringEx(f, form_status);
      if (U_FAILURE(form_status)) continue;
      icu::ResourceBundle form = power.get(f, form_status);
      const std::string category = form.getKey() != nullptr ? form.getKey() : "";
      if (U_FAILURE(form_status) || !taken.emplace(key, category).second) continue;
      std::string text;
      pattern.toUTF8String(text);
      text = text.substr(0, text.find(';'));
      const std::size_t first = text.find('0');
      if (first == std::string::npos) continue;
      const std::size_t last = text.rfind('0');
      const int zeros = static_cast<int>(last - first + 1);
      const int shift = places - zeros + 1;
      if (shift <= 0 || text.compare(first, last - first + 1, std::string(zeros, '0')) != 0) {
        continue;
      }
      tavix::compact_word_use use;
      use.after = word_of(text.substr(last + 1));
      use.before = word_of(text.substr(0, first));
      // A word with the currency's place inside it is no word of its own.
      if ((use.after.empty() && use.before.empty()) ||
          use.after.find("\xC2\xA4") != std::string::npos ||
          use.before.find("\xC2\xA4") != std::string::npos) {
        continue;
      }
      use.shift = shift;
      // Apart where the word (or else the text before the digits) does not
      // stand right against them.
      use.spaced = !use.after.empty()
                       ? last + 1 < text.size() && spacing_at(text, last + 1) > 0
                       : first > 0 && spacing_at(text, previous_character(text, first)) > 0;
      use.currency = currency;
      use.english = english;
      use.main = main;
      const auto ascii = [](const std::string& part) {
        return std::all_of(part.begin(), part.end(),
                           [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
      };
      use.own_script = latin || !ascii(use.after) || !ascii(use.before);
      if (seen.emplace(use.after, use.before, shift).second) out.push_back(std::move(use));
    }
  }
}


// The locales a locale's data comes from, itself first, the root left
// out: the parents its data names ("es_GT" takes what it lacks from
// "es_419"), else the locale with its last part cut off.
std::vector<std::string> locale_chain(const std::string& locale) {
  std::vector<std::string> chain;
  for (std::string name = locale; !name.empty() && name != "root" && chain.size() < 8;) {
    chain.push_back(name);
    UErrorCode status = U_ZERO_ERROR;
    icu::LocalUResourceBundlePointer bundle(ures_openDirect(nullptr, name.c_str(), &status));
    int32_t length = 0;
    const UChar* named =
        U_SUCCESS(status) ? ures_getStringByKey(bundle.getAlias(), "%%Parent", &length, &status)
                          : nullptr;
    if (U_SUCCESS(status) && named != nullptr) {
      icu::UnicodeString(named, length).toUTF8String(name = std::string());
      continue;
    }
    char parent[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode parent_status = U_ZERO_ERROR;
    uloc_getParent(name.c_str(), parent, sizeof parent, &parent_status);
    name = U_SUCCESS(parent_status) ? parent : "";
  }
  return chain;
}

// The table at `path` ("latn/patternsShort/currencyFormat") under
// NumberElements of `locale`'s own data, without falling back to a parent.
std::optional<icu::ResourceBundle> own_table(const std::string& locale, const std::string& path) {
  UErrorCode status = U_ZERO_ERROR;
  icu::LocalUResourceBundlePointer at(ures_openDirect(nullptr, locale.c_str(), &status));
  std::string rest = "NumberElements/" + path;
  while (U_SUCCESS(status) && !rest.empty()) {
    const std::size_t slash = std::min(rest.find('/'), rest.size());
    const std::string key = rest.substr(0, slash);
    rest.erase(0, std::min(slash + 1, rest.size()));
    at.adoptInstead(ures_getByKey(at.getAlias(), key.c_str(), nullptr, &status));
  }
  if (U_FAILURE(status) || ures_getType(at.getAlias()) != URES_TABLE) return std::nullopt;
  icu::ResourceBundle table(at.getAlias(), status);
  if (U_FAILURE(status)) return std::nullopt;
  return table;
}
}  // namespace

const std::vector<tavix::compact_word_use>& compact_words_of_every_locale() {
  static const std::vector<tavix::compact_word_use> words = [] {
    std::vector<tavix::compact_word_use> out;
    static const char* const paths[] = {"patternsShort/currencyFormat",
                                        "patternsShort/decimalFormat",
                                        "patternsLong/decimalFormat"};
    for (int32_t i = 0; i < uloc_countAvailable(); ++i) {
      const char* const locale = uloc_getAvailable(i);
      UErrorCode status = U_ZERO_ERROR;
      UChar code[4] = {};
      std::string currency;
      if (ucurr_forLocale(locale, code, 4, &status) == 3 && U_SUCCESS(status)) {
        icu::UnicodeString(code, 3).toUTF8String(currency);
      }
      const bool english = std::string(locale) == "en";
      char script[16] = {};
      char likely[ULOC_FULLNAME_CAPACITY] = {};
      uloc_addLikelySubtags(locale, likely, sizeof likely, &status);
      uloc_getScript(likely, script, sizeof script, &status);
      const bool latin = U_FAILURE(status) || std::string(script) == "Latn";
      // The main locale of a currency: the one most likely in the country
      // its code starts with (en_US for USD, tr_TR for TRY).
      bool main = false;
      if (currency.size() == 3) {
        UErrorCode main_status = U_ZERO_ERROR;
        char of_region[ULOC_FULLNAME_CAPACITY] = {};
        char region[8] = {};
        uloc_getCountry(likely, region, sizeof region, &main_status);
        const std::string wanted = "und_" + currency.substr(0, 2);
        uloc_addLikelySubtags(wanted.c_str(), of_region, sizeof of_region, &main_status);
        main = U_SUCCESS(main_status) && currency.compare(0, 2, region) == 0 &&
               std::string(of_region) == likely;
      }
      status = U_ZERO_ERROR;
      icu::ResourceBundle bundle(nullptr, icu::Locale(locale), status);
      icu::ResourceBundle elements = bundle.getWithFallback("NumberElements", status);
      if (U_FAILURE(status)) continue;
      std::set<std::tuple<std::string, std::string, int>> seen;
      std::vector<std::string> systems = {"latn"};
      UErrorCode default_status = U_ZERO_ERROR;
      std::string own;
      elements.getWithFallback("default", default_status).getString(default_status)
          .toUTF8String(own);
      if (U_SUCCESS(default_status) && !own.empty() && own != "latn") systems.push_back(own);
      const std::vector<std::string> chain = locale_chain(locale);
      for (const std::string& system : systems) {
        for (const char* path : paths) {
          // Each power and category as ICU's formatter takes it: from the
          // nearest locale of the chain that has it, as the locale's own.
          std::set<std::pair<std::string, std::string>> taken;
          for (const std::string& from : chain) {
            std::optional<icu::ResourceBundle> table = own_table(from, system + "/" + path);
            if (table) {
              add_pattern_words(*table, currency, english, latin, main, seen, taken, out);
            }
          }
          if (!taken.empty()) continue;
          // Forms a locale takes from the root are no locale's own: they
          // tell nothing of what the locale's currency is written with.
          UErrorCode path_status = U_ZERO_ERROR;
          icu::ResourceBundle table =
              elements.getWithFallback((system + "/" + path).c_str(), path_status);
          if (U_FAILURE(path_status)) continue;
          add_pattern_words(table, std::string(), false, latin, false, seen, taken, out);
        }
      }
    }
    // The symbols a word may run on into, so that "4 Kč" and "9,50 TL"
    // hold a symbol and no word.
    const auto currency_text = [&](const std::string& text) {
      if (text.empty()) return;
      tavix::compact_word_use use;
      use.after = text;
      use.currency_text = true;
      out.push_back(std::move(use));
    };
    for (const tavix::listed_currency& listed : symbols_of_every_locale()) {
      currency_text(listed.symbol);
      currency_text(listed.narrow);
    }
    for (const tavix::informal_symbol& informal : tavix::informal_symbols()) {
      currency_text(informal.text);
    }
    return out;
  }();
  return words;
}

}  // namespace tavix_icu
