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

// Each text casts at most one vote. Four texts of which two vote for the full stop, one for the
// comma and one is missing give c(full_stop = 2, comma = 1).
RcppExport SEXP tavix_count_decimal_marks_(SEXP xSEXP) {
  TAVIX_BEGIN
  Rcpp::RObject rcpp_result_gen;
  Rcpp::CharacterVector x = Rcpp::as<Rcpp::CharacterVector>(xSEXP);
  // Doubles count exactly far beyond the range of an int, which a long vector could exceed.
  double full_stop = 0;
  double comma = 0;
  {
    // Kept outside the loop because it owns a conversion buffer, whose destructor an R error
    // inside the loop would skip.
    const tavix_r::utf8_elements elements(x);
    tavix_r::look_at_each(x.size(), [&](R_xlen_t i) {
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
  rcpp_result_gen = tavix_r::protected_vector(REALSXP, 2, [&](SEXP out) {
    REAL(out)[0] = full_stop;
    REAL(out)[1] = comma;
    // Shielded because making the two strings allocates before the names are attached to `out`.
    const Rcpp::Shield<SEXP> names(Rf_allocVector(STRSXP, 2));
    SET_STRING_ELT(names, 0, Rf_mkChar("full_stop"));
    SET_STRING_ELT(names, 1, Rf_mkChar("comma"));
    Rf_setAttrib(out, R_NamesSymbol, names);
  });
  return rcpp_result_gen;
  TAVIX_END
}
