// The English short scale of the plain notation's compact amounts ("$1.2K",
// "$3M"): the one table its writer (short_scale_notation) and its reader
// (short_scale_words) are made from. A scale step is added here.
#ifndef TAVIX_ENGINE_SHORT_SCALE_H
#define TAVIX_ENGINE_SHORT_SCALE_H

#include <cstddef>
#include <iterator>
#include <string_view>

namespace tavix {

struct short_scale_step {
  std::string_view letter;  // written right after the digits
  int shift;                // the power of ten the amount is divided by
};

// In rising order. Each letter stands for the amounts from 10^shift up to
// the next letter's; the last one for every larger amount too.
inline constexpr short_scale_step short_scale[] = {{"K", 3}, {"M", 6}, {"B", 9}, {"T", 12}};
inline constexpr std::size_t short_scale_size = std::size(short_scale);

}  // namespace tavix

#endif
