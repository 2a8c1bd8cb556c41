// ICU describes a locale's money notation once; the engine writes every
// amount. The description is read out of ICU's own output: a few probe
// amounts are formatted and taken apart through their field positions, so
// whatever ICU applies (currency spacing, bidi marks, per-locale signs) ends
// up in the affixes as text, exactly as ICU writes it.
#include "icu/locale_notation.h"

#include "icu/currency_formatter.h"

#include <unicode/dcfmtsym.h>
#include <unicode/formattedvalue.h>
#include <unicode/locid.h>
#include <unicode/localpointer.h>
#include <unicode/numberformatter.h>
#include <unicode/numsys.h>
#include <unicode/ucurr.h>
#include <unicode/uenum.h>
#include <unicode/unistr.h>
#include <unicode/unum.h>
#include <unicode/ures.h>
#include <unicode/utypes.h>

#include <stdexcept>

#include "engine/refusal.h"
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tavix_icu {

namespace {

// U+00A4, the CLDR pattern character for the currency symbol.
constexpr char16_t currency_sign = u'\u00A4';

[[noreturn]] void refuse_locale(const std::string& value) {
  throw std::invalid_argument("`locale` must be a locale that ICU has data for, not \"" +
                              value + "\".");
}

[[noreturn]] void refuse_currency(const std::string& value) {
  throw std::invalid_argument(
      "`currency` must be an ISO 4217 code that ICU knows, not \"" + value + "\".");
}

[[noreturn]] void refuse_numbering(const std::string& value) {
  throw std::invalid_argument(
      "`locale` must write numbers with the ten digits of a decimal numbering "
      "system, not \"" + value + "\".");
}

[[noreturn]] void icu_failure(const char* argument, const std::string& value,
                              UErrorCode status) {
  throw std::runtime_error(std::string("ICU failed on `") + argument + "` \"" + value +
                           "\": " + u_errorName(status) + ".");
}

std::string utf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

// The languages of the locales ICU lists. A name ICU accepts through an alias
// (iw, sh, tl) is checked against the data tree instead.
const std::unordered_set<std::string>& listed_languages() {
  static const std::unordered_set<std::string> languages = [] {
    std::unordered_set<std::string> found;
    int32_t count = 0;
    const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
    for (int32_t index = 0; index < count; ++index) {
      found.insert(locales[index].getLanguage());
    }
    return found;
  }();
  return languages;
}

bool has_language_data(const char* language) {
  if (*language == '\0') return false;  // root, und, a bare private use tag
  if (listed_languages().count(language) != 0) return true;
  // No fallback here: the bundle of the language itself, or an alias of it,
  // must exist. ICU's ordinary lookup would quietly answer with root.
  UErrorCode status = U_ZERO_ERROR;
  icu::LocalUResourceBundlePointer bundle(ures_openDirect(nullptr, language, &status));
  return U_SUCCESS(status);
}

const std::unordered_set<std::string>& iso_currencies() {
  static const std::unordered_set<std::string> codes = [] {
    std::unordered_set<std::string> found;
    UErrorCode status = U_ZERO_ERROR;
    icu::LocalUEnumerationPointer all(ucurr_openISOCurrencies(UCURR_ALL, &status));
    const char* code = nullptr;
    while (U_SUCCESS(status) &&
           (code = uenum_next(all.getAlias(), nullptr, &status)) != nullptr) {
      found.insert(code);
    }
    if (U_FAILURE(status)) {
      throw std::runtime_error(std::string("ICU failed to list its currencies: ") +
                               u_errorName(status) + ".");
    }
    return found;
  }();
  return codes;
}

// A code as ICU lists it, current or historic. Lower case is taken as the
// same code: "eur" is EUR.
std::string checked_currency(const std::string& value) {
  std::string code = value;
  for (char& byte : code) {
    if (byte >= 'a' && byte <= 'z') byte = static_cast<char>(byte - 'a' + 'A');
  }
  if (code.size() != 3 || iso_currencies().count(code) == 0) refuse_currency(value);
  return code;
}

struct resolved {
  icu::Locale locale;
  std::string currency;
};

icu::Locale resolve_locale(const std::string& id) {
  if (id.find('\0') != std::string::npos) refuse_locale(id);
  icu::Locale locale;
  const bool language_tag = id.find('-') != std::string::npos &&
                            id.find('_') == std::string::npos &&
                            id.find('@') == std::string::npos;
  if (language_tag) {
    UErrorCode status = U_ZERO_ERROR;
    locale = icu::Locale::forLanguageTag(id, status);
    if (U_FAILURE(status)) refuse_locale(id);
  } else {
    locale = icu::Locale(id.c_str());
  }
  if (locale.isBogus() || !has_language_data(locale.getLanguage())) refuse_locale(id);
  return locale;
}

// The currency of the locale's region, the region inferred when the locale
// names none ("de" is German as written in Germany). The canonical form
// first, so that aliases such as "sh" reach their region too.
std::string own_currency(const icu::Locale& locale, const std::string& id) {
  UErrorCode status = U_ZERO_ERROR;
  const std::string keyword = locale.getKeywordValue<std::string>("currency", status);
  if (U_FAILURE(status)) icu_failure("locale", id, status);
  if (!keyword.empty()) return checked_currency(keyword);

  icu::Locale likely = icu::Locale::createCanonical(locale.getName());
  // Likely subtags refuse what is not BCP 47 (a variant such as TRADITIONAL
  // is too long); such a locale may still name its region.
  status = U_ZERO_ERROR;
  icu::Locale maximized = likely;
  maximized.addLikelySubtags(status);
  if (U_SUCCESS(status)) likely = maximized;
  char16_t code[4] = {};
  status = U_ZERO_ERROR;
  const int32_t size = ucurr_forLocale(likely.getName(), code, 4, &status);
  // Regions without a currency (001, 150, 419) fail here; Antarctica gets
  // XXX, the code for no currency.
  if (U_FAILURE(status) || size != 3 || icu::UnicodeString(code, 3) == u"XXX") {
    throw tavix::refusal(tavix::refusal_kind::no_currency,
                         "Locale \"" + id + "\" has no currency of its own: give `currency`.");
  }
  return utf8(icu::UnicodeString(code, 3));
}

resolved resolve(const std::string& locale_id, const std::string& currency) {
  resolved out{resolve_locale(locale_id), std::string()};
  out.currency = currency.empty() ? own_currency(out.locale, locale_id)
                                  : checked_currency(currency);
  return out;
}

// Anything but ten decimal digits (an algorithmic system such as jpanfin,
// chosen through @numbers=) cannot be written digit by digit.
void check_numbering(const resolved& target, const std::string& id) {
  UErrorCode status = U_ZERO_ERROR;
  icu::LocalPointer<icu::NumberingSystem> system(
      icu::NumberingSystem::createInstance(target.locale, status));
  // An unknown name after @numbers= is the caller's mistake, not ICU's.
  if (status == U_UNSUPPORTED_ERROR) refuse_numbering(id);
  if (U_FAILURE(status)) icu_failure("locale", id, status);
  if (system->isAlgorithmic() || system->getRadix() != 10) refuse_numbering(id);
}

icu::UnicodeString skeleton(const std::string& currency, currency_display display,
                            bool accounting) {
  icu::UnicodeString text(u"currency/");
  text += icu::UnicodeString::fromUTF8(currency);
  if (display == currency_display::narrow) text += u" unit-width-narrow";
  if (display == currency_display::code) text += u" unit-width-iso-code";
  if (accounting) text += u" sign-accounting";
  return text;
}

icu::number::LocalizedNumberFormatter make_formatter(const resolved& target,
                                                     const icu::UnicodeString& text) {
  UErrorCode status = U_ZERO_ERROR;
  UParseError where;
  icu::number::LocalizedNumberFormatter formatter =
      icu::number::NumberFormatter::forSkeleton(text, where, status).locale(target.locale);
  if (U_FAILURE(status)) icu_failure("currency", target.currency, status);
  return formatter;
}

// One formatted probe taken apart.
struct reading {
  tavix::affixes around;  // the currency field as U+00A4
  std::string symbol;     // the currency field's text
  std::vector<icu::UnicodeString> groups;  // the integer digits between marks
  std::string group_mark;
  std::string decimal_mark;
};

reading read(const icu::number::LocalizedNumberFormatter& formatter, double amount,
             const std::string& id) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::number::FormattedNumber result = formatter.formatDouble(amount, status);
  const icu::UnicodeString text = result.toString(status);
  if (U_FAILURE(status)) icu_failure("locale", id, status);

  int32_t number_start = text.length();
  int32_t number_limit = 0;
  int32_t integer_start = 0;
  int32_t integer_limit = 0;
  int32_t currency_start = -1;
  int32_t currency_limit = -1;
  std::vector<std::pair<int32_t, int32_t>> separators;
  reading out;

  icu::ConstrainedFieldPosition field;
  field.constrainCategory(UFIELD_CATEGORY_NUMBER);
  while (result.nextPosition(field, status)) {
    const int32_t start = field.getStart();
    const int32_t limit = field.getLimit();
    const auto piece = [&] { return utf8(icu::UnicodeString(text, start, limit - start)); };
    switch (field.getField()) {
      case UNUM_INTEGER_FIELD:
        integer_start = start;
        integer_limit = limit;
        break;
      case UNUM_GROUPING_SEPARATOR_FIELD:
        separators.emplace_back(start, limit);
        if (out.group_mark.empty()) out.group_mark = piece();
        break;
      case UNUM_DECIMAL_SEPARATOR_FIELD:
        out.decimal_mark = piece();
        break;
      case UNUM_FRACTION_FIELD:
        break;
      case UNUM_CURRENCY_FIELD:
        currency_start = start;
        currency_limit = limit;
        out.symbol = piece();
        continue;
      default:
        continue;
    }
    if (start < number_start) number_start = start;
    if (limit > number_limit) number_limit = limit;
  }
  if (U_FAILURE(status)) icu_failure("locale", id, status);
  if (number_limit <= number_start) icu_failure("locale", id, U_INTERNAL_PROGRAM_ERROR);

  icu::UnicodeString before(text, 0, number_start);
  icu::UnicodeString after(text, number_limit);
  const icu::UnicodeString sign(currency_sign);
  if (currency_start >= 0 && currency_limit <= number_start) {
    before.replace(currency_start, currency_limit - currency_start, sign);
  } else if (currency_start >= number_limit) {
    after.replace(currency_start - number_limit, currency_limit - currency_start, sign);
  }
  out.around = {utf8(before), utf8(after)};

  int32_t from = integer_start;
  for (const auto& mark : separators) {
    out.groups.emplace_back(text, from, mark.first - from);
    from = mark.second;
  }
  out.groups.emplace_back(text, from, integer_limit - from);
  return out;
}

// Group sizes counted from the decimal mark; 0 when nothing is grouped.
void group_sizes(const reading& probe, std::size_t& primary, std::size_t& secondary) {
  const std::vector<icu::UnicodeString>& groups = probe.groups;
  if (groups.size() < 2) {
    primary = secondary = 0;
    return;
  }
  primary = static_cast<std::size_t>(groups.back().countChar32());
  secondary = groups.size() >= 3
                  ? static_cast<std::size_t>(groups[groups.size() - 2].countChar32())
                  : primary;
}

double power_of_ten(std::size_t exponent) {
  double power = 1;
  while (exponent-- > 0) power *= 10;
  return power;
}

// Every decimal digit at least once, and groups of up to six digits seen
// at least twice.
constexpr double long_probe = 1234567890123.45;
const char16_t long_probe_digits[] = u"1234567890123";
constexpr std::size_t long_probe_length = 13;

}  // namespace

