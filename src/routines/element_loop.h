// The element loops that every vector routine runs: reading R's strings,
// looking for interrupts, and making the results. R headers, no ICU.
#ifndef TAVIX_ROUTINES_ELEMENT_LOOP_H
#define TAVIX_ROUTINES_ELEMENT_LOOP_H

#include <Rcpp.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/amount_format.h"
#include "engine/notation.h"
#include "engine/unicode_text.h"

namespace tavix_r {

// The text of an element, or false when the element is missing: R's missing
// string, or exactly the two bytes "NA".
inline bool element_text(SEXP element, std::string_view& text) {
  if (element == NA_STRING) return false;
  text = std::string_view(CHAR(element), static_cast<std::size_t>(LENGTH(element)));
  return text != "NA";
}

// Rf_mkCharLenCE would raise an R error (a long jump through this frame) for
// a string past R's limit; throwing lets the routine frame clean up first.
inline SEXP make_string(std::string_view text, cetype_t encoding) {
  if (text.size() > static_cast<std::size_t>(INT_MAX)) {
    throw std::length_error("R character strings are limited to 2^31-1 bytes");
  }
  return Rf_mkCharLenCE(text.data(), static_cast<int>(text.size()), encoding);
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

// The elements of a character vector as UTF-8 text. Strings marked UTF-8,
// ASCII strings, bytes (taken as they are) and, in a UTF-8 session, native
// strings are read in place; the rest (Latin-1, or another native encoding)
// are converted by R, into memory that lasts until the next element is read.
class utf8_elements {
 public:
  utf8_elements(SEXP x, bool native_is_utf8)
      : elements_(x), native_is_utf8_(native_is_utf8), vmax_(vmaxget()) {}
  ~utf8_elements() { vmaxset(vmax_); }
  utf8_elements(const utf8_elements&) = delete;
  utf8_elements& operator=(const utf8_elements&) = delete;

  // False when element i is missing, as element_text() says. `ascii` tells
  // whether every byte of the text is below 0x80, which a reader then need
  // not test again.
  bool text(R_xlen_t i, std::string_view& text, bool& ascii) const {
    const SEXP element = elements_[i];
    if (!element_text(element, text)) return false;
    // ASCII reads the same in every encoding, so R is not asked for it.
    ascii = tavix::is_ascii(text);
    if (ascii) return true;
    const cetype_t encoding = Rf_getCharCE(element);
    if (encoding == CE_UTF8 || encoding == CE_BYTES ||
        (encoding == CE_NATIVE && native_is_utf8_)) {
      return true;
    }
    vmaxset(vmax_);
    const char* converted = Rf_translateCharUTF8(element);
    text = std::string_view(converted);
    return true;
  }
  bool text(R_xlen_t i, std::string_view& text) const {
    bool ascii = false;
    return this->text(i, text, ascii);
  }

 private:
  string_elements elements_;
  bool native_is_utf8_;
  const void* vmax_;
};

// The element loop of every formatting method. `amount_of(i, amount)` sets
// the decimal text of element i and returns false when it is missing.
template <typename AmountOf>
Rcpp::CharacterVector format_each(R_xlen_t n, const tavix::notation& form,
                                  cetype_t encoding, AmountOf amount_of) {
  const tavix::amount_writer writer(form);
  Rcpp::CharacterVector result(n);
  SEXP output = result;
  // One buffer for the whole call: after the first few elements it has the
  // room it needs and no element allocates.
  std::string buffer(64, '\0');
  std::string_view amount;
  for_each_index(n, [&](R_xlen_t i) {
    if (!amount_of(i, amount)) {
      SET_STRING_ELT(output, i, NA_STRING);
      return;
    }
    SET_STRING_ELT(output, i, make_string(writer.write_into(amount, buffer), encoding));
  });
  return result;
}

}  // namespace tavix_r

#endif
