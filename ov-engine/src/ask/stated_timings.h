// When in each period payments fall, as a question says it: at the start ("at the
// beginning of each month", "in advance", "the first one today", "starting now") or at the
// end ("at the end of every quarter", "in arrears").
#pragma once

#include <cstddef>
#include <vector>

#include "ask/question_view.h"

namespace ov::ask {

struct StatedTiming {
  std::size_t position = 0;  // its first token
  std::size_t tokens = 1;    // how many tokens say it
  bool at_start = false;     // at the start of each period; else at its end
};

[[nodiscard]] std::vector<StatedTiming> stated_timings(const QuestionView& view);

}  // namespace ov::ask
