// Which decimal mark a column uses (guess_decimal_mark()): a thin frame
// around the engine's per-text vote (engine/amount_parse.h).
#include <Rcpp.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/amount_parse.h"
#include "engine/unicode_text.h"
#include "routines/arguments.h"
#include "routines/element_loop.h"
#include "routines/notation_settings.h"
#include "routines/routine_frame.h"
#include "routines/routines.h"

RcppExport SEXP tavix_decimal_mark_votes_(SEXP xSEXP, SEXP native_utf8SEXP) {
  TAVIX_BEGIN
  Rcpp::RObject rcpp_result_gen;
  Rcpp::CharacterVector x = Rcpp::as<Rcpp::CharacterVector>(xSEXP);
  const bool native_is_utf8 = tavix_r::flag_of(native_utf8SEXP, "native_utf8");
  double full_stop = 0;
  double comma = 0;
  {
    const tavix_r::utf8_elements elements(x, native_is_utf8);
    tavix_r::for_each_index(x.size(), [&](R_xlen_t i) {
      std::string_view text;
      if (!elements.text(i, text)) return;
      switch (tavix::vote_decimal_mark(text)) {
        case tavix::decimal_mark_vote::full_stop:
          ++full_stop;
          break;
        case tavix::decimal_mark_vote::comma:
          ++comma;
          break;
        case tavix::decimal_mark_vote::none:
          break;
      }
    });
  }
  rcpp_result_gen = Rcpp::NumericVector::create(Rcpp::_["full_stop"] = full_stop,
                                                Rcpp::_["comma"] = comma);
  return rcpp_result_gen;
  TAVIX_END
}
