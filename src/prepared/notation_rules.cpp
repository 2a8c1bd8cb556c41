#include "prepared/notation_rules.h"

#include <algorithm>
#include <string_view>

#include "engine/refusal.h"
#include "engine/shown_text.h"
#include "engine/unicode_text.h"

namespace tavix {

namespace {

// U+00A4, where the symbol goes in a described affix.
constexpr std::string_view symbol_sign = "\xC2\xA4";

// The spaces that move with the symbol: space, no-break, narrow no-break.
std::size_t space_before(std::string_view text, std::size_t end) {
  // The result is the length in bytes of the one space that ends at `end`, and 0 ends the caller's
  // loop. The tests on `end` keep the subtractions from wrapping below zero.
  if (end >= 1 && text[end - 1] == ' ') return 1;
  if (end >= 2 && text.substr(end - 2, 2) == "\xC2\xA0") return 2;
  if (end >= 3 && text.substr(end - 3, 3) == "\xE2\x80\xAF") return 3;
  return 0;
}
std::size_t space_after(std::string_view text, std::size_t start) {
  // `start` may equal the size: substr() then gives an empty rest and the result is 0, as for a
  // prefix that ends in the symbol.
  const std::string_view rest = text.substr(start);
  if (!rest.empty() && rest[0] == ' ') return 1;
  if (rest.substr(0, 2) == "\xC2\xA0") return 2;
  if (rest.substr(0, 3) == "\xE2\x80\xAF") return 3;
  return 0;
}

// Moves the symbol of one form to the other side of the digits, with the
// spaces between it and them; signs and other text stay where they were.
affixes move_symbol(const affixes& around, bool first) {
  // A form without the symbol on the side it should leave is returned unchanged, so asking for the
  // side it already has does no harm.
  affixes out = around;
  if (!first) {
    const std::size_t at = around.prefix.rfind(symbol_sign);
    if (at == std::string::npos) return out;
    std::size_t gap_end = at + symbol_sign.size();
    for (std::size_t step; (step = space_after(around.prefix, gap_end)) > 0;) gap_end += step;
    const std::string gap =
        around.prefix.substr(at + symbol_sign.size(), gap_end - at - symbol_sign.size());
    out.prefix = around.prefix.substr(0, at) + around.prefix.substr(gap_end);
    out.suffix = gap + std::string(symbol_sign) + around.suffix;
  } else {
    const std::size_t at = around.suffix.find(symbol_sign);
    if (at == std::string::npos) return out;
    std::size_t gap_start = at;
    for (std::size_t step; (step = space_before(around.suffix, gap_start)) > 0;) {
      gap_start -= step;
    }
    const std::string gap = around.suffix.substr(gap_start, at - gap_start);
    out.suffix = around.suffix.substr(0, gap_start) +
                 around.suffix.substr(at + symbol_sign.size());
    out.prefix = around.prefix + std::string(symbol_sign) + gap;
  }
  return out;
}

// Searches only the original text, never what was put in, so a symbol that itself holds U+00A4 is
// not filled again.
std::string filled(const std::string& text, const std::string& symbol) {
  std::string out;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(symbol_sign, from)) != std::string::npos;) {
    out.append(text, from, at - from);
    out += symbol;
    from = at + symbol_sign.size();
  }
  out.append(text, from, std::string::npos);
  return out;
}

affixes placed(const affixes& around, const writer_options& options,
               const std::string& symbol) {
  // The move has to come before the filling, since move_symbol() finds the symbol by U+00A4. A
  // `symbol_first` of -1 keeps the side the affixes came with.
  const affixes moved = options.given.symbol_first >= 0
                            ? move_symbol(around, options.given.symbol_first == 1)
                            : around;
  return {filled(moved.prefix, symbol), filled(moved.suffix, symbol)};
}

affixes in_brackets(const affixes& around) {
  return {"(" + around.prefix, around.suffix + ")"};
}

// `text` with every `from` replaced by `to`; whether there was one.
bool replace_all(std::string& text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so a `to` that contains `from` is not replaced
  // again. `from` must not be empty, as find() would then match at every position and the loop
  // would not end; plus_form() tests for that.
  bool found = false;
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
    found = true;
  }
  return found;
}

