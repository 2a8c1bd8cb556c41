// parse_money(): the amounts parse_currency() reads and the currency each
// string names; listing, the strings whose amount or currency is doubtful,
// for the warning and currency_problems(money = TRUE).
#include <Rcpp.h>

#include <climits>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/currency_match.h"
#include "engine/shown_text.h"
#include "routines/call_settings.h"
#include "routines/column_reading.h"
#include "routines/element_loop.h"
#include "routines/money_reading.h"
#include "routines/notation_choice.h"
#include "routines/routine_frame.h"
#include "routines/routines.h"

namespace {

// The distinct currencies of a call, each made an R string once; 0 is NA.
class code_list {
 public:
  // The index is one more than the code's place in codes_, as 0 is taken: EUR, USD, EUR give 1, 2,
  // 1. It stays valid while the list grows, since codes are only added at the end.
  std::uint32_t index_of(std::string_view code) {
    if (code.empty()) return 0;
    if (code == last_code_) return last_;
    for (std::size_t k = 0; k < codes_.size(); ++k) {
      if (codes_[k] == code) {
        last_code_ = codes_[k];
        return last_ = static_cast<std::uint32_t>(k + 1);
      }
    }
    codes_.emplace_back(code);
    last_code_ = codes_.back();
    return last_ = static_cast<std::uint32_t>(codes_.size());
  }
  // `of` must hold indexes that index_of() of this same list gave, or 0. The elements of the
  // result share one R string per distinct code: with EUR and USD in codes_, an `of` of 2, 0, 1
  // gives USD, NA, EUR.
  SEXP strings(const std::vector<std::uint32_t>& of) const {
    return tavix_r::protected_vector(STRSXP, static_cast<R_xlen_t>(of.size()), [&](SEXP out) {
      const Rcpp::Shield<SEXP> made(Rf_allocVector(STRSXP, static_cast<R_xlen_t>(codes_.size())));
      for (std::size_t k = 0; k < codes_.size(); ++k) {
        SET_STRING_ELT(made, static_cast<R_xlen_t>(k),
                       tavix_r::make_string(codes_[k], CE_UTF8));
      }
      for (std::size_t i = 0; i < of.size(); ++i) {
        SET_STRING_ELT(out, static_cast<R_xlen_t>(i),
                       of[i] == 0 ? NA_STRING : STRING_ELT(made, of[i] - 1));
      }
    });
  }

 private:
  // A deque would keep views stable; codes are copied instead, so the list
  // may grow.
  std::vector<std::string> codes_;
  // The latest code and its index, set together, so that a run of strings in one currency costs
  // one comparison each and no scan of codes_.
  std::string last_code_;
  std::uint32_t last_ = 0;
};

}  // namespace

RcppExport SEXP tavix_parse_money_(SEXP xSEXP, SEXP settingsSEXP) {
  TAVIX_BEGIN
  const tavix_r::parse_call call = tavix_r::parse_call_of(xSEXP, settingsSEXP);
  const R_xlen_t n = XLENGTH(xSEXP);
  const bool gather = call.gather_problems;
  // Listing, the readers have their compact words, which tell a compact
  // word read as text where compact = FALSE.
  tavix_r::parse_call with_words = call;
  with_words.compact = call.compact || gather;
  tavix_r::reader_choice readers(with_words);
  tavix_r::money_reading money(call, readers, true);
  const tavix_r::utf8_elements elements(xSEXP);
  tavix_r::column_reading column(call, readers, gather);
  code_list codes;
  std::vector<std::uint32_t> currency(static_cast<std::size_t>(n), 0);
  tavix_r::currency_decision decided;
  // One loop for each, so that the one without listing stays small.
  const auto read_all = [&](auto listing) {
    return tavix_r::read_doubles(n, [&](R_xlen_t i, double& value) {
      std::string_view text;
      bool ascii = false;
      if (!elements.text(i, text, ascii)) return false;
      const tavix::prepared_reader* reader = money.reader_at(i, text, decided);
      if (reader == nullptr) return false;
      currency[static_cast<std::size_t>(i)] = codes.index_of(decided.code);
      const bool read = column.template read_as<decltype(listing)::value>(i, *reader, decided,
                                                                          text, ascii, value);
      if constexpr (decltype(listing)::value) column.add_currency_problem(i, decided);
      return read;
    });
  };
  const Rcpp::NumericVector amount =
      gather ? read_all(std::true_type()) : read_all(std::false_type());
  column.finish(elements, REAL(amount),
                [&](R_xlen_t i, std::string_view text, tavix_r::currency_decision& found) {
                  return money.reader_at(i, text, found);
                });
  const Rcpp::CharacterVector named(codes.strings(currency));
  if (!gather || column.problems().size() == 0) {
    return tavix_r::named_list({{"amount", amount}, {"currency", named}});
  }
  const Rcpp::RObject problems(column.problems().to_r());
  return tavix_r::named_list({{"amount", amount}, {"currency", named}, {"problems", problems}});
  TAVIX_END
}
