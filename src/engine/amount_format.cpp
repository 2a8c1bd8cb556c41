#include "engine/amount_format.h"

#include <algorithm>
#include <cstring>

namespace tavix {

namespace {

// Runs of digits and a script's digits are mostly a few bytes; copying those
// directly avoids a library call per piece. (Marks and affixes have padded
// copies of their own: see put_piece().)
char* put(char* at, std::string_view piece) {
  const std::size_t size = piece.size();
  if (size <= 8) {
    for (std::size_t i = 0; i < size; ++i) at[i] = piece[i];
    return at + size;
  }
  std::memcpy(at, piece.data(), size);
  return at + size;
}

// The place of the decimal point in a short decimal text, without the
// library call of find().
std::size_t point_of(std::string_view amount) {
  for (std::size_t at = 0; at < amount.size(); ++at) {
    if (amount[at] == '.') return at;
  }
  return std::string_view::npos;
}

bool is_digit(char byte) { return byte >= '0' && byte <= '9'; }

// Whether every digit of the integer and fraction is 0: the written
// amount is zero, whatever its sign.
bool only_zeros(std::string_view integer, std::string_view fraction) {
  for (const char byte : integer) {
    if (byte != '0') return false;
  }
  for (const char byte : fraction) {
    if (byte != '0') return false;
  }
  return true;
}

}  // namespace

amount_writer::amount_writer(const notation& form)
    : form_(form),
      secondary_group_(form.secondary_group == 0 ? form.primary_group
                                                 : form.secondary_group),
      ascii_digits_(true),
      digit_width_(form.digits[0].size()),
      widest_digit_(1),
      zero_form_(form.zero_form) {
  for (int digit = 0; digit < 10; ++digit) {
    const std::string& text = form.digits[static_cast<std::size_t>(digit)];
    if (text.size() != 1 || text.front() != '0' + digit) ascii_digits_ = false;
    if (text.size() != digit_width_) digit_width_ = 0;
    widest_digit_ = std::max(widest_digit_, text.size());
  }
  if (digit_width_ > max_fixed_width) digit_width_ = 0;
  if (digit_width_ != 0) {
    for (std::size_t digit = 0; digit < 10; ++digit) {
      std::memcpy(fixed_digits_[digit].data(), form.digits[digit].data(), digit_width_);
    }
  }
  positive_ = {padded(form.positive.prefix), padded(form.positive.suffix)};
  negative_ = {padded(form.negative.prefix), padded(form.negative.suffix)};
  zero_ = {padded(form.zero.prefix), padded(form.zero.suffix)};
  group_mark_ = padded(form.group_mark);
  decimal_mark_ = padded(form.decimal_mark);
}

amount_writer::padded_piece amount_writer::padded(const std::string& piece) {
  padded_piece copy;
  copy.size = piece.size();
  copy.whole = piece.data();
  if (piece.size() <= piece_room) std::memcpy(copy.bytes.data(), piece.data(), piece.size());
  return copy;
}

// Needs piece_room bytes of room at `at`.
char* amount_writer::put_piece(char* at, const padded_piece& piece) {
  if (piece.size <= piece_room) {
    std::memcpy(at, piece.bytes.data(), piece_room);
  } else {
    std::memcpy(at, piece.whole, piece.size);
  }
  return at + piece.size;
}

// Digits of one width (the Arabic-Indic, Devanagari and most other scripts'
// ten are each two or three bytes) are copied in stores of a known size.
template <std::size_t Width>
void amount_writer::put_fixed_digits(std::string_view text, char*& at) const {
  for (const char byte : text) {
    if (is_digit(byte)) {
      std::memcpy(at, fixed_digits_[static_cast<std::size_t>(byte - '0')].data(), Width);
      at += Width;
    } else {
      *at++ = byte;
    }
  }
}

void amount_writer::put_script_digits(std::string_view text, char*& at) const {
  switch (digit_width_) {
    case 1:
      put_fixed_digits<1>(text, at);
      return;
    case 2:
      put_fixed_digits<2>(text, at);
      return;
    case 3:
      put_fixed_digits<3>(text, at);
      return;
    case 4:
      put_fixed_digits<4>(text, at);
      return;
    default:
      break;
  }
  for (const char byte : text) {
    if (is_digit(byte)) {
      at = put(at, form_.digits[static_cast<std::size_t>(byte - '0')]);
    } else {
      *at++ = byte;
    }
  }
}

// A group of up to four ASCII digits is copied in one four-byte store where
// the amount's text goes on for four bytes from it; the bytes beyond the
// group are overwritten by what follows it.
inline void amount_writer::put_digits(std::string_view text, const char* end,
                                      char*& at) const {
  if (!ascii_digits_) {
    put_script_digits(text, at);
  } else if (text.size() <= 4 && end - text.data() >= 4) {
    std::memcpy(at, text.data(), 4);
    at += text.size();
  } else {
    at = put(at, text);
  }
}

amount_writer::layout amount_writer::plan(std::string_view amount) const {
  layout parts;
  const std::size_t stop = point_of(amount);
  parts.integer = amount.substr(0, stop);
  parts.end = amount.data() + amount.size();
  if (stop != std::string_view::npos) parts.fraction = amount.substr(stop + 1);
  bool negative = false;
  std::string_view& integer = parts.integer;
  if (!integer.empty() && (integer.front() == '-' || integer.front() == '+')) {
    negative = integer.front() == '-';
    if (!negative && form_.keep_plus) parts.plus = integer.substr(0, 1);
    integer.remove_prefix(1);
  }
  parts.around = negative ? &negative_ : &positive_;
  if (zero_form_ && only_zeros(integer, parts.fraction)) {
    parts.around = &zero_;
    parts.plus = {};
  }

  // Groups are counted from the decimal mark: the primary group next to it,
  // then secondary groups, and only the leading one may be short.
  const std::size_t size = integer.size();
  const std::size_t primary = form_.primary_group;
  const std::size_t secondary = secondary_group_;
  const std::size_t fewest = form_.minimum_grouping == 0 ? 1 : form_.minimum_grouping;
  // Compared by subtraction: a size near the largest one must not wrap.
  const bool grouped = primary != 0 && size >= primary && size - primary >= fewest;
  parts.marks = grouped ? 1 + (size - 1 - primary) / secondary : 0;
  parts.head = grouped ? size - primary - (parts.marks - 1) * secondary : size;

  // Room for every byte of the text as the widest digit: the string's own
  // length is where the writing ends, which saves counting its digits first.
  parts.room = parts.around->prefix.size + parts.plus.size() + integer.size() * widest_digit_ +
               parts.marks * group_mark_.size +
               (parts.fraction.empty()
                    ? 0
                    : decimal_mark_.size + parts.fraction.size() * widest_digit_) +
               parts.around->suffix.size + piece_room;
  return parts;
}

char* amount_writer::put_amount(const layout& parts, char* at) const {
  const std::size_t primary = form_.primary_group;
  const std::size_t secondary = secondary_group_;
  at = put_piece(at, parts.around->prefix);
  at = put(at, parts.plus);
  put_digits(parts.integer.substr(0, parts.head), parts.end, at);
  std::size_t next = parts.head;
  for (std::size_t mark = parts.marks; mark > 0; --mark) {
    const std::size_t group = mark == 1 ? primary : secondary;
    at = put_piece(at, group_mark_);
    put_digits(parts.integer.substr(next, group), parts.end, at);
    next += group;
  }
  if (!parts.fraction.empty()) {
    at = put_piece(at, decimal_mark_);
    put_digits(parts.fraction, parts.end, at);
  }
  return put_piece(at, parts.around->suffix);
}

void amount_writer::write(std::string_view amount, std::string& out) const {
  const layout parts = plan(amount);
  const std::size_t start = out.size();
  out.resize(start + parts.room);
  const char* const end = put_amount(parts, &out[start]);
  out.resize(static_cast<std::size_t>(end - out.data()));
}

std::string_view amount_writer::write_into(std::string_view amount,
                                           std::string& storage) const {
  const layout parts = plan(amount);
  if (storage.size() < parts.room) storage.resize(std::max(parts.room, 2 * storage.size()));
  const char* const end = put_amount(parts, &storage[0]);
  return {storage.data(), static_cast<std::size_t>(end - storage.data())};
}

notation plain_notation(const std::string& symbol, bool symbol_first,
                        std::size_t group_size, const std::string& decimal_mark,
                        const std::string& group_mark, negative_style negative) {
  notation form;
  const std::string before = symbol_first ? symbol : std::string();
  const std::string after = symbol_first ? std::string() : symbol;
  form.positive = {before, after};
  switch (negative) {
    case negative_style::after_symbol:
      form.negative = {before + "-", after};
      break;
    case negative_style::minus:
      form.negative = {"-" + before, after};
      break;
    case negative_style::parens:
      form.negative = {"(" + before, after + ")"};
      break;
  }
  form.decimal_mark = decimal_mark;
  form.group_mark = group_mark;
  form.primary_group = group_size;
  form.secondary_group = group_size;
  return form;
}

notation plain_notation(const amount_style& style) {
  return plain_notation(std::string(style.symbol), style.symbol_first, style.group_size,
                        std::string(style.decimal_mark), std::string(style.group_mark),
                        style.negative);
}

void format_amount(std::string_view amount, const amount_style& style,
                   std::string& out) {
  const notation form = plain_notation(style);
  amount_writer(form).write(amount, out);
}

}  // namespace tavix