std::string quoted(const std::string& text) { return shown_text(text); }

[[noreturn]] void refuse(const std::string& message) {
  throw refusal(refusal_kind::argument, message);
}

// The dashes read as a minus sign, with the hyphens that are one right
// before a digit, the em dash and the superscript and subscript minus.
bool is_minus_character(char32_t code) {
  return code == U'-' || is_dash_minus(code) || code == 0x2010 || code == 0x2011 ||
         code == 0x2014 || code == 0x207B || code == 0x208B;
}

bool is_sign_character(char32_t code) {
  return is_minus_character(code) || code == U'+' || code == U'(' || code == U')' ||
         code == 0xFF0B || code == 0x207A || code == 0x208A;
}

// The characters of `text`, decoded.
std::u32string characters_of(const std::string& text) {
  std::u32string out;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  for (std::size_t at = 0; at < text.size();) {
    char32_t code = 0;
    at += decode_utf8(bytes, text.size(), at, code);
    out += code;
  }
  return out;
}

// Whether any character of `text` is one `test` picks.
template <typename Test>
bool holds(const std::string& text, Test test) {
  const std::u32string codes = characters_of(text);
  return std::any_of(codes.begin(), codes.end(), test);
}

// The reader takes the fullwidth full stop and comma for "." and ",".
char32_t as_read(char32_t code) {
  if (code == 0xFF0E) return U'.';
  if (code == 0xFF0C) return U',';
  return code;
}

// Whether `text` holds `code`, or a character read as it.
bool holds_as_read(const std::string& text, char32_t code) {
  return holds(text, [&](char32_t c) { return as_read(c) == as_read(code); });
}

bool shares_character(const std::string& text, const std::string& other) {
  return holds(other, [&](char32_t code) { return holds_as_read(text, code); });
}

// U+066B, the Arabic decimal separator, which every reading takes for a
// decimal mark.
bool is_arabic_decimal(char32_t code) { return code == 0x066B; }

bool is_digit(char32_t code) { return digit_value(code) >= 0; }

// A mark is read back as a mark only where it is none of a digit, a letter
// (an "e" writes an exponent) and a sign.
bool is_no_mark(char32_t code) {
  return is_digit(code) || is_letter(code) || is_sign_character(code);
}

// The decimal and group marks of every script that a reading takes beside
// digits, whatever its own marks.
bool is_mark_of_any_script(char32_t code) {
  return is_usual_group_mark(code) || is_arabic_decimal(code);
}

// Characters that stand between a symbol and the digits without parting
// them: spaces and direction marks.
bool is_gap(char32_t code) { return is_amount_space(code) || is_direction_mark(code); }

// Whether the mark at `at` of `symbol` ends a word, as the reader takes a
// full stop after letters ("Rs.", "kr.", "S/."): a letter right before it,
// or a '/' right after one (direction marks passed over).
bool ends_word(const std::u32string& symbol, std::size_t at) {
  const auto before = [&](std::size_t from) {
    while (from > 0 && is_direction_mark(symbol[from - 1])) --from;
    return from;
  };
  std::size_t from = before(at);
  if (from > 0 && symbol[from - 1] == U'/') from = before(from - 1);
  return from > 0 && is_letter(symbol[from - 1]);
}

// The mark that `symbol` begins with, or ends with other than after a
// letter, spaces and direction marks aside; 0 for none. `is_mark` tells the
// marks.
template <typename Test>
char32_t mark_at_end(const std::u32string& symbol, Test is_mark) {
  std::size_t first = 0;
  while (first < symbol.size() && is_gap(symbol[first])) ++first;
  std::size_t last = symbol.size();
  while (last > first && is_gap(symbol[last - 1])) --last;
  if (first == last) return 0;
  if (is_mark(symbol[first])) return symbol[first];
  if (is_mark(symbol[last - 1]) && !ends_word(symbol, last - 1)) return symbol[last - 1];
  return 0;
}

