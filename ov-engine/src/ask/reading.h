// One reading of a question for one capability: the values found, what is missing, what is
// doubted and what is asked for. Only a complete reading (no needs, no doubts, nothing
// unread) is solved.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ask/question_tokens.h"
#include "engine/input_value.h"
#include "engine/model.h"

namespace ov::ask {

struct CapabilityReading {
  std::string key;
  std::vector<GivenInput> inputs;
  std::vector<std::string> needs;   // required inputs not filled
  std::vector<std::string> doubts;  // lower-case clauses without a final full stop
  std::optional<std::string> target;
  std::uint64_t unread = 0;  // stated values placed nowhere
  float score = 0.0f;
  float bonus = 0.0f;

  [[nodiscard]] bool complete() const { return needs.empty() && doubts.empty() && unread == 0; }
};

// Score descending, then key ascending; stable.
void sort_readings(std::vector<CapabilityReading>& readings);

// The words of the Word tokens split at '-', apostrophes removed: "risk-free" -> risk, free.
[[nodiscard]] std::vector<std::string> hyphen_split_words(std::span<const QuestionToken> tokens);

// The pieces of `text` between `separator`s, empty pieces dropped.
[[nodiscard]] std::vector<std::string> split_pieces(std::string_view text, char separator);

}  // namespace ov::ask
