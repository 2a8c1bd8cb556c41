// Which of '.' and ',' is the decimal mark of one string, from its own
// marks: the decision of decimal_mark = "auto". No R or ICU headers here.
#ifndef TAVIX_ENGINE_DECIMAL_MARK_CHOICE_H
#define TAVIX_ENGINE_DECIMAL_MARK_CHOICE_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace tavix {

// What a reader knows of the marks beside the text: which of '.' and ','
// are its locale's own group and decimal marks, and whether the call names
// a currency of three decimals or of none (`currency =`, or one its text
// was found to name).
struct mark_context {
  bool locale_groups_with[2] = {false, false};  // '.', ','
  bool locale_decimal_is[2] = {false, false};   // '.', ','
  bool three_decimals = false;
  bool no_decimals = false;
};

// What a string shows of its decimal mark. The fullwidth U+FF0E and U+FF0C
// count as '.' and ','; a mark right after a letter belongs to the word.
//  * Two different marks between digits: the last is the decimal mark.
//  * A mark between digits more than once groups them: the other one is
//    the decimal mark.
//  * A single mark followed by other than three digits, or with no digit
//    before it (".5"), is the decimal mark; so is one followed by three
//    digits after a lone 0 ("0,500"), before an exponent ("1.234e5"), or
//    where a currency of three decimals is named ("KWD 1.500", by the text
//    or by the call), unless the mark is one of the locale's own group
//    marks: ar_LY's "12.000 \u062f.\u0644." is twelve thousand, while
//    ar_KW, whose marks are U+066B and U+066C, says nothing of ".".
//  * A single mark followed by three digits where a currency without
//    decimals is named ("JPY 2,572", "1.234 CLP") is a group mark, and the
//    other mark the decimal mark, unless the mark is the locale's own
//    decimal mark.
//  * Any other single mark followed by three digits ("1,234") is
//    full_stop_or_group or comma_or_group: a group mark, unless a locale
//    whose decimal mark it is says otherwise.
enum class mark_choice : std::uint8_t {
  none,  // no mark beside a digit
  full_stop,
  comma,
  full_stop_or_group,
  comma_or_group
};
// `against_home`, where given, is set where the text names a currency of
// three decimals by a symbol or name of a locale that groups with the mark
// read as its decimal mark ("117.964 \u062f.\u0644."): a reading to doubt
// without a locale.
mark_choice choose_decimal_mark(std::string_view text, const mark_context& context = {},
                                bool* against_home = nullptr);

// Whether ASCII text has the most common shape, told in a few byte tests:
// one full stop, the last of the marks, between digits and followed by
// other than three digits ("$1,234.56"). choose_decimal_mark() then says
// full_stop.
inline bool shows_one_decimal_point(std::string_view text) {
  const char* const bytes = text.data();
  std::size_t end = text.size();
  while (end > 0 && bytes[end - 1] != '.' && bytes[end - 1] != ',') --end;
  if (end < 2 || bytes[end - 1] != '.') return false;
  const std::size_t point = end - 1;
  if (bytes[point - 1] < '0' || bytes[point - 1] > '9') return false;
  std::size_t after = end;
  while (after < text.size() && bytes[after] >= '0' && bytes[after] <= '9') ++after;
  const std::size_t digits = after - end;
  if (digits == 0 || digits == 3) return false;
  for (std::size_t at = 0; at < point; ++at) {
    if (bytes[at] == '.') return false;
  }
  return true;
}

// Whether `text` names a currency of three decimals by its code, symbol
// or English name.
bool names_three_decimal_currency(std::string_view text);

// Whether `text` names a currency that ICU writes without decimals by its
// code, or by a symbol no currency with decimals is written with.
bool names_no_decimal_currency(std::string_view text);

// Whether `code`, an upper-case ISO 4217 code, is a currency that ICU
// writes with three decimals. IQD is not: ISO gives it three decimals, but
// ICU writes it with none, so "IQD 1,500" is 1500. Told by the first
// letter, as it is asked for element after element.
inline bool has_three_decimals(std::string_view code) {
  if (code.size() != 3) return false;
  switch (code[0]) {
    case 'B':
      return code == "BHD";
    case 'J':
      return code == "JOD";
    case 'K':
      return code == "KWD";
    case 'L':
      return code == "LYD";
    case 'O':
      return code == "OMR";
    case 'T':
      return code == "TND";
    default:
      return false;
  }
}

// Whether `code`, an upper-case ISO 4217 code, is a currency that ICU
// writes without decimals (a test holds the list to ICU's data). Each code
// is one 24-bit number, so that a lookup, made for string after string of
// parse_money(), is a few integer comparisons.
inline bool has_no_decimals(std::string_view code) {
  if (code.size() != 3) return false;
  constexpr auto key = [](const char* c) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(c[0])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(c[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(c[2]));
  };
  // In ascending order.
  static constexpr std::uint32_t codes[] = {
      key("AFN"), key("ALL"), key("BIF"), key("CLP"), key("DJF"), key("GNF"),
      key("IQD"), key("IRR"), key("ISK"), key("JPY"), key("KMF"), key("KPW"),
      key("KRW"), key("LAK"), key("LBP"), key("MGA"), key("MMK"), key("PYG"),
      key("RSD"), key("RWF"), key("SLL"), key("SOS"), key("SYP"), key("UGX"),
      key("VND"), key("VUV"), key("XAF"), key("XOF"), key("XPF"), key("YER")};
  const std::uint32_t wanted = key(code.data());
  const auto* const end = std::end(codes);
  const auto* const at = std::lower_bound(std::begin(codes), end, wanted);
  return at != end && *at == wanted;
}

}  // namespace tavix

#endif