// A mark on the side of the symbol that faces the digits, with nothing but
// spaces between, is read as part of the amount ("1,234.50." reads as
// 123450), unless it ends a word. The symbol may stand on either side, so
// both of its ends are held to this, with the marks of every script and
// those the notation writes. A notation as the locale gives it is ICU's and
// not checked; with marks given, the symbol in effect must fit them.
void check_symbol_ends(const std::string& symbol, const notation_overrides& given,
                       const notation& form) {
  if (!given.has_symbol && !given.has_decimal_mark && !given.has_group_mark) return;
  // U+FFFD stands for a byte that is not UTF-8 too, which no reading takes
  // for a mark.
  const auto is_mark = [&](char32_t code) {
    return !is_amount_space(code) && code != 0xFFFD &&
           (is_mark_of_any_script(code) || holds_as_read(form.decimal_mark, code) ||
            holds_as_read(form.group_mark, code));
  };
  const char32_t mark = mark_at_end(characters_of(symbol), is_mark);
  if (mark == 0) return;
  if (given.has_symbol) {
    refuse("`symbol` must not begin with a decimal or group mark, nor end with one but after a "
           "letter (\"kr.\"), which would read as part of the amount; not " +
           quoted(symbol) + ".");
  }
  const bool decimal = given.has_decimal_mark && holds_as_read(form.decimal_mark, mark);
  if (!decimal && !(given.has_group_mark && holds_as_read(form.group_mark, mark))) return;
  refuse(std::string("`") + (decimal ? "decimal_mark" : "group_mark") +
         "` must not be a mark that the symbol " + quoted(symbol) +
         " begins or ends with, which would read as part of the amount; give `symbol` too.");
}

// Whether `code` is a mark that dashes right after it, after the digits,
// read as no cents ("12,-", "269/-", "945:-"): a full stop, comma, slash or
// colon, or a character of the notation's marks.
bool starts_no_cents(char32_t code, const notation& form) {
  const char32_t read = as_read(code);
  // U+FFFD stands for a byte that is not UTF-8 too, which is no mark.
  return read == U'.' || read == U',' || code == U'/' || code == U':' ||
         (code != 0xFFFD &&
          (holds_as_read(form.decimal_mark, code) || holds_as_read(form.group_mark, code)));
}

// Refuses a form whose text right after the digits (direction marks aside)
// is a mark and a dash: a reader takes it for no cents, not a minus sign.
// `whose` names the argument the text comes from.
void check_no_cents_suffixes(const notation& form, const std::string& minus_sign,
                             const char* whose) {
  const std::u32string minus = characters_of(minus_sign);
  const auto is_dash = [&](char32_t code) {
    return is_minus_character(code) ||
           (!is_direction_mark(code) && minus.find(code) != std::u32string::npos);
  };
  for (const affixes* around : {&form.positive, &form.negative, &form.zero}) {
    const std::u32string suffix = characters_of(around->suffix);
    std::size_t at = 0;
    while (at < suffix.size() && is_direction_mark(suffix[at])) ++at;
    if (at + 1 < suffix.size() && starts_no_cents(suffix[at], form) && is_dash(suffix[at + 1])) {
      refuse(std::string("`") + whose + "` gives a form whose text after the digits, " +
             quoted(around->suffix) + ", starts with a mark and a dash, which would read as "
             "no cents (\"12,-\") and not as a sign.");
    }
  }
}

// Refuses a piece that holds a direction embedding, override or isolate,
// which can show the digits in another order than they are written.
void check_no_override(bool has, const std::string& piece, const char* name) {
  if (has && holds(piece, is_direction_override)) {
    refuse(std::string("`") + name +
           "` must not contain a direction embedding, override or isolate character "
           "(U+202A to U+202E, U+2066 to U+2069), not " + quoted(piece) + ".");
  }
}

void check_pieces(const notation_overrides& given) {
  if (given.has_symbol && holds(given.symbol, is_digit)) {
    refuse("`symbol` must not contain a digit, not " + quoted(given.symbol) + ".");
  }
  if (given.has_symbol && holds(given.symbol, is_sign_character)) {
    refuse("`symbol` must not contain a sign (a minus, a plus or a bracket), not " +
           quoted(given.symbol) + ".");
  }
  check_no_override(given.has_symbol, given.symbol, "symbol");
  check_no_override(given.has_decimal_mark, given.decimal_mark, "decimal_mark");
  check_no_override(given.has_group_mark, given.group_mark, "group_mark");
  if (given.has_decimal_mark && holds(given.decimal_mark, is_no_mark)) {
    refuse("`decimal_mark` must not contain a digit, a letter or a sign, not " +
           quoted(given.decimal_mark) + ".");
  }
  if (given.has_group_mark && holds(given.group_mark, is_no_mark)) {
    refuse("`group_mark` must not contain a digit, a letter or a sign, not " +
           quoted(given.group_mark) + ".");
  }
  if (given.has_group_mark && holds(given.group_mark, is_arabic_decimal)) {
    refuse("`group_mark` must not contain the Arabic decimal separator U+066B, which reads "
           "as a decimal mark, not " + quoted(given.group_mark) + ".");
  }
}

