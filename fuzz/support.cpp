/*
 * Stateless helpers for cutting fuzzer input apart, computing reference doubles and describing a
 * failure. take_line advances the caller's view as it goes, while exact_pieces owns the copies it
 * hands out, so it must outlive their views.
 */
#include "support.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tavix_fuzz {

bool has_digit(std::string_view text) {
  for (const char byte : text) {
    if (is_digit(byte)) return true;
  }
  return false;
}

std::string escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    // A signed char of 0xE9 would widen to a negative int and print as ffffffe9, cut short by the
    // buffer.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
      out.push_back(c);
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", byte);
      out += hex;
    }
  }
  return out;
}

[[noreturn]] void violation(const char* what, const std::string& detail) {
  std::fprintf(stderr, "\nPROPERTY VIOLATED: %s\n%s\n", what, detail.c_str());
  std::fflush(stderr);
  std::abort();
}

// strtod is correctly rounded in glibc; only its overflow needs mapping to
// the engine's convention.
double reference_strtod(const std::string& digits) {
  errno = 0;
  const double value = std::strtod(digits.c_str(), nullptr);
  if (std::isinf(value)) return DBL_MAX;
  return value;
}

// Text read as characters overflows to infinity, as strtod does.
double reference_strtod_characters(const std::string& number) {
  errno = 0;
  return std::strtod(number.c_str(), nullptr);
}

// A NaN equals itself here if the bits agree, unlike with ==.
bool same_double(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::string show_double(double value) {
  char text[64];
  // Seventeen significant digits identify a double; %a shows its exact value.
  std::snprintf(text, sizeof text, "%.17g (%a)", value, value);
  return text;
}

bool plain_decimal(std::string_view amount) {
  std::size_t i = 0;
  if (i < amount.size() && (amount[i] == '-' || amount[i] == '+')) ++i;
  bool digit = false;
  bool stop = false;
  for (; i < amount.size(); ++i) {
    if (is_digit(amount[i])) {
      digit = true;
    } else if (amount[i] == '.' && !stop) {
      stop = true;
    } else {
      return false;
    }
  }
  // "5." and ".5" pass, "-." has no digit, and "1.2.3" already failed at its second stop.
  return digit;
}

std::string_view take_line(std::string_view& input) {
  const std::size_t end = input.find('\n');
  const std::string_view line = input.substr(0, end);
  // Without the npos case, end + 1 would wrap to 0 and return the last line forever.
  input = end == npos ? std::string_view() : input.substr(end + 1);
  return line;
}

std::string_view exact_pieces::copy(std::string_view piece) {
  // Growing the vector moves only the pointers, so earlier views stay valid.
  blocks_.push_back(std::make_unique<char[]>(piece.size()));
  char* block = blocks_.back().get();
  // An empty view may hold a null pointer, which memcpy must not get.
  if (!piece.empty()) std::memcpy(block, piece.data(), piece.size());
  return std::string_view(block, piece.size());
}

std::string_view as_text(const std::uint8_t* data, std::size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

}  // namespace tavix_fuzz
