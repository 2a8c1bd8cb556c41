// ICU describes a locale's compact money forms once; the engine writes
// every amount. As for the plain notation, the description is read out of
// ICU's own output: for each power of ten from 10^0 to 10^21, ICU formats
// the power itself (whose digits tell how far the amount is scaled, and
// which is the scaled amount one), an amount in between (7.7 times the
// power, for the form most amounts take) and both negated, and the field
// positions give the text before and after the digits, the compact word and
// the currency symbol.
#include "icu/compact_notation.h"

#include <unicode/numberformatter.h>
#include <unicode/unistr.h>

#include <cstddef>
#include <string>
#include <vector>

#include "icu/icu_probe.h"

namespace tavix_icu {

namespace {

constexpr int magnitude_count = 22;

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

}  // namespace

compact_description describe_compact(const std::string& locale, const std::string& currency,
                                     currency_display display, bool accounting) {
  const probe_target target = resolve_target(locale, currency);
  compact_description out;
  out.currency = target.currency;
  formatter_settings settings;
  settings.display = display;
  settings.accounting = accounting;
  settings.compact = true;
  settings.rounding = probe_rounding::half_up;
  const icu::number::LocalizedNumberFormatter formatter = probe_formatter(target, settings);

  out.minimum_grouping = 0;
  double power = 1;
  for (int magnitude = 0; magnitude < magnitude_count; ++magnitude, power *= 10) {
    // 7.7 times the power: two significant digits, so that the decimal mark
    // shows where the scaled amount is below 10.
    const double between = 7.7 * power;
    const reading exact = read_probe(formatter, power, locale);
    const reading most = read_probe(formatter, between, locale);
    compact_magnitude form;
    const std::size_t places = static_cast<std::size_t>(magnitude) + 1;
    const std::size_t digits = integer_digits(exact);
    form.shift = digits < places ? places - digits : 0;
    form.positive = most.around;
    form.negative = read_probe(formatter, -between, locale).around;
    form.compact = most.compact;
    form.compact_before = most.compact_before;
    // The power is one only where the amount is scaled down to it.
    const bool one = form.shift == static_cast<std::size_t>(magnitude);
    form.one_positive = one ? exact.around : form.positive;
    form.one_negative = one ? read_probe(formatter, -power, locale).around : form.negative;
    form.one_compact = one ? exact.compact : form.compact;
    form.one_compact_before = one ? exact.compact_before : form.compact_before;
    if (magnitude == 0) out.decimal_mark = most.decimal_mark;
    // The fewest digits beyond the first group that ICU groups.
    if (last_group(exact) > 0) {
      const std::size_t beyond = digits - last_group(exact);
      if (out.minimum_grouping == 0 || beyond < out.minimum_grouping) {
        out.minimum_grouping = beyond;
      }
    }
    out.magnitudes.push_back(form);
  }
  if (out.minimum_grouping == 0) out.minimum_grouping = 2;

  // Whether "1.00" of a fixed number of decimals is still one: asked where
  // the forms for one differ from the others.
  settings.digits = 2;
  const icu::number::LocalizedNumberFormatter decimals = probe_formatter(target, settings);
  power = 1;
  for (int magnitude = 0; magnitude < magnitude_count; ++magnitude, power *= 10) {
    const compact_magnitude& form = out.magnitudes[static_cast<std::size_t>(magnitude)];
    if (same(form.one_positive, form.positive)) continue;
    out.one_with_decimals = same(read_probe(decimals, power, locale).around, form.one_positive);
    break;
  }
  return out;
}

}  // namespace tavix_icu
