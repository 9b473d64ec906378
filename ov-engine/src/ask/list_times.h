// The times of a list's items said beside it, one each from the first period on: "700, 800
// and 900 in years 1 to 3", "at the end of years 1, 2 and 3", "in its first through third
// years", "flows at the end of years 1 to 3 are 20, 22 and 25".
#pragma once

#include <cstddef>

#include "ask/reader_state.h"

namespace ov::ask {

// The first time of the times after a list at q: 1 of "in years 1 to 3".
[[nodiscard]] double first_of_times(const ReaderState& state, std::size_t q);

// The tokens from q that give the times of a list's `items` after it, or 0: items "in years 2
// to 4" leave a period out, which no list says.
[[nodiscard]] std::size_t times_of_items(const ReaderState& state, std::size_t q, std::size_t items);

// The tokens of the times of a list's `items` said before its first item at p, or an empty span.
[[nodiscard]] TokenSpan times_before_items(const ReaderState& state, std::size_t p, std::size_t items);

}  // namespace ov::ask
