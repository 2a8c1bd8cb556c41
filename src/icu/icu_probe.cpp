// ICU is asked about a locale by formatting probe amounts and reading the
// result back through its field positions, so that whatever ICU applies
// (currency spacing, bidi marks, per-locale signs) ends up in the affixes
// as text, exactly as ICU writes it.
#include "icu/icu_probe.h"

#include <unicode/dcfmtsym.h>
#include <unicode/formattedvalue.h>
#include <unicode/localpointer.h>
#include <unicode/numsys.h>
#include <unicode/ucurr.h>
#include <unicode/uenum.h>
#include <unicode/unum.h>

#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/refusal.h"
#include "engine/shown_text.h"
#include "icu/locale_id.h"

namespace tavix_icu {

std::string utf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

void icu_failure(const char* argument, const std::string& value, UErrorCode status) {
  throw tavix::refusal(tavix::refusal_kind::icu, std::string("ICU failed on `") + argument +
                                                     "` " + tavix::shown_text(value) + ": " +
                                                     u_errorName(status) + ".");
}

void refuse_numbering(const std::string& locale) {
  throw tavix::refusal(tavix::refusal_kind::locale,
                       "`locale` must write numbers with the ten digits of a decimal "
                       "numbering system, not " + tavix::shown_text(locale) + ".");
}

namespace {

[[noreturn]] void refuse_currency(const std::string& value) {
  throw tavix::refusal(tavix::refusal_kind::currency,
                       "`currency` must be an ISO 4217 code that ICU knows or a code "
                       "registered with `register_currency()`, not " +
                           tavix::shown_text(value) + ".");
}

}  // namespace

// Gives "" on failure, which callers store as a missing name. The text is copied into a string of
// its own because the pointer ICU returns belongs to ICU.
std::string currency_name_text(const std::u16string& code, const char* locale,
                               UCurrNameStyle style) {
  UErrorCode status = U_ZERO_ERROR;
  UBool choice = false;
  int32_t length = 0;
  const UChar* name = ucurr_getName(code.c_str(), locale, style, &choice, &length, &status);
  if (U_FAILURE(status) || name == nullptr) return std::string();
  return utf8(icu::UnicodeString(name, length));
}

// The set checked_currency() accepts from, historic codes included. An incomplete list is thrown
// away with the exception, and the next call builds it anew.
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
      throw tavix::refusal(tavix::refusal_kind::icu,
                           std::string("ICU failed to list its currencies: ") +
                               u_errorName(status) + ".");
    }
    return found;
  }();
  return codes;
}

namespace {

// A code as ICU lists it, current or historic. Lower case is taken as the
// same code: "eur" is EUR.
std::string checked_currency(const std::string& value) {
  std::string code = value;
  // Only the bytes a to z are changed, whatever the C locale: 'e' - 'a' + 'A' is 'E'. Bytes of
  // other letters stay as they are and then fail the lookup. The refusal quotes the value as it
  // was given, not the upper-cased copy.
  for (char& byte : code) {
    if (byte >= 'a' && byte <= 'z') byte = static_cast<char>(byte - 'a' + 'A');
  }
  if (code.size() != 3 || iso_currencies().count(code) == 0) refuse_currency(value);
  return code;
}

// The currency of the locale's region, the region inferred when the locale
// names none ("de" is German as written in Germany).
std::string own_currency(const icu::Locale& locale, const std::string& id) {
  UErrorCode status = U_ZERO_ERROR;
  const std::string keyword = locale.getKeywordValue<std::string>("currency", status);
  if (U_FAILURE(status)) icu_failure("locale", id, status);
  if (!keyword.empty()) return checked_currency(keyword);

  // Likely subtags refuse what is not BCP 47 (a variant such as TRADITIONAL
  // is too long); such a locale may still name its region.
  icu::Locale likely = locale;
  status = U_ZERO_ERROR;
  likely.addLikelySubtags(status);
  if (U_FAILURE(status)) likely = locale;
  char16_t code[4] = {};
  status = U_ZERO_ERROR;
  const int32_t size = ucurr_forLocale(likely.getName(), code, 4, &status);
  // Regions without a currency (001, 150, 419) fail here; Antarctica gets
  // XXX, the code for no currency.
  if (U_FAILURE(status) || size != 3 || icu::UnicodeString(code, 3) == u"XXX") {
    throw tavix::refusal(tavix::refusal_kind::no_currency,
                         "Locale " + tavix::shown_text(id) +
                             " has no currency of its own: give `currency`.");
  }
  return utf8(icu::UnicodeString(code, 3));
}

// Anything but ten decimal digits (an algorithmic system such as jpanfin,
// chosen through @numbers=) cannot be written digit by digit.
void check_numbering(const icu::Locale& locale, const std::string& id) {
  UErrorCode status = U_ZERO_ERROR;
  icu::LocalPointer<icu::NumberingSystem> system(
      icu::NumberingSystem::createInstance(locale, status));
  // An unknown name after @numbers= is the caller's mistake, not ICU's.
  if (status == U_UNSUPPORTED_ERROR) refuse_numbering(id);
  if (U_FAILURE(status)) icu_failure("locale", id, status);
  if (system->isAlgorithmic() || system->getRadix() != 10) refuse_numbering(id);
}

}  // namespace

