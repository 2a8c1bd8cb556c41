// The properties of the exact decimal input: read_exact_decimal against a
// reader written here from the characters of the Unicode reference,
// integer_text against snprintf, and shown_text as text an error message
// can always hold.
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/decimal_input.h"
#include "engine/shown_text.h"
#include "properties.h"
#include "support.h"
#include "unicode_reference.h"

namespace tavix_fuzz {

namespace {

// An optional sign, then a run of digits of one script, then optionally a
// full stop and a second run of the same script, and nothing else.
bool reference_exact_decimal(std::string_view text, std::string& ascii) {
  const std::vector<character> chars = characters_of(text);
  std::size_t at = 0;
  ascii.clear();
  char32_t zero = 0;
  if (at < chars.size() && (chars[at].code == '-' || chars[at].code == '+')) {
    ascii.push_back(static_cast<char>(chars[at++].code));
  }
  const auto run = [&]() {
    const std::size_t start = at;
    for (; at < chars.size() && !chars[at].stray; ++at) {
      const int value = reference_digit_value(chars[at].code);
      if (value < 0) break;
      const char32_t its_zero = chars[at].code - static_cast<char32_t>(value);
      if (zero == 0) zero = its_zero;
      if (its_zero != zero) return false;
      ascii.push_back(static_cast<char>('0' + value));
    }
    return at > start;
  };
  if (!run()) return false;
  if (at == chars.size()) return true;
  if (chars[at].code != '.') return false;
  ascii.push_back('.');
  ++at;
  return run() && at == chars.size();
}

// The digits of a script, by index: 0 is ASCII, k the script of
// script_zero(k - 1).
char32_t zero_of_choice(unsigned char byte) {
  const std::size_t choice = byte % (script_count() + 1);
  return choice == 0 ? U'0' : script_zero(choice - 1);
}

void put_code(char32_t code, std::string& out) {
  // Written by hand rather than with the engine's encoder.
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

// A decimal in some script, right or just wrong: a sign of another kind or
// doubled, a run left empty, another mark, a digit of a second script, a
// truncated character, something before or after.
std::string near_miss_decimal(byte_source& source) {
  static const char* const before[] = {"", "", "", "", " ", "\xc2\xa0", "\xe2\x80\x8f", "0"};
  static const char* const signs[] = {"",  "",  "-", "+", "\xe2\x88\x92", "\xef\xbc\x8d",
                                      "--", "+-", "-+", "\xef\xbc\x8b"};
  static const char* const stops[] = {".", ".", ".", "", ",", "\xd9\xab", "\xef\xbc\x8e",
                                      "..", "\xe3\x80\x82"};
  static const char* const after[] = {"", "", "", "", " ", "e5", "\t",
                                      "\xff", "\xc2", "\xd9", "\xef\xbc", "x"};
  const unsigned char shape = source.next();
  const char32_t zero = zero_of_choice(source.next());
  const char32_t other = zero_of_choice(source.next());
  std::string out = before[shape % (sizeof before / sizeof before[0])];
  out += signs[(shape >> 3) % (sizeof signs / sizeof signs[0])];
  const unsigned char lengths = source.next();
  const std::size_t integer = lengths % 6;
  const std::size_t fraction = (lengths >> 3) % 5;
  const unsigned char odd = source.next();  // which digit, if any, is of `other`
  for (std::size_t i = 0; i < integer + fraction; ++i) {
    if (i == integer) {
      const unsigned char stop = source.next();
      if (stop % 4 != 0) out += stops[(stop >> 2) % (sizeof stops / sizeof stops[0])];
    }
    const char32_t digit = static_cast<char32_t>(source.next() % 10);
    put_code((i == odd % 16 ? other : zero) + digit, out);
  }
  if (fraction == 0 && (lengths & 0x80) != 0) out += ".";
  const unsigned char end = source.next();
  if (end == 0xFF) {
    out.push_back('\0');
  } else {
    out += after[end % (sizeof after / sizeof after[0])];
  }
  return out;
}

// Undoes the escapes of shown_text: \xNN, \" and \\.
std::string unescaped(std::string_view shown) {
  std::string out;
  for (std::size_t at = 0; at < shown.size(); ++at) {
    if (shown[at] == '\\' && at + 1 < shown.size() && shown[at + 1] == 'x' &&
        at + 3 < shown.size()) {
      out.push_back(static_cast<char>(std::stoi(std::string(shown.substr(at + 2, 2)), nullptr, 16)));
      at += 3;
    } else if (shown[at] == '\\' && at + 1 < shown.size()) {
      out.push_back(shown[++at]);
    } else {
      out.push_back(shown[at]);
    }
  }
  return out;
}

}  // namespace

void check_integer_text(std::int64_t value, int digits) {
  const auto buffer = std::make_unique<char[]>(tavix::integer_text_capacity);
  const std::string_view text = tavix::integer_text(value, digits, buffer.get());
  char expected[tavix::integer_text_capacity + 8];
  std::snprintf(expected, sizeof expected, "%" PRId64, value);
  std::string want = expected;
  if (digits > 0) want += "." + std::string(static_cast<std::size_t>(digits), '0');
  if (text != want || text.data() < buffer.get() ||
      text.data() + text.size() > buffer.get() + tavix::integer_text_capacity) {
    violation("integer_text differs from snprintf with zero decimals",
              "value=" + std::string(expected) + " digits=" + std::to_string(digits) +
                  "\nexpected \"" + want + "\"\nactual   \"" + escaped(text) + "\"");
  }
}

void check_exact_decimal(std::string_view text) {
  std::string storage = "left over";
  std::string_view ascii;
  const bool read = tavix::read_exact_decimal(text, storage, ascii);
  std::string expected;
  const bool want = reference_exact_decimal(text, expected);
  const std::string where = "text=\"" + escaped(text) + "\" (" + show_codes(text) + ")";
  if (read != want) {
    violation(read ? "read_exact_decimal takes text that is no exact decimal"
                   : "read_exact_decimal refuses an exact decimal",
              where);
  }
  if (read && ascii != expected) {
    violation("read_exact_decimal gives another ASCII form",
              where + "\nexpected \"" + escaped(expected) + "\"\nactual   \"" +
                  escaped(ascii) + "\"");
  }
}

void check_shown_text(std::string_view text) {
  const std::string shown = tavix::shown_text(text);
  const std::string where = "text=\"" + escaped(text) + "\"\nshown=\"" + escaped(shown) + "\"";
  for (const character c : characters_of(shown)) {
    if (c.stray || c.code < 0x20 || c.code == 0x7F) {
      violation("shown_text holds a byte that is not UTF-8 or a control character", where);
    }
  }
  if (shown.size() < 2 || shown.front() != '"' || shown.back() != '"') {
    violation("shown_text is not quoted", where);
  }
  // Cut after the 40th character, a stray byte counting as one.
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t kept = 0;
  for (int count = 0; kept < text.size() && count < 40; ++count) {
    char32_t code = 0;
    kept += reference_decode(bytes, text.size(), kept, code);
  }
  const bool cut = kept < text.size();
  constexpr std::string_view ellipsis = "\xE2\x80\xA6";
  std::string_view body(shown);
  body = body.substr(1, body.size() - 2);
  if (cut) {
    if (body.size() < ellipsis.size() || body.substr(body.size() - ellipsis.size()) != ellipsis) {
      violation("shown_text of long text does not end in U+2026", where);
    }
    body.remove_suffix(ellipsis.size());
  }
  if (unescaped(body) != text.substr(0, kept)) {
    violation("shown_text does not show the text, or its first 40 characters", where);
  }
}

// The input is read as text as it is, and seeds a near-miss decimal; its
// first eight bytes are also a 64-bit integer and the ninth its decimals.
void decimal_input(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = as_text(data, size);
  exact_pieces pieces;
  check_exact_decimal(pieces.copy(input));
  check_shown_text(pieces.copy(input));
  byte_source source{input};
  for (int round = 0; round < 4 && (round == 0 || source.at < input.size()); ++round) {
    const std::string near = near_miss_decimal(source);
    check_exact_decimal(pieces.copy(near));
  }
  unsigned char head[9] = {};
  std::memcpy(head, data, size < sizeof head ? size : sizeof head);
  std::int64_t value = 0;
  std::memcpy(&value, head, sizeof value);
  check_integer_text(value, head[8] % 51);
  check_integer_text(INT64_MIN, head[8] % 51);
}

}  // namespace tavix_fuzz
