/*
 * Turns what TAVIX_END caught into an R error. A refusal travels as two strings, kind then
 * message, and the raising function unpacks them by position, so both functions must keep that
 * order. The text routine at the end runs inside the same frame, where a normal return leaves
 * before the raising step.
 */
#include "routines/routine_frame.h"

#include <cstring>
#include <string>

#include "engine/shown_text.h"
#include "routines/call_settings.h"
#include "routines/routines.h"

namespace tavix_r {

SEXP refusal_condition(tavix::refusal_kind kind, const char* message) {
  // Skipping these 12 characters turns tavix_error_locale into locale.
  static const std::size_t prefix = std::strlen("tavix_error_");
  Rcpp::Shield<SEXP> refusal(Rf_allocVector(STRSXP, 2));
  SET_STRING_ELT(refusal, 0, Rf_mkChar(tavix::refusal_class(kind) + prefix));
  SET_STRING_ELT(refusal, 1, Rf_mkCharCE(message, CE_UTF8));
  return refusal;
}

void finish_routine(int outcome, SEXP condition) {
  switch (outcome) {
    case 1:
      Rf_onintr();
      break;
    case 2: {
      // Raised by the R side (R/checks.R), which names the caller as every
      // refusal of the package does.
      static SEXP abort_symbol = Rf_install("abort_tavix");
      static SEXP package_symbol = Rf_install("tavix");
      Rcpp::Shield<SEXP> kept(condition);
      // An unevaluated ::: call in function position: evaluating the outer call resolves it first,
      // which works even for a function that is not exported.
      Rcpp::Shield<SEXP> function(Rf_lang3(R_TripleColonSymbol, package_symbol, abort_symbol));
      Rcpp::Shield<SEXP> message(Rf_ScalarString(STRING_ELT(condition, 1)));
      Rcpp::Shield<SEXP> kind(Rf_ScalarString(STRING_ELT(condition, 0)));
      Rcpp::Shield<SEXP> call(Rf_lang3(function, message, kind));
      Rf_eval(call, R_BaseEnv);
      break;
    }
    case 3:
      // The token lets R continue the unwinding that Rcpp held up while C++ destructors ran.
      Rcpp::internal::resumeJump(condition);
      break;
    case 4: {
      static SEXP stop_symbol = Rf_install("stop");
      Rcpp::Shield<SEXP> kept(condition);
      // Given a condition object, stop() signals it with its own classes, so handlers can still
      // select on them.
      Rcpp::Shield<SEXP> call(Rf_lang2(stop_symbol, condition));
      Rf_eval(call, R_BaseEnv);
      break;
    }
    default:
      break;
  }
}

}  // namespace tavix_r

// A string as the package's messages quote it, for R's own refusals.
RcppExport SEXP tavix_shown_text_(SEXP textSEXP, SEXP quoteSEXP) {
  TAVIX_BEGIN
  if (TYPEOF(textSEXP) != STRSXP || XLENGTH(textSEXP) != 1 || TYPEOF(quoteSEXP) != STRSXP ||
      XLENGTH(quoteSEXP) != 1) {
    throw tavix::refusal(tavix::refusal_kind::argument, "`x` and `quote` must be single strings");
  }
  const std::string shown = tavix::shown_text(tavix_r::utf8_text(STRING_ELT(textSEXP, 0)),
                                              CHAR(STRING_ELT(quoteSEXP, 0)));
  return Rf_ScalarString(Rf_mkCharLenCE(shown.data(), static_cast<int>(shown.size()), CE_UTF8));
  TAVIX_END
}
