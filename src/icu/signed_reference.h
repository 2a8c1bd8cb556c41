// ICU writing amounts with their sign always shown ("+$5.00"), the
// reference the tests read plus signs back against. No ICU headers here.
#ifndef TAVIX_ICU_SIGNED_REFERENCE_H
#define TAVIX_ICU_SIGNED_REFERENCE_H

#include <string>
#include <vector>

namespace tavix_icu {

// ICU's UTF-8 text of each amount with the skeleton "currency/<code>
// sign-always"; `currency` empty means the locale's own. Refuses as
// resolve_target() does.
std::vector<std::string> format_signed_with_icu(const std::vector<double>& amounts,
                                                const std::string& locale,
                                                const std::string& currency);

}  // namespace tavix_icu

#endif
