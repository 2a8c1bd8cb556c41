// ICU writing amounts with their sign always shown ("+$5.00") or with the
// currency's full name ("5.00 US dollars"), the references the tests read
// plus signs and names back against. No ICU headers here.
#ifndef TAVIX_ICU_SIGNED_REFERENCE_H
#define TAVIX_ICU_SIGNED_REFERENCE_H

#include <string>
#include <vector>

namespace tavix_icu {

// ICU's UTF-8 text of each amount with the skeleton "currency/<code>
// sign-always", or with `full_name` "currency/<code> unit-width-full-name";
// `currency` empty means the locale's own. Refuses as resolve_target()
// does.
std::vector<std::string> format_signed_with_icu(const std::vector<double>& amounts,
                                                const std::string& locale,
                                                const std::string& currency,
                                                bool full_name = false);

}  // namespace tavix_icu

#endif
