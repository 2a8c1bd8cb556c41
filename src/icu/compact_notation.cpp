// ICU describes a locale's compact money forms once; the engine writes
// every amount. As for the plain notation, the description is read out of
// ICU's own output: for each power of ten from 10^0 to 10^21, ICU formats
// the power itself (whose digits tell how far the amount is scaled, and
// which is the scaled amount one), an amount in between (7.7 times the
// power, for the form most amounts take) and both negated, and the field
// positions give the text before and after the digits, the compact word and
// the currency symbol.
#include "icu/compact_notation.h"

#include <unicode/formattedvalue.h>
#include <unicode/numberformatter.h>
#include <unicode/unistr.h>
#include <unicode/unum.h>
#include <unicode/utypes.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "icu/currency_formatter.h"

namespace tavix_icu {

namespace {

constexpr int magnitude_count = 22;

std::string utf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

[[noreturn]] void icu_failure(const std::string& locale, UErrorCode status) {
  throw std::runtime_error("ICU failed on `locale` \"" + locale +
                           "\": " + u_errorName(status) + ".");
}

// One formatted probe taken apart.
struct reading {
  tavix::affixes around;  // the currency field as U+00A4
  std::string compact;         // the compact word after the digits
  std::string compact_before;  // and before them, where the locale has one
  std::size_t integer_digits = 0;  // digits of the integer part, marks left out
  std::size_t last_group = 0;      // digits after the last group mark; 0: none
  std::string decimal_mark;
};

reading read(const icu::number::LocalizedNumberFormatter& formatter, double amount,
             const std::string& locale) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::number::FormattedNumber result = formatter.formatDouble(amount, status);
  const icu::UnicodeString text = result.toString(status);
  if (U_FAILURE(status)) icu_failure(locale, status);

  int32_t number_start = text.length();
  int32_t number_limit = 0;
  int32_t integer_start = 0;
  int32_t integer_limit = 0;
  int32_t currency_start = -1;
  int32_t currency_limit = -1;
  int32_t separators = 0;
  int32_t last_mark = -1;
  std::vector<std::pair<int32_t, int32_t>> words;
  reading out;
  icu::ConstrainedFieldPosition field;
  field.constrainCategory(UFIELD_CATEGORY_NUMBER);
  while (result.nextPosition(field, status)) {
    const int32_t start = field.getStart();
    const int32_t limit = field.getLimit();
    const icu::UnicodeString piece(text, start, limit - start);
    switch (field.getField()) {
      case UNUM_INTEGER_FIELD:
        integer_start = start;
        integer_limit = limit;
        break;
      case UNUM_GROUPING_SEPARATOR_FIELD:
        separators += piece.countChar32();
        last_mark = limit;
        break;
      case UNUM_DECIMAL_SEPARATOR_FIELD:
        out.decimal_mark = utf8(piece);
        break;
      case UNUM_FRACTION_FIELD:
        break;
      case UNUM_CURRENCY_FIELD:
        currency_start = start;
        currency_limit = limit;
        continue;
      case UNUM_COMPACT_FIELD:
        words.emplace_back(start, limit);
        continue;
      default:
        continue;
    }
    number_start = std::min(number_start, start);
    number_limit = std::max(number_limit, limit);
  }
  if (U_FAILURE(status)) icu_failure(locale, status);
  if (number_limit <= number_start) icu_failure(locale, U_INTERNAL_PROGRAM_ERROR);

  for (const auto& word : words) {
    std::string& part = word.first < number_start ? out.compact_before : out.compact;
    part += utf8(icu::UnicodeString(text, word.first, word.second - word.first));
  }

