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
#include "engine/number_text.h"
#include "engine/refusal.h"
#include "routines/call_settings.h"
#include "routines/element_loop.h"
#include "routines/notation_choice.h"
#include "routines/routine_frame.h"
#include "routines/routines.h"
#include "engine/shown_text.h"
#include "routines/native_encoding.h"

namespace {

using tavix_r::format_call;

// An infinite amount of money is a missing one, as are NA and NaN.
inline bool is_amount(double value) { return std::isfinite(value); }
using tavix_r::writer_choice;

// Writes the amount or sets NA in element i, for the amount's decimal text.
void put_text_amount(SEXP out, R_xlen_t i, const tavix::prepared_writer& writer,
                     std::string_view amount, std::string& buffer) {
  SET_STRING_ELT(out, i, tavix_r::make_string(writer.writer->write_into(amount, buffer),
                                              CE_UTF8));
}

void put_compact_amount(SEXP out, R_xlen_t i, const tavix::prepared_writer& writer,
                        double value, std::string& buffer) {
  buffer.clear();
  writer.compact->write(value, buffer);
  SET_STRING_ELT(out, i, tavix_r::make_string(buffer, CE_UTF8));
}

void write_numbers(const double* values, R_xlen_t n, writer_choice& writers,
                   const tavix::writer_options& options, SEXP out) {
  std::string buffer(64, '\0');
  char digits[tavix::decimal_text_capacity];
  tavix_r::for_each_index(n, [&](R_xlen_t i) {
    const tavix::prepared_writer* writer = writers.at(i);
    if (writer == nullptr || !is_amount(values[i])) {
      SET_STRING_ELT(out, i, NA_STRING);
    } else if (options.compact) {
      put_compact_amount(out, i, *writer, values[i], buffer);
    } else {
      put_text_amount(out, i, *writer,
                      tavix::decimal_text(values[i], writer->digits, options.rounding, digits),
                      buffer);
    }
  });
}

// R's integer64 (bit64) keeps the 64 bits of each integer in a double's
// place, with the most negative value as NA.
void write_integer64(SEXP x, R_xlen_t n, writer_choice& writers,
                     const tavix::writer_options& options, SEXP out) {
  const double* cells = REAL(x);
  std::string buffer(64, '\0');
  char digits[tavix::integer_text_capacity];
  tavix_r::for_each_index(n, [&](R_xlen_t i) {
    std::int64_t value = 0;
    std::memcpy(&value, cells + i, sizeof value);
    const tavix::prepared_writer* writer = writers.at(i);
    if (writer == nullptr || value == INT64_MIN) {
      SET_STRING_ELT(out, i, NA_STRING);
    } else if (options.compact) {
      const double rounded = static_cast<double>(value);
      // Fixed decimals of a compact amount may show digits a double has lost.
      const bool exact = rounded < 9223372036854775808.0 &&
                         static_cast<std::int64_t>(rounded) == value;
      if (!exact && options.digits >= 0) {
        throw tavix::refusal(
            tavix::refusal_kind::text,
            "`x` element " + std::to_string(i + 1) + " (" +
                std::string(tavix::integer_text(value, 0, digits)) +
                ") has more digits than a compact amount with `digits` can write exactly.");
      }
      put_compact_amount(out, i, *writer, rounded, buffer);
    } else {
      put_text_amount(out, i, *writer, tavix::integer_text(value, writer->digits, digits),
                      buffer);
    }
  });
}

[[noreturn]] void refuse_text(R_xlen_t i, std::string_view text) {
  throw tavix::refusal(
      tavix::refusal_kind::text,
      "`x` must be amounts as plain decimal text such as \"-1234.5\", but element " +
          std::to_string(i + 1) + " is " + tavix::shown_text(text) +
          ". Read currency strings with `parse_currency()`.");
}

void write_text(SEXP x, R_xlen_t n, writer_choice& writers, const format_call& call,
                SEXP out) {
  const tavix_r::utf8_elements elements(x, tavix_r::native_is_utf8());
  std::string buffer(64, '\0');
  std::string storage;
  std::string scripted;
  const bool plain = !call.locale.given() && !call.currency.given();
  tavix_r::for_each_index(n, [&](R_xlen_t i) {
    std::string_view text;
    const tavix::prepared_writer* writer = writers.at(i);
    if (writer == nullptr || !elements.text(i, text)) {
      SET_STRING_ELT(out, i, NA_STRING);
      return;
    }
    std::string_view amount;
    char32_t zero = U'0';
    if (!tavix::read_exact_decimal(text, storage, amount, zero)) refuse_text(i, text);
    if (call.options.compact) {
      const std::string number(amount);
      put_compact_amount(out, i, *writer, std::strtod(number.c_str(), nullptr), buffer);
      return;
    }
    if (writer->form.decimal_mark.empty() && amount.find('.') != std::string_view::npos) {
      throw tavix::refusal(tavix::refusal_kind::argument,
                           "`decimal_mark` cannot be empty where amounts have decimals "
                           "(`x` element " + std::to_string(i + 1) + ").");
    }
    if (!plain || zero == U'0') {
      put_text_amount(out, i, *writer, amount, buffer);
      return;
    }
    // Without a locale, the digits stay in the script they were given in.
    scripted.assign(writer->writer->write_into(amount, buffer));
    tavix::use_script_digits(scripted, zero);
    SET_STRING_ELT(out, i, tavix_r::make_string(scripted, CE_UTF8));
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
  Rcpp::CharacterVector result(n);
  if (type == STRSXP) {
    write_text(xSEXP, n, writers, call, result);
  } else if (type == REALSXP && Rf_inherits(xSEXP, "integer64")) {
    write_integer64(xSEXP, n, writers, call.options, result);
  } else if (type == REALSXP) {
    write_numbers(REAL(xSEXP), n, writers, call.options, result);
  } else {
    Rcpp::NumericVector numbers(Rf_coerceVector(xSEXP, REALSXP));
    write_numbers(REAL(numbers), n, writers, call.options, result);
  }
  return result;
  TAVIX_END
}
