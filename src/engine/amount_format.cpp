#include "engine/amount_format.h"

namespace tavix {

namespace {

void append_grouped(std::string_view digits, const amount_style& style,
                    std::string& out) {
  const std::size_t size = style.group_size;
  if (size == 0 || digits.size() <= size) {
    out.append(digits);
    return;
  }
  // Groups are counted from the right, so only the leading one may be short.
  std::size_t head = digits.size() % size;
  if (head == 0) head = size;
  out.append(digits.data(), head);
  for (std::size_t at = head; at < digits.size(); at += size) {
    out.append(style.group_mark);
    out.append(digits.data() + at, size);
  }
}

}  // namespace

void format_amount(std::string_view amount, const amount_style& style,
                   std::string& out) {
  const std::size_t stop = amount.find('.');
  std::string_view integer = amount.substr(0, stop);
  std::string_view fraction;
  if (stop != std::string_view::npos) fraction = amount.substr(stop + 1);

  if (style.symbol_first) out.append(style.symbol);
  if (!integer.empty() && (integer.front() == '-' || integer.front() == '+')) {
    out.push_back(integer.front());
    integer.remove_prefix(1);
  }
  append_grouped(integer, style, out);
  if (!fraction.empty()) {
    out.append(style.decimal_mark);
    out.append(fraction);
  }
  if (!style.symbol_first) out.append(style.symbol);
}

}  // namespace tavix
