// A table of edge cases (long digit runs, huge group sizes, marks that are
// digits or signs, extreme doubles, digits of other scripts, broken UTF-8)
// through the same property checks as the fuzzers, built with the
// sanitizers and run before fuzzing starts. A violation aborts with a
// description.
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/amount_parse.h"
#include "engine/decimal_mark_choice.h"
#include "engine/decimal_mark_vote.h"
#include "engine/unicode_text.h"
#include "engine/plural_rules.h"
#include "properties.h"

namespace {

std::string repeated(char byte, std::size_t count) { return std::string(count, byte); }

// Every amount meets every size, style and symbol side, 21 × 9 × 8 × 2 = 3024 calls. No expected
// output is listed here: check_format is given only the amount and the style, so a new row needs
// no answer beside it.
void format_edges() {
  const std::string long_digits = repeated('9', 5000);
  // The explicit length 7 keeps the NUL inside the string, since a plain literal would stop at
  // "12". The literal is split after \0 because an octal escape takes up to three digits, and
  // "\034" would be one character.
  const std::vector<std::string> amounts = {
      "",      "-",     "+",        ".",         "-.",          "1.",
      ".5",    "0",     "-0.00",    "1234567.891", "-1234567",  "+1000",
      "12.34.56", "--5", "1,234",   "Inf",       "-Inf",        "NaN",
      std::string("12\0" "34.5", 7), long_digits, "-" + long_digits + "." + long_digits};
  // Adding 1 to this size wraps to 0, so a grouping loop that adds to the size before comparing
  // would go wrong here. Sizes 5000 and 5001 are the length of long_digits and one more, where the
  // whole run fits in a single group.
  const std::size_t huge = std::numeric_limits<std::size_t>::max();
  const std::vector<std::size_t> sizes = {0, 1, 2, 3, 4, 7, 5000, 5001, huge};
  struct marks {
    const char* symbol;
    const char* decimal;
    const char* group;
  };
  const std::vector<marks> styles = {
      {"$", ".", ","},           {" kr", ",", "."},   {"", "", ""},
      {"\xe2\x82\xac", ",", "\xe2\x80\xaf"},        {"Rs. ", ".", "'"},
      {"5", "0", "1"},           {"-", "-", "-"},     {"(", ".", ")"}};
  for (const auto& amount : amounts) {
    for (const std::size_t size : sizes) {
      // Inside the loop the name marks means the row and hides the struct of the same name.
      for (const auto& marks : styles) {
        for (const bool first : {true, false}) {
          // The style is built afresh for each call, so nothing set for one row is carried into
          // the next.
          tavix::amount_style style;
          style.symbol = marks.symbol;
          style.symbol_first = first;
          style.group_size = size;
          style.decimal_mark = marks.decimal;
          style.group_mark = marks.group;
          tavix_fuzz::check_format(amount, style);
        }
      }
    }
  }
}

// Each text is tried with each mark, also where the two do not belong together, so check_parse has
// to hold for any pairing and not just for sensible ones.
void parse_edges() {
  // 1 followed by 308 zeros still fits a double, with 309 zeros it does not. A hex escape runs on
  // for as long as hex digits follow, so "12\xff" "34" is split to keep the 34 as text.
  const std::vector<std::string> texts = {
      "",
      "abc",
      "-",
      "()",
      "$1,234.56",
      "1.234.567,50 kr",
      "(12.50)",
      "(12.50",
      "12.50)",
      "-$5",
      "$-5",
      "5-",
      "(-5)",
      "-0",
      "(0)",
      "-0.000",
      "Rs. 1,000",
      "Fr. 12.",
      ".5",
      "5.",
      "..5..",
      "1e5",
      "0x1p3",
      "1" + repeated('0', 308),
      "1" + repeated('0', 309),
      "1" + repeated('0', 20000),
      "0." + repeated('0', 323) + "247032822920623272",
      "0." + repeated('0', 323) + "247032822920623273",
      "0." + repeated('0', 400) + "1",
      "179769313486231580793728971405303415079934132710037826936173778980444968292764750"
      "946649017977587207096330286416692887910946555547851940402630657488671505820681908"
      "902000708383676273854845817711531764475730270069855571366959622842914819860834936"
      "475292719074168444365510704342711559699508093042880177904174497792",
      "0.1" + repeated('9', 5000),
      std::string("1\0" "2.5", 5),
      "\xc2\xa0" "1\xc2\xa0" "234,5",
      "12\xff" "34"};
  // The empty string gives no mark at all and the last entry is a mark of one NUL byte, which
  // needs its length given. "\xc2" is also the first byte of the no-break spaces in one text and
  // "\xff" occurs in another, so a mark can match part of a character or a broken byte.
  const std::vector<std::string> marks = {".", ",", ".,", "", "5", "-", "(", ")",
                                          "\xc2", "\xff", std::string("\0", 1)};
  for (const auto& text : texts) {
    for (const auto& mark : marks) tavix_fuzz::check_parse(text, mark);
  }
}

void render_edges() {
  // 0.125 is an exact tie at two digits, 0.13 by half_up and 0.12 by half_even, while 1.005 and
  // 2.675 are stored slightly below what they say. 9007199254740993.0 is not a double and becomes
  // 9007199254740992. 4503599627370495.5 is the largest double that still has a fraction.
  const std::vector<double> values = {
      0.0,     -0.0,     0.5,      -0.5,    1.5,       2.5,     0.125,
      1.005,   2.675,    -0.001,   -0.005,  -0.0049,   0.1,     1e22,
      1e23,    9007199254740993.0,          4503599627370495.5, 9.995,
      DBL_MAX, -DBL_MAX, DBL_MIN,  -DBL_MIN, 4.9406564584124654e-324,
      -4.9406564584124654e-324,    123456789.125,      999999999999.995};
  const tavix::negative_style styles[] = {tavix::negative_style::after_symbol,
                                          tavix::negative_style::minus,
                                          tavix::negative_style::parens};
  for (const double value : values) {
    // The range starts below zero on purpose, so check_render also sees digit counts that make no
    // sense as a number of decimals.
    for (int digits = -2; digits <= 52; ++digits) {
      for (const auto rounding : {tavix::rounding_mode::half_up, tavix::rounding_mode::half_even}) {
        // Adding 2 keeps the index from going negative: digits -2, -1, 0 and 1 pick styles 0, 1, 2
        // and 0. Each digit count therefore meets one style only, and 2 digits always go with
        // minus. If the loop's lower bound changes, this offset has to change with it.
        tavix_fuzz::check_render(value, digits, rounding, styles[(digits + 2) % 3]);
      }
    }
  }
}

// Ends the run at the first violation. Callers rely on it not returning and go on without a check
// of their own. The flush comes first because abort need not write out buffered output.
[[noreturn]] void failed(const std::string& what) {
  std::fprintf(stderr, "\nPROPERTY VIOLATED: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

// Pads to four digits at least, so 0x41 becomes U+0041 and 0x10FFFF stays U+10FFFF. Even a full
// 32-bit value takes ten characters and the NUL, which fits the 16 bytes, so a decoder's wrong
// result can be named too.
std::string code_name(char32_t code) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
  return name;
}

// The bytes are unsigned, so 0xFF prints as \xff and is not sign-extended to eight digits.
std::string hex_bytes(const unsigned char* bytes, std::size_t size) {
  std::string out;
  for (std::size_t i = 0; i < size; ++i) {
    // A backslash, an x, two digits and the closing NUL fill the five bytes exactly.
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02x", bytes[i]);
    out += hex;
  }
  return out;
}

// The engine's decoder against the reference one on a buffer of exactly
// `size` bytes, so that a read past the end is an ASan report.
void same_decoding(const unsigned char* bytes, std::size_t size) {
  // Both results start at 0, so an output that a decoder leaves unwritten is compared as 0 and not
  // as an indeterminate value.
  char32_t engine = 0;
  char32_t reference = 0;
  const std::size_t engine_length = tavix::decode_utf8(bytes, size, 0, engine);
  const std::size_t reference_length = tavix_fuzz::reference_decode(bytes, size, 0, reference);
  // Length and code point must both agree. Equal code points with different lengths would still
  // put the two decoders out of step on the bytes that follow.
  if (engine_length != reference_length || engine != reference) {
    failed("decode_utf8 differs from the table of well-formed sequences on \"" +
           hex_bytes(bytes, size) + "\": length " + std::to_string(engine_length) +
           " " + code_name(engine) + ", expected length " +
           std::to_string(reference_length) + " " + code_name(reference));
  }
}

// Every code point's digit value against ICU's table, every character's
// encoding back through the decoder, and every sequence of up to three
// bytes (truncated, overlong and surrogate forms included) plus the
// boundaries of the four-byte ones through both decoders.
void unicode_edges() {
  for (char32_t code = 0; code <= 0x10FFFF; ++code) {
    // This stands before the surrogate test so that surrogates have their digit value compared as
    // well.
    if (tavix::digit_value(code) != tavix_fuzz::reference_digit_value(code)) {
      failed("digit_value of " + code_name(code) + " differs from ICU's table");
    }
    // Surrogates have no UTF-8 encoding, so there is nothing to bring back. Their three-byte forms
    // still reach both decoders in the loop over all short sequences below.
    if (code >= 0xD800 && code <= 0xDFFF) continue;
    std::string text;
    tavix::encode_utf8(code, text);
    // The bytes move to a heap block of their exact size because a std::string keeps a NUL after
    // its text and may have spare room, where a read past the end would go unnoticed.
    const auto block = std::make_unique<unsigned char[]>(text.size());
    std::memcpy(block.get(), text.data(), text.size());
    char32_t back = 0;
    // The decoder must take all the bytes and give the same code. Taking fewer would leave
    // continuation bytes behind as broken text.
    if (tavix::decode_utf8(block.get(), text.size(), 0, back) != text.size() || back != code) {
      failed(code_name(code) + " does not decode back from its encoding");
    }
    same_decoding(block.get(), text.size());
  }
  // 256, 65536 and 16777216 sequences for the three sizes. The block is allocated anew for each
  // size, so its end always lies right behind the last byte in use.
  for (std::size_t size = 1; size <= 3; ++size) {
    const auto block = std::make_unique<unsigned char[]>(size);
    for (std::uint32_t n = 0; n < (std::uint32_t{1} << (8 * size)); ++n) {
      // The counter's lowest byte comes first, so n = 0x010203 gives the bytes 03 02 01. The order
      // does not matter, as n runs through every combination.
      for (std::size_t i = 0; i < size; ++i) block[i] = static_cast<unsigned char>(n >> (8 * i));
      same_decoding(block.get(), size);
    }
  }
  // 0x7F and 0x80, and 0xBF and 0xC0, lie on either side of the two ends of the continuation
  // range. Trying only these for the last two bytes keeps the loop at 16 × 256 × 64 = 262144
  // sequences, where all values would make 268 million.
  const unsigned char edges[] = {0x00, 0x7F, 0x80, 0x8F, 0x90, 0xBF, 0xC0, 0xFF};
  const auto block = std::make_unique<unsigned char[]>(4);
  // Leads 0xF0 to 0xF4 can start a character and 0xF5 to 0xFF never can, so both kinds are run.
  // The second byte takes every value because its allowed range depends on the lead.
  for (unsigned lead = 0xF0; lead <= 0xFF; ++lead) {
    for (unsigned second = 0; second <= 0xFF; ++second) {
      for (const unsigned char third : edges) {
        for (const unsigned char fourth : edges) {
          const unsigned char bytes[] = {static_cast<unsigned char>(lead),
                                         static_cast<unsigned char>(second), third, fourth};
          std::memcpy(block.get(), bytes, 4);
          same_decoding(block.get(), 4);
        }
      }
    }
  }
}

// Text in other scripts against its ASCII twin, written with '.' for the
// decimal mark, 'x' for a letter and '#' for each byte that is no character
// (which is no letter either): both read the same, and both go through the
// reading properties.
void read_edges() {
  // marks and minus_signs apply to text only; the twin is always read with '.' and no extra signs.
  // minus_signs holds code points to be taken as a minus besides those the reader knows, which is
  // why the U+2212 rows leave it empty and the U+FE63 row does not.
  struct twin {
    std::string text;
    std::string marks;
    std::vector<char32_t> minus_signs;
    std::string ascii;
  };
  const std::string rlm = "\xe2\x80\x8f";
  const std::string lrm = "\xe2\x80\x8e";
  const std::string alm = "\xd8\x9c";
  const std::string arabic_decimal = "\xd9\xab";
  const std::string arabic_group = "\xd9\xac";
  const std::string minus = "\xe2\x88\x92";
  // Directional marks have no counterpart in the twin and are simply left out of it. Broken bytes
  // count one by one: the three bytes of a cut four-byte digit become "###", and the overlong
  // forms of two, three and four bytes become nine '#'. A new row must keep that count.
  const std::vector<twin> twins = {
      // Arabic-Indic digits between right-to-left marks, U+066B decimal.
      {rlm + "\xd9\xa1\xd9\xa2\xd9\xa3" + arabic_group + "\xd9\xa4\xd9\xa5\xd9\xa6" +
           arabic_decimal + "\xd9\xa7\xd9\xa8" + rlm + " \xd8\xac.\xd9\x85.",
       arabic_decimal, {}, "123,456.78 x.x."},
      {"\xd9\xa1" + rlm + arabic_decimal + rlm + "\xd9\xa5", arabic_decimal, {}, "1.5"},
      {alm + "-" + rlm + "\xd9\xa1\xd9\xa2" + arabic_decimal + "\xd9\xa5", arabic_decimal, {},
       "-12.5"},
      {"(\xd9\xa1\xd9\xa2" + arabic_decimal + "\xd9\xa5)", arabic_decimal, {}, "(12.5)"},
      // A byte of the decimal mark is not the mark: U+066C shares its lead.
      {"\xd9\xa1" + arabic_group + "\xd9\xa5", arabic_decimal, {}, "1,5"},
      // Extended Arabic-Indic (Persian) digits with U+2212.
      {lrm + minus + "\xdb\xb1\xdb\xb2\xdb\xb3" + arabic_group + "\xdb\xb4\xdb\xb5\xdb\xb6" +
           arabic_decimal + "\xdb\xb7",
       arabic_decimal, {}, "-123,456.7"},
      {"\xdb\xb1\xdb\xb2" + minus, arabic_decimal, {}, "12-"},
      {"\xef\xb9\xa3\xdb\xb1\xdb\xb2", arabic_decimal, {0xFE63}, "-12"},
      // Four-byte digits: mathematical bold and Osmanya.
      {"\xf0\x9d\x9f\x8f\xf0\x9d\x9f\x90\xf0\x9d\x9f\x91.\xf0\x9d\x9f\x92\xf0\x9d\x9f\x93", ".",
       {}, "123.45"},
      {"\xf0\x90\x92\xa1\xf0\x90\x92\xa2,\xf0\x90\x92\xa9", ",", {}, "12.9"},
      // A sequence cut short by the end of the text, or inside it.
      {"12.5\xd9", ".", {}, "12.5#"},
      {"\xd9\xa1\xd9\xa2\xd9", ".", {}, "12#"},
      {"12\xd9.5", ".", {}, "12#.5"},
      {"\xf0\x9d\x9f", ".", {}, "###"},
      {"7\xf0\x9d\x9f", ".", {}, "7###"},
      // Overlong forms of '1', '.' and U+0661, and a surrogate: none of
      // them is a character.
      {"\xc0\xb1\xe0\x80\xb1\xf0\x80\x80\xb1", ".", {}, "#########"},
      {"5\xc0\xae" "5", ".", {}, "5##5"},
      {"\xe0\x99\xa1" "3", ".", {}, "###3"},
      {"\xed\xa0\x80" "7", ".", {}, "###7"},
  };
  for (const twin& each : twins) {
    tavix_fuzz::check_read(each.text, each.marks, each.minus_signs);
    tavix::amount_reading reading;
    reading.decimal_marks = tavix::mark_set::characters(each.marks);
    reading.minus_signs = each.minus_signs;
    // One scratch serves both reads, so the second starts with whatever the first left in it and
    // must not be influenced by it.
    tavix::reading_scratch scratch;
    double value = 0.0;
    double expected = 0.0;
    const bool found = tavix::read_amount(each.text, reading, scratch, value);
    tavix_fuzz::check_read(each.ascii, ".", {});
    tavix::amount_reading ascii;
    ascii.decimal_marks = tavix::mark_set::characters(".");
    const bool expected_found = tavix::read_amount(each.ascii, ascii, scratch, expected);
    // The values are compared exactly, with no tolerance, and only when both texts hold an amount.
    // If neither does, the twins agree.
    if (found != expected_found || (found && value != expected)) {
      failed("\"" + each.ascii + "\" in another script reads as " + std::to_string(value) +
             ", its ASCII twin as " + std::to_string(expected));
    }
  }
}

// Sets the grouping alone. Digits, decimal mark, affixes and keep_plus stay at the defaults of
// tavix::notation until the caller changes them.
tavix::notation grouping(std::size_t primary, std::size_t secondary, std::size_t fewest,
                         const std::string& mark) {
  tavix::notation form;
  form.primary_group = primary;
  form.secondary_group = secondary;
  form.minimum_grouping = fewest;
  form.group_mark = mark;
  return form;
}

// Compares with a literal answer, unlike check_notation, which is given only the amount and the
// form.
void expect_written(const std::string& amount, const tavix::notation& form,
                    const std::string& expected) {
  std::string out;
  tavix::amount_writer(form).write(amount, out);
  if (out != expected) {
    failed("\"" + amount + "\" is written \"" + out + "\", not \"" + expected + "\"");
  }
}

// Relies on a script's ten digits being consecutive code points: 0x0660 gives U+0660 to U+0669,
// with index d holding the digit of value d.
std::array<std::string, 10> digits_from(char32_t zero) {
  std::array<std::string, 10> digits;
  for (std::size_t d = 0; d < 10; ++d) {
    tavix::encode_utf8(zero + static_cast<char32_t>(d), digits[d]);
  }
  return digits;
}

void notation_edges() {
  // The conventions themselves, so that the reference is held to them too.
  expect_written("1234567", grouping(3, 2, 1, ","), "12,34,567");
  // A minimum of 2 asks for at least two digits before the first mark. 1234 would leave only the 1
  // there and is written without a mark, while 12345 leaves 12 and gets one.
  expect_written("1234", grouping(3, 3, 2, " "), "1234");
  expect_written("12345", grouping(3, 3, 2, " "), "12 345");

  // With these sizes primary + secondary, or a size plus the minimum, wraps around: huge + huge is
  // huge - 1. A comparison with the number of digits has to come out right even so.
  const std::size_t huge = std::numeric_limits<std::size_t>::max();
  const std::vector<std::size_t> sizes = {0, 1, 2, 3, 4, 8, huge - 1, huge};
  const std::vector<std::size_t> fewest = {0, 1, 2, 4, huge - 1, huge};
  const std::vector<std::string> amounts = {
      "", "-", "+", ".", "0", "-0.00", "1234", "12345", "+1234567.5", "-1234567890123.25",
      "12.34.56", "1a2b3", std::string(300, '9') + "." + std::string(40, '1')};
  for (const std::size_t primary : sizes) {
    for (const std::size_t secondary : sizes) {
      // The full product is 8 × 8 × 6 × 13 = 4992 calls, which includes a zero primary beside a
      // nonzero secondary and the reverse.
      for (const std::size_t least : fewest) {
        for (const auto& amount : amounts) {
          tavix_fuzz::check_notation(amount, grouping(primary, secondary, least, ","));
        }
      }
    }
  }

  // Arabic and Persian as ICU writes them, four-byte digits, and digits
  // and marks of every UTF-8 length, empty ones included.
  std::vector<tavix::notation> forms;
  // The suffix holds ASCII full stops while the decimal mark is U+066B, so a full stop in the
  // finished text is not the decimal mark here.
  tavix::notation arabic = grouping(3, 3, 1, "\xd9\xac");
  arabic.digits = digits_from(0x0660);
  arabic.decimal_mark = "\xd9\xab";
  arabic.positive = {"\xe2\x80\x8f", "\xc2\xa0\xd8\xac.\xd9\x85.\xe2\x80\x8f"};
  arabic.negative = {"\xd8\x9c-", "\xc2\xa0\xd8\xac.\xd9\x85.\xe2\x80\x8f"};
  forms.push_back(arabic);
  // The copy keeps the Arabic group and decimal marks. Only the digits and the affixes are
  // replaced.
  tavix::notation persian = arabic;
  persian.digits = digits_from(0x06F0);
  persian.positive = {"\xe2\x80\x8e", ""};
  persian.negative = {"\xe2\x80\x8e\xe2\x88\x92", ""};
  forms.push_back(persian);
  tavix::notation bold = grouping(3, 2, 2, "\xe2\x80\xaf");
  bold.digits = digits_from(0x1D7CE);
  bold.positive = {"\xf0\x9f\x92\xb0 ", ""};
  bold.negative = {"(\xf0\x9f\x92\xb0 ", ")"};
  forms.push_back(bold);
  // Takes the 3-2 grouping, the minimum of 2 and the affixes from bold. With keep_plus off,
  // "+1234567.5" is the amount in the list that can show the difference.
  tavix::notation osmanya = bold;
  osmanya.digits = digits_from(0x104A0);
  osmanya.decimal_mark = "\xf0\x90\x92\xbf";
  osmanya.keep_plus = false;
  forms.push_back(osmanya);
  // The digits 0 to 4 are 0, 1, 2, 3 and 4 bytes long, 5 is a word and 8 is a lone lead byte, so
  // the length of the output cannot be worked out from the number of digits. Both marks are empty,
  // so a mark may add nothing.
  tavix::notation mixed = grouping(1, 0, 0, "");
  mixed.digits = {"", "1", "\xc2\xb2", "\xe0\xa5\xa9", "\xf0\x9d\x9f\x92", "five", "6", "7",
                  "\xe2", "9"};
  mixed.decimal_mark = "";
  forms.push_back(mixed);
  for (const auto& form : forms) {
    for (const auto& amount : amounts) tavix_fuzz::check_notation(amount, form);
  }
}

}  // namespace

// Exponents and signs after the digits, held both to the reference of the
// read fuzzer (strtod of the rebuilt number) and to the values people mean.
void exponent_edges() {
  // value is the exact double expected, and marks lists the decimal marks the text is read with.
  struct reading {
    std::string text;
    const char* marks;
    double value;
  };
  // Long enough to put a number far outside the range of a double before its exponent brings it
  // back: "0.", 400 zeros and "1e400" is 1e-401 × 1e400 = 0.1, and 1 with 400 zeros and "e-400" is
  // 1. Clamping the digits or the exponent too early would give 0 or infinity.
  const std::string zeros(400, '0');
  // An e counts as an exponent only if no letter or digit spoils what follows it. In "1e5x" it is
  // skipped and the digits join to 15, "1e5 5" gives 155, and in "1e5e3" only the second e counts,
  // 15 × 1000. An exponent too long for an integer still has to end in infinity or 0, and a zero
  // before it stays 0.
  const std::vector<reading> readings = {
      {"1e+06", ".", 1e6},
      {"1.5E+06", ".", 1.5e6},
      {"-2.5e-3", ".", -2.5e-3},
      {"$1.2e3", ".", 1200},
      {"1,5E+06", ",", 1.5e6},
      {"5.e3", ".", 5000},
      {".5e1", ".", 5},
      {"12EUR", ".", 12},
      {"5 EUR", ".", 5},
      {"2.5e", ".", 2.5},
      {"1e+", ".", 1},
      {"1e5x", ".", 15},
      {"1e5 5", ".", 155},
      {"1e5e3", ".", 15000},
      {"1e5 kr", ".", 1e5},
      {"1e5\xe2\x82\xac", ".", 1e5},
      {"1e5\xd1\x80", ".", 15},
      {"1e\xe2\x88\x92" "3", ".", 1e-3},
      {"\xd9\xa1" "e" "\xd9\xa3", ".", 1000},
      {"1\xe2\x80\x8f" "e3", ".", 1000},
      {"1.\xe2\x80\x8f" "e3", ".", 1.3},
      {"123.45-", ".", -123.45},
      {"$ 5.00 -", ".", -5},
      {"1.234,50-", ",", -1234.5},
      {"-5-", ".", -5},
      {"(5)-", ".", -5},
      {"1e5-", ".", -1e5},
      {"1e-5-", ".", -1e-5},
      {"(1e3)", ".", -1000},
      {"5-10", ".", NAN},
      {"12,-", ",", 12},
      {"1.250,- \xe2\x82\xac", ",", 1250},
      {"$12.50.", ".", 12.5},
      {"DR 5.00", ".", -5},
      {"5.00 CR", ".", 5},
      {"\xe2\x96\xb2" "1,234", ".", -1234},
      {"87%", ".", NAN},
      {"$5\xe2\x80\x93$10", ".", NAN},
      {"2 pairs from $349", ".", 349},
      {"1e400", ".", HUGE_VAL},
      {"-1e400", ".", -HUGE_VAL},
      {"1e-400", ".", 0},
      {"1e999999999999999999999", ".", HUGE_VAL},
      {"1e-999999999999999999999", ".", 0},
      {"0e999999999999999999999", ".", 0},
      {"0." + zeros + "1e400", ".", 1e-1},
      {"1" + zeros, ".", HUGE_VAL},
      {"1" + zeros + "e-400", ".", 1},
      {"4.9406564584124654e-324", ".", 4.9406564584124654e-324},
      {"2.4703282292062328e-324", ".", 4.9406564584124654e-324},
      {"2.4703282292062327e-324", ".", 0},
      {"1.7976931348623157e308", ".", DBL_MAX},
      {"1.7976931348623158e308", ".", DBL_MAX},
      {"1.7976931348623159e308", ".", HUGE_VAL},
      {"9007199254740993e0", ".", 9007199254740992.0},
      {"123456789012345678901234567890e-10", ".", 12345678901234567890.0},
      {"1e22", ".", 1e22},
      {"1e23", ".", 1e23},
      {"1.23e-22", ".", 1.23e-22},
  };
  for (const reading& each : readings) {
    tavix_fuzz::check_read(each.text, each.marks, {});
    tavix::amount_reading with;
    with.decimal_marks = tavix::mark_set::characters(each.marks);
    tavix::reading_scratch scratch;
    // The comparison below is exact, so rows at a rounding limit matter. Half the smallest double
    // is about 2.47032822920623272e-324: a text ending in 327 lies under it and gives 0, one
    // ending in 328 gives the smallest double. 9007199254740993 lies midway between two doubles
    // and goes to the even one, ...992.
    double value = 0.0;
    const bool found = tavix::read_amount(each.text, with, scratch, value);
    // NAN: no amount.
    if (std::isnan(each.value) ? found : !found || value != each.value) {
      char shown[64];
      // Seventeen significant digits tell any two doubles apart, so a result that is off by one
      // step is visible in the message.
      std::snprintf(shown, sizeof shown, "%.17g", value);
      failed("\"" + each.text + "\" reads as " + shown);
    }
    // The byte reader of the registered routine reads no exponent and never
    // gives infinity.
    double bytewise = 0.0;
    // The return value is left aside, since only an infinite result is a violation here.
    // scratch.text is lent as the working buffer.
    tavix::parse_amount(each.text, tavix::mark_set(each.marks), scratch.text, bytewise);
    if (std::isinf(bytewise)) failed("\"" + each.text + "\" reads as infinity bytewise");
  }
  // "3.000" gives no vote because one mark before three digits may be either kind. In "1,234,567"
  // the comma occurs twice and can only group, so the vote goes to the other mark.
  if (tavix::vote_decimal_mark("1.234,56") != tavix::decimal_mark_vote::comma ||
      tavix::vote_decimal_mark("3.000") != tavix::decimal_mark_vote::none ||
      tavix::vote_decimal_mark("1,234,567") != tavix::decimal_mark_vote::full_stop) {
    failed("vote_decimal_mark misreads a plain case");
  }
  // A currency of three decimals, named by the text or by the call, unless
  // the locale groups with the mark.
  tavix::mark_context named;
  named.three_decimals = true;
  tavix::mark_context grouping_point;
  // Index 0 is the full stop and index 1, used further down, the comma. With this set, "KWD 1.500"
  // remains open between the two readings and gives full_stop_or_group.
  grouping_point.locale_groups_with[0] = true;
  if (tavix::vote_decimal_mark("KWD 1.500") != tavix::decimal_mark_vote::full_stop ||
      tavix::choose_decimal_mark("KWD 1.500") != tavix::mark_choice::full_stop ||
      tavix::choose_decimal_mark("1,500", named) != tavix::mark_choice::comma ||
      tavix::choose_decimal_mark("12.500 kuwaiti dinars") != tavix::mark_choice::full_stop ||
      tavix::choose_decimal_mark("KWD 1.500", grouping_point) !=
          tavix::mark_choice::full_stop_or_group ||
      tavix::choose_decimal_mark("IQD 1.500") != tavix::mark_choice::comma) {
    failed("a single mark before three digits of a three-decimal currency misread");
  }
  // A currency without decimals makes it a group mark, unless the locale's
  // decimal mark is that mark.
  tavix::mark_context none_given;
  none_given.no_decimals = true;
  tavix::mark_context comma_decimal;
  comma_decimal.locale_decimal_is[1] = true;
  if (tavix::choose_decimal_mark("JPY 2,572") != tavix::mark_choice::full_stop ||
      tavix::choose_decimal_mark("278.499\u5186") != tavix::mark_choice::comma ||
      tavix::choose_decimal_mark("2,572", none_given) != tavix::mark_choice::full_stop ||
      tavix::choose_decimal_mark("JPY 0,500") != tavix::mark_choice::comma ||
      tavix::choose_decimal_mark("JPY 2,572", comma_decimal) !=
          tavix::mark_choice::comma_or_group) {
    failed("a single mark before three digits of a currency without decimals misread");
  }
}

namespace {

// Exact decimals in and around every script, the extremes of integer_text,
// and text an error message quotes.
void decimal_edges() {
  // Texts that mix scripts, use a sign or stop of another script, or end inside a character stand
  // beside well-formed ones. Each goes through both checks, so it is tried as a number and as text
  // to be quoted.
  const std::vector<std::string> texts = {
      "", "-", "+", ".", "-.", "1.", ".5", "0", "-0.00", "+12.50", "1234567.891", "--5",
      "1,5", "1.2.3", " 1", "1 ", "1e5", std::string("1\0", 2),
      "\xd9\xa1\xd9\xa2.\xd9\xa3",          // Arabic-Indic 12.3
      "-\xd9\xa1\xd9\xa2",                    // -12
      "\xd9\xa1.3",                             // two scripts
      "\xd9\xa1\xd9\xab\xd9\xa2",            // the Arabic decimal separator
      "\xe2\x88\x92\xd9\xa1",                 // U+2212 is no sign here
      "\xef\xbc\x91\xef\xbc\x8e\xef\xbc\x95",  // fullwidth stop
      "\xef\xbc\x91.\xef\xbc\x95",           // fullwidth 1.5
      "\xf0\x9d\x9f\x8f\xf0\x9d\x9f\x98",  // bold 1, double-struck 0
      "\xf0\x9d\x9f\x8f\xf0\x9d\x9f\x8e",  // bold 10
      "\xd9\xa1\xff", "\xd9", "\xc0\xb1", "\xe0\xa5\xa7\xe0\xa5",
      "+\xe0\xa5\xa7.", "\xe0\xa5\xa7.\xe0\xa5\xa8\xe0\xa5\xa9"};
  for (const std::string& text : texts) {
    tavix_fuzz::check_exact_decimal(text);
    tavix_fuzz::check_shown_text(text);
  }
  // The lowest value has no positive counterpart in 64 bits, so negating it to get its digits
  // would overflow. The next one up is the most negative value for which that works.
  for (const std::int64_t value :
       {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::min() + 1,
        std::int64_t{-1}, std::int64_t{0}, std::int64_t{7},
        std::numeric_limits<std::int64_t>::max()}) {
    for (int digits = 0; digits <= tavix::max_fixed_digits; ++digits) {
      tavix_fuzz::check_integer_text(value, digits);
    }
  }
  // The lengths lie around 40 bytes: 40 and 41 plain letters, and 39 letters before a four-byte
  // character, so that a cut at 40 would fall inside it. The others put quotes, backslashes, a
  // control byte or broken bytes at the same place.
  const std::string long_text = std::string(39, 'a') + "\xf0\x9f\x92\xb0" + "tail";
  for (const std::string& text :
       {long_text, std::string(38, '"') + "\\\\\x01", std::string(40, 'b'),
        std::string(41, 'b'), std::string(39, 'c') + "\xe2\x82", std::string(60, '\xff')}) {
    tavix_fuzz::check_shown_text(text);
  }
}

// A locale that writes "\u20b912,34,567.00" and one that writes
// "1.234.567,00 \u20ac", with the overrides the rules take or refuse.
void rules_edges() {
  // In the affixes "\xc2\xa4" is U+00A4, the sign that ICU patterns use as the place of the
  // symbol. Each pair is what comes before the digits and what comes after them.
  tavix_icu::currency_description indian;
  indian.symbol = "\xe2\x82\xb9";
  indian.positive = {"\xc2\xa4", ""};
  indian.negative = {"-\xc2\xa4", ""};
  indian.accounting_positive = indian.positive;
  indian.accounting_negative = {"(\xc2\xa4", ")"};
  indian.primary_group = 3;
  indian.secondary_group = 2;
  indian.minus_sign = "-";
  indian.digits = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  indian.decimal_mark = ".";
  indian.group_mark = ",";
  // Whatever is not set again stays as in the Indian description, such as the digits and the minus
  // sign. The accounting pairs have to be assigned anew, since the copy would otherwise keep the
  // Indian ones.
  tavix_icu::currency_description german = indian;
  german.symbol = "\xe2\x82\xac";
  german.positive = {"", "\xc2\xa0\xc2\xa4"};
  german.negative = {"-", "\xc2\xa0\xc2\xa4"};
  german.accounting_positive = german.positive;
  german.accounting_negative = german.negative;
  german.secondary_group = 3;
  german.decimal_mark = ",";
  german.group_mark = ".";
  // Minus signs after the symbol right after the digits ("5,00€-"): a
  // symbol "/" or ":" there, or a description's ",-", would read as no
  // cents ("12,-") and is refused.
  tavix_icu::currency_description trailing = german;
  trailing.positive = {"", "\xc2\xa4"};
  trailing.negative = {"", "\xc2\xa4-"};
  trailing.accounting_positive = trailing.positive;
  trailing.accounting_negative = trailing.negative;
  tavix_icu::currency_description dashed = german;
  dashed.negative = {"", ",-\xc2\xa0\xc2\xa4"};
  dashed.accounting_negative = dashed.negative;
  const std::vector<double> values = {0, -0.5, 1234567.891, -98765432.125, 1e15, 5e-3};
  // A null pointer and an empty string differ: null leaves has_symbol or the mark's flag false,
  // while "" sets it and gives an empty value.
  struct override_case {
    const char* symbol;  // nullptr: the locale's
    int symbol_first;
    int group_size;
    const char* decimal_mark;
    const char* group_mark;
    int digits;
  };
  // The locales use opposite marks, so one row can suit one and clash with another. A given "." as
  // decimal mark equals the German group mark, and a given "," as group mark equals the German
  // decimal mark. Other rows clash by themselves, with "." for both marks or a digit as group
  // mark.
  const std::vector<override_case> cases = {
      {nullptr, -1, -1, nullptr, nullptr, -1},  {"Rs. ", 1, -1, nullptr, nullptr, 0},
      {nullptr, 0, -1, nullptr, nullptr, 2},    {nullptr, 1, 0, ".", ".", 2},
      {nullptr, -1, -1, ".", nullptr, 2},       {nullptr, -1, -1, nullptr, ",", 2},
      {"5$", -1, -1, nullptr, nullptr, 2},      {"-", -1, -1, nullptr, nullptr, 2},
      {"( )", 0, -1, nullptr, nullptr, 2},      {"", -1, -1, "", nullptr, 0},
      {"", -1, -1, "", nullptr, 2},             {nullptr, -1, 4, "\xd9\xab", "1", 2},
      {"US$", 0, 2, "\xd9\xab", "\xd9\xac", 3}, {".", 0, -1, nullptr, nullptr, 2},
      {"kr.", 1, -1, nullptr, nullptr, 0},      {"S/.", 1, -1, ",", ".", 0},
      {"\xe2\x80\xae", -1, -1, nullptr, nullptr, 2}, {nullptr, -1, -1, "$", nullptr, 0},
      {"\xe2\x80\x90", 1, -1, nullptr, nullptr, 2}, {"/", -1, -1, nullptr, nullptr, 2},
      {":", 0, -1, nullptr, nullptr, 0}};
  // The null entry runs every override without any locale.
  const std::vector<const tavix_icu::currency_description*> locales = {
      &indian, &german, &trailing, &dashed, nullptr};
  for (const auto* about : locales) {
    for (const override_case& each : cases) {
      for (const auto negative : {tavix::negative_form::minus, tavix::negative_form::parens,
                                  tavix::negative_form::accounting}) {
        tavix::writer_options options;
        options.negative = negative;
        options.digits = each.digits;
        // A reference into options, so filling it fills what check_rules receives. options is new
        // for each call, so no override is left over from the row before.
        tavix::notation_overrides& given = options.given;
        given.has_symbol = each.symbol != nullptr;
        // The test is needed because assigning a null pointer to a std::string is undefined.
        if (each.symbol != nullptr) given.symbol = each.symbol;
        given.symbol_first = each.symbol_first;
        given.group_size = each.group_size;
        given.has_decimal_mark = each.decimal_mark != nullptr;
        if (each.decimal_mark != nullptr) given.decimal_mark = each.decimal_mark;
        given.has_group_mark = each.group_mark != nullptr;
        if (each.group_mark != nullptr) given.group_mark = each.group_mark;
        tavix_fuzz::check_rules(about, options, values);
      }
    }
  }
}

// decimal_mark = "auto" without a locale, each string's value as the rule
// words it.
void auto_edges() {
  struct decided {
    std::string text;
    double value;
  };
  // Pairs of rows show where a rule turns. "10,500" is 10500 but "0,500" is 0.5, as no group
  // starts with a lone 0, and "1.234" is 1234 but "KWD 1.500" is 1.5. U+2010 makes the number
  // negative in front of it but not behind it, while U+2013 does so behind. The full stop of "Rs."
  // or "S/." is no mark of the number.
  const decided cases[] = {
      {"1,234", 1234},
      {"1.234", 1234},
      {"1.234,56", 1234.56},
      {"1,234.56", 1234.56},
      {"1.234.567", 1234567},
      {"1,234,567", 1234567},
      {"1,5", 1.5},
      {"12.5", 12.5},
      {"0,500", 0.5},
      {"0.500", 0.5},
      {"10,500", 10500},
      {"KWD 1.500", 1.5},
      {"1,500 BHD", 1.5},
      {"TND1.500", 1.5},
      {"$.500", 0.5},
      {".5", 0.5},
      {",75", 0.75},
      {"Rs.1,234", 1234},
      {"S/.1,5", 1.5},
      {"Fr. 1.234,50", 1234.5},
      {"1,5 Mio.", 1.5},
      {"1 234,50 VSA-dollar", 1234.5},
      {"\xe2\x88\x92 1.234,5", -1234.5},
      {"5,25\xe2\x80\x93", -5.25},
      {"\xef\xb9\xa3" "1,25", -1.25},
      {"\xef\xbc\x8d" "1,25", -1.25},
      {"\xe2\x80\x92" "1.234,5", -1234.5},
      {"\xe2\x80\x90" "5,5", -5.5},
      {"5,5\xe2\x80\x90", 5.5},
      {"1\xef\xbc\x8e" "5", 1.5},
      {"1\xef\xbc\x8c" "234\xef\xbc\x8e" "5", 1234.5},
      {"1\xd9\xac" "234\xd9\xab" "5", 1234.5},
      {"\xd9\xa1\xd9\xac\xd9\xa2\xd9\xa3\xd9\xa4", 1234},
      {"\xd9\xa1\xd9\xab\xd9\xa5", 1.5},
      {"USD 1.234.567,89", 1234567.89},
      {"(1.234,5)", -1234.5},
  };
  for (const decided& each : cases) {
    const double value = tavix_fuzz::check_auto(each.text);
    // NaN equals nothing, so a result of NaN fails here as well.
    if (!(value == each.value)) {
      char shown[64];
      std::snprintf(shown, sizeof shown, "%.17g", value);
      failed("\"" + each.text + "\" reads with decimal_mark \"auto\" as " + shown);
    }
  }
}

}  // namespace

// Symbols and codes around digits, each side, shared and single.
void currency_edges() {
  // Near misses stand next to real codes: "XUSD 5" and "USD5X" have a letter joined to the code,
  // "5 all" and "5 try" are words spelled like codes, and some texts name two currencies. No
  // expected currency is listed, the judging is left to check_currency.
  const char* const texts[] = {
      "$5", "US$5", "-$5", "($5)", "5 $", "USD 5", "5USD", "XUSD 5", "USD5X", "USD 5 EUR",
      "$5 USD", "5 kr", "5 kr.", "kr 5 kr.", "kr5 DKK", "kr 5 USD", "5 all", "ALL 5",
      "\u20ac 1.234,56", "1.234,56\u00a0\u20ac", "\u200f5 z\u0142", "CN\u00a55",
      "\u00a55", "E\u00a35", "5 Mio. \u20ac", "5K $", "USD -", "", "$", "1e5 $",
      "\xff$5", "$5\xff", "5 TRY", "5 try", "FCFA 5", "5 USS", "Rs. 5", "5 Rs", "SR5",
      "\u062c.\u0645. 5", "5 \u062c.\u0645", "5 US  dollars", "$5 MXN", "MX$5 $", "DM 5",
      "5 kr EEK", "\u00a55 JPY"};
  for (const char* text : texts) {
    for (const bool compact : {false, true}) tavix_fuzz::check_currency(text, compact);
  }
}

// Ranges and what only looks like one.
void range_edges() {
  // In "1e-5" the hyphen belongs to an exponent, "5 tomato 10" only begins with the word "to", "5
  // bis" has no second number, and in "-5 - -3" just one of three hyphens joins the range.
  const char* const texts[] = {
      "5-10", "5K-10K", "$5\u2013$10", "\u20ac1M - \u20ac1.1M", "12 to 15 USD", "$420-440K",
      "$500 - $1.2M", "5 USD - 10 EUR", "1e-5", "1.5E-3", "5 apples - 10", "5-10-15", "-5 - -3",
      "5~\u301c10", "5 tomato 10", "5 \u20ac -", "- 5", "5 bis", "\u0661-\u0662", "5-\xff" "10",
      "5\xff" "-10", "E5-E10", "5E-10E", "5 kr - 10 kr", "5 MMK to 10K", ""};
  for (const char* text : texts) {
    for (const bool compact : {false, true}) tavix_fuzz::check_range(text, compact);
  }
}

// Rules texts of every shape the reader meets, broken ones among them,
// and numbers past every operand's eighteen digits.
void plural_edges() {
  const std::string long_digits = repeated('9', 5000);
  // 999999999999999999 has eighteen digits and the divisor after it nineteen, so the two lie on
  // either side of that limit. The text with a NUL needs its length of 23: ten characters, the NUL
  // and twelve more.
  const std::vector<std::string> rules = {
      "",
      "other: ",
      "one: i = 1 and v = 0 @integer 1; other: @integer 0, 2~16 @decimal 0.0~1.5",
      "many: e  in 0..0 and i  not in 0..0 and i mod 1000000 in 0..0 and v  in 0..0 or e  not "
      "in 0..5; one: i  in 0..0, 1..1; other: ",
      "one: n within 0..2 and n is not 2; few: n % 100 != 3..10, 15 or f = 3; other:",
      "one: n % 999999999999999999 = 1",
      "one: n % 1000000000000000000 = 1",
      "one: n = 999999999999999999..999999999999999999",
      "one: n = " + long_digits,
      "one: n % " + long_digits + " = 1",
      "one:",
      ":",
      ";;;;",
      "one: n = 1 @",
      "one: n = 1 and",
      "one: n in 5..3",
      std::string("one: n = 1\0" "; two: n = 2", 23),
      "zero: n is not 0; one: t within 0..0; two: w = 2; few: c != 0; many: e = 3; other:"};
  // Signs, bare points and the empty string go through every rule text too, so no rule may count
  // on there being a digit.
  const std::vector<std::string> numbers = {
      "0", "-0.00", "+1", "1.", ".5", "", "-", "1e5", long_digits,
      "-" + long_digits + "." + long_digits, "0." + long_digits, "1" + repeated('0', 40)};
  for (const auto& text : rules) {
    for (const auto& number : numbers) {
      for (const int exponent : {-1, 0, 3, 17, 18, 19, 63, 2147483647}) {
        tavix_fuzz::check_plural(text, number, exponent > 63 ? 0 : exponent);
      }
    }
  }
  // 1.5 with exponent 18 is 1500000000000000000, nineteen digits, so the integer operand must be
  // flagged as large. The biggest exponents must give the same answer, although their zeros could
  // never be written out.
  for (const int exponent : {18, 19, 1000, 2147483647}) {
    if (!tavix::plural_operands_of("1.5", exponent).i.large) std::abort();
  }
}

void sum_edges() {
  const double largest = DBL_MAX;
  const double smallest = std::numeric_limits<double>::denorm_min();
  // Added from left to right as doubles, {1e-30, 1, -1} loses the small term and gives 0. In
  // {largest, -largest, largest} the sum is finite, but adding the two positive terms first would
  // overflow. The empty list, a negative zero, NaN and infinity are included too.
  const std::vector<std::vector<double>> sums = {
      {},
      {0.1, 0.2},
      {1e-30, 1, -1},
      {0.1, 0.2, 1e-30, 1, -1},
      {largest, -largest, largest},
      {smallest, -smallest, 1},
      {-0.0},
      {4503599627370495.0, 1, 1},
      {0.5, 2251799813685247.5, 0.25},
      std::vector<double>(1024, 40000000000000.01),
      std::vector<double>(1024, 9007199254740.99),
      {std::nan(""), 1},
      {HUGE_VAL, 0.1}};
  for (const auto& values : sums) tavix_fuzz::check_sum(values);
  for (const double value : {2.675, 1.005, -0.125, 9.995, 0.0, smallest, largest, -largest}) {
    // 10^22 is the largest power of ten a double holds exactly and 10^309 is past DBL_MAX, so the
    // places lie around the points where scaling by a power of ten becomes inexact or infinite.
    for (const int places : {-400, -310, -309, -23, -22, -1, 0, 2, 15, 22, 50, 51, 330, 400}) {
      for (const auto rounding : {tavix::rounding_mode::half_up, tavix::rounding_mode::half_even}) {
        tavix_fuzz::check_rounding(value, places, rounding);
      }
    }
  }
}

// The functions share no state, so their order is free. Since a violation aborts, the closing line
// and the exit status 0 are reached only if every table held.
int main() {
  format_edges();
  parse_edges();
  render_edges();
  unicode_edges();
  read_edges();
  exponent_edges();
  notation_edges();
  decimal_edges();
  rules_edges();
  auto_edges();
  currency_edges();
  range_edges();
  plural_edges();
  sum_edges();
  std::printf("edge cases passed\n");
  return 0;
}
