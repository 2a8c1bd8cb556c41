// The symbols and words people write for currencies beside ICU's own, one
// row each with every currency it is written for. They are read as the
// symbols and names of the locales are (currency_tables.h): a row of one
// currency means it; one of several means the locale's own currency where
// that is one of them, and is ambiguous otherwise. No R or ICU headers.
#ifndef TAVIX_PREPARED_INFORMAL_SYMBOLS_H
#define TAVIX_PREPARED_INFORMAL_SYMBOLS_H

#include <string>
#include <vector>

namespace tavix {

struct informal_symbol {
  std::string text;
  std::vector<std::string> candidates;  // ascending ISO codes
  bool name = false;  // read as a name: regardless of ASCII case, spaces folded
  std::string written;  // where it is written, for the help page
};

const std::vector<informal_symbol>& informal_symbols();

}  // namespace tavix

#endif
