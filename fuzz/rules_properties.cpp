// The properties of the notation rules: for a synthetic locale description
// and the caller's overrides, locale_notation_for and plain_notation_for
// either refuse, for one of the reasons they name, or build a notation
// whose amounts read back to their value and hold the symbol once.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/amount_format.h"
#include "engine/amount_parse.h"
#include "engine/number_text.h"
#include "engine/refusal.h"
#include "engine/unicode_text.h"
#include "prepared/notation_rules.h"
#include "properties.h"
#include "support.h"
#include "unicode_reference.h"

namespace tavix_fuzz {

namespace {

template <typename T, std::size_t N>
const T& pick(const T (&choices)[N], byte_source& source) {
  return choices[source.next() % N];
}

// Pieces of affixes, symbols and marks: letters, the marks and spaces
// locales write, signs, 'e' (an exponent's letter), direction marks, the
// Arabic marks and a stray byte.
const char* const text_pieces[] = {
    "a",  "R",  "k",  "r",  "US", "$",  "\xe2\x82\xac", ".", ",", "'", "\xe2\x80\x99",
    " ",  "\xc2\xa0", "\xe2\x80\xaf", "-", "\xe2\x88\x92", "+", "(", ")", "e", "E",
    "\xd9\xab", "\xd9\xac", "\xe2\x80\x8e", "\xe2\x80\x8f", "\xd8\x9c", "\xd1\x80", "\xff",
    "\xe2\x80\xae", "\xe2\x81\xa6", "\xe2\x80\x90", "/", "\xef\xbc\x8e"};
// What a caller may also give: digits and the sign that stands for the
// symbol in an affix.
const char* const given_pieces[] = {"5", "\xd9\xa5", "\xc2\xa4", "\xef\xbc\x95"};
// The affixes of a description hold no sign beyond its minus and no
// U+00A4 beyond the symbol's place, as ICU's do.
const char* const affix_pieces[] = {"a",  "k",  "r", ".", " ", "\xc2\xa0", "\xe2\x80\xaf",
                                    "\xe2\x80\x8e", "\xe2\x80\x8f", "\xd1\x80", "'"};

const char* const symbols[] = {
    "$",   "\xe2\x82\xac", "US$", "kr", "R$", "CHF", "z\xc5\x82", "\xd1\x80.", "K\xc4\x8d",
    "\xe2\x82\xb9", "\xd8\xac.\xd9\x85.\xe2\x80\x8f", "USD", "Fr.", "", "\xc2\xa3",
    "\xef\xbf\xa5"};
// The first locale_marks are those of locales.
const char* const marks[] = {".", ",", "\xd9\xab", "\xd9\xac", " ", "\xc2\xa0", "\xe2\x80\xaf",
                             "'", "\xe2\x80\x99", "", "-", "e"};
constexpr std::size_t locale_marks = 9;
const char* const minus_forms[] = {"-", "\xe2\x88\x92", "\xe2\x80\x8e-", "\xe2\x80\x8f-",
                                   "\xd8\x9c-", "\xe2\x80\x8e\xe2\x88\x92"};
const char* const gaps[] = {"", " ", "\xc2\xa0", "\xe2\x80\xaf"};

// Up to `most` pieces; with `given`, the caller's pieces are among them.
std::string fuzzed_text(byte_source& source, std::size_t most, bool given) {
  std::string out;
  const std::size_t count = source.next() % (most + 1);
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char byte = source.next();
    if (given && byte % 8 == 7) {
      out += given_pieces[(byte >> 3) % (sizeof given_pieces / sizeof given_pieces[0])];
    } else {
      out += text_pieces[byte % (sizeof text_pieces / sizeof text_pieces[0])];
    }
  }
  return out;
}

std::string affix_text(byte_source& source) {
  std::string out;
  const unsigned char byte = source.next();
  if (byte % 4 != 0) return out;
  for (std::size_t i = 0; i < (byte >> 2) % 3 + 1u; ++i) out += pick(affix_pieces, source);
  return out;
}

// A symbol or mark of the caller's: a common one or any pieces.
std::string given_symbol(byte_source& source) {
  const unsigned char byte = source.next();
  return byte % 4 == 0 ? fuzzed_text(source, 4, true) : std::string(pick(symbols, source));
}

std::string given_mark(byte_source& source) {
  const unsigned char byte = source.next();
  return byte % 5 == 0 ? fuzzed_text(source, 2, true) : std::string(pick(marks, source));
}

// A locale's symbol holds no sign; its marks are those locales write.
std::string described_symbol(byte_source& source) {
  const unsigned char byte = source.next();
  if (byte % 4 != 0) return pick(symbols, source);
  std::string out;
  for (std::size_t i = 0; i < (byte >> 2) % 4 + 1u; ++i) out += pick(affix_pieces, source);
  return out;
}

std::string described_mark(byte_source& source) {
  return marks[source.next() % locale_marks];
}

// U+00A4 before or after the digits, with a space or none between, and
// some text of the locale's around.
tavix::affixes described_affixes(byte_source& source) {
  const unsigned char shape = source.next();
  const std::string gap = gaps[(shape >> 1) % 4];
  tavix::affixes out;
  if ((shape & 1) == 0) {
    out.prefix = affix_text(source) + "\xc2\xa4" + gap;
    out.suffix = affix_text(source);
  } else {
    out.prefix = affix_text(source);
    out.suffix = gap + "\xc2\xa4" + affix_text(source);
  }
  return out;
}

// The minus at either end of either affix.
tavix::affixes with_minus(const tavix::affixes& positive, const std::string& minus,
                          unsigned char where) {
  tavix::affixes out = positive;
  switch (where % 4) {
    case 0: out.prefix = minus + out.prefix; break;
    case 1: out.prefix += minus; break;
    case 2: out.suffix = minus + out.suffix; break;
    default: out.suffix += minus; break;
  }
  return out;
}

tavix_icu::currency_description described_locale(byte_source& source) {
  tavix_icu::currency_description about;
  about.locale = "xx_XX";
  about.currency = "XXX";
  about.symbol = described_symbol(source);
  about.minus_sign = pick(minus_forms, source);
  about.positive = described_affixes(source);
  about.negative = with_minus(about.positive, about.minus_sign, source.next());
  const unsigned char accounting = source.next();
  about.accounting_positive =
      (accounting & 1) != 0 ? described_affixes(source) : about.positive;
  about.accounting_negative =
      (accounting & 2) != 0
          ? tavix::affixes{"(" + about.accounting_positive.prefix,
                           about.accounting_positive.suffix + ")"}
          : with_minus(about.accounting_positive, about.minus_sign, accounting >> 2);
  const std::size_t script = source.next() % (script_count() + 4);
  for (std::size_t d = 0; d < 10; ++d) {
    about.digits[d].clear();
    if (script < script_count()) {
      tavix::encode_utf8(script_zero(script) + static_cast<char32_t>(d), about.digits[d]);
    } else {
      about.digits[d] = std::string(1, static_cast<char>('0' + d));
    }
  }
  about.decimal_mark = described_mark(source);
  about.group_mark = described_mark(source);
  const unsigned char groups = source.next();
  about.primary_group = groups % 5;
  about.secondary_group = (groups >> 3) % 5;
  about.accounting_primary_group = (groups & 0x40) != 0 ? 3 : about.primary_group;
  about.accounting_secondary_group = (groups & 0x40) != 0 ? 3 : about.secondary_group;
  const unsigned char more = source.next();
  about.minimum_grouping = more % 3 + 1;
  about.fraction_digits = (more >> 2) % 5;
  return about;
}

tavix::writer_options caller_options(byte_source& source) {
  tavix::writer_options options;
  const unsigned char settings = source.next();
  options.negative = static_cast<tavix::negative_form>(settings % 3);
  options.rounding = (settings & 4) != 0 ? tavix::rounding_mode::half_even
                                         : tavix::rounding_mode::half_up;
  options.text = (settings & 8) != 0;
  const unsigned char digits = source.next();
  options.digits = digits % 3 == 0 ? -1 : (digits >> 2) % 8;
  const unsigned char given = source.next();
  tavix::notation_overrides& over = options.given;
  if ((given & 1) != 0) {
    over.has_symbol = true;
    over.symbol = given_symbol(source);
  }
  over.symbol_first = static_cast<int>((given >> 1) % 3) - 1;
  if ((given & 8) != 0) over.group_size = source.next() % 6;
  if ((given & 16) != 0) {
    over.has_decimal_mark = true;
    over.decimal_mark = given_mark(source);
  }
  if ((given & 32) != 0) {
    over.has_group_mark = true;
    over.group_mark = given_mark(source);
  }
  return options;
}

// The rules as they are stated, written here on their own.
bool holds_digit(std::string_view text) {
  for (const character c : characters_of(text)) {
    if (!c.stray && reference_digit_value(c.code) >= 0) return true;
  }
  return false;
}

// The hyphens U+2010 and U+2011 read as a minus right before a digit.
bool is_minus_like(char32_t code) {
  return code == '-' || code == 0x2212 || code == 0x2010 || code == 0x2011 || code == 0x2012 ||
         code == 0x2013 || code == 0x2014 || code == 0xFE63 || code == 0xFF0D ||
         code == 0x207B || code == 0x208B;
}

bool is_sign_like(char32_t code) {
  return is_minus_like(code) || code == '+' || code == '(' || code == ')' || code == 0xFF0B ||
         code == 0x207A || code == 0x208A;
}

bool holds_sign(std::string_view text) {
  for (const character c : characters_of(text)) {
    if (!c.stray && is_sign_like(c.code)) return true;
  }
  return false;
}

bool holds_override(std::string_view text) {
  for (const character c : characters_of(text)) {
    if (!c.stray && ((c.code >= 0x202A && c.code <= 0x202E) ||
                     (c.code >= 0x2066 && c.code <= 0x2069))) {
      return true;
    }
  }
  return false;
}

// A digit, a letter (an "e" reads as an exponent) or a sign in a mark.
bool holds_no_mark(std::string_view text) {
  for (const character c : characters_of(text)) {
    if (c.stray) continue;
    if (reference_digit_value(c.code) >= 0 || tavix::is_letter(c.code) ||
        is_sign_like(c.code)) {
      return true;
    }
  }
  return false;
}

bool shares_character(std::string_view text, std::string_view piece);
char32_t read_as(char32_t code);

bool is_direction_mark_like(const character& c) {
  return !c.stray && (c.code == 0x200E || c.code == 0x200F || c.code == 0x061C);
}

// The mark a symbol begins with, or ends with but after a letter (or a
// letter and '/', as in "S/."), spaces and direction marks aside; `marks`
// are the decimal and group marks in effect, beside those every reading
// takes. 0 for none.
char32_t mark_beside_digits(std::string_view symbol, const std::string& marks) {
  std::vector<character> all = characters_of(symbol);
  const auto gap = [](const character& c) {
    return is_direction_mark_like(c) || (!c.stray && tavix::is_amount_space(c.code));
  };
  const auto mark = [&](const character& c) {
    // Neither a stray byte nor U+FFFD, which the rules take for one.
    if (c.stray || c.code == 0xFFFD || tavix::is_amount_space(c.code)) return false;
    static const char32_t usual[] = {'.', ',', '\'', 0x2019, '_', 0x066B, 0x066C, 0x2E41,
                                     0xFF0C, 0xFF0E};
    for (const char32_t u : usual) {
      if (c.code == u) return true;
    }
    std::string one;
    tavix::encode_utf8(c.code, one);
    return shares_character(marks, one);
  };
  std::size_t first = 0;
  while (first < all.size() && gap(all[first])) ++first;
  std::size_t last = all.size();
  while (last > first && gap(all[last - 1])) --last;
  if (first == last) return 0;
  if (mark(all[first])) return all[first].code;
  if (!mark(all[last - 1])) return 0;
  std::size_t before = last - 1;
  while (before > 0 && is_direction_mark_like(all[before - 1])) --before;
  if (before > 0 && !all[before - 1].stray && all[before - 1].code == '/') {
    --before;
    while (before > 0 && is_direction_mark_like(all[before - 1])) --before;
  }
  const bool word = before > 0 && !all[before - 1].stray && tavix::is_letter(all[before - 1].code);
  return word ? 0 : all[last - 1].code;
}

// The marks and groups in effect: the caller's where given, else the
// locale's (of its accounting form for accounting), else the plain "." and
// "," in groups of three.
struct marks_in_effect {
  std::string decimal_mark;
  std::string group_mark;
  std::size_t primary_group;
};

marks_in_effect in_effect(const tavix_icu::currency_description* about,
                          const tavix::writer_options& options) {
  const tavix::notation_overrides& given = options.given;
  const bool accounting = options.negative == tavix::negative_form::accounting;
  marks_in_effect out{".", ",", 3};
  if (about != nullptr) {
    out = {about->decimal_mark, about->group_mark,
           accounting ? about->accounting_primary_group : about->primary_group};
  }
  if (given.has_decimal_mark) out.decimal_mark = given.decimal_mark;
  if (given.has_group_mark) out.group_mark = given.group_mark;
  if (given.group_size >= 0) out.primary_group = static_cast<std::size_t>(given.group_size);
  return out;
}

// Which rule refuses these settings, or nullptr.
// The text right after the digits of one form of the description: its
// suffix with the symbol filled in, after the symbol moved where
// `symbol_first` asks (with the spaces between it and the digits).
std::string suffix_after_move(const tavix::affixes& around, int symbol_first,
                              const std::string& symbol) {
  const std::string sign = "\xC2\xA4";
  const auto space_at = [](const std::string& text, std::size_t at) -> std::size_t {
    for (const char* space : {" ", "\xC2\xA0", "\xE2\x80\xAF"}) {
      if (text.compare(at, std::strlen(space), space) == 0) return std::strlen(space);
    }
    return 0;
  };
  std::string suffix = around.suffix;
  if (symbol_first == 1 && suffix.find(sign) != npos) {
    const std::size_t at = suffix.find(sign);
    std::size_t start = at;
    for (bool more = true; more && start > 0;) {
      more = false;
      for (std::size_t size = 1; size <= 3 && size <= start; ++size) {
        if (space_at(suffix, start - size) == size) {
          start -= size;
          more = true;
          break;
        }
      }
    }
    suffix = suffix.substr(0, start) + suffix.substr(at + sign.size());
  } else if (symbol_first == 0 && around.prefix.rfind(sign) != npos) {
    const std::size_t at = around.prefix.rfind(sign) + sign.size();
    std::size_t end = at;
    while (const std::size_t size = space_at(around.prefix, end)) end += size;
    suffix = around.prefix.substr(at, end - at) + sign + suffix;
  }
  std::string filled;
  for (std::size_t at = 0; at < suffix.size();) {
    if (suffix.compare(at, sign.size(), sign) == 0) {
      filled += symbol;
      at += sign.size();
    } else {
      filled += suffix[at++];
    }
  }
  return filled;
}

// Whether a form's text after the digits starts (direction marks aside)
// with a mark and a dash, which read as no cents.
bool starts_with_no_cents(const std::string& suffix, const marks_in_effect& marks,
                          const std::string& minus_sign) {
  const std::vector<character> chars = characters_of(suffix);
  std::size_t at = 0;
  while (at < chars.size() && is_direction_mark_like(chars[at])) ++at;
  if (at + 1 >= chars.size() || chars[at].stray || chars[at + 1].stray) return false;
  std::string mark;
  tavix::encode_utf8(chars[at].code, mark);
  const char32_t read = read_as(chars[at].code);
  const bool is_mark = read == U'.' || read == U',' || read == U'/' || read == U':' ||
                       shares_character(marks.decimal_mark, mark) ||
                       shares_character(marks.group_mark, mark);
  std::string dash;
  tavix::encode_utf8(chars[at + 1].code, dash);
  const bool is_dash = is_minus_like(chars[at + 1].code) ||
                       (!is_direction_mark_like(chars[at + 1]) &&
                        shares_character(minus_sign, dash));
  return is_mark && is_dash;
}

const char* refusing_rule(const tavix_icu::currency_description* about,
                          const tavix::writer_options& options) {
  const tavix::notation_overrides& given = options.given;
  if (given.has_symbol && holds_digit(given.symbol)) return "a digit in the symbol";
  if (given.has_symbol && holds_sign(given.symbol)) return "a sign in the symbol";
  if ((given.has_symbol && holds_override(given.symbol)) ||
      (given.has_decimal_mark && holds_override(given.decimal_mark)) ||
      (given.has_group_mark && holds_override(given.group_mark))) {
    return "a direction embedding, override or isolate";
  }
  if (given.has_decimal_mark && holds_no_mark(given.decimal_mark)) return "a digit, letter or sign in a mark";
  if (given.has_group_mark && holds_no_mark(given.group_mark)) return "a digit, letter or sign in a mark";
  if (given.has_group_mark) {
    for (const character c : characters_of(given.group_mark)) {
      if (!c.stray && c.code == 0x066B) return "the Arabic decimal separator in the group mark";
    }
  }
  const marks_in_effect marks = in_effect(about, options);
  if (marks.primary_group != 0 && !marks.decimal_mark.empty() &&
      shares_character(marks.group_mark, marks.decimal_mark)) {
    return "marks that share a character";
  }
  if (given.has_symbol || given.has_decimal_mark || given.has_group_mark) {
    const std::string symbol = given.has_symbol ? given.symbol
                               : about != nullptr ? about->symbol
                                                  : "$";
    const char32_t mark = mark_beside_digits(symbol, marks.decimal_mark + marks.group_mark);
    std::string one;
    if (mark != 0) tavix::encode_utf8(mark, one);
    if (mark != 0 && (given.has_symbol ||
                      (given.has_decimal_mark && shares_character(marks.decimal_mark, one)) ||
                      (given.has_group_mark && shares_character(marks.group_mark, one)))) {
      return "a mark where the symbol faces the digits";
    }
  }
  if (about != nullptr) {
    const std::string& symbol = given.has_symbol ? given.symbol : about->symbol;
    const bool accounting = options.negative == tavix::negative_form::accounting;
    const bool parens = options.negative == tavix::negative_form::parens;
    const tavix::affixes& positive = accounting ? about->accounting_positive : about->positive;
    const tavix::affixes& negative = accounting ? about->accounting_negative : about->negative;
    for (const tavix::affixes* form : {&positive, &negative}) {
      if (form == &negative && parens) continue;
      if (starts_with_no_cents(suffix_after_move(*form, given.symbol_first, symbol), marks,
                               about->minus_sign)) {
        return "a mark and a dash right after the digits";
      }
    }
  }
  const int digits = options.digits >= 0 ? options.digits
                     : about != nullptr  ? about->fraction_digits
                                         : 2;
  if (!options.text && marks.decimal_mark.empty() && digits != 0) {
    return "an empty decimal mark with decimals";
  }
  return nullptr;
}

std::string describe(const tavix_icu::currency_description* about,
                     const tavix::writer_options& options) {
  std::string out;
  if (about != nullptr) {
    out += "description: symbol=\"" + escaped(about->symbol) + "\" positive=\"" +
           escaped(about->positive.prefix) + "\" \"" + escaped(about->positive.suffix) +
           "\" negative=\"" + escaped(about->negative.prefix) + "\" \"" +
           escaped(about->negative.suffix) + "\" accounting=\"" +
           escaped(about->accounting_positive.prefix) + "\" \"" +
           escaped(about->accounting_positive.suffix) + "\" \"" +
           escaped(about->accounting_negative.prefix) + "\" \"" +
           escaped(about->accounting_negative.suffix) + "\" decimal_mark=\"" +
           escaped(about->decimal_mark) + "\" group_mark=\"" + escaped(about->group_mark) +
           "\" groups=" + std::to_string(about->primary_group) + "," +
           std::to_string(about->secondary_group) + " minimum_grouping=" +
           std::to_string(about->minimum_grouping) + " fraction_digits=" +
           std::to_string(about->fraction_digits) + " minus=\"" +
           escaped(about->minus_sign) + "\" zero=\"" + escaped(about->digits[0]) + "\"\n";
  } else {
    out += "no locale\n";
  }
  const tavix::notation_overrides& given = options.given;
  out += "options: negative=" + std::to_string(static_cast<int>(options.negative)) +
         " digits=" + std::to_string(options.digits) + " text=" +
         (options.text ? "yes" : "no") + " symbol=" +
         (given.has_symbol ? "\"" + escaped(given.symbol) + "\"" : "-") +
         " symbol_first=" + std::to_string(given.symbol_first) +
         " group_size=" + std::to_string(given.group_size) + " decimal_mark=" +
         (given.has_decimal_mark ? "\"" + escaped(given.decimal_mark) + "\"" : "-") +
         " group_mark=" +
         (given.has_group_mark ? "\"" + escaped(given.group_mark) + "\"" : "-");
  return out;
}

// The notation, or the refusal's message in `refused`.
bool build(const tavix_icu::currency_description* about, const tavix::writer_options& options,
           tavix::notation& form, int& digits, std::string& refused) {
  try {
    form = about != nullptr ? tavix::locale_notation_for(*about, options)
                            : tavix::plain_notation_for(options);
    digits = tavix::fraction_digits_for(about, options);
    if (!options.text) tavix::check_decimals_written(form, digits);
    return true;
  } catch (const tavix::refusal& refusal) {
    refused = refusal.what();
    return false;
  }
}

std::size_t occurrences(std::string_view text, std::string_view piece) {
  std::size_t count = 0;
  for (std::size_t at = text.find(piece); at != npos; at = text.find(piece, at + piece.size())) {
    ++count;
  }
  return count;
}

// The fullwidth full stop and comma read as "." and ",".
char32_t read_as(char32_t code) {
  return code == 0xFF0E ? U'.' : code == 0xFF0C ? U',' : code;
}

bool shares_character(std::string_view text, std::string_view piece) {
  const std::vector<character> inside = characters_of(piece);
  for (const character c : characters_of(text)) {
    for (const character p : inside) {
      if (read_as(c.code) == read_as(p.code) && c.stray == p.stray) return true;
    }
  }
  return false;
}

bool holds_sign(std::string_view text, const std::vector<char32_t>& minus_signs) {
  for (const character c : characters_of(text)) {
    if (!c.stray && (is_minus(c.code, minus_signs) || c.code == '+' || c.code == '(' ||
                     c.code == ')')) {
      return true;
    }
  }
  return false;
}

// Whether a negative amount holds a minus right after a letter and before
// letters that reach no digit ("5K\u010d-k "): a reader cannot tell it from
// the hyphen of "VSA-dollar", which joins a word.
bool hyphen_between_letters(const tavix::affixes& negative,
                            const std::vector<char32_t>& minus_signs) {
  std::vector<character> all = characters_of(negative.prefix);
  all.push_back({'0', false});
  for (const character c : characters_of(negative.suffix)) all.push_back(c);
  const auto letter = [&](std::size_t i) {
    return i < all.size() && !all[i].stray && tavix::is_letter(all[i].code);
  };
  for (std::size_t i = 1; i < all.size(); ++i) {
    if (all[i].stray || !is_minus(all[i].code, minus_signs) || !letter(i - 1)) continue;
    std::size_t j = i + 1;
    while (j < all.size() && !all[j].stray && is_direction(all[j].code)) ++j;
    if (!letter(j)) continue;
    while (letter(j) || (j < all.size() && !all[j].stray && is_direction(all[j].code))) ++j;
    if (j >= all.size() || all[j].stray || reference_digit_value(all[j].code) < 0) return true;
  }
  return false;
}

// Settings the rules accept whose amounts do not read back, kept out of
// the read-back check so that it goes on to find others. `around` is the
// notation with a stand-in for the symbol.
// - a symbol that holds a character of the decimal mark: "Rs.1,234" (en_IN,
//   `symbol` "Rs.", `digits` 0) reads as 0.1234, "5.00.-" as 500; the
//   same for a locale's own text around the digits ("\u0440.1");
// - a locale's own minus sign in the symbol, and a locale's own marks that
//   are signs or hold an 'e' (the caller's are refused);
// - a decimal mark that is not UTF-8, which the reader cannot take for a
//   character: with "\xff", "$1\xff00" reads as 100;
// - a symbol that holds U+066B, which every reading takes for a decimal
//   mark;
// - a minus between two letters (a symbol moved before the locale's
//   "-k"), which reads as a word's hyphen.
const char* misread_setting(const std::string& symbol, const tavix::notation& form,
                            const tavix::notation& around,
                            const std::vector<char32_t>& minus_signs) {
  if (!form.decimal_mark.empty() && shares_character(symbol, form.decimal_mark)) {
    return "the symbol holds the decimal mark";
  }
  // U+066B is a decimal mark in every reading: "1.00\u066bE" reads as 100.
  if (shares_character(symbol, "\xd9\xab")) return "the symbol holds U+066B, a decimal mark";
  for (const std::string* text : {&around.positive.prefix, &around.positive.suffix,
                                  &around.negative.prefix, &around.negative.suffix}) {
    if (!form.decimal_mark.empty() && shares_character(*text, form.decimal_mark)) {
      return "the text around the digits holds the decimal mark";
    }
  }
  // A locale's own minus sign in a symbol (the settings refuse the usual
  // ones), and a locale's own marks that are signs, as synthetic
  // descriptions may have them.
  for (const character c : characters_of(symbol)) {
    if (!c.stray && is_minus(c.code, minus_signs)) return "the symbol holds a minus sign";
  }
  if (holds_sign(form.decimal_mark, minus_signs) || holds_sign(form.group_mark, minus_signs)) {
    return "a mark holds a sign";
  }
  if (form.group_mark.find_first_of("eE") != npos) return "the group mark holds an 'e'";
  if (form.group_mark.find("\xd9\xab") != npos) {
    return "the group mark holds U+066B, which reads as a decimal mark";
  }
  for (const character c : characters_of(form.decimal_mark)) {
    if (c.stray) return "the decimal mark is not UTF-8";
  }
  if (hyphen_between_letters(form.negative, minus_signs)) {
    return "the minus sign stands between two letters, as a word's hyphen does";
  }
  return nullptr;
}

// U+E000, a private-use character none of the pieces holds.
constexpr std::string_view stand_in = "\xee\x80\x80";

void check_amounts(const tavix_icu::currency_description* about,
                   const tavix::writer_options& options, const tavix::notation& form,
                   int digits, const std::vector<double>& values) {
  const std::string symbol = options.given.has_symbol ? options.given.symbol
                             : about != nullptr      ? about->symbol
                                                     : "$";
  // The same settings with the stand-in for the symbol, which no rule
  // refuses, show where the symbol went.
  tavix::writer_options marked = options;
  tavix_icu::currency_description marked_about;
  if (about != nullptr) marked_about = *about;
  if (options.given.has_symbol || about == nullptr) {
    marked.given.has_symbol = true;
    marked.given.symbol = std::string(stand_in);
  } else {
    marked_about.symbol = std::string(stand_in);
  }
  tavix::notation marked_form;
  int marked_digits = 0;
  std::string refused;
  if (!build(about != nullptr ? &marked_about : nullptr, marked, marked_form, marked_digits,
             refused)) {
    violation("a stand-in symbol is refused where the symbol is not",
              describe(about, options) + "\n" + refused);
  }
  tavix::amount_reading reading;
  reading.decimal_marks = tavix::mark_set::characters(form.decimal_mark);
  // The locale's minus, as the package reads a locale's amounts.
  if (about != nullptr) {
    for (const character c : characters_of(about->minus_sign)) {
      if (!c.stray && c.code >= 0x80 && !is_direction(c.code)) {
        reading.minus_signs.push_back(c.code);
      }
    }
  }
  const tavix::amount_reader reader(reading);
  const tavix::amount_writer writer(form);
  const tavix::amount_writer marked_writer(marked_form);
  char buffer[tavix::decimal_text_capacity];
  for (const double value : values) {
    const std::string_view amount = tavix::decimal_text(value, digits, options.rounding, buffer);
    if (form.decimal_mark.empty() && amount.find('.') != npos) continue;
    std::string out;
    writer.write(amount, out);
    std::string with_stand_in;
    marked_writer.write(amount, with_stand_in);
    const std::string where = describe(about, options) + "\namount=\"" + std::string(amount) +
                              "\" written=\"" + escaped(out) + "\"";
    if (occurrences(with_stand_in, stand_in) != 1) {
      violation("the symbol is not written exactly once",
                where + " with a stand-in \"" + escaped(with_stand_in) + "\"");
    }
    std::string filled = with_stand_in;
    filled.replace(filled.find(stand_in), stand_in.size(), symbol);
    if (filled != out) {
      violation("the symbol is not written where its stand-in is",
                where + " with a stand-in \"" + escaped(with_stand_in) + "\"");
    }
    // Literally once, where nothing else in the string could be taken for
    // part of it.
    std::string rest = with_stand_in;
    rest.erase(rest.find(stand_in), stand_in.size());
    if (!symbol.empty() && !shares_character(rest, symbol) && occurrences(out, symbol) != 1) {
      violation("the symbol does not appear exactly once", where);
    }
    if (misread_setting(symbol, form, marked_form, reading.minus_signs) != nullptr) continue;
    tavix::reading_scratch scratch;
    double read = 0.0;
    const double expected = reference_strtod_characters(std::string(amount));
    if (!reader.read(out, scratch, read) || !same_double(read, expected)) {
      violation("an amount written in accepted settings does not read back to its value",
                where + "\nexpected " + show_double(expected) + "\nactual   " +
                    show_double(read));
    }
  }
}

void check_refusal_message(const std::string& message, const std::string& where) {
  for (const character c : characters_of(message)) {
    if (c.stray || c.code < 0x20) {
      violation("a refusal's message is not valid text", where + "\n" + escaped(message));
    }
  }
}

}  // namespace