// Marks that share a character cannot be told apart in "1,234,50" (the
// reader takes each character of the decimal mark for one). `whose` names
// where the mark that was not given comes from.
void check_marks_differ(const notation& form, const notation_overrides& given,
                        const char* whose) {
  // With a group size of 0 no group mark is written, so the marks may be equal. That is why this
  // runs after apply_marks() has set the final size and marks.
  if (form.primary_group == 0 || form.decimal_mark.empty() ||
      !shares_character(form.group_mark, form.decimal_mark)) {
    return;
  }
  if (given.has_decimal_mark && given.has_group_mark) {
    refuse("`decimal_mark` and `group_mark` must not share a character, as " +
           quoted(form.decimal_mark) + " and " + quoted(form.group_mark) + " do.");
  }
  // Names the mark the caller left out. With `decimal_mark` "," given on the plain notation, the
  // message says that "," is the default `group_mark` and asks for that one too.
  const std::string other = given.has_decimal_mark ? "group_mark" : "decimal_mark";
  const std::string& theirs = given.has_decimal_mark ? form.group_mark : form.decimal_mark;
  refuse("`decimal_mark` and `group_mark` must differ: " + quoted(theirs) + " is the " +
         whose + " `" + other + "`; give `" + other + "` too.");
}

void apply_marks(notation& form, const notation_overrides& given) {
  // A given size sets both groups, so a locale that writes 12,34,567 with groups of 3 and then 2
  // writes 1,234,567 when 3 is given. The test also keeps -1 from becoming a huge unsigned size.
  if (given.group_size >= 0) {
    form.primary_group = static_cast<std::size_t>(given.group_size);
    form.secondary_group = form.primary_group;
  }
  if (given.has_decimal_mark) form.decimal_mark = given.decimal_mark;
  if (given.has_group_mark) form.group_mark = given.group_mark;
}

}  // namespace

affixes plus_form(const affixes& positive, const affixes& negative,
                  const std::string& minus_sign, const std::string& plus_sign) {
  affixes out = negative;
  if (!minus_sign.empty()) {
    // Both sides are replaced in statements of their own; joined by || in one condition, a minus
    // found in the prefix would leave the suffix untouched.
    const bool before = replace_all(out.prefix, minus_sign, plus_sign);
    const bool after = replace_all(out.suffix, minus_sign, plus_sign);
    if (before || after) return out;
  }
  return {plus_sign + positive.prefix, positive.suffix};
}

// `form.positive` must already hold the form without a plus, because it is saved as the zero form
// before `plus` overwrites it. With `plus_except_zero`, 5 is then written "+$5" and zero "$0".
void use_plus_form(notation& form, const affixes& plus, positive_sign positive) {
  if (positive == positive_sign::plain) return;
  form.zero_form = positive == positive_sign::plus_except_zero;
  form.zero = form.zero_form ? form.positive : affixes{};
  form.positive = plus;
  // The plus sign is the form's, not a text's second one.
  form.keep_plus = false;
}

namespace {

// The affixes of each sign for the negative form the options ask: the minus
// form or the accounting one (the pair the caller gives), or brackets
// around the positive form; and, where plus signs are asked for, the
// positive form that shows one. Every locale notation, compact form and
// exact-one form takes its signs from here, the plain notation from the
// engine's plain_notation().
struct signed_affixes {
  affixes positive;
  affixes negative;
  affixes plus;
};

signed_affixes signed_forms(const affixes& positive, const affixes& negative,
                            const tavix_icu::currency_description& about,
                            const writer_options& options, const std::string& symbol) {
  const bool parens = options.negative == negative_form::parens;
  const affixes written_negative = parens ? in_brackets(positive) : negative;
  signed_affixes out;
  out.positive = placed(positive, options, symbol);
  out.negative = parens ? in_brackets(out.positive) : placed(written_negative, options, symbol);
  if (options.positive != positive_sign::plain) {
    out.plus = placed(plus_form(positive, written_negative, about.minus_sign, about.plus_sign),
                      options, symbol);
  }
  return out;
}

}  // namespace

