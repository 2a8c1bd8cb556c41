// Strings R holds without a declared encoding ("native" strings) as UTF-8.
// In a UTF-8 session they are UTF-8 already. In an ASCII session (the C
// locale) R's own translation writes the bytes it cannot convert as escapes
// such as "<e2>", whose hex digits a reader would take for digits, so their
// bytes are read as they are: the ones that are valid UTF-8 are UTF-8, and
// the engine reads any other byte as U+FFFD, neither a digit nor a mark. In
// any other session (Latin-1, for one) they are converted from the
// session's encoding, with R's iconv, which asks R for no memory.
#ifndef TAVIX_ROUTINES_NATIVE_TEXT_H
#define TAVIX_ROUTINES_NATIVE_TEXT_H

#include <Rcpp.h>

#include <string>
#include <string_view>

#include "routines/latin1_text.h"

namespace tavix_r {

// The session's encoding, decided on the first native string that is not
// ASCII, and the converter from it, opened then: kept for one call.
class native_encoding {
 public:
  native_encoding() = default;
  native_encoding(const native_encoding&) = delete;
  native_encoding& operator=(const native_encoding&) = delete;
  ~native_encoding();

  // Whether native strings are converted, not read as their bytes.
  bool converts() {
    if (state_ == state::undecided) decide();
    return state_ == state::converts;
  }

  // Appends the UTF-8 form of `text`, in the session's encoding, to `out`.
  // A byte that is no character of that encoding becomes U+FFFD.
  void append_utf8(std::string_view text, std::string& out);

 private:
  enum class state { undecided, bytes, converts };
  void decide();

  state state_ = state::undecided;
  void* converter_ = nullptr;
};

// Sets `text`, the bytes of `element` with some byte beyond ASCII, to its
// UTF-8 form: in place where it is UTF-8 already (or read as bytes), else
// converted into `converted`, which holds it until the next conversion.
inline void as_utf8(SEXP element, std::string_view& text, std::string& converted,
                    native_encoding& native) {
  const cetype_t mark = Rf_getCharCE(element);
  if (mark == CE_LATIN1) {
    converted.clear();
    append_latin1_as_utf8(text, converted);
    text = converted;
  } else if (mark == CE_NATIVE && native.converts()) {
    converted.clear();
    native.append_utf8(text, converted);
    text = converted;
  }
}

// The UTF-8 text of one string, as a copy: for settings, a few per call.
std::string utf8_copy(SEXP string);

}  // namespace tavix_r

#endif
