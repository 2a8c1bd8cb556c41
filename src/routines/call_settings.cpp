/*
 * Turns the settings records built in R into a typed format_call or parse_call, refusing whatever
 * does not fit. record_fields() first sorts a record's values into slots numbered by the field
 * enums; each slot then goes through the converter for its kind, and settings that exclude one
 * another are checked once they are converted. Named choices are matched against the
 * setting_choices arrays, which setting_choices_list() also hands to R. remember_setting_names()
 * only speeds up the name lookup: without it, names are compared by their bytes.
 */
#include "routines/call_settings.h"

#include <array>
#include <cmath>
#include <cstring>

#include "engine/number_text.h"
#include "engine/refusal.h"
#include "engine/shown_text.h"
#include "engine/unicode_text.h"
#include "routines/native_text.h"
#include "routines/routine_frame.h"
#include "routines/routines.h"

namespace tavix_r {

namespace {

// The noreturn mark matters to whole_number() and choice_of(), which end on this call without
// returning a value.
[[noreturn]] void refuse(const std::string& message) {
  throw tavix::refusal(tavix::refusal_kind::argument, message);
}

// The values of a settings record (R/format_settings.R,
// R/parse_settings.R), found by name once per call: `names` in the order
// the record is read, each there once, and no other.
// The strings of the symbols of `names`, which live as long as the session.
template <std::size_t count>
void remember_symbol_names(const std::array<const char*, count>& names,
                           std::array<SEXP, count>& out) {
  for (std::size_t at = 0; at < count; ++at) out[at] = PRINTNAME(Rf_install(names[at]));
}

// R writes the names of a list built as list(locale = ...) with the strings
// of the symbols (`symbols`, remembered when the package loads): a name is
// mostly that very string, found without comparing bytes.
template <std::size_t count>
std::array<SEXP, count> record_fields(SEXP record, const std::array<const char*, count>& names,
                                      const std::array<SEXP, count>& symbols) {
  // A list without names gives NULL here, which is not a character vector, so the test below
  // refuses it together with anything that is no list.
  const SEXP given = Rf_getAttrib(record, R_NamesSymbol);
  if (TYPEOF(record) != VECSXP || TYPEOF(given) != STRSXP) {
    refuse("the settings must be a named list, as the settings builder makes it");
  }
  // A null pointer marks a slot not yet filled. R's NULL is a real object with a non-null pointer,
  // so a setting given as NULL counts as present and is left for its converter to interpret.
  std::array<SEXP, count> fields;
  fields.fill(nullptr);
  for (R_xlen_t i = 0; i < XLENGTH(record); ++i) {
    const SEXP given_name = STRING_ELT(given, i);
    const char* name = CHAR(given_name);
    // The builder writes them in order: the first name tried is mostly it.
    std::size_t at = static_cast<std::size_t>(i) < count ? static_cast<std::size_t>(i) : 0;
    std::size_t tried = 0;
    // The search starts at the entry's own position and wraps round, trying each name at most
    // once. A "locale" found at position 2 of a 15-name record misses names 2 to 14, wraps to 0
    // and matches there with tried at 13. The pointer test comes first so that strcmp() runs only
    // when the strings are different objects.
    while (tried < count && given_name != symbols[at] &&
           std::strcmp(name, names[at]) != 0) {
      at = (at + 1) % count;
      ++tried;
    }
    // The loop reaches `count` only when no name matched. A record with too many entries also ends
    // in a refusal, since some entry must then be unknown or repeated.
    if (tried == count) {
      refuse("the settings have no setting " + tavix::shown_text(name));
    }
    if (fields[at] != nullptr) {
      refuse("the settings give " + tavix::shown_text(name) + " twice");
    }
    // The value still belongs to the record, so the returned slots are usable only while the
    // caller keeps the record alive.
    fields[at] = VECTOR_ELT(record, i);
  }
  for (std::size_t at = 0; at < count; ++at) {
    if (fields[at] == nullptr) {
      refuse(std::string("the settings lack `") + names[at] + "`");
    }
  }
  return fields;
}

// Returns whether the setting was given. NULL gives false and leaves `out` as it was, while an
// empty string counts as given and gives true.
bool text_setting(SEXP value, const char* name, std::string& out) {
  if (Rf_isNull(value)) return false;
  if (TYPEOF(value) != STRSXP || XLENGTH(value) != 1 || STRING_ELT(value, 0) == NA_STRING) {
    refuse(std::string("`") + name + "` must be a single string");
  }
  out = utf8_text(STRING_ELT(value, 0));
  return true;
}

std::string choice(SEXP value, const char* name) {
  if (TYPEOF(value) != STRSXP || XLENGTH(value) != 1 || STRING_ELT(value, 0) == NA_STRING) {
    refuse(std::string("`") + name + "` must be a single string");
  }
  return CHAR(STRING_ELT(value, 0));
}

bool flag(SEXP value, const char* name) {
  if (TYPEOF(value) != LGLSXP || XLENGTH(value) != 1 || LOGICAL(value)[0] == NA_LOGICAL) {
    refuse(std::string("`") + name + "` must be TRUE or FALSE");
  }
  return LOGICAL(value)[0] != 0;
}

// A whole number from `lowest` to `highest`, or NA where `na` allows it
// (giving -2).
int whole_number(SEXP value, const char* name, int lowest, int highest, bool na) {
  // Any other length skips to the refusal at the end. A bare NA in R is logical, which is why that
  // type is let in for NA alone; TRUE and FALSE are refused.
  if (XLENGTH(value) == 1) {
    double number = NAN;
    if (TYPEOF(value) == INTSXP) {
      number = INTEGER(value)[0] == NA_INTEGER ? NAN : INTEGER(value)[0];
    } else if (TYPEOF(value) == REALSXP) {
      number = REAL(value)[0];
    } else if (TYPEOF(value) == LGLSXP && LOGICAL(value)[0] == NA_LOGICAL) {
      number = NAN;
    } else {
      refuse(std::string("`") + name + "` must be a whole number");
    }
    // Where NA is not allowed, a NaN goes on to the range test, fails its comparisons and is
    // refused below. The -2 is distinct from real values only as long as `lowest` is above it.
    if (std::isnan(number) && na) return -2;
    // Doubles pass if they are whole: 2.0 gives 2, while 2.5 differs from its floor and is
    // refused. An infinite value fails one of the bounds.
    if (number >= lowest && number <= highest && number == std::floor(number)) {
      return static_cast<int>(number);
    }
  }
  refuse(std::string("`") + name + "` must be a whole number from " + std::to_string(lowest) +
         " to " + std::to_string(highest));
}

// NULL leaves the result as constructed. Otherwise one string serves all `n` amounts or there is
// one for each. Missing elements are not looked for here.
per_amount per_amount_setting(SEXP value, const char* name, R_xlen_t n) {
  per_amount out;
  if (Rf_isNull(value)) return out;
  if (TYPEOF(value) != STRSXP || (XLENGTH(value) != 1 && XLENGTH(value) != n)) {
    refuse(std::string("`") + name + "` must be a character vector of length 1 or " +
           std::to_string(n));
  }
  out.values = value;
  return out;
}

// The index of `value` among `names`; any other name is refused as R's
// check_choice() refuses it.
template <std::size_t count>
std::size_t choice_of(SEXP value, const char* name, const std::array<const char*, count>& names) {
  const std::string given = choice(value, name);
  std::string listed;
  // The quoted list for the message grows as names fail to match, so it is complete exactly when
  // the loop runs out and the refusal needs it.
  for (std::size_t index = 0; index < count; ++index) {
    if (given == names[index]) return index;
    listed += (index == 0 ? "\"" : ", \"") + std::string(names[index]) + "\"";
  }
  refuse(std::string("`") + name + "` must be one of " + listed + ", not " +
         tavix::shown_text(given) + ".");
}

tavix::negative_form negative_of(SEXP value) {
  static const tavix::negative_form forms[] = {
      tavix::negative_form::minus, tavix::negative_form::parens,
      tavix::negative_form::accounting};
  // The index from choice_of() is used directly, so `forms` must keep the order and length of
  // setting_choices::negative. The same holds for the tables in positive_of() and display_of().
  return forms[choice_of(value, "negative", setting_choices::negative)];
}

// FALSE, TRUE (the short words), "short" or "long".
void compact_of(SEXP value, tavix::writer_options& options) {
  if (TYPEOF(value) == STRSXP) {
    options.compact = true;
    // Position 1 of setting_choices::compact selects the long words, so reordering that array
    // would change what is written.
    options.compact_long = choice_of(value, "compact", setting_choices::compact) == 1;
    return;
  }
  options.compact = flag(value, "compact");
}

tavix::positive_sign positive_of(SEXP value) {
  static const tavix::positive_sign signs[] = {tavix::positive_sign::plain,
                                               tavix::positive_sign::plus,
                                               tavix::positive_sign::plus_except_zero};
  return signs[choice_of(value, "positive", setting_choices::positive)];
}

// A positive, finite step, kept as the shortest decimal that reads back to
// it ("0.05"), so that it is rounded to exactly as it was typed.
std::string increment_of(SEXP value) {
  if (TYPEOF(value) != REALSXP && TYPEOF(value) != INTSXP) {
    refuse("`increment` must be a positive number");
  }
  // A wrong length becomes NaN, so that the single test below refuses it along with NA, zero and
  // negative steps. Written as !(step > 0), the test is true for NaN, which step <= 0 would let
  // through.
  const double step = XLENGTH(value) != 1 ? NAN : Rf_asReal(value);
  if (!(step > 0) || !std::isfinite(step)) refuse("`increment` must be a positive number");
  char buffer[tavix::shortest_text_capacity];
  return std::string(tavix::shortest_decimal_text(step, buffer));
}

// A step rounds the amount itself; a compact amount is rounded in its own
// scale (ICU would put the step on the scaled number: 0.05 in thousands),
// and the cash decimals are the currency's.
void check_step_settings(const tavix::writer_options& options) {
  // The caller comes here only if cash or an increment is set, so this names the one in use.
  // Having both is refused before the name is needed.
  const std::string which = options.cash ? "`cash = TRUE`" : "`increment`";
  if (options.cash && !options.increment.empty()) {
    refuse("Give `cash = TRUE` or an `increment`, not both.");
  }
  if (options.compact) {
    refuse(which + " cannot be combined with `compact`, whose amounts are rounded in "
           "their own scale; round the amounts first.");
  }
  // Digits count as given from 0 up, so `digits = 0` conflicts with cash as well; a negative value
  // means they were not set.
  if (options.cash && options.digits >= 0) {
    refuse("`cash = TRUE` writes the currency's cash decimals; give `digits` (" +
           std::to_string(options.digits) + ") or `cash`, not both.");
  }
}

// A mark to read amounts by: at least one character, none of them a digit,
// a letter or a sign, which the reading of an amount needs as themselves.
void check_reading_mark(const std::string& marks) {
  // Decodes whole characters rather than bytes, since a mark may take several bytes in UTF-8. An
  // empty string starts out unusable, and the loop stops at the first character that will not do:
  // in ".-" the full stop passes and the minus ends it. U+2010 and U+2011 are hyphens, refused
  // like the signs.
  const auto* bytes = reinterpret_cast<const unsigned char*>(marks.data());
  bool usable = !marks.empty();
  for (std::size_t at = 0; usable && at < marks.size();) {
    char32_t code = 0;
    at += tavix::decode_utf8(bytes, marks.size(), at, code);
    usable = tavix::digit_value(code) < 0 && !tavix::is_letter(code) && code != '+' &&
             code != '-' && !tavix::is_dash_minus(code) && code != 0x2010 && code != 0x2011;
  }
  if (!usable) {
    refuse("`decimal_mark` must be marks that are no digit, letter or sign, not " +
           tavix::shown_text(marks) + ".");
  }
  if (marks.find('.') != std::string::npos && marks.find(',') != std::string::npos) {
    refuse("`decimal_mark` must be one of \".\" and \",\", not both: \"auto\" reads each "
           "string by the mark it shows.");
  }
}

}  // namespace

tavix::rounding_mode rounding_of(SEXP value) {
  // Only the first name gives half up; a further name added to setting_choices::rounding would
  // come out as half even unless it gets a case here.
  return choice_of(value, "rounding", setting_choices::rounding) == 0
             ? tavix::rounding_mode::half_up
             : tavix::rounding_mode::half_even;
}

tavix::currency_display display_of(SEXP value) {
  static const tavix::currency_display displays[] = {tavix::currency_display::symbol,
                                                     tavix::currency_display::narrow,
                                                     tavix::currency_display::code,
                                                     tavix::currency_display::name};
  return displays[choice_of(value, "display", setting_choices::display)];
}

std::string utf8_text(SEXP string) { return utf8_copy(string); }

// The fields of the records, as their builders name them.
enum format_field {
  f_locale, f_currency, f_symbol, f_symbol_first, f_group_size, f_decimal_mark, f_group_mark,
  f_digits, f_negative, f_rounding, f_display, f_compact, f_positive, f_cash, f_increment,
  format_field_count
};
// Must follow the order of format_field, because record_fields() files each value under the index
// of its name. Too many names do not compile, but too few leave null pointers at the end, which
// strcmp() cannot take.
constexpr std::array<const char*, format_field_count> format_fields = {
    "locale", "currency", "symbol", "symbol_first", "group_size", "decimal_mark",
    "group_mark", "digits", "negative", "rounding", "display", "compact", "positive", "cash",
    "increment"};

enum parse_field {
  p_locale, p_currency, p_decimal_mark, p_compact, p_problems, parse_field_count
};
constexpr std::array<const char*, parse_field_count> parse_fields = {
    "locale", "currency", "decimal_mark", "compact", "problems"};

// Null until the package loads, when a name is compared by its bytes.
static std::array<SEXP, format_field_count> format_symbols{};
static std::array<SEXP, parse_field_count> parse_symbols{};

void remember_setting_names() {
  remember_symbol_names(format_fields, format_symbols);
  remember_symbol_names(parse_fields, parse_symbols);
}

// `n` is the number of amounts, against which the per-amount settings are measured. Optional
// settings given as NULL keep the defaults of the options. Fields are converted one at a time, so
// the first bad one is reported, and the checks on combinations come last because they need the
// converted values.
format_call format_call_of(SEXP settings, R_xlen_t n) {
  const std::array<SEXP, format_field_count> field =
      record_fields(settings, format_fields, format_symbols);
  format_call call;
  call.locale = per_amount_setting(field[f_locale], "locale", n);
  call.currency = per_amount_setting(field[f_currency], "currency", n);
  tavix::notation_overrides& given = call.options.given;
  given.has_symbol = text_setting(field[f_symbol], "symbol", given.symbol);
  if (!Rf_isNull(field[f_symbol_first])) {
    given.symbol_first = flag(field[f_symbol_first], "symbol_first") ? 1 : 0;
  }
  if (!Rf_isNull(field[f_group_size])) {
    const int groups = whole_number(field[f_group_size], "group_size", 1, INT_MAX - 1, true);
    // Since whole_number() accepts nothing below 1 here, a 0 in the options can come only from NA:
    // a given 3 stays 3, and a given 0 has already been refused.
    given.group_size = groups == -2 ? 0 : groups;
  }
  given.has_decimal_mark = text_setting(field[f_decimal_mark], "decimal_mark", given.decimal_mark);
  given.has_group_mark = text_setting(field[f_group_mark], "group_mark", given.group_mark);
  if (!Rf_isNull(field[f_digits])) {
    call.options.digits =
        whole_number(field[f_digits], "digits", 0, tavix::max_fixed_digits, false);
  }
  call.options.negative = negative_of(field[f_negative]);
  call.options.rounding = rounding_of(field[f_rounding]);
  call.display = display_of(field[f_display]);
  compact_of(field[f_compact], call.options);
  call.options.positive = positive_of(field[f_positive]);
  call.options.cash = flag(field[f_cash], "cash");
  // An empty increment means none was given; increment_of() returns the text of a positive number
  // or refuses, so the two cases cannot be confused.
  if (!Rf_isNull(field[f_increment])) call.options.increment = increment_of(field[f_increment]);
  // An empty symbol also counts as given, so `symbol = ""` is refused with names too.
  if (call.display == tavix::currency_display::name && call.options.given.has_symbol) {
    refuse("`symbol` cannot be given with `display = \"name\"`: the name is the locale's "
           "word for each amount, not \"" + given.symbol + "\".");
  }
  if (call.options.cash || !call.options.increment.empty()) check_step_settings(call.options);
  return call;
}

parse_call parse_call_of(SEXP x, SEXP settings) {
  if (TYPEOF(x) != STRSXP) refuse("`x` must be a character vector");
  const R_xlen_t n = XLENGTH(x);
  const std::array<SEXP, parse_field_count> field =
      record_fields(settings, parse_fields, parse_symbols);
  parse_call call;
  call.locale = per_amount_setting(field[p_locale], "locale", n);
  call.currency = per_amount_setting(field[p_currency], "currency", n);
  call.has_decimal_mark = text_setting(field[p_decimal_mark], "decimal_mark", call.decimal_mark);
  // "auto" has to be caught before check_reading_mark(), which would refuse it for its letters.
  // The text "auto" stays in decimal_mark, so that field has meaning only while has_decimal_mark
  // is true.
  if (call.has_decimal_mark && call.decimal_mark == "auto") {
    call.has_decimal_mark = false;
    call.auto_mark = true;
  } else if (call.has_decimal_mark) {
    check_reading_mark(call.decimal_mark);
  }
  call.compact = flag(field[p_compact], "compact");
  // Problems are gathered for every choice except the one at position 1, so the order of
  // setting_choices::problems matters here.
  call.gather_problems = choice_of(field[p_problems], "problems", setting_choices::problems) != 1;
  return call;
}

}  // namespace tavix_r

namespace tavix_r {

namespace {

template <std::size_t count>
SEXP character_vector(const std::array<const char*, count>& names) {
  Rcpp::CharacterVector out(count);
  for (std::size_t i = 0; i < count; ++i) out[static_cast<R_xlen_t>(i)] = names[i];
  return out;
}

}  // namespace

// These are the same arrays that choice_of() matches against, so the names R receives cannot drift
// from those accepted. The logical values that `compact` also takes are not among them.
SEXP setting_choices_list() {
  return Rcpp::List::create(Rcpp::_["negative"] = character_vector(setting_choices::negative),
                            Rcpp::_["rounding"] = character_vector(setting_choices::rounding),
                            Rcpp::_["display"] = character_vector(setting_choices::display),
                            Rcpp::_["compact"] = character_vector(setting_choices::compact),
                            Rcpp::_["positive"] = character_vector(setting_choices::positive),
                            Rcpp::_["problems"] = character_vector(setting_choices::problems));
}

}  // namespace tavix_r

RcppExport SEXP tavix_setting_choices_() {
  TAVIX_BEGIN
  return tavix_r::setting_choices_list();
  TAVIX_END
}