notation locale_notation_for(const tavix_icu::currency_description& about,
                             const writer_options& options) {
  check_pieces(options.given);
  const std::string& symbol = options.given.has_symbol ? options.given.symbol : about.symbol;
  notation form;
  const bool accounting = options.negative == negative_form::accounting;
  const signed_affixes signs =
      accounting
          ? signed_forms(about.accounting_positive, about.accounting_negative, about, options,
                         symbol)
          : signed_forms(about.positive, about.negative, about, options, symbol);
  form.positive = signs.positive;
  form.negative = signs.negative;
  use_plus_form(form, signs.plus, options.positive);
  form.digits = about.digits;
  form.decimal_mark = about.decimal_mark;
  form.group_mark = about.group_mark;
  form.primary_group = accounting ? about.accounting_primary_group : about.primary_group;
  form.secondary_group =
      accounting ? about.accounting_secondary_group : about.secondary_group;
  form.minimum_grouping = about.minimum_grouping;
  form.keep_plus = false;
  apply_marks(form, options.given);
  check_marks_differ(form, options.given, "locale's");
  check_symbol_ends(symbol, options.given, form);
  check_no_cents_suffixes(form, about.minus_sign, options.given.has_symbol ? "symbol" : "locale");
  return form;
}

notation locale_name_notation_for(const tavix_icu::currency_description& about,
                                  const tavix_icu::name_form& form,
                                  const writer_options& options) {
  // Works on a copy in which the name takes the symbol's place, leaving digits, marks and groups
  // as the locale has them. A symbol given by the caller still wins over the name, since
  // locale_notation_for() looks at that first.
  tavix_icu::currency_description named = about;
  named.symbol = form.name;
  named.positive = form.positive;
  named.negative = form.negative;
  named.accounting_positive = form.accounting_positive;
  named.accounting_negative = form.accounting_negative;
  return locale_notation_for(named, options);
}

notation plain_notation_for(const writer_options& options) {
  check_pieces(options.given);
  const notation_overrides& given = options.given;
  const std::string symbol = given.has_symbol ? given.symbol : "$";
  const bool first = given.symbol_first != 0;
  const negative_style style =
      options.negative == negative_form::minus ? negative_style::minus : negative_style::parens;
  notation form = plain_notation(symbol, first, 3, ".", ",", style);
  // A text's '+' marks a positive amount, written in the positive form as
  // a number's is, as the locales' notations write it.
  form.keep_plus = false;
  // A given symbol holds no minus sign (check_pieces()), so the filled
  // affixes show where the sign goes.
  use_plus_form(form, plus_form(form.positive, form.negative, "-", "+"), options.positive);
  apply_marks(form, given);
  check_marks_differ(form, given, "default");
  check_symbol_ends(symbol, given, form);
  check_no_cents_suffixes(form, "-", "symbol");
  return form;
}

compact_notation locale_compact_for(const tavix_icu::currency_description& about,
                                    const tavix_icu::compact_description& compact,
                                    const writer_options& options) {
  compact_notation out;
  out.base = locale_notation_for(about, options);
  out.base.minimum_grouping = compact.minimum_grouping;
  if (!options.given.has_decimal_mark && !compact.decimal_mark.empty()) {
    out.base.decimal_mark = compact.decimal_mark;
  }
  // A currency name differs by plural: the writer puts it in place of
  // U+00A4, unless a symbol is given in its place.
  const bool names = !compact.names.empty() && !options.given.has_symbol;
  if (names) out.names = compact.names;
  const std::string& symbol = names                     ? std::string("\xC2\xA4")
                              : options.given.has_symbol ? options.given.symbol
                                                         : about.symbol;
  for (const tavix_icu::compact_magnitude& described : compact.magnitudes) {
    compact_form form;
    form.shift = described.shift;
    // A zero takes the plain form of its own category where zeros show no
    // sign.
    const bool plus = options.positive != positive_sign::plain;
    for (std::size_t category = 0; category < plural_category_count; ++category) {
      const tavix_icu::compact_category_form& written = described.by_category[category];
      const signed_affixes signs =
          signed_forms(written.positive, written.negative, about, options, symbol);
      form.positive[category] = plus ? signs.plus : signs.positive;
      form.negative[category] = signs.negative;
      if (plus) form.zero[category] = signs.positive;
      form.digits[category] = written.digits;
    }
    form.has_exact_one = described.has_exact_one;
    const signed_affixes one = signed_forms(described.exact_one.positive,
                                            described.exact_one.negative, about, options, symbol);
    form.exact_one = plus ? one.plus : one.positive;
    form.exact_one_digits = described.exact_one.digits;
    if (names) form.names = described.names;
    out.magnitudes.push_back(form);
  }
  return out;
}

