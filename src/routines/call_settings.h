// The settings of the formatting and reading routines: one named R list
// each, made by one R builder (R/format_settings.R, R/parse_settings.R) and
// converted here, in one place, into typed values. R passes settings of the
// usual shape unchecked and checks the others, naming what is wrong; what
// is checked here is what R leaves (a choice among names, a reading mark),
// what it does not know (the length of `x`), and what a bad call could make
// unsafe.
#ifndef TAVIX_ROUTINES_CALL_SETTINGS_H
#define TAVIX_ROUTINES_CALL_SETTINGS_H

#include <Rcpp.h>

#include <array>
#include <string>

#include "prepared/format_options.h"

namespace tavix_r {

// One value or one per amount: a character vector of length 1 or n, or
// NULL.
struct per_amount {
  SEXP values = R_NilValue;
  bool given() const { return values != R_NilValue; }
  SEXP at(R_xlen_t i) const {
    return XLENGTH(values) == 1 ? STRING_ELT(values, 0) : STRING_ELT(values, i);
  }
};

// The choices of each setting that takes a name, in the order of the
// values they stand for: the one list of them, which R takes at load
// (setting_choices in R/vocabulary.R).
namespace setting_choices {
constexpr std::array<const char*, 3> negative = {"minus", "parens", "accounting"};
constexpr std::array<const char*, 2> rounding = {"half_up", "half_even"};
constexpr std::array<const char*, 4> display = {"symbol", "narrow", "code", "name"};
constexpr std::array<const char*, 2> compact = {"short", "long"};
constexpr std::array<const char*, 3> positive = {"plain", "plus", "plus_except_zero"};
constexpr std::array<const char*, 3> problems = {"warn", "quiet", "error"};
}  // namespace setting_choices

// The lists above as a named R list of character vectors.
SEXP setting_choices_list();

// Called once when the package loads, before any routine reads a record.
void remember_setting_names();

struct format_call {
  tavix::writer_options options;
  per_amount locale;
  per_amount currency;
  tavix::currency_display display = tavix::currency_display::symbol;
};

// The record of format_settings() (R/format_settings.R), read by name;
// `n` is the number of amounts.
format_call format_call_of(SEXP settings, R_xlen_t n);

struct parse_call {
  bool has_decimal_mark = false;
  std::string decimal_mark;
  bool auto_mark = false;  // decimal_mark = "auto": decided for each string
  per_amount locale;
  bool compact = false;
  // The currency of each string that names none (upper-case ISO codes, NA
  // for unknown), which settles a symbol it is one of.
  per_amount currency;
  // Whether the doubtful strings are listed as they are read (problems =
  // "warn" or "error"); with "quiet" nothing is said of them.
  bool gather_problems = false;
};

// The record of parse_settings() (R/parse_settings.R), read by name, for
// the strings `x`, which must be a character vector.
parse_call parse_call_of(SEXP x, SEXP settings);

// The choices that every routine takes by the names R gives them
// (setting_choices in R/vocabulary.R), refused in the same words.
tavix::currency_display display_of(SEXP value);
tavix::rounding_mode rounding_of(SEXP value);

// The UTF-8 text of an R string, as the element loops read them
// (native_text.h).
std::string utf8_text(SEXP string);

}  // namespace tavix_r

#endif
