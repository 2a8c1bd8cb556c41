// The element loops that every vector routine runs: reading R's strings,
// looking for interrupts, and making the results. R headers, no ICU.
#ifndef TAVIX_ROUTINES_ELEMENT_LOOP_H
#define TAVIX_ROUTINES_ELEMENT_LOOP_H

#include <Rcpp.h>

#include <climits>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/amount_format.h"
#include "engine/notation.h"
#include "engine/number_text.h"
#include "engine/unicode_text.h"
#include "routines/native_text.h"

namespace tavix_r {

// The text of an element, or false when the element is missing: R's missing
// string, or exactly the two bytes "NA".
inline bool element_text(SEXP element, std::string_view& text) {
  if (element == NA_STRING) return false;
  text = std::string_view(CHAR(element), static_cast<std::size_t>(LENGTH(element)));
  return text != "NA";
}

// A string past R's limit is refused with a C++ exception before R is
// asked, so the caller's frames clean up as they unwind.
inline SEXP make_string(std::string_view text, cetype_t encoding) {
  if (text.size() > static_cast<std::size_t>(INT_MAX)) {
    throw std::length_error("R character strings are limited to 2^31-1 bytes");
  }
  return Rf_mkCharLenCE(text.data(), static_cast<int>(text.size()), encoding);
}

// Runs `body()`, which calls R, so that an R error inside it (a long jump,
// such as R failing to allocate a string) reaches the caller as a C++
// exception that unwinds the caller's frames; END_RCPP then resumes the
// jump. The long jump skips the frames of `body` without running their
// destructors, so nothing there may own memory: buffers, writers and
// readers live in the caller, and R objects are kept by PROTECT (a Shield),
// whose stack R resets itself. C++ exceptions of `body` (interrupts among
// them) are caught inside and thrown again outside, so none crosses R's
// frames. One protection per call, never per element: at 1e6 elements it
// would cost more than the loop.
template <typename Body>
void protected_from_r(Body&& body) {
  std::exception_ptr failure;
  auto run = [&]() -> SEXP {
    try {
      body();
    } catch (...) {
      failure = std::current_exception();
    }
    return R_NilValue;
  };
  Rcpp::unwindProtect(run);
  if (failure) std::rethrow_exception(failure);
}

// A new R vector of `type` and length n, allocated and filled by
// `fill(vector)` under protected_from_r. It is returned unprotected: the
// caller keeps it (in an Rcpp vector) before asking R for anything else.
template <typename Fill>
SEXP protected_vector(SEXPTYPE type, R_xlen_t n, Fill&& fill) {
  SEXP result = R_NilValue;
  protected_from_r([&] {
    const Rcpp::Shield<SEXP> out(Rf_allocVector(type, n));
    fill(static_cast<SEXP>(out));
    result = out;
  });
  return result;
}

// The UTF-8 text of one string that R must convert (a setting), as a copy.
inline std::string translated_utf8(SEXP element) {
  std::string out;
  protected_from_r([&] { out = Rf_translateCharUTF8(element); });
  return out;
}

// Runs `body(i)` for every index below n, looking for a user interrupt once
// every 10,000 elements: a stride loop, so the inner loop tests nothing.
// The first stride starts without a look, which would be most of the cost
// of a call on a few amounts.
template <typename Body>
void for_each_index(R_xlen_t n, Body body) {
  constexpr R_xlen_t stride = 10000;
  for (R_xlen_t start = 0; start < n; start += stride) {
    if (start > 0) Rcpp::checkUserInterrupt();
    const R_xlen_t end = n - start > stride ? start + stride : n;
    for (R_xlen_t i = start; i < end; ++i) body(i);
  }
}

// Reads the elements of a character vector in order. The strings lie
// scattered over R's heap, so reading them is bound by memory latency;
// asking for a string some elements ahead hides it. Vectors with an
// alternative representation are read through STRING_ELT, since not all of
// them can hand out their data pointer.
class string_elements {
 public:
  explicit string_elements(SEXP x)
      : x_(x), elements_(ALTREP(x) ? nullptr : STRING_PTR_RO(x)), size_(XLENGTH(x)) {}

  SEXP operator[](R_xlen_t i) const {
    if (elements_ == nullptr) return STRING_ELT(x_, i);
    if (i + prefetch_distance < size_) prefetch(elements_[i + prefetch_distance]);
    return elements_[i];
  }

 private:
  static constexpr R_xlen_t prefetch_distance = 16;

  static void prefetch(SEXP element) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(element);
    __builtin_prefetch(reinterpret_cast<const char*>(element) + 64);
#else
    (void)element;
#endif
  }

  SEXP x_;
  const SEXP* elements_;
  R_xlen_t size_;
};

