// ICU describes a locale's money notation once; the engine writes every
// amount. The description is read out of ICU's own output (icu_probe.h): a
// few probe amounts are formatted and taken apart through their field
// positions.
#include "icu/locale_notation.h"

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/ucurr.h>
#include <unicode/unistr.h>
#include <unicode/utypes.h>

#include <string>
#include <vector>

#include "engine/number_text.h"
#include "engine/refusal.h"
#include "icu/icu_probe.h"

namespace tavix_icu {

namespace {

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

// The symbol in place of U+00A4.
std::string with_symbol(std::string text, const std::string& symbol) {
  static const std::string sign = utf8(icu::UnicodeString(currency_sign));
  for (std::size_t at = text.find(sign); at != std::string::npos;
       at = text.find(sign, at + symbol.size())) {
    text.replace(at, sign.size(), symbol);
  }
  return text;
}

}  // namespace

// ICU's formatter builds its data anew on each of its first calls, which is
// most of the cost here, so the probes are few: a long amount and a
// negative one for each form. The negative
// amount of the grouped form has one digit beyond its primary group, so
// that it also tells whether the locale groups that few digits.
currency_description describe_currency(const std::string& locale,
                                       const std::string& currency,
                                       currency_display display) {
  const probe_target target = resolve_target(locale, currency);

  currency_description out;
  out.locale = target.locale_id;
  out.currency = target.code();

  // Two decimals in every probe, so that the decimal mark shows even for a
  // currency without decimals.
  formatter_settings settings;
  settings.display = display;
  settings.digits = 2;
  const icu::number::LocalizedNumberFormatter standard = probe_formatter(target, settings);
  settings.accounting = true;
  const icu::number::LocalizedNumberFormatter accounting = probe_formatter(target, settings);

  const reading positive = read_probe(standard, long_probe, locale);
  const reading accounting_positive = read_probe(accounting, long_probe, locale);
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
      read_probe(standard, standard_groups ? short_probe : -long_probe, locale);
  const reading accounting_negative = read_probe(
      accounting, standard_groups || grouped_primary == 0 ? -long_probe : short_probe, locale);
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
          fewest == 1
              ? first.groups.size() > 1
              : read_probe(grouped, power_of_ten(grouped_primary + fewest - 1), locale)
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
  out.plus_sign = utf8(symbols.getConstSymbol(icu::DecimalFormatSymbols::kPlusSignSymbol));

  // A registered currency: its decimals, its name, no cash rounding.
  if (target.registered) {
    out.fraction_digits = out.cash_digits = target.registered->digits;
    if (display == currency_display::name) out.symbol = target.registered->name;
    return out;
  }

  // The decimals ICU rounds money to by default: standard usage, not cash.
  const char16_t code[4] = {static_cast<char16_t>(target.currency[0]),
                            static_cast<char16_t>(target.currency[1]),
                            static_cast<char16_t>(target.currency[2]), u'\0'};
  out.fraction_digits = currency_fraction_digits(target.currency);
  status = U_ZERO_ERROR;
  out.cash_digits = ucurr_getDefaultFractionDigitsForUsage(code, UCURR_USAGE_CASH, &status);
  const double coin = ucurr_getRoundingIncrementForUsage(code, UCURR_USAGE_CASH, &status);
  if (U_FAILURE(status)) icu_failure("currency", target.currency, status);
  if (coin > 0) {
    char text[tavix::shortest_text_capacity];
    out.cash_increment = std::string(tavix::shortest_decimal_text(coin, text));
  }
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

std::vector<std::string> locales_with_currency() {
  static const std::vector<std::string> ids = [] {
    std::vector<std::string> found;
    for (const std::string& id : available_locales()) {
      try {
        resolve_target(id, "");
      } catch (const tavix::refusal& refused) {
        if (refused.kind() == tavix::refusal_kind::no_currency) continue;
        throw;
      }
      found.push_back(id);
    }
    return found;
  }();
  return ids;
}

tavix::notation notation_of(const currency_description& about, bool accounting) {
  const tavix::affixes& positive = accounting ? about.accounting_positive : about.positive;
  const tavix::affixes& negative = accounting ? about.accounting_negative : about.negative;
  tavix::notation form;
  form.positive = {with_symbol(positive.prefix, about.symbol),
                   with_symbol(positive.suffix, about.symbol)};
  form.negative = {with_symbol(negative.prefix, about.symbol),
                   with_symbol(negative.suffix, about.symbol)};
  form.digits = about.digits;
  form.decimal_mark = about.decimal_mark;
  form.group_mark = about.group_mark;
  form.primary_group = accounting ? about.accounting_primary_group : about.primary_group;
  form.secondary_group = accounting ? about.accounting_secondary_group : about.secondary_group;
  form.minimum_grouping = about.minimum_grouping;
  form.keep_plus = false;
  return form;
}

}  // namespace tavix_icu
