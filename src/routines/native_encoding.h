// Whether the session's native encoding is UTF-8, as R's l10n_info() says:
// native strings are then UTF-8 as they stand.
#ifndef TAVIX_ROUTINES_NATIVE_ENCODING_H
#define TAVIX_ROUTINES_NATIVE_ENCODING_H

namespace tavix_r {

bool native_is_utf8();

}  // namespace tavix_r

#endif