// Built on plain_notation_for(), so the given pieces and marks are checked there and the compact
// forms inherit the overrides.
compact_notation plain_compact_for(const writer_options& options) {
  return short_scale_notation(plain_notation_for(options));
}

int fraction_digits_for(const tavix_icu::currency_description* about,
                        const writer_options& options) {
  // A given 0 is a real choice, hence >= and not >. Next come the decimals of the currency, and 2
  // where there is none.
  if (options.digits >= 0) return options.digits;
  return about != nullptr ? about->fraction_digits : 2;
}

std::optional<rounding_step> rounding_step_for(const tavix_icu::currency_description* about,
                                               const writer_options& options) {
  // `cash` is looked at first, and `increment` is not read when it is set. An empty result means
  // that no step applies and amounts are rounded to their decimals alone.
  if (options.cash) {
    if (about == nullptr) refuse("`cash` needs a `locale` or a `currency`.");
    // Without a coin step, cash is rounded to its decimals: a step of one
    // unit in the last of them. A coin step is written with its own
    // decimals, as ICU writes it ("0,5 kr." for DKK).
    const std::string coin =
        !about->cash_increment.empty()
            ? about->cash_increment
            : about->cash_digits == 0 ? std::string("1")
                                      : "0." + std::string(about->cash_digits - 1, '0') + "1";
    // Two cash digits and no coin step give "0." + "0" + "1", a step of 0.01; zero digits need the
    // separate "1", as a count of -1 zeros is impossible. The -1 passed here means
    // `options.digits` plays no part in cash rounding.
    std::optional<rounding_step> step = parse_rounding_step(coin, -1);
    if (!step) refuse("The cash rounding of " + about->currency + " (" + coin + ") cannot be used.");
    return step;
  }
  if (options.increment.empty()) return std::nullopt;
  // The limit and `digits` are tested before parsing, so the message can name the cause. For
  // "0.05" this is 2: `digits` of 1 is refused because it could not show the step, while 3 is
  // accepted.
  const int own = step_decimals(options.increment);
  if (own > max_step_decimals) {
    refuse("`increment` must have at most " + std::to_string(max_step_decimals) +
           " decimals, not " + options.increment + ".");
  }
  if (options.digits >= 0 && options.digits < own) {
    refuse("`digits` (" + std::to_string(options.digits) + ") must be at least the decimals of `increment` (" +
           options.increment + ").");
  }
  std::optional<rounding_step> step = parse_rounding_step(options.increment, options.digits);
  if (!step) refuse("`increment` must be a positive number, not " + options.increment + ".");
  return step;
}

// Without a decimal mark 1.50 would be written "150", so any `digits` other than 0 is refused.
// `element` counts from 0 and is shown counted from 1, as R does: 4 is reported as element 5. A
// negative one means no single amount is to blame, and a positive `digits` is named instead.
void check_decimals_written(const notation& form, int digits, long long element) {
  if (!form.decimal_mark.empty() || digits == 0) return;
  const std::string where = element >= 0 ? " (`x` element " + std::to_string(element + 1) + ")"
                            : digits > 0 ? " (`digits` = " + std::to_string(digits) + ")"
                                         : std::string();
  refuse("`decimal_mark` cannot be empty where amounts have decimals" + where + ".");
}

}  // namespace tavix
