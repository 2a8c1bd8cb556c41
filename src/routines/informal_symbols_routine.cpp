// currency_informal_symbols(): the table of symbols and words people write
// for currencies beside ICU's own, as columns.
#include <Rcpp.h>

#include <string>

#include "prepared/informal_symbols.h"
#include "routines/routine_frame.h"
#include "routines/routines.h"

// Copies the engine's table row by row into four parallel R vectors, so that one index means the
// same row in each, and returns them as a named list.
RcppExport SEXP tavix_currency_informal_symbols_() {
  TAVIX_BEGIN
  const auto& rows = tavix::informal_symbols();
  const R_xlen_t count = static_cast<R_xlen_t>(rows.size());
  Rcpp::CharacterVector text(count), candidates(count), written(count);
  Rcpp::LogicalVector name(count);
  for (R_xlen_t i = 0; i < count; ++i) {
    const tavix::informal_symbol& row = rows[static_cast<std::size_t>(i)];
    // The codes of a row share one string, parted by single spaces: "AAA" and "BBB" give "AAA
    // BBB", and no candidates give "".
    std::string codes;
    for (const std::string& code : row.candidates) {
      if (!codes.empty()) codes += ' ';
      codes += code;
    }
    // Marked as UTF-8, or R would read non-ASCII bytes in the session's encoding.
    text[i] = Rcpp::String(row.text, CE_UTF8);
    candidates[i] = Rcpp::String(codes, CE_UTF8);
    written[i] = Rcpp::String(row.written, CE_UTF8);
    name[i] = row.name;
  }
  // A plain list: no data frame class or row names are set here.
  Rcpp::List columns;
  columns.push_back(text, "symbol");
  columns.push_back(candidates, "candidates");
  columns.push_back(name, "name");
  columns.push_back(written, "written");
  return columns;
  TAVIX_END
}
