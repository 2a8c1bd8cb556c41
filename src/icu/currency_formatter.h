// ICU's currency formatter for a locale, as describe_currency() makes it:
// for the ICU side of the package only (it includes ICU's headers), so that
// other descriptions, such as the compact forms, resolve locales and
// currencies and refuse them in the same way.
#ifndef TAVIX_ICU_CURRENCY_FORMATTER_H
#define TAVIX_ICU_CURRENCY_FORMATTER_H

#include <unicode/numberformatter.h>
#include <unicode/unistr.h>

#include <string>

#include "icu/locale_notation.h"

namespace tavix_icu {

// The formatter for the skeleton "currency/XXX" of (locale, currency,
// display, accounting), followed by `more` (such as u" compact-short").
// `currency` empty means the locale's own; the code used goes to
// `currency_used`. The same refusals as describe_currency().
icu::number::LocalizedNumberFormatter currency_formatter(
    const std::string& locale, const std::string& currency, currency_display display,
    bool accounting, const icu::UnicodeString& more, std::string& currency_used);

}  // namespace tavix_icu

#endif