// ICU's formatter builds its data anew on each of its first calls, which is
// most of the cost here, so the probes are few: a long amount and a
// negative one for each form. The negative
// amount of the grouped form has one digit beyond its primary group, so
// that it also tells whether the locale groups that few digits.
currency_description describe_currency(const std::string& locale,
                                       const std::string& currency,
                                       currency_display display) {
  const resolved target = resolve(locale, currency);
  check_numbering(target, locale);

  currency_description out;
  out.locale = target.locale.getName();
  out.currency = target.currency;

  // Two decimals in every probe, so that the decimal mark shows even for a
  // currency without decimals.
  const icu::number::LocalizedNumberFormatter standard =
      make_formatter(target, skeleton(target.currency, display, false) + u" .00");
  const icu::number::LocalizedNumberFormatter accounting =
      make_formatter(target, skeleton(target.currency, display, true) + u" .00");

  const reading positive = read(standard, long_probe, locale);
  const reading accounting_positive = read(accounting, long_probe, locale);
  out.symbol = positive.symbol;
  out.positive = positive.around;
  out.accounting_positive = accounting_positive.around;
  out.decimal_mark = positive.decimal_mark;
  // en_US_POSIX groups only its accounting form.
  out.group_mark =
      positive.groups.size() > 1 ? positive.group_mark : accounting_positive.group_mark;
  group_sizes(positive, out.primary_group, out.secondary_group);
  group_sizes(accounting_positive, out.accounting_primary_group,
              out.accounting_secondary_group);

  const bool standard_groups = out.primary_group > 0;
  const std::size_t grouped_primary =
      standard_groups ? out.primary_group : out.accounting_primary_group;
  const double short_probe = -power_of_ten(grouped_primary);
  const reading negative =
      read(standard, standard_groups ? short_probe : -long_probe, locale);
  const reading accounting_negative =
      read(accounting, standard_groups || grouped_primary == 0 ? -long_probe : short_probe,
           locale);
  out.negative = negative.around;
  out.accounting_negative = accounting_negative.around;

  // The fewest digits before the first mark: "1234,00 €" but "12 345,00 €"
  // where that is two.
  out.minimum_grouping = 1;
  if (grouped_primary > 0) {
    const reading& first = standard_groups ? negative : accounting_negative;
    const icu::number::LocalizedNumberFormatter& grouped =
        standard_groups ? standard : accounting;
    out.minimum_grouping = long_probe_length - grouped_primary;
    for (std::size_t fewest = 1; grouped_primary + fewest < long_probe_length; ++fewest) {
      const bool marked =
          fewest == 1 ? first.groups.size() > 1
                      : read(grouped, power_of_ten(grouped_primary + fewest - 1), locale)
                                .groups.size() > 1;
      if (marked) {
        out.minimum_grouping = fewest;
        break;
      }
    }
  }

  // The digits, in the order the long probe has them.
  icu::UnicodeString digits;
  for (const icu::UnicodeString& group : positive.groups) digits += group;
  if (digits.countChar32() != static_cast<int32_t>(long_probe_length)) refuse_numbering(locale);
  int32_t at = 0;
  for (std::size_t index = 0; index < long_probe_length; ++index) {
    const int32_t next = digits.moveIndex32(at, 1);
    const std::string written = utf8(icu::UnicodeString(digits, at, next - at));
    std::string& slot = out.digits[static_cast<std::size_t>(long_probe_digits[index] - u'0')];
    if (!slot.empty() && slot != written) refuse_numbering(locale);
    slot = written;
    at = next;
  }

  // The symbol, not the sign field of the negative probe: that leaves out
  // the bidi marks around the sign (ar "\u061C-", ur "\u200E-").
  UErrorCode status = U_ZERO_ERROR;
  const icu::DecimalFormatSymbols symbols(target.locale, status);
  if (U_FAILURE(status)) icu_failure("locale", locale, status);
  out.minus_sign = utf8(symbols.getConstSymbol(icu::DecimalFormatSymbols::kMinusSignSymbol));

  // The decimals ICU rounds money to by default: standard usage, not cash.
  const char16_t code[4] = {static_cast<char16_t>(target.currency[0]),
                            static_cast<char16_t>(target.currency[1]),
                            static_cast<char16_t>(target.currency[2]), u'\0'};
  status = U_ZERO_ERROR;
  out.fraction_digits =
      ucurr_getDefaultFractionDigitsForUsage(code, UCURR_USAGE_STANDARD, &status);
  if (U_FAILURE(status)) icu_failure("currency", target.currency, status);
  return out;
}