  icu::UnicodeString before(text, 0, number_start);
  icu::UnicodeString after(text, number_limit);
  const icu::UnicodeString sign(u'\u00A4');
  if (currency_start >= 0 && currency_limit <= number_start) {
    before.replace(currency_start, currency_limit - currency_start, sign);
  } else if (currency_start >= number_limit) {
    after.replace(currency_start - number_limit, currency_limit - currency_start, sign);
  }
  out.around = {utf8(before), utf8(after)};
  const icu::UnicodeString integer(text, integer_start, integer_limit - integer_start);
  out.integer_digits = static_cast<std::size_t>(integer.countChar32() - separators);
  if (last_mark >= 0) {
    out.last_group = static_cast<std::size_t>(
        icu::UnicodeString(text, last_mark, integer_limit - last_mark).countChar32());
  }
  return out;
}

bool same(const tavix::affixes& one, const tavix::affixes& other) {
  return one.prefix == other.prefix && one.suffix == other.suffix;
}

icu::UnicodeString compact_skeleton(bool half_even, int digits) {
  icu::UnicodeString text(u" compact-short");
  text += half_even ? u" rounding-mode-half-even" : u" rounding-mode-half-up";
  if (digits == 0) {
    text += u" precision-integer";
  } else if (digits > 0) {
    text += u" .";
    for (int place = 0; place < digits; ++place) text += u'0';
  }
  return text;
}

}  // namespace

compact_description describe_compact(const std::string& locale, const std::string& currency,
                                     currency_display display, bool accounting) {
  compact_description out;
  const icu::number::LocalizedNumberFormatter formatter = currency_formatter(
      locale, currency, display, accounting, compact_skeleton(false, -1), out.currency);

  out.minimum_grouping = 0;
  double power = 1;
  for (int magnitude = 0; magnitude < magnitude_count; ++magnitude, power *= 10) {
    // 7.7 times the power: two significant digits, so that the decimal mark
    // shows where the scaled amount is below 10.
    const double between = 7.7 * power;
    const reading exact = read(formatter, power, locale);
    const reading most = read(formatter, between, locale);
    compact_magnitude form;
    const std::size_t places = static_cast<std::size_t>(magnitude) + 1;
    form.shift = exact.integer_digits < places ? places - exact.integer_digits : 0;
    form.positive = most.around;
    form.negative = read(formatter, -between, locale).around;
    form.compact = most.compact;
    form.compact_before = most.compact_before;
    // The power is one only where the amount is scaled down to it.
    const bool one = form.shift == static_cast<std::size_t>(magnitude);
    form.one_positive = one ? exact.around : form.positive;
    form.one_negative = one ? read(formatter, -power, locale).around : form.negative;
    form.one_compact = one ? exact.compact : form.compact;
    form.one_compact_before = one ? exact.compact_before : form.compact_before;
    if (magnitude == 0) out.decimal_mark = most.decimal_mark;
    // The fewest digits beyond the first group that ICU groups.
    if (exact.last_group > 0) {
      const std::size_t beyond = exact.integer_digits - exact.last_group;
      if (out.minimum_grouping == 0 || beyond < out.minimum_grouping) {
        out.minimum_grouping = beyond;
      }
    }
    out.magnitudes.push_back(form);
  }
  if (out.minimum_grouping == 0) out.minimum_grouping = 2;

  // Whether "1.00" of a fixed number of decimals is still one: asked where
  // the forms for one differ from the others.
  std::string unused;
  const icu::number::LocalizedNumberFormatter decimals = currency_formatter(
      locale, currency, display, accounting, compact_skeleton(false, 2), unused);
  power = 1;
  for (int magnitude = 0; magnitude < magnitude_count; ++magnitude, power *= 10) {
    const compact_magnitude& form = out.magnitudes[static_cast<std::size_t>(magnitude)];
    if (same(form.one_positive, form.positive)) continue;
    out.one_with_decimals = same(read(decimals, power, locale).around, form.one_positive);
    break;
  }
  return out;
}

struct compact_reference_formatter::state {
  icu::number::LocalizedNumberFormatter formatter;
  std::string locale;
};

compact_reference_formatter::compact_reference_formatter(
    const std::string& locale, const std::string& currency, currency_display display,
    bool accounting, bool half_even, int digits) {
  std::string used;
  state_.reset(new state{currency_formatter(locale, currency, display, accounting,
                                            compact_skeleton(half_even, digits), used),
                         locale});
}

compact_reference_formatter::~compact_reference_formatter() = default;

void compact_reference_formatter::format(double amount, std::string& out) const {
  UErrorCode status = U_ZERO_ERROR;
  const icu::number::FormattedNumber result = state_->formatter.formatDouble(amount, status);
  const icu::UnicodeString text = result.toTempString(status);
  if (U_FAILURE(status)) icu_failure(state_->locale, status);
  text.toUTF8String(out);
}

}  // namespace tavix_icu
