// The inputs that pairs of stated numbers go to: the pairs and families of inputs the terms
// declare, and amounts at values; shared by the readers of pairs and of shared values.
#pragma once

#include <vector>

#include "ask/reader_state.h"

namespace ov::ask {

inline constexpr float kPairMargin = 1.5f;

// Places the stated number, with its "%", into the input.
void place_number(ReaderState& state, const StatedNumber& n, const InputSpec& input);

struct FreeInputPair {
  const InputSpec* first;
  const InputSpec* second;
  WordSet stems;         // of both inputs' words
  WordSet symbol_stems;  // of the words their symbols share: "price" of two goods' prices
};

// The free inputs that the terms pair: two of a kind (two prices) or a value before and after.
[[nodiscard]] std::vector<FreeInputPair> free_input_pairs(const ReaderState& state);

// Whether the amount input's meaning says it is measured at the other: "demanded at the first price".
[[nodiscard]] bool measured_at(const ReaderState& state, const InputSpec& amount, const InputSpec& at);

// An amount and the value it is taken at: "300 cups at 3", "$5 (300 units)".
struct AmountAt {
  const StatedNumber* amount;
  const StatedNumber* at;
};

// Free amounts (no percent) before "at" and a value or bracketed after a price; value first where more are.
[[nodiscard]] std::vector<AmountAt> amounts_at_values(const ReaderState& state);

// The families of the terms whose members are all scalar inputs the number fits, in order.
struct TakenFamily {
  const InputFamily* family;
  std::vector<const InputSpec*> members;
};

[[nodiscard]] std::vector<TakenFamily> input_families(const ReaderState& state, const StatedNumber& n);

// For each input, whether a word before the move's "from" and after any value names it apart: a
// word of its symbol and of no other input's ("reserve" of "the reserve ratio rises from 8% to 10%").
[[nodiscard]] std::vector<bool> inputs_a_move_is_of(const ReaderState& state, const StatedPair& move);

// The readers of pairs run by read_stated_pairs and read_shared_values, each by its file.
void read_bracketed_pairs(ReaderState& state);    // bracketed_pairs.cpp
void read_points_written_at(ReaderState& state);  // points_written_at.cpp
void read_level_and_change(ReaderState& state);   // level_and_change.cpp
void read_numbered_members(ReaderState& state);   // numbered_members.cpp

}  // namespace ov::ask
