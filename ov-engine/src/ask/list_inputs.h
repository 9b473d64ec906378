// The free list inputs of a reading and the words that name them: shared by the readers of
// lists written in a question (runs, scenarios, vectors, regressions, amounts with times).
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "ask/reader_state.h"

namespace ov::ask {

inline constexpr std::size_t kLeastRun = 3;  // "5, 7" are two numbers, "5, 7, 9" a list

// The one free list input that passes the test; none where no input or several do.
const InputSpec* only_list_input(const ReaderState& state, const auto& test) {
  const std::vector<const InputSpec*> lists = state.free_inputs(InputClass::List);
  const auto passes = [&](const InputSpec* input) { return test(*input); };
  return std::ranges::count_if(lists, passes) == 1 ? *std::ranges::find_if(lists, passes) : nullptr;
}

// The one free list input named by one of the role's words: the probabilities.
[[nodiscard]] const InputSpec* list_input_named(const ReaderState& state, const WordSet& role);

// Names the input as the one the list's tokens are the value of.
void take_list(ReaderState& state, const StatedList& list, const std::string& symbol);

// Whether one of the three words right before token p, stop words aside, has a stem of the set.
[[nodiscard]] bool named_right_before(const ReaderState& state, std::size_t p, const WordSet& stems);

}  // namespace ov::ask
