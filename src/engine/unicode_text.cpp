#include "engine/unicode_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace tavix {

namespace {

// The zero of every run of ten decimal digits outside ASCII (Unicode 15,
// category Nd); each run holds the digits 0 to 9 in order. The test suite
// holds this table to ICU's character data.
constexpr char32_t digit_zeros[] = {
    0x00660, 0x006F0, 0x007C0, 0x00966, 0x009E6, 0x00A66, 0x00AE6, 0x00B66, 0x00BE6,
    0x00C66, 0x00CE6, 0x00D66, 0x00DE6, 0x00E50, 0x00ED0, 0x00F20, 0x01040, 0x01090,
    0x017E0, 0x01810, 0x01946, 0x019D0, 0x01A80, 0x01A90, 0x01B50, 0x01BB0, 0x01C40,
    0x01C50, 0x0A620, 0x0A8D0, 0x0A900, 0x0A9D0, 0x0A9F0, 0x0AA50, 0x0ABF0, 0x0FF10,
    0x104A0, 0x10D30, 0x11066, 0x110F0, 0x11136, 0x111D0, 0x112F0, 0x11450, 0x114D0,
    0x11650, 0x116C0, 0x11730, 0x118E0, 0x11950, 0x11C50, 0x11D50, 0x11DA0, 0x11F50,
    0x16A60, 0x16AC0, 0x16B50, 0x1D7CE, 0x1D7D8, 0x1D7E2, 0x1D7EC, 0x1D7F6, 0x1E140,
    0x1E2F0, 0x1E4F0, 0x1E950, 0x1FBF0};

}  // namespace

void encode_utf8(char32_t code, std::string& out) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

int other_digit_value(char32_t code) {
  if (code < digit_zeros[0]) return -1;
  const char32_t* after = std::upper_bound(std::begin(digit_zeros), std::end(digit_zeros), code);
  const char32_t zero = *(after - 1);
  return code - zero < 10 ? static_cast<int>(code - zero) : -1;
}

namespace {

// Letters below U+0800 beyond ASCII, by block, with the few symbols inside
// them left out, and the combining marks that are written on letters
// (accents, Hebrew points, Arabic vowel signs): a dash after "Orílẹ̀" still
// joins two words.
constexpr code_range letters_below_0800[] = {
    {0x00AA, 0x00AA}, {0x00B5, 0x00B5}, {0x00BA, 0x00BA}, {0x00C0, 0x00D6},
    {0x00D8, 0x00F6}, {0x00F8, 0x02AF}, {0x0300, 0x036F}, {0x0370, 0x0373},
    {0x0376, 0x037D}, {0x037F, 0x037F}, {0x0386, 0x0386}, {0x0388, 0x03FF},
    {0x0400, 0x0481}, {0x0483, 0x0489}, {0x048A, 0x052F}, {0x0531, 0x0556},
    {0x0560, 0x0588}, {0x0591, 0x05BD}, {0x05BF, 0x05BF}, {0x05C1, 0x05C2},
    {0x05C4, 0x05C5}, {0x05C7, 0x05C7}, {0x05D0, 0x05EA}, {0x05EF, 0x05F2},
    {0x0610, 0x061A}, {0x0620, 0x065F}, {0x066E, 0x066F}, {0x0670, 0x06D3},
    {0x06D5, 0x06DC}, {0x06DF, 0x06E8}, {0x06EA, 0x06ED}, {0x06FA, 0x06FC},
    {0x06FF, 0x06FF}, {0x0710, 0x072F}, {0x074D, 0x07A5}, {0x07CA, 0x07EA}};

}  // namespace

const code_range* letter_ranges_below_0800(std::size_t& count) {
  count = std::size(letters_below_0800);
  return letters_below_0800;
}

bool is_letter(char32_t code) {
  if (code < 0x80) return (code | 0x20) >= 'a' && (code | 0x20) <= 'z';
  using range = code_range;
  if (code < 0x800) {
    // The first range that ends at or after the code.
    const range* after = std::lower_bound(
        std::begin(letters_below_0800), std::end(letters_below_0800), code,
        [](const range& r, char32_t c) { return r.last < c; });
    return after != std::end(letters_below_0800) && code >= after->first;
  }
  static constexpr range not_letters[] = {
      {0x2000, 0x2BFF},   {0x2E00, 0x2E7F},   {0x3000, 0x303F},   {0xD800, 0xF8FF},
      {0xFE00, 0xFE6F},   {0xFF00, 0xFF20},   {0xFF3B, 0xFF40},   {0xFF5B, 0xFF65},
      {0xFFE0, 0xFFFF},   {0x1F000, 0x1FBFF}, {0xE0000, 0x10FFFF}};
  for (const range& r : not_letters) {
    if (code < r.first) return true;
    if (code <= r.last) return false;
  }
  return true;
}

}  // namespace tavix
