/*
 * Builds R condition objects from C++ refusals and hands control back to R once a routine's try
 * block has ended. The handlers in TAVIX_END store an outcome and a condition, then call
 * finish_routine(), which signals the interrupt, calls stop() or resumes the jump accordingly.
 */
#include "routines/routine_frame.h"

namespace tavix_r {

SEXP refusal_condition(tavix::refusal_kind kind, const char* message) {
  Rcpp::Shield<SEXP> condition(Rf_allocVector(VECSXP, 2));
  {
    Rcpp::Shield<SEXP> text(Rf_allocVector(STRSXP, 1));
    SET_STRING_ELT(text, 0, Rf_mkCharCE(message, CE_UTF8));
    SET_VECTOR_ELT(condition, 0, text);
  }
  SET_VECTOR_ELT(condition, 1, R_NilValue);
  Rcpp::Shield<SEXP> names(Rf_allocVector(STRSXP, 2));
  SET_STRING_ELT(names, 0, Rf_mkChar("message"));
  SET_STRING_ELT(names, 1, Rf_mkChar("call"));
  Rf_setAttrib(condition, R_NamesSymbol, names);
  Rcpp::Shield<SEXP> classes(Rf_allocVector(STRSXP, 4));
  // Most specific class first, since S3 dispatch tries the classes in this order.
  SET_STRING_ELT(classes, 0, Rf_mkChar(tavix::refusal_class(kind)));
  SET_STRING_ELT(classes, 1, Rf_mkChar("tavix_error"));
  SET_STRING_ELT(classes, 2, Rf_mkChar("error"));
  SET_STRING_ELT(classes, 3, Rf_mkChar("condition"));
  Rf_setAttrib(condition, R_ClassSymbol, classes);
  return condition;
}

void finish_routine(int outcome, SEXP condition) {
  switch (outcome) {
    case 1:
      Rf_onintr();
      break;
    case 2: {
      static SEXP stop_symbol = Rf_install("stop");
      // stop() allocates and then jumps out, so the condition must be protected before the call is
      // built.
      Rcpp::Shield<SEXP> kept(condition);
      Rcpp::Shield<SEXP> call(Rf_lang2(stop_symbol, condition));
      Rf_eval(call, R_BaseEnv);
      break;
    }
    case 3:
      Rcpp::internal::resumeJump(condition);
      break;
    default:
      break;
  }
}

}  // namespace tavix_r
