// The element loops that every vector routine runs: reading R's strings,
// looking for interrupts, and making the results. R headers, no ICU.
#ifndef TAVIX_ROUTINES_ELEMENT_LOOP_H
#define TAVIX_ROUTINES_ELEMENT_LOOP_H

#include <Rcpp.h>

#include <climits>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "engine/amount_format.h"
#include "engine/notation.h"
#include "engine/number_text.h"
#include "engine/unicode_text.h"
#include "routines/interrupt_check.h"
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
// such as R failing to allocate a string, an interrupt or a time limit)
// reaches the caller as a C++ exception that unwinds the caller's frames;
// END_RCPP then resumes the jump. The long jump skips the frames of `body`
// without running their destructors, so nothing there may own memory:
// buffers, writers and readers live in the caller, and R objects are kept
// by PROTECT (a Shield), whose stack R resets itself. C++ exceptions of
// `body` are caught inside and thrown again outside, so none crosses R's
// frames. One protection per call, or per prepared notation a call needs,
// never per element: at 1e6 elements it would cost more than the loop.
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

// A new R list of these elements, each under its name; the elements are
// kept by the caller, the list is returned as protected_vector() returns.
inline SEXP named_list(std::initializer_list<std::pair<const char*, SEXP>> items) {
  return protected_vector(VECSXP, static_cast<R_xlen_t>(items.size()), [&](SEXP out) {
    const Rcpp::Shield<SEXP> names(Rf_allocVector(STRSXP, static_cast<R_xlen_t>(items.size())));
    R_xlen_t k = 0;
    for (const auto& [name, value] : items) {
      SET_VECTOR_ELT(out, k, value);
      SET_STRING_ELT(names, k, Rf_mkChar(name));
      ++k;
    }
    Rf_setAttrib(out, R_NamesSymbol, names);
  });
}

// What a loop's elements are written or read with (writer_choice,
// reader_choice), when an element needs what is not prepared yet.
// Preparing asks ICU and makes C++ objects, which must not happen where R
// may jump: so the lookup inside the loop throws `choice_pending`, and the
// loop leaves its protection, has the choice prepare what is pending, and
// goes on from that element.
class element_choice {
 public:
  virtual void prepare_pending() = 0;

 protected:
  ~element_choice() = default;
};

struct choice_pending {
  element_choice* choice;
};

// Runs `begin()` and then `body(i)` for every index below n, in order,
// under protected_from_r, looking for interrupts and time limits as R does
// (interrupt_check.h). Nothing of a body's own may outlive its element, so
// that R may jump out between any two elements.
template <typename Begin, typename Body>
void for_each_index(R_xlen_t n, Begin&& begin, Body&& body) {
  interrupt_check check;
  R_xlen_t next = 0;
  bool begun = false;
  do {
    try {
      protected_from_r([&] {
        if (!begun) {
          begin();
          begun = true;
        }
        check.run(next, n, body);
      });
    } catch (const choice_pending& pending) {
      pending.choice->prepare_pending();
      check.worked_outside();
    }
  } while (next < n);
}

template <typename Body>
void for_each_index(R_xlen_t n, Body&& body) {
  for_each_index(n, [] {}, body);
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
  for_each_index(n, look);
}

// The R vector a loop makes, kept from its making (under protected_from_r)
// until this is destroyed: across the protected stretches of the loop and
// what is prepared between them. Kept in Rcpp's list, not by PROTECT, whose
// stack each stretch's own protection pops in its order.
class loop_result {
 public:
  void make(SEXPTYPE type, R_xlen_t n) {
    const Rcpp::Shield<SEXP> made(Rf_allocVector(type, n));
    kept_ = static_cast<SEXP>(made);
  }
  operator SEXP() const { return kept_; }

 private:
  Rcpp::RObject kept_;
};

// The loop of every routine that makes a character vector of n elements:
// `text_of(i, text)` sets the text of element i, or returns false for NA.
// The vector is returned unprotected: the caller keeps it (in an Rcpp
// vector) or returns it before asking R for anything else.
template <typename TextOf>
SEXP write_strings(R_xlen_t n, cetype_t encoding, TextOf&& text_of) {
  loop_result out;
  std::string_view text;
  for_each_index(
      n, [&] { out.make(STRSXP, n); },
      [&](R_xlen_t i) {
        SET_STRING_ELT(out, i, text_of(i, text) ? make_string(text, encoding) : NA_STRING);
      });
  return out;
}

// The loop of every routine that reads n elements into a double vector:
// `read(i, value)` sets the value of element i, or returns false for NA.
// Returned unprotected, as by write_strings().
template <typename Read>
SEXP read_doubles(R_xlen_t n, Read&& read) {
  loop_result out;
  double* values = nullptr;
  for_each_index(
      n,
      [&] {
        out.make(REALSXP, n);
        values = REAL(out);
      },
      [&](R_xlen_t i) {
        double value = NA_REAL;
        values[i] = read(i, value) ? value : NA_REAL;
      });
  return out;
}

// An infinite amount of money is a missing one, as are NA and NaN.
inline bool is_amount(double value) { return std::isfinite(value); }

// The loop of ICU's own formatters, the reference the tests hold the engine
// to: NA and NaN give NA, and the infinities are ICU's to write.
template <typename Formatter>
SEXP write_icu_amounts(const Rcpp::NumericVector& x, const Formatter& icu) {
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
SEXP format_each(R_xlen_t n, const tavix::notation& form,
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

}  // namespace tavix_r

#endif
