// Byte-level writing of one amount in a notation. No R headers here: this
// file is compiled on its own by the fuzzers and the benchmarks.
#ifndef TAVIX_ENGINE_AMOUNT_FORMAT_H
#define TAVIX_ENGINE_AMOUNT_FORMAT_H

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/notation.h"

namespace tavix {

// Writes amounts, given as decimal text such as "-1234567.5", in one
// notation. Built once per call: it decides up front what every element
// would otherwise ask again.
class amount_writer {
 public:
  // Keeps a reference: `form` must outlive the writer.
  explicit amount_writer(const notation& form);

  // Appends the currency string for `amount` to `out`. The text is split at
  // its first full stop; a leading '-' picks the negative affixes and a
  // leading '+' is kept or dropped as the notation says, neither taking a
  // place in the groups. Where the notation has a zero form, a text of
  // zeros takes it whatever its sign. The integer part is grouped byte by byte; ASCII
  // digits anywhere are written in the notation's digits, other bytes as
  // they are.
  void write(std::string_view amount, std::string& out) const;

  // Writes the same string into `storage` and returns it, for loops over
  // many amounts: `storage` grows only when a string needs more room than
  // any before it, and no byte is written twice. Its size is the room it
  // has, not the length of the string.
  std::string_view write_into(std::string_view amount, std::string& storage) const;

 private:
  // Affixes and marks are copied with one store of piece_room bytes, from a
  // copy of their own padded to that size, wherever the output has that much
  // room beyond them: a copy of a few bytes of unknown size is a loop.
  static constexpr std::size_t piece_room = 16;
  struct padded_piece {
    std::array<char, piece_room> bytes{};
    std::size_t size = 0;
    const char* whole = nullptr;  // for a piece longer than piece_room
  };
  struct padded_affixes {
    padded_piece prefix;
    padded_piece suffix;
  };
  static padded_piece padded(const std::string& piece);
  static char* put_piece(char* at, const padded_piece& piece);

  // Where the pieces of one amount go, and the room they need.
  struct layout {
    std::string_view integer;
    std::string_view fraction;
    std::string_view plus;
    const char* end;  // of the amount's text
    const padded_affixes* around;
    std::size_t marks;
    std::size_t head;
    std::size_t room;  // at least the string's length and piece_room beyond it
  };
  layout plan(std::string_view amount) const;
  // Writes the string at `at`, which has parts.room bytes, and returns its end.
  char* put_amount(const layout& parts, char* at) const;
  void put_digits(std::string_view text, const char* end, char*& at) const;
  void put_script_digits(std::string_view text, char*& at) const;
  template <std::size_t Width>
  void put_fixed_digits(std::string_view text, char*& at) const;

  static constexpr std::size_t max_fixed_width = 4;

  const notation& form_;
  // Digits in each group beyond the primary one: the primary size where the
  // notation gives none.
  std::size_t secondary_group_;
  bool ascii_digits_;
  // The bytes of each digit where all ten have the same width (at most
  // max_fixed_width), and that width; 0 where they differ.
  std::size_t digit_width_;
  std::array<std::array<char, max_fixed_width>, 10> fixed_digits_{};
  std::size_t widest_digit_;  // in bytes
  padded_affixes positive_;
  padded_affixes negative_;
  padded_affixes zero_;
  bool zero_form_;
  padded_piece group_mark_;
  padded_piece decimal_mark_;
};

// The settings of the plain formatting routines, for the fuzzers and the
// engine benchmark: one amount in the plain notation of these settings.
struct amount_style {
  std::string_view symbol;
  bool symbol_first = true;
  // Bytes per group of the integer part; 0 writes it without separators.
  std::size_t group_size = 3;
  std::string_view decimal_mark;
  std::string_view group_mark;
  negative_style negative = negative_style::after_symbol;
};

notation plain_notation(const amount_style& style);

// Appends the currency string for `amount` in the plain notation of `style`.
void format_amount(std::string_view amount, const amount_style& style,
                   std::string& out);

}  // namespace tavix

#endif