probe_target resolve_target(const std::string& locale, const std::string& currency) {
  probe_target out;
  out.locale_id = canonical_locale(locale);
  out.locale = icu::Locale(out.locale_id.c_str());
  const registered_currency* own =
      currency.empty() ? nullptr : registered_currency_of(currency);
  if (own != nullptr) out.registered = *own;
  out.currency = own != nullptr        ? std::string(registered_stand_in)
                 : currency.empty()    ? own_currency(out.locale, locale)
                                       : checked_currency(currency);
  check_numbering(out.locale, locale);
  return out;
}

// Builds ICU's skeleton as tokens separated by spaces. USD by name with accounting, half-even
// rounding, two digits and no forced plus gives "currency/USD unit-width-full-name sign-accounting
// rounding-mode-half-even .00". ICU refuses a skeleton that sets the same option twice, so the
// signs, the compact styles and the precisions are else-if chains that add at most one token.
icu::UnicodeString skeleton(const std::string& currency, const formatter_settings& settings) {
  icu::UnicodeString text(u"currency/");
  text += icu::UnicodeString::fromUTF8(currency);
  if (settings.display == currency_display::narrow) text += u" unit-width-narrow";
  if (settings.display == currency_display::code) text += u" unit-width-iso-code";
  if (settings.display == currency_display::name) text += u" unit-width-full-name";
  if (settings.positive == positive_sign::plus) {
    text += settings.accounting ? u" sign-accounting-always" : u" sign-always";
  } else if (settings.positive == positive_sign::plus_except_zero) {
    text += settings.accounting ? u" sign-accounting-except-zero" : u" sign-except-zero";
  } else if (settings.accounting) {
    text += u" sign-accounting";
  }
  // Long is tested first because reference_formatter sets both flags for long words.
  if (settings.compact_long) {
    text += u" compact-long";
  } else if (settings.compact) {
    text += u" compact-short";
  }
  if (settings.rounding == probe_rounding::half_up) text += u" rounding-mode-half-up";
  if (settings.rounding == probe_rounding::half_even) text += u" rounding-mode-half-even";
  // Cash comes before an increment, and an increment before a digit count. Negative `digits` adds
  // no token, which leaves the precision to ICU: the currency's own decimals, or compact rounding.
  if (settings.cash) {
    text += u" precision-currency-cash";
  } else if (!settings.increment.empty()) {
    text += u" precision-increment/";
    text += icu::UnicodeString::fromUTF8(settings.increment);
  } else if (settings.digits == 0) {
    text += u" precision-integer";
  } else if (settings.digits > 0) {
    text += u" .";
    // One zero per decimal place, both minimum and maximum: 3 gives ".000".
    for (int place = 0; place < settings.digits; ++place) text += u'0';
  }
  return text;
}

