#include "engine/decimal_mark_vote.h"

#include <cstddef>

#include "engine/decimal_mark_choice.h"
#include "engine/unicode_text.h"

namespace tavix {

// One pass over the characters, with '.' and ',' told apart and every other
// character but a digit or a direction mark ending a run.
decimal_mark_vote vote_decimal_mark(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  // 0 for '.', 1 for ','.
  std::size_t count[2] = {0, 0};
  std::size_t run_after[2] = {0, 0};
  int last = -1;
  // The mark that follows the last digit, and whether the current run of
  // digits follows a mark (and which).
  int mark_after_digit = -1;
  int run_mark = -1;
  std::size_t run = 0;
  bool after_digit = false;
  for (std::size_t at = 0; at < size;) {
    const unsigned char byte = bytes[at];
    int digit = -1;
    int mark = -1;
    if (byte < 0x80) {
      ++at;
      if (byte >= '0' && byte <= '9') {
        digit = byte - '0';
      } else if (byte == '.') {
        mark = 0;
      } else if (byte == ',') {
        mark = 1;
      }
    } else {
      char32_t code = 0;
      at += decode_utf8(bytes, size, at, code);
      if (is_direction_mark(code)) continue;
      digit = digit_value(code);
    }
    if (digit >= 0) {
      if (!after_digit) {
        run = 0;
        run_mark = mark_after_digit;
        if (run_mark >= 0) {
          ++count[run_mark];
          last = run_mark;
        }
      }
      ++run;
      if (run_mark >= 0) run_after[run_mark] = run;
      after_digit = true;
      mark_after_digit = -1;
      continue;
    }
    mark_after_digit = after_digit ? mark : -1;
    after_digit = false;
  }
  if (count[0] > 0 && count[1] > 0) {
    return last == 0 ? decimal_mark_vote::full_stop : decimal_mark_vote::comma;
  }
  for (int kind = 0; kind < 2; ++kind) {
    if (count[kind] == 0) continue;
    // A mark that repeats between digits groups them; one followed by other
    // than three digits stands before the decimals, as does one followed by
    // three in a text that names a currency of three decimals ("KWD 1.500").
    const bool decimal = count[kind] == 1 &&
                         (run_after[kind] != 3 || names_three_decimal_currency(text));
    const bool group = count[kind] > 1;
    if (!decimal && !group) return decimal_mark_vote::none;
    const bool full_stop = (kind == 0) == decimal;
    return full_stop ? decimal_mark_vote::full_stop : decimal_mark_vote::comma;
  }
  return decimal_mark_vote::none;
}

}  // namespace tavix
