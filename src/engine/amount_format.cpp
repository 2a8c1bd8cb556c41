#include "engine/amount_format.h"

#include <algorithm>
#include <cstring>

namespace tavix {

namespace {

// Marks, symbols and groups of digits are mostly a few bytes; copying those
// directly avoids a library call per piece.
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

}  // namespace

amount_writer::amount_writer(const notation& form)
    : form_(form),
      secondary_group_(form.secondary_group == 0 ? form.primary_group
                                                 : form.secondary_group),
      ascii_digits_(true),
      digit_width_(form.digits[0].size()) {
  for (int digit = 0; digit < 10; ++digit) {
    const std::string& text = form.digits[static_cast<std::size_t>(digit)];
    if (text.size() != 1 || text.front() != '0' + digit) ascii_digits_ = false;
    if (text.size() != digit_width_) digit_width_ = 0;
  }
  if (digit_width_ > max_fixed_width) digit_width_ = 0;
  if (digit_width_ != 0) {
    for (std::size_t digit = 0; digit < 10; ++digit) {
      std::memcpy(fixed_digits_[digit].data(), form.digits[digit].data(), digit_width_);
    }
  }
}

std::size_t amount_writer::digits_size(std::string_view text) const {
  if (ascii_digits_) return text.size();
  std::size_t size = 0;
  if (digit_width_ != 0) {
    for (const char byte : text) size += is_digit(byte) ? digit_width_ : 1;
    return size;
  }
  for (const char byte : text) {
    size += is_digit(byte) ? form_.digits[static_cast<std::size_t>(byte - '0')].size() : 1;
  }
  return size;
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

void amount_writer::put_digits(std::string_view text, char*& at) const {
  if (ascii_digits_) {
    at = put(at, text);
    return;
  }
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

amount_writer::layout amount_writer::plan(std::string_view amount) const {
  layout parts;
  const std::size_t stop = point_of(amount);
  parts.integer = amount.substr(0, stop);
  if (stop != std::string_view::npos) parts.fraction = amount.substr(stop + 1);
  bool negative = false;
  std::string_view& integer = parts.integer;
  if (!integer.empty() && (integer.front() == '-' || integer.front() == '+')) {
    negative = integer.front() == '-';
    if (!negative && form_.keep_plus) parts.plus = integer.substr(0, 1);
    integer.remove_prefix(1);
  }
  parts.around = negative ? &form_.negative : &form_.positive;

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

  parts.length =
      parts.around->prefix.size() + parts.plus.size() + digits_size(integer) +
      parts.marks * form_.group_mark.size() +
      (parts.fraction.empty() ? 0
                              : form_.decimal_mark.size() + digits_size(parts.fraction)) +
      parts.around->suffix.size();
  return parts;
}

void amount_writer::put_amount(const layout& parts, char* at) const {
  const std::size_t primary = form_.primary_group;
  const std::size_t secondary = secondary_group_;
  at = put(at, parts.around->prefix);
  at = put(at, parts.plus);
  put_digits(parts.integer.substr(0, parts.head), at);
  std::size_t next = parts.head;
  for (std::size_t mark = parts.marks; mark > 0; --mark) {
    const std::size_t group = mark == 1 ? primary : secondary;
    at = put(at, form_.group_mark);
    put_digits(parts.integer.substr(next, group), at);
    next += group;
  }
  if (!parts.fraction.empty()) {
    at = put(at, form_.decimal_mark);
    put_digits(parts.fraction, at);
  }
  put(at, parts.around->suffix);
}

void amount_writer::write(std::string_view amount, std::string& out) const {
  const layout parts = plan(amount);
  const std::size_t start = out.size();
  out.resize(start + parts.length);
  put_amount(parts, &out[start]);
}

std::string_view amount_writer::write_into(std::string_view amount,
                                           std::string& storage) const {
  const layout parts = plan(amount);
  if (storage.size() < parts.length) {
    storage.resize(std::max(parts.length, 2 * storage.size()));
  }
  put_amount(parts, &storage[0]);
  return {storage.data(), parts.length};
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
