// parse_currency_range(): the two ends of each string that writes a range,
// each read as parse_currency() reads an amount, and the currency the string
// names, as parse_money() finds it.
#include <Rcpp.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/range_split.h"
#include "engine/unicode_text.h"
#include "routines/call_settings.h"
#include "routines/element_loop.h"
#include "routines/money_reading.h"
#include "routines/notation_choice.h"
#include "routines/routine_frame.h"
#include "routines/routines.h"

namespace {

// A currency code kept per string without an allocation: its bytes and
// length, 0 for NA.
struct kept_code {
  std::array<char, 15> bytes{};
  unsigned char size = 0;
  void set(std::string_view code) {
    size = static_cast<unsigned char>(std::min(code.size(), bytes.size()));
    std::copy_n(code.data(), size, bytes.data());
  }
};

// What the reader finds doubtful about `text` as one amount.
tavix::amount_problem problem_of(const tavix::prepared_reader& reader, std::string_view text,
                                 bool ascii, tavix::reading_scratch& scratch) {
  const tavix::amount_reader& plain =
      reader.auto_mark ? *reader.for_text(text, ascii).reader : *reader.reader;
  double value = 0.0;
  std::string_view joiner;
  return plain.check(text, ascii, scratch, value, joiner);
}

// Whether `text` is no one amount by itself, so that no range has it as
// an end: it holds two ("10-15" of "5-10-15"), or whatever else the reader
// finds it is not one amount. A doubt about its marks or size leaves it an
// amount, listed as parse_currency() lists it.
bool is_no_amount(const tavix::prepared_reader& reader, std::string_view text,
                  tavix::reading_scratch& scratch) {
  switch (problem_of(reader, text, tavix::is_ascii(text), scratch)) {
    case tavix::amount_problem::none:
    case tavix::amount_problem::no_digit:
    case tavix::amount_problem::direction_override:
    case tavix::amount_problem::repeated_mark:
    case tavix::amount_problem::out_of_range:
    case tavix::amount_problem::short_group:
    case tavix::amount_problem::group_after_decimal:
      return false;
    default:
      return true;
  }
}

}  // namespace

RcppExport SEXP tavix_parse_ranges_(SEXP xSEXP, SEXP settingsSEXP) {
  TAVIX_BEGIN
  const tavix_r::parse_call call = tavix_r::parse_call_of(xSEXP, settingsSEXP);
  const R_xlen_t n = XLENGTH(xSEXP);
  // Readers with their compact words, which tell where a range is cut
  // ("5K-10K") whether or not they are read.
  tavix_r::parse_call with_words = call;
  with_words.compact = true;
  tavix_r::reader_choice readers(with_words);
  tavix_r::money_reading money(call, readers, true);
  const tavix_r::utf8_elements elements(xSEXP);
  tavix::reading_scratch scratch;
  std::string rest;
  tavix::completed_range completed;
  std::vector<double> high(static_cast<std::size_t>(n), NA_REAL);
  std::vector<kept_code> codes(static_cast<std::size_t>(n));
  tavix_r::currency_decision decided;
  const Rcpp::NumericVector low(tavix_r::read_doubles(n, [&](R_xlen_t i, double& value) {
    const auto at = static_cast<std::size_t>(i);
    std::string_view text;
    bool ascii = false;
    if (!elements.text(i, text, ascii)) return false;
    const tavix::prepared_reader* reader = money.reader_at(i, text, decided);
    if (reader == nullptr) return false;
    const tavix::currency_table& table = readers.currency_table_of(*readers.entry_at(i));
    const tavix::compact_reader* words = reader->compact ? &*reader->compact : nullptr;
    // What the reader takes for one amount ("1.5E-3", an exponent) is none.
    tavix::range_ends ends;
    if (problem_of(*reader, text, ascii, scratch) == tavix::amount_problem::none ||
        !tavix::split_range(text, table, words, ends)) {
      codes[at].set(decided.code);
      if (!tavix_r::read_with(*reader, call, text, ascii, scratch, rest, value)) return false;
      high[at] = value;
      return true;
    }
    tavix::complete_range(ends, table, call.compact ? words : nullptr, completed);
    // The currency of the whole string, or else the one an end names.
    if (!completed.two_currencies) {
      codes[at].set(decided.code.empty() ? completed.currency : decided.code);
    }
    double top = 0.0;
    const std::string& low_text = completed.low;
    const std::string& high_text = completed.high;
    if (is_no_amount(*reader, low_text, scratch) ||
        is_no_amount(*reader, high_text, scratch) ||
        !tavix_r::read_with(*reader, call, low_text, tavix::is_ascii(low_text), scratch, rest,
                            value) ||
        !tavix_r::read_with(*reader, call, high_text, tavix::is_ascii(high_text), scratch, rest,
                            top)) {
      return false;
    }
    high[at] = top;
    return true;
  }));
  const Rcpp::NumericVector top(tavix_r::protected_vector(REALSXP, n, [&](SEXP out) {
    std::copy(high.begin(), high.end(), REAL(out));
  }));
  const Rcpp::CharacterVector currency(
      tavix_r::write_strings(n, CE_UTF8, [&](R_xlen_t i, std::string_view& text) {
        const kept_code& code = codes[static_cast<std::size_t>(i)];
        text = std::string_view(code.bytes.data(), code.size);
        return code.size > 0;
      }));
  return tavix_r::named_list({{"low", low}, {"high", top}, {"currency", currency}});
  TAVIX_END
}
