// format_currency(): every amount of a call written by the prepared writer
// of its locale and currency, from numbers, 64-bit integers or exact
// decimal text.
#include <Rcpp.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/decimal_input.h"
#include "engine/increment_rounding.h"
#include "engine/number_text.h"
#include "engine/refusal.h"
#include "prepared/notation_rules.h"
#include "routines/call_settings.h"
#include "routines/element_loop.h"
#include "routines/notation_choice.h"
#include "routines/routine_frame.h"
#include "routines/routines.h"
#include "engine/shown_text.h"

namespace {

using tavix_r::format_call;
using tavix_r::writer_choice;

// Each loop runs under the element loops' protection (element_loop.h): the
// buffers live here, outside it, and an element's text is handed back as a
// view into them.

// `number_at(i)` gives element i as a double, NA as NaN.
template <typename NumberAt>
SEXP write_numbers(NumberAt number_at, R_xlen_t n, writer_choice& writers,
                                    const tavix::writer_options& options) {
  std::string buffer(64, '\0');
  std::string spill;
  char digits[tavix::step_text_capacity];
  return tavix_r::write_strings(n, CE_UTF8, [&](R_xlen_t i, std::string_view& text) {
    const tavix::prepared_writer* writer = writers.at(i);
    const double value = number_at(i);
    if (writer == nullptr || !tavix_r::is_amount(value)) return false;
    if (options.compact) {
      buffer.clear();
      writer->compact->write(value, buffer);
      text = buffer;
    } else {
      const std::string_view amount = writer->amount_text(value, digits, spill);
      text = writer->writer_for(amount).write_into(amount, buffer);
    }
    return true;
  });
}

// R's integer64 (bit64) keeps the 64 bits of each integer in a double's
// place, with the most negative value as NA.
SEXP write_integer64(SEXP x, R_xlen_t n, writer_choice& writers,
                                      const tavix::writer_options& options) {
  const double* cells = REAL(x);
  std::string buffer(64, '\0');
  std::string rounded_text;
  char digits[tavix::integer_text_capacity];
  return tavix_r::write_strings(n, CE_UTF8, [&](R_xlen_t i, std::string_view& text) {
    const std::int64_t value = tavix::integer64_at(cells, static_cast<std::size_t>(i));
    const tavix::prepared_writer* writer = writers.at(i);
    if (writer == nullptr || value == tavix::integer64_na) return false;
    if (!options.compact) {
      const std::string_view whole =
          tavix::integer_text(value, writer->step ? 0 : writer->digits, digits);
      const std::string_view amount = writer->exact_amount_text(whole, rounded_text);
      text = writer->writer_for(amount).write_into(amount, buffer);
      return true;
    }
    double rounded = 0.0;
    // Fixed decimals of a compact amount may show digits a double has lost.
    if (!tavix::exact_double(value, rounded) && options.digits >= 0) {
      throw tavix::refusal(
          tavix::refusal_kind::text,
          "`x` element " + std::to_string(i + 1) + " (" +
              std::string(tavix::integer_text(value, 0, digits)) +
              ") has more digits than a compact amount with `digits` can write exactly.");
    }
    buffer.clear();
    writer->compact->write(rounded, buffer);
    text = buffer;
    return true;
  });
}

// Called from inside the element loop: the exception is caught there and thrown again outside R's
// frames, so one bad element ends the whole call without a result.
[[noreturn]] void refuse_text(R_xlen_t i, std::string_view text) {
  throw tavix::refusal(
      tavix::refusal_kind::text,
      "`x` must be amounts as plain decimal text such as \"-1234.5\", but element " +
          std::to_string(i + 1) + " is " + tavix::shown_text(text) +
          ". Read currency strings with `parse_currency()`.");
}

SEXP write_text(SEXP x, R_xlen_t n, writer_choice& writers,
                                 const format_call& call) {
  const tavix_r::utf8_elements elements(x);
  std::string buffer(64, '\0');
  std::string storage;
  std::string number;
  std::string rounded_text;
  return tavix_r::write_strings(n, CE_UTF8, [&](R_xlen_t i, std::string_view& text) {
    std::string_view given;
    const tavix::prepared_writer* writer = writers.at(i);
    if (writer == nullptr || !elements.text(i, given)) return false;
    std::string_view amount;
    if (!tavix::read_exact_decimal(given, storage, amount)) refuse_text(i, given);
    if (call.options.compact) {
      number.assign(amount);
      buffer.clear();
      // Text beyond the largest double is an infinite amount: NA, as Inf.
      if (!writer->compact->write(std::strtod(number.c_str(), nullptr), buffer)) return false;
      text = buffer;
      return true;
    }
    if (!writer->step && amount.find('.') != std::string_view::npos) {
      tavix::check_decimals_written(writer->form, 1, i);
    }
    const std::string_view written = writer->exact_amount_text(amount, rounded_text);
    text = writer->writer_for(written).write_into(written, buffer);
    return true;
  });
}

}  // namespace

RcppExport SEXP tavix_format_amounts_(SEXP xSEXP, SEXP settingsSEXP) {
  TAVIX_BEGIN
  const R_xlen_t n = Rf_xlength(xSEXP);
  format_call call = tavix_r::format_call_of(settingsSEXP, n);
  const int type = TYPEOF(xSEXP);
  if (type != REALSXP && type != INTSXP && type != LGLSXP && type != STRSXP) {
    throw tavix::refusal(tavix::refusal_kind::argument,
                         "`x` must be a numeric or character vector");
  }
  call.options.text = type == STRSXP;
  writer_choice writers(call);
  if (type == STRSXP) return write_text(xSEXP, n, writers, call);
  if (type == REALSXP && Rf_inherits(xSEXP, "integer64")) {
    return write_integer64(xSEXP, n, writers, call.options);
  }
  // Integers and logicals are read as they are, not coerced: no R call
  // may allocate while the writers are alive, outside the loop's
  // protection.
  if (type == REALSXP) {
    const double* values = REAL_OR_NULL(xSEXP);
    // R makes the data of some vectors it holds otherwise when asked.
    if (values == nullptr) tavix_r::protected_from_r([&] { values = REAL(xSEXP); });
    return write_numbers([values](R_xlen_t i) { return values[i]; }, n, writers, call.options);
  }
  const int* integers = type == INTSXP ? INTEGER_OR_NULL(xSEXP) : LOGICAL_OR_NULL(xSEXP);
  if (integers == nullptr) {
    tavix_r::protected_from_r([&] { integers = type == INTSXP ? INTEGER(xSEXP) : LOGICAL(xSEXP); });
  }
  return write_numbers(
      [integers](R_xlen_t i) {
        return integers[i] == NA_INTEGER ? NA_REAL : static_cast<double>(integers[i]);
      },
      n, writers, call.options);
  TAVIX_END
}
