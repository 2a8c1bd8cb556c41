// The frame of the package's own routines: Rcpp's, with the package's
// refusals raised by abort_tavix() (R/checks.R) as R conditions of their own
// classes ("tavix_error_locale", "tavix_error", ...), so that R code can
// tell them apart without reading messages, naming the R function that was
// called. The error is raised after the C++ frames are gone, as Rcpp does.
#ifndef TAVIX_ROUTINES_ROUTINE_FRAME_H
#define TAVIX_ROUTINES_ROUTINE_FRAME_H

#include <Rcpp.h>

#include "engine/refusal.h"

namespace tavix_r {

// What abort_tavix() is given for a refusal: its kind ("locale") and its
// message.
SEXP refusal_condition(tavix::refusal_kind kind, const char* message);

// Raises what the frame caught: 1 an interrupt, 2 a refusal, 3 a long jump
// to resume, 4 another condition.
void finish_routine(int outcome, SEXP condition);

}  // namespace tavix_r

#define TAVIX_BEGIN        \
  int tavix_outcome = 0;   \
  SEXP tavix_condition = R_NilValue; \
  try {

#define TAVIX_END                                                                  \
  }                                                                                \
  catch (Rcpp::internal::InterruptedException&) {                                  \
    tavix_outcome = 1;                                                             \
  }                                                                                \
  catch (Rcpp::LongjumpException & jump) {                                         \
    tavix_outcome = 3;                                                             \
    tavix_condition = jump.token;                                                  \
  }                                                                                \
  catch (const tavix::refusal& refused) {                                          \
    tavix_outcome = 2;                                                             \
    tavix_condition = tavix_r::refusal_condition(refused.kind(), refused.what());  \
  }                                                                                \
  catch (const Rcpp::not_compatible& refused) {                                    \
    tavix_outcome = 2;                                                             \
    tavix_condition =                                                              \
        tavix_r::refusal_condition(tavix::refusal_kind::argument, refused.what()); \
  }                                                                                \
  catch (std::exception & failure) {                                               \
    tavix_outcome = 4;                                                             \
    tavix_condition = exception_to_r_condition(failure);                           \
  }                                                                                \
  catch (...) {                                                                    \
    tavix_outcome = 4;                                                             \
    tavix_condition = string_to_try_error("c++ exception (unknown reason)");       \
  }                                                                                \
  tavix_r::finish_routine(tavix_outcome, tavix_condition);                         \
  return R_NilValue;

#endif
