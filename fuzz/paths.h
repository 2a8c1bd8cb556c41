// Harnesses that go the way R's calls go: through the session's prepared
// notations and ICU, for the locales ICU has and for arbitrary locale ids.
// Built apart from the engine's harnesses, since they link ICU.
#ifndef TAVIX_FUZZ_PATHS_H
#define TAVIX_FUZZ_PATHS_H

#include <cstddef>
#include <cstdint>

namespace tavix_fuzz {

// Input layouts are described in writing_paths.cpp and locale_paths.cpp.
void writing_input(const std::uint8_t* data, std::size_t size);
void locale_input(const std::uint8_t* data, std::size_t size);

}  // namespace tavix_fuzz

#endif
