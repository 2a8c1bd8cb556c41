// parse_money(): the amounts parse_currency() reads and the currency each
// string names; and the strings whose currency is doubtful, for
// currency_problems(money = TRUE).
#include <Rcpp.h>

#include <climits>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/currency_match.h"
#include "engine/shown_text.h"
#include "routines/call_settings.h"
#include "routines/element_loop.h"
#include "routines/money_reading.h"
#include "routines/notation_choice.h"
#include "routines/routine_frame.h"
#include "routines/routines.h"

namespace {

// The distinct currencies of a call, each made an R string once; 0 is NA.
class code_list {
 public:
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
  std::string last_code_;
  std::uint32_t last_ = 0;
};

// "DKK, ISK, NOK or SEK"
std::string listed(const std::vector<std::string>& codes) {
  std::string out;
  for (std::size_t k = 0; k < codes.size(); ++k) {
    if (k > 0) out += k + 1 == codes.size() ? " or " : ", ";
    out += codes[k];
  }
  return out;
}

SEXP named_list(SEXP first, SEXP second, const char* first_name, const char* second_name) {
  return tavix_r::protected_vector(VECSXP, 2, [&](SEXP out) {
    SET_VECTOR_ELT(out, 0, first);
    SET_VECTOR_ELT(out, 1, second);
    const Rcpp::Shield<SEXP> names(Rf_allocVector(STRSXP, 2));
    SET_STRING_ELT(names, 0, Rf_mkChar(first_name));
    SET_STRING_ELT(names, 1, Rf_mkChar(second_name));
    Rf_setAttrib(out, R_NamesSymbol, names);
  });
}

}  // namespace

RcppExport SEXP tavix_parse_money_(SEXP xSEXP, SEXP settingsSEXP) {
  TAVIX_BEGIN
  const tavix_r::parse_call call = tavix_r::parse_call_of(xSEXP, settingsSEXP);
  const R_xlen_t n = XLENGTH(xSEXP);
  tavix_r::reader_choice readers(call);
  tavix_r::money_reading money(call, readers, true);
  const tavix_r::utf8_elements elements(xSEXP);
  tavix::reading_scratch scratch;
  std::string rest;
  code_list codes;
  std::vector<std::uint32_t> currency(static_cast<std::size_t>(n), 0);
  tavix_r::currency_decision decided;
  const Rcpp::NumericVector amount = tavix_r::read_doubles(n, [&](R_xlen_t i, double& value) {
    std::string_view text;
    bool ascii = false;
    if (!elements.text(i, text, ascii)) return false;
    const tavix::prepared_reader* reader = money.reader_at(i, text, decided);
    if (reader == nullptr) return false;
    currency[static_cast<std::size_t>(i)] = codes.index_of(decided.code);
    return tavix_r::read_with(*reader, call, text, ascii, scratch, rest, value, &decided);
  });
  const Rcpp::CharacterVector named(codes.strings(currency));
  return named_list(amount, named, "amount", "currency");
  TAVIX_END
}

RcppExport SEXP tavix_list_money_problems_(SEXP xSEXP, SEXP settingsSEXP) {
  TAVIX_BEGIN
  const tavix_r::parse_call call = tavix_r::parse_call_of(xSEXP, settingsSEXP);
  const R_xlen_t n = XLENGTH(xSEXP);
  tavix_r::reader_choice readers(call);
  tavix_r::money_reading money(call, readers, true);
  std::vector<int> rows;
  std::vector<std::string> problems;
  {
    const tavix_r::utf8_elements elements(xSEXP);
    tavix_r::currency_decision decided;
    tavix_r::look_at_each(n, [&](R_xlen_t i) {
      std::string_view text;
      bool ascii = false;
      if (!elements.text(i, text, ascii)) return;
      if (money.reader_at(i, text, decided) == nullptr || !decided.code.empty()) return;
      const tavix::currency_found& found = decided.found;
      std::string problem;
      if (found.outcome == tavix::currency_outcome::ambiguous) {
        const bool before = found.before != nullptr && found.before->ambiguous();
        problem = "currency " + tavix::shown_text(before ? found.before_text : found.after_text) +
                  " could be " + listed(found.candidates());
      } else if (found.outcome == tavix::currency_outcome::conflicting) {
        problem = "currencies " + tavix::shown_text(found.before_text) + " and " +
                  tavix::shown_text(found.after_text) + " named";
      } else {
        return;
      }
      if (i >= INT_MAX) throw std::length_error("rows beyond 2^31-1 cannot be reported");
      rows.push_back(static_cast<int>(i) + 1);
      problems.push_back(std::move(problem));
    });
  }
  const Rcpp::IntegerVector row(tavix_r::protected_vector(
      INTSXP, static_cast<R_xlen_t>(rows.size()),
      [&](SEXP out) { std::copy(rows.begin(), rows.end(), INTEGER(out)); }));
  const Rcpp::CharacterVector problem(tavix_r::write_strings(
      static_cast<R_xlen_t>(problems.size()), CE_UTF8, [&](R_xlen_t k, std::string_view& text) {
        text = problems[static_cast<std::size_t>(k)];
        return true;
      }));
  return named_list(row, problem, "row", "problem");
  TAVIX_END
}
