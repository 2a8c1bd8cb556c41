// The full-name forms are read out of ICU's output, as the other notations
// are (icu_probe.h): for each plural category, an amount that ICU writes in
// that category is formatted and taken apart. Which category ICU used is
// ICU's own PluralRules::select() of the formatted number, so the amount
// as written (its visible decimals) decides, as it does for the engine.
#include "icu/name_forms.h"

#include <unicode/localpointer.h>
#include <unicode/plurrule.h>
#include <unicode/strenum.h>

#include <vector>

#include "icu/icu_probe.h"

namespace tavix_icu {

namespace {

const char16_t* const category_names[] = {u"zero", u"one", u"two", u"few", u"many", u"other"};

int category_index(const icu::UnicodeString& keyword) {
  for (int index = 0; index < 6; ++index) {
    if (keyword == category_names[index]) return index;
  }
  return -1;
}

// Amounts whose plural categories cover what CLDR's rules tell apart: the
// integers up to 200 (the rules look at the last two digits), powers of
// ten (French "many" for millions) and fractions, each at 0 to 3 decimals.
std::vector<double> candidate_amounts() {
  std::vector<double> amounts;
  for (int whole = 0; whole <= 200; ++whole) amounts.push_back(whole);
  for (double power : {1e3, 1e4, 1e5, 1e6, 1e7, 1e9}) amounts.push_back(power);
  for (int tenths = 1; tenths <= 30; ++tenths) amounts.push_back(tenths / 10.0);
  amounts.push_back(1234567890123.45);
  return amounts;
}

}  // namespace

name_forms describe_name_forms(const std::string& locale, const std::string& currency) {
  const probe_target target = resolve_target(locale, currency);
  UErrorCode status = U_ZERO_ERROR;
  icu::LocalPointer<icu::PluralRules> rules(icu::PluralRules::forLocale(target.locale, status));
  if (U_FAILURE(status)) icu_failure("locale", locale, status);

  bool wanted[6] = {};
  std::size_t missing = 0;
  {
    icu::LocalPointer<icu::StringEnumeration> keywords(rules->getKeywords(status));
    if (U_FAILURE(status)) icu_failure("locale", locale, status);
    for (const icu::UnicodeString* keyword; (keyword = keywords->snext(status)) != nullptr;) {
      const int index = category_index(*keyword);
      if (index >= 0 && !wanted[index]) {
        wanted[index] = true;
        ++missing;
      }
    }
    if (U_FAILURE(status)) icu_failure("locale", locale, status);
  }
  wanted[5] = true;

  name_forms out;
  const std::vector<double> amounts = candidate_amounts();
  for (int digits = 0; digits <= 3 && missing > 0; ++digits) {
    formatter_settings settings;
    settings.display = currency_display::name;
    settings.digits = digits;
    settings.rounding = probe_rounding::half_up;
    const icu::number::LocalizedNumberFormatter standard = probe_formatter(target, settings);
    settings.accounting = true;
    const icu::number::LocalizedNumberFormatter accounting = probe_formatter(target, settings);
    for (double amount : amounts) {
      if (missing == 0) break;
      const icu::number::FormattedNumber written = standard.formatDouble(amount, status);
      const int index = category_index(rules->select(written, status));
      if (U_FAILURE(status)) icu_failure("locale", locale, status);
      if (index < 0 || !wanted[index] || out.categories[index].found) continue;
      name_form& form = out.categories[index];
      const auto read = [&](const icu::number::LocalizedNumberFormatter& formatter,
                            double value) { return read_probe(formatter, value, locale).around; };
      form.found = true;
      form.name = read_probe(standard, amount, locale).symbol;
      form.positive = read(standard, amount);
      form.accounting_positive = read(accounting, amount);
      // Zero is never written negative; its negative form is that of -0.
      form.negative = read(standard, -amount);
      form.accounting_negative = read(accounting, -amount);
      --missing;
    }
  }
  if (!out.categories[5].found) icu_failure("locale", locale, U_INTERNAL_PROGRAM_ERROR);
  if (target.registered) {
    for (std::size_t k = 0; k < out.categories.size(); ++k) {
      out.categories[k].name = target.registered->name_for(k);
    }
  }
  return out;
}

}  // namespace tavix_icu
