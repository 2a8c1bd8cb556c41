// The option `tavix.locale`, which every writer reads when no locale is
// given. Read here rather than with getOption(): format_currency() of one
// amount takes about 2 us, and getOption() would add a quarter to that.
#include <R.h>
#include <Rinternals.h>

#include "routines/routines.h"

// The option where it is NULL or one string other than NA; otherwise FALSE,
// for R to refuse naming what it is.
SEXP tavix_locale_option_(void) {
  static SEXP option_name = Rf_install("tavix.locale");
  SEXP locale = Rf_GetOption1(option_name);
  if (locale == R_NilValue ||
      (TYPEOF(locale) == STRSXP && XLENGTH(locale) == 1 && STRING_ELT(locale, 0) != NA_STRING)) {
    return locale;
  }
  return Rf_ScalarLogical(FALSE);
}