// The elements of a character vector as UTF-8 text: strings marked UTF-8,
// ASCII strings and bytes are read in place, native strings as the
// session's encoding says and strings marked Latin-1 converted
// (native_text.h), into memory that lasts until the next element is read.
class utf8_elements {
 public:
  explicit utf8_elements(SEXP x) : elements_(x) {}

  // False when element i is missing, as element_text() says. `ascii` tells
  // whether every byte of the text is below 0x80, which a reader then need
  // not test again.
  bool text(R_xlen_t i, std::string_view& text, bool& ascii) const {
    const SEXP element = elements_[i];
    if (!element_text(element, text)) return false;
    ascii = tavix::is_ascii(text);
    if (!ascii) as_utf8(element, text, converted_, native_);
    return true;
  }
  bool text(R_xlen_t i, std::string_view& text) const {
    bool ascii = false;
    return this->text(i, text, ascii);
  }

 private:
  string_elements elements_;
  mutable std::string converted_;
  mutable native_encoding native_;
};

// The loop of the routines that only look at each element, gathering what
// they find in the caller's frame.
template <typename Look>
void look_at_each(R_xlen_t n, Look&& look) {
  protected_from_r([&] { for_each_index(n, look); });
}

// The loop of every routine that makes a character vector of n elements:
// `text_of(i, text)` sets the text of element i, or returns false for NA.
template <typename TextOf>
Rcpp::CharacterVector write_strings(R_xlen_t n, cetype_t encoding, TextOf&& text_of) {
  return protected_vector(STRSXP, n, [&](SEXP out) {
    std::string_view text;
    for_each_index(n, [&](R_xlen_t i) {
      SET_STRING_ELT(out, i, text_of(i, text) ? make_string(text, encoding) : NA_STRING);
    });
  });
}

// The loop of every routine that reads n elements into a double vector:
// `read(i, value)` sets the value of element i, or returns false for NA.
template <typename Read>
Rcpp::NumericVector read_doubles(R_xlen_t n, Read&& read) {
  return protected_vector(REALSXP, n, [&](SEXP out) {
    double* values = REAL(out);
    for_each_index(n, [&](R_xlen_t i) {
      double value = NA_REAL;
      values[i] = read(i, value) ? value : NA_REAL;
    });
  });
}

// An infinite amount of money is a missing one, as are NA and NaN.
inline bool is_amount(double value) { return std::isfinite(value); }

// The loop of the routines that write numbers: `write(value)` gives the
// text of a finite amount, the others give NA.
template <typename Write>
Rcpp::CharacterVector write_amounts(const Rcpp::NumericVector& x, cetype_t encoding,
                                    Write&& write) {
  const double* values = REAL(x);
  return write_strings(x.size(), encoding, [&](R_xlen_t i, std::string_view& text) {
    if (!is_amount(values[i])) return false;
    text = write(values[i]);
    return true;
  });
}

// The loop of ICU's own formatters, the reference the tests hold the engine
// to: NA and NaN give NA, and the infinities are ICU's to write.
template <typename Formatter>
Rcpp::CharacterVector write_icu_amounts(const Rcpp::NumericVector& x, const Formatter& icu) {
  const double* values = REAL(x);
  std::string buffer;
  return write_strings(x.size(), CE_UTF8, [&](R_xlen_t i, std::string_view& text) {
    if (ISNAN(values[i])) return false;
    buffer.clear();
    icu.format(values[i], buffer);
    text = buffer;
    return true;
  });
}

// The element loop of every formatting method. `amount_of(i, amount)` sets
// the decimal text of element i and returns false when it is missing.
template <typename AmountOf>
Rcpp::CharacterVector format_each(R_xlen_t n, const tavix::notation& form,
                                  cetype_t encoding, AmountOf&& amount_of) {
  const tavix::amount_writer writer(form);
  // One buffer for the whole call: after the first few elements it has the
  // room it needs and no element allocates.
  std::string buffer(64, '\0');
  return write_strings(n, encoding, [&](R_xlen_t i, std::string_view& text) {
    std::string_view amount;
    if (!amount_of(i, amount)) return false;
    text = writer.write_into(amount, buffer);
    return true;
  });
}

// Numbers in a notation, each first written with exactly `digits`
// decimals, rounded as `rounding` says.
inline Rcpp::CharacterVector format_amounts(const Rcpp::NumericVector& x,
                                            const tavix::notation& form, int digits,
                                            tavix::rounding_mode rounding,
                                            cetype_t encoding) {
  const tavix::amount_writer writer(form);
  std::string buffer(64, '\0');
  char digits_buffer[tavix::decimal_text_capacity];
  return write_amounts(x, encoding, [&](double value) {
    return writer.write_into(tavix::decimal_text(value, digits, rounding, digits_buffer),
                             buffer);
  });
}

}  // namespace tavix_r

#endif