std::vector<std::string> available_locales() {
  int32_t count = 0;
  const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(count));
  for (int32_t index = 0; index < count; ++index) names.emplace_back(locales[index].getName());
  return names;
}

struct reference_formatter::state {
  icu::number::LocalizedNumberFormatter formatter;
  std::string locale;
};

reference_formatter::reference_formatter(const std::string& locale,
                                         const std::string& currency,
                                         currency_display display, bool accounting,
                                         bool half_even, int digits) {
  const resolved target = resolve(locale, currency);
  check_numbering(target, locale);
  icu::UnicodeString text = skeleton(target.currency, display, accounting);
  text += half_even ? u" rounding-mode-half-even" : u" rounding-mode-half-up";
  if (digits == 0) {
    text += u" precision-integer";
  } else if (digits > 0) {
    text += u" .";
    for (int place = 0; place < digits; ++place) text += u'0';
  }
  state_.reset(new state{make_formatter(target, text), locale});
}

reference_formatter::~reference_formatter() = default;

void reference_formatter::format(double amount, std::string& out) const {
  UErrorCode status = U_ZERO_ERROR;
  const icu::number::FormattedNumber result = state_->formatter.formatDouble(amount, status);
  const icu::UnicodeString text = result.toTempString(status);
  if (U_FAILURE(status)) icu_failure("locale", state_->locale, status);
  text.toUTF8String(out);
}

}  // namespace tavix_icu

namespace tavix_icu {

icu::number::LocalizedNumberFormatter currency_formatter(
    const std::string& locale, const std::string& currency, currency_display display,
    bool accounting, const icu::UnicodeString& more, std::string& currency_used) {
  const resolved target = resolve(locale, currency);
  check_numbering(target, locale);
  currency_used = target.currency;
  return make_formatter(target, skeleton(target.currency, display, accounting) + more);
}

}  // namespace tavix_icu