icu::number::LocalizedNumberFormatter probe_formatter(const probe_target& target,
                                                      const formatter_settings& settings) {
  UErrorCode status = U_ZERO_ERROR;
  UParseError where;
  // ICU takes a symbol of one's own in place of the standard symbol and of
  // the code, not of the narrow one: the narrow symbol stands in the place
  // of the standard one.
  formatter_settings asked = settings;
  if (target.registered && asked.display == currency_display::narrow) {
    asked.display = currency_display::symbol;
  }
  icu::number::LocalizedNumberFormatter formatter =
      icu::number::NumberFormatter::forSkeleton(skeleton(target.currency, asked), where, status)
          .locale(target.locale);
  if (U_FAILURE(status)) icu_failure("currency", target.currency, status);
  if (target.registered && asked.display != currency_display::name) {
    icu::DecimalFormatSymbols symbols(target.locale, status);
    if (U_FAILURE(status)) icu_failure("locale", target.locale_id, status);
    const bool code = asked.display == currency_display::code;
    symbols.setSymbol(
        code ? icu::DecimalFormatSymbols::kIntlCurrencySymbol
             : icu::DecimalFormatSymbols::kCurrencySymbol,
        icu::UnicodeString::fromUTF8(target.registered->text_in(settings.display)));
    formatter = formatter.symbols(symbols);
  }
  // ICU writes through a slower path until a formatter's third call, and
  // that path moves a digit past a full name where the locale spaces an
  // ISO code from the digits ("KWD 0.50 Kuwaiti dinars0" in en_AT): two
  // calls first, so that every probe and reference amount gets what every
  // later call does.
  for (int call = 0; call < 2; ++call) {
    status = U_ZERO_ERROR;
    formatter.formatDouble(0.0, status);
  }
  return formatter;
}

// Formats `amount` and splits the text into what stands before the number, the number's integer
// groups, and what stands after it. For "-$1,234.50" the number runs from 2 to 10, so the text
// before it is "-" and currency_sign, the text after is empty, and the groups are "1" and "234".
// Text without digits is an error unless `number_optional` is set.
reading read_probe(const icu::number::LocalizedNumberFormatter& formatter, double amount,
                   const std::string& locale, bool number_optional) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::number::FormattedNumber result = formatter.formatDouble(amount, status);
  const icu::UnicodeString text = result.toString(status);
  if (U_FAILURE(status)) icu_failure("locale", locale, status);

  // Start and limit begin at opposite ends so that the first number field sets both. If no field
  // does, the limit stays at 0 and the test after the loop sees that there are no digits.
  int32_t number_start = text.length();
  int32_t number_limit = 0;
  int32_t integer_start = 0;
  int32_t integer_limit = 0;
  int32_t currency_start = -1;
  int32_t currency_limit = -1;
  std::vector<std::pair<int32_t, int32_t>> separators;
  std::vector<std::pair<int32_t, int32_t>> words;
  reading out;

  icu::ConstrainedFieldPosition field;
  field.constrainCategory(UFIELD_CATEGORY_NUMBER);
  while (result.nextPosition(field, status)) {
    const int32_t start = field.getStart();
    const int32_t limit = field.getLimit();
    const auto piece = [&] { return utf8(icu::UnicodeString(text, start, limit - start)); };
    // Cases that break are parts of the number and widen its run below the switch. Those that
    // continue leave the run alone, so currency, compact words and signs remain in the surrounding
    // text.
    switch (field.getField()) {
      case UNUM_INTEGER_FIELD:
        integer_start = start;
        integer_limit = limit;
        break;
      case UNUM_GROUPING_SEPARATOR_FIELD:
        // The integer field spans its grouping marks, so their positions are kept to cut it up at
        // the end. Only the first mark's text is stored.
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
      case UNUM_COMPACT_FIELD:
        words.emplace_back(start, limit);
        continue;
      default:
        continue;
    }
    if (start < number_start) number_start = start;
    if (limit > number_limit) number_limit = limit;
  }
  if (U_FAILURE(status)) icu_failure("locale", locale, status);
  if (number_limit <= number_start) {
    if (!number_optional) icu_failure("locale", locale, U_INTERNAL_PROGRAM_ERROR);
    // With the number placed at the end of the text, everything falls into the part before it:
    // "mille euros" lands there whole, its compact word goes to compact_before, and the part after
    // is empty.
    out.digits = false;
    number_start = number_limit = text.length();
  }

  // ICU gives a "-" inside a word as a sign of its own (Nheengatu
  // "miliãu-ita"); the word is the whole run of its pieces on one side of
  // the digits, unless the currency stands between them.
  for (std::size_t i = 0; i < words.size();) {
    const bool before_digits = words[i].first < number_start;
    std::size_t last = i;
    // Extends the run while the next piece is on the same side of the digits. In "1 miliãu-ita"
    // the pieces 2 to 8 and 9 to 12 form one run, and the text from 2 to 12 is taken with its "-".
    while (last + 1 < words.size() && (words[last + 1].first < number_start) == before_digits) {
      ++last;
    }
    std::string& part = before_digits ? out.compact_before : out.compact;
    const int32_t start = words[i].first;
    const int32_t limit = words[last].second;
    // Taking the whole stretch would put the currency into the word, so here the pieces are joined
    // without what lies between them.
    if (currency_start >= start && currency_start < limit) {
      for (std::size_t each = i; each <= last; ++each) {
        part += utf8(icu::UnicodeString(text, words[each].first,
                                        words[each].second - words[each].first));
      }
    } else {
      part += utf8(icu::UnicodeString(text, start, limit - start));
    }
    i = last + 1;
  }

  icu::UnicodeString before(text, 0, number_start);
  icu::UnicodeString after(text, number_limit);
  const icu::UnicodeString sign(currency_sign);
  // Field positions count from the start of the whole text. They fit `before` unchanged, but
  // `after` begins at number_limit, which has to be subtracted. With no currency both tests fail
  // on -1, and a currency inside the number run belongs to neither part.
  if (currency_start >= 0 && currency_limit <= number_start) {
    before.replace(currency_start, currency_limit - currency_start, sign);
  } else if (currency_start >= number_limit) {
    after.replace(currency_start - number_limit, currency_limit - currency_start, sign);
  }
  out.around = {utf8(before), utf8(after)};

  int32_t from = integer_start;
  // Cuts the integer at its marks, which must be in text order: "1,234" with a mark from 1 to 2
  // gives "1", then continues from 2 and ends with "234". There is one group more than there are
  // marks; a text without digits gives a single empty group.
  for (const auto& mark : separators) {
    out.groups.emplace_back(text, from, mark.first - from);
    from = mark.second;
  }
  out.groups.emplace_back(text, from, integer_limit - from);
  return out;
}

