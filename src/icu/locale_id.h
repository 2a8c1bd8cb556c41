// One id for each locale, however it was spelled: every locale the package
// describes goes through canonical_locale() first, so that a cache keyed by
// its result holds one entry per locale. No ICU headers here.
#ifndef TAVIX_ICU_LOCALE_ID_H
#define TAVIX_ICU_LOCALE_ID_H

#include <string>
#include <string_view>

namespace tavix_icu {

// ICU's canonical id of the locale `id` ("de_DE", "sr_Latn", "ar_EG@numbers=latn"),
// keeping only the keywords that change how money is written: numbers, cf,
// currency and rg. `id` may be an ICU id ("de_DE@collation=phonebook"), a
// BCP 47 tag ("de-DE", "en-US-u-cf-account") or a POSIX name as the system
// writes it ("de_DE.UTF-8", "sr_RS@latin", "de_DE.ISO8859-1@euro"), whose
// codeset is dropped; "C" and "POSIX" are "en_US_POSIX".
// Throws tavix::refusal of kind locale for an id that is not a valid locale
// id (empty, a byte that is not printable ASCII, a malformed subtag or
// keyword, an id longer than ICU's buffers hold) and for a valid one whose
// language ICU has no data for.
std::string canonical_locale(const std::string& id);

// Refuses, as canonical_locale() does, an id in ICU's form ("de_DE@rg=chzzzz")
// too long for ICU's buffers, which ICU copies some ids into unchecked.
// canonical_locale()'s results always pass.
void check_fits_icu(std::string_view name);

}  // namespace tavix_icu

#endif
