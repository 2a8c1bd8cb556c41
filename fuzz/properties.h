// Properties of the engine functions, shared by the libFuzzer harnesses and
// the sanitizer driver. Each check aborts with a description of the input on
// the first violation, so both front ends report a failure the same way.
#ifndef TAVIX_FUZZ_PROPERTIES_H
#define TAVIX_FUZZ_PROPERTIES_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/amount_format.h"
#include "engine/number_text.h"

namespace tavix_fuzz {

void check_format(std::string_view amount, const tavix::amount_style& style);
void check_parse(std::string_view text, std::string_view marks);
void check_render(double value, int digits, tavix::rounding_mode rounding,
                  tavix::negative_style negative);

// Decoders from raw fuzzer bytes; the layouts are described next to each one
// in properties.cpp and are plain enough to write seeds by hand.
void format_input(const std::uint8_t* data, std::size_t size);
void parse_input(const std::uint8_t* data, std::size_t size);
void render_input(const std::uint8_t* data, std::size_t size);

}  // namespace tavix_fuzz

#endif
