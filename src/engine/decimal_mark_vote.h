// What the decimal mark of a text seems to be, from the '.' and ',' that
// stand between its digits: the vote of one text, which
// guess_decimal_mark() counts over a column.
#ifndef TAVIX_ENGINE_DECIMAL_MARK_VOTE_H
#define TAVIX_ENGINE_DECIMAL_MARK_VOTE_H

#include <cstdint>
#include <string_view>

namespace tavix {

// What one text says of its decimal mark: a '.' or ',' between digits that
// is followed by other than three digits, or the last of the two when both
// stand between digits, is the decimal mark; one that stands between digits
// more than once is a group mark, which makes the other one the decimal
// mark. A single mark followed by three digits says nothing, unless the
// text names a currency of three decimals. Digits of every script count;
// direction marks are passed over.
enum class decimal_mark_vote : std::uint8_t { none, full_stop, comma };
decimal_mark_vote vote_decimal_mark(std::string_view text);

}  // namespace tavix

#endif
