// Whether the text between two runs of digits makes them a range ("5-10",
// "12 to 15", "5K-10K"), which no one amount stands for. No R or ICU
// headers here.
#ifndef TAVIX_ENGINE_RANGE_JOINER_H
#define TAVIX_ENGINE_RANGE_JOINER_H

#include <string_view>

#include "engine/compact_parse.h"

namespace tavix {

// The dash, tilde or word of `joiner` that joins two amounts into a range,
// or an empty view. Spaces may stand around it, before it the first amount's
// own compact word of `words` (with none, a word of up to four letters) or
// currency signs, and after it the second amount's currency signs. The
// dashes are the hyphen-minus, U+2010 to U+2015 and U+2212; the tildes
// '~', the wave dash U+301C and the fullwidth U+FF5E; the words "to" and
// "bis", in any case.
std::string_view range_joiner(std::string_view joiner, const compact_reader* words);

}  // namespace tavix

#endif
