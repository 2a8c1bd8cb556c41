// Properties of the engine functions, shared by the libFuzzer harnesses and
// the edge-case table; each target's checks are in <target>_properties.cpp.
// Each check aborts with a description of the input on the first
// violation, so both front ends report a failure the same way.
#ifndef TAVIX_FUZZ_PROPERTIES_H
#define TAVIX_FUZZ_PROPERTIES_H

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/amount_format.h"
#include "engine/notation.h"
#include "engine/number_text.h"
#include "icu/locale_notation.h"
#include "prepared/format_options.h"
#include "unicode_reference.h"

namespace tavix_fuzz {

void check_format(std::string_view amount, const tavix::amount_style& style);
void check_parse(std::string_view text, std::string_view marks);
void check_render(double value, int digits, tavix::rounding_mode rounding,
                  tavix::negative_style negative);
void check_notation(std::string_view amount, const tavix::notation& form);
void check_read(std::string_view text, std::string_view marks,
                const std::vector<char32_t>& minus_signs);
// Reading with decimal_mark = "auto", no locale; gives the value read (NaN
// where no amount is found).
double check_auto(std::string_view text);
void check_exact_decimal(std::string_view text);
void check_integer_text(std::int64_t value, int digits);
void check_step(double value, std::uint64_t significand, int exponent, int extra,
                tavix::rounding_mode rounding);
void check_shown_text(std::string_view text);
// Sums of the amounts; an amount rounded to `places` decimals.
void check_sum(const std::vector<double>& values);
void check_rounding(double value, int places, tavix::rounding_mode rounding);
// `about` null for the plain notation of no locale.
// What find_currency() finds in a small table of shared and single symbols.
void check_currency(std::string_view text, bool compact_words);
// Where split_range() cuts a range and what complete_range() makes of its ends.
void check_range(std::string_view text, bool compact_words);
// Reads `rules_text` (refused or not), then picks categories; checks the
// operands of `number` with `exponent`.
void check_plural(std::string_view rules_text, std::string_view number, int exponent);
void check_rules(const tavix_icu::currency_description* about,
                 const tavix::writer_options& options, const std::vector<double>& values);

// Decoders from raw fuzzer bytes; the layouts are described next to each one
// in the target's file and are plain enough to write seeds by hand.
void format_input(const std::uint8_t* data, std::size_t size);
void parse_input(const std::uint8_t* data, std::size_t size);
void render_input(const std::uint8_t* data, std::size_t size);
void notation_input(const std::uint8_t* data, std::size_t size);
void read_input(const std::uint8_t* data, std::size_t size);
void auto_input(const std::uint8_t* data, std::size_t size);
void decimal_input(const std::uint8_t* data, std::size_t size);
void rules_input(const std::uint8_t* data, std::size_t size);
void currency_input(const std::uint8_t* data, std::size_t size);
void range_input(const std::uint8_t* data, std::size_t size);
void plural_input(const std::uint8_t* data, std::size_t size);
void sum_input(const std::uint8_t* data, std::size_t size);
void step_input(const std::uint8_t* data, std::size_t size);

}  // namespace tavix_fuzz

#endif
