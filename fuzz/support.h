// What every property check of the fuzzers shares: reporting a violation,
// showing bytes and doubles, the correctly rounded reference reading
// (strtod), and the splitting of raw fuzzer input into exactly sized pieces.
#ifndef TAVIX_FUZZ_SUPPORT_H
#define TAVIX_FUZZ_SUPPORT_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavix_fuzz {

inline constexpr std::size_t npos = std::string_view::npos;

inline bool is_digit(char byte) { return byte >= '0' && byte <= '9'; }
bool has_digit(std::string_view text);

// The text with every byte outside printable ASCII (and the backslash) as
// "\xNN".
std::string escaped(std::string_view text);

// Aborts with the description of the input, so that libFuzzer and the
// edge-case table report a failure the same way.
[[noreturn]] void violation(const char* what, const std::string& detail);

// strtod of plain decimal text; the byte reader's overflow is the largest
// finite double, text read as characters overflows to infinity.
double reference_strtod(const std::string& digits);
double reference_strtod_characters(const std::string& number);
// The same bits: -0 is not 0.
bool same_double(double a, double b);
std::string show_double(double value);

// A plain decimal text, signed or not, with at least one digit: the kind of
// amount whose currency string must read back to the same number.
bool plain_decimal(std::string_view amount);

// Splits off the text up to the next newline; the rest stays in `input`.
std::string_view take_line(std::string_view& input);

// Each piece of an input lives in a heap block of exactly its size, with no
// terminating NUL and no neighbouring piece behind it, so that ASan reports
// a read one byte past any of them.
class exact_pieces {
 public:
  std::string_view copy(std::string_view piece);

 private:
  std::vector<std::unique_ptr<char[]>> blocks_;
};

// Bytes taken one at a time to steer a generator, zero once they run out.
struct byte_source {
  std::string_view bytes;
  std::size_t at = 0;
  unsigned char next() {
    return at < bytes.size() ? static_cast<unsigned char>(bytes[at++]) : 0;
  }
  bool exhausted() const { return at >= bytes.size(); }
};

std::string_view as_text(const std::uint8_t* data, std::size_t size);

// The text that bytes stand for where each picks a piece of `grammar`.
template <std::size_t N>
std::string grammar_text(std::string_view picks, const char* const (&grammar)[N]) {
  std::string text;
  for (const char byte : picks) text += grammar[static_cast<unsigned char>(byte) % N];
  return text;
}

}  // namespace tavix_fuzz

#endif