// The locale is kept as the caller wrote it and serves only for error messages.
struct reference_formatter::state {
  icu::number::LocalizedNumberFormatter formatter;
  std::string locale;
};

// Turns the plain arguments into reference_options and delegates, so both constructors build the
// formatter in one place. Options without an argument here keep their defaults, and `compact` can
// only choose the short words.
reference_formatter::reference_formatter(const std::string& locale,
                                         const std::string& currency,
                                         currency_display display, bool accounting,
                                         bool half_even, int digits, bool compact)
    : reference_formatter(locale, currency, [&] {
        reference_options options;
        options.display = display;
        options.accounting = accounting;
        options.half_even = half_even;
        options.digits = digits;
        options.compact = compact ? compact_style::short_words : compact_style::none;
        return options;
      }()) {}

reference_formatter::reference_formatter(const std::string& locale,
                                         const std::string& currency,
                                         const reference_options& options) {
  formatter_settings settings;
  settings.display = options.display;
  settings.accounting = options.accounting;
  settings.compact = options.compact != compact_style::none;
  settings.compact_long = options.compact == compact_style::long_words;
  // One of the two modes is always named, so ICU's own default rounding mode never applies here.
  settings.rounding = options.half_even ? probe_rounding::half_even : probe_rounding::half_up;
  settings.digits = options.digits;
  settings.positive = options.positive;
  settings.cash = options.cash;
  settings.increment = options.increment;
  // resolve_target() throws its refusals before a formatter is made, so a constructed object
  // always holds a usable state.
  state_.reset(new state{probe_formatter(resolve_target(locale, currency), settings), locale});
}

// Defined where `state` is a complete type, which destroying it requires.
reference_formatter::~reference_formatter() = default;

void reference_formatter::format(double amount, std::string& out) const {
  UErrorCode status = U_ZERO_ERROR;
  const icu::number::FormattedNumber result = state_->formatter.formatDouble(amount, status);
  // toTempString() may only point into the storage of `result`, so `result` has to stay a named
  // local until the text is converted.
  const icu::UnicodeString text = result.toTempString(status);
  if (U_FAILURE(status)) icu_failure("locale", state_->locale, status);
  // Appends: what `out` already holds stays in front, so a caller reusing a string clears it
  // first. If ICU fails, the throw above comes before `out` is touched.
  text.toUTF8String(out);
}

}  // namespace tavix_icu
