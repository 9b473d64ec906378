// When in each period payments fall, as a question says it: at the start ("in advance",
// "the first one today") or at the end ("year-end"), by the model's "timing" terms.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "ask/question_tokens.h"
#include "ask/reader_terms.h"

namespace ov::ask {

struct StatedTiming {
  std::size_t position = 0;  // its first token
  std::size_t tokens = 1;    // how many tokens say it
  bool at_start = false;     // at the start of each period; else at its end
  Period period = Period::None;  // the period it is said of: "month" of "each month's end"
};

[[nodiscard]] std::vector<StatedTiming> read_stated_timings(const ReaderTerms& terms,
                                                            std::span<const QuestionToken> tokens);

}  // namespace ov::ask