void check_rules(const tavix_icu::currency_description* about,
                 const tavix::writer_options& options, const std::vector<double>& values) {
  tavix::notation form;
  int digits = 0;
  std::string refused;
  const bool built = build(about, options, form, digits, refused);
  const char* rule = refusing_rule(about, options);
  if (!built) {
    check_refusal_message(refused, describe(about, options));
    if (rule == nullptr) {
      violation("settings are refused that no rule names",
                describe(about, options) + "\n" + refused);
    }
    return;
  }
  if (rule != nullptr) {
    violation("settings are accepted that a rule refuses",
              describe(about, options) + "\nrule: " + rule);
  }
  check_amounts(about, options, form, digits, values);
}

// The input steers a generator: a description (or none, for the plain
// notation), the caller's options, then amounts as eight bytes of a
// double each; a few amounts of every size are always written too.
void rules_input(const std::uint8_t* data, std::size_t size) {
  byte_source source{as_text(data, size)};
  const bool locale = (source.next() & 1) == 0;
  tavix_icu::currency_description about;
  if (locale) about = described_locale(source);
  const tavix::writer_options options = caller_options(source);
  std::vector<double> values = {0.0, 1.0, -1.0, 0.5, -0.004, 1234567.891, -98765432.1,
                                1e15, -123456789012.345};
  for (int i = 0; i < 4 && !source.exhausted(); ++i) {
    unsigned char bytes[8];
    for (unsigned char& byte : bytes) byte = source.next();
    double value = 0.0;
    std::memcpy(&value, bytes, sizeof value);
    if (std::isfinite(value)) values.push_back(value);
  }
  check_rules(locale ? &about : nullptr, options, values);
}

}  // namespace tavix_fuzz
