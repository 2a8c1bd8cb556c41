#include "engine/amount_format.h"

#include <cstring>

namespace tavix {

namespace {

// Marks and symbols are mostly a single byte; copying those directly avoids
// a library call per piece.
char* put(char* at, std::string_view piece) {
  if (piece.size() == 1) {
    *at = piece.front();
    return at + 1;
  }
  if (!piece.empty()) std::memcpy(at, piece.data(), piece.size());
  return at + piece.size();
}

}  // namespace

void format_amount(std::string_view amount, const amount_style& style,
                   std::string& out) {
  const std::size_t stop = amount.find('.');
  std::string_view digits = amount.substr(0, stop);
  std::string_view fraction;
  if (stop != std::string_view::npos) fraction = amount.substr(stop + 1);
  std::string_view sign;
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
    sign = digits.substr(0, 1);
    digits.remove_prefix(1);
  }
  std::string_view opening;
  std::string_view closing;
  if (sign == "-" && style.negative != negative_style::after_symbol) {
    if (style.negative == negative_style::minus) {
      opening = sign;
    } else {
      opening = "(";
      closing = ")";
    }
    sign = {};
  }

  // Groups are counted from the right, so only the leading one may be short.
  const std::size_t size = style.group_size;
  const bool grouped = size != 0 && digits.size() > size;
  const std::size_t separators = grouped ? (digits.size() - 1) / size : 0;
  const std::size_t head = grouped ? digits.size() - separators * size : digits.size();

  const std::size_t length = opening.size() + closing.size() + style.symbol.size() +
                             sign.size() + digits.size() +
                             separators * style.group_mark.size() +
                             (fraction.empty() ? 0 : style.decimal_mark.size() + fraction.size());
  const std::size_t start = out.size();
  out.resize(start + length);
  char* at = &out[start];

  at = put(at, opening);
  if (style.symbol_first) at = put(at, style.symbol);
  at = put(at, sign);
  at = put(at, digits.substr(0, head));
  for (std::size_t next = head; next < digits.size(); next += size) {
    at = put(at, style.group_mark);
    at = put(at, digits.substr(next, size));
  }
  if (!fraction.empty()) {
    at = put(at, style.decimal_mark);
    at = put(at, fraction);
  }
  if (!style.symbol_first) at = put(at, style.symbol);
  put(at, closing);
}

}  // namespace tavix
