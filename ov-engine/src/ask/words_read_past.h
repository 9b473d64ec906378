// Words whose meaning no input of a reading takes, so that a reading which left them unused
// would answer another question: a quantity the capability never names ("dividends
// reinvested"), a rate given as a margin over another ("1.5% over prime"), several people
// paying ("we each put 100"), a share of a price paid down ("20% down").
#pragma once

#include <cstddef>

#include "ask/reader_state.h"

namespace ov::ask {

// Whether the word at k pays, saves, lays out or draws money: "pay", "invest", "put aside".
[[nodiscard]] bool a_word_of_paying(const ReaderState& state, std::size_t k);

// The words at token i, or ending just after it, that say what no input takes: a quantity
// word of another capability, a margin over another rate, "we each" before a verb of paying;
// an empty span for none. Token i is one no step consumed.
[[nodiscard]] TokenSpan meaning_read_past_at(const ReaderState& state, std::size_t i);

// The words of a value paid down on a purchase from the number at token i ("20% down",
// "$60,000 down on", "a $60,000 down payment", "a down payment of $60,000"); an empty span for
// none. "fell 20% down to" is a change.
[[nodiscard]] TokenSpan paid_down_at(const ReaderState& state, std::size_t i);

}  // namespace ov::ask
