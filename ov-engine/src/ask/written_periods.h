// Periods a question writes by their numbers: "years 1 to 4", "years 1-4", "years 1 through
// year 4", "year 5". Read alike for the times of a list's items, the years of an amount and the
// year an end value falls in.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "ask/question_tokens.h"
#include "ask/reader_terms.h"

namespace ov::ask {

struct WrittenPeriods {
  Period period = Period::None;
  bool plural = false;  // "years": several periods, as a run should say
  bool joined = false;  // a run: "to", "through", "thru" or "-" between its ends
  double first = 0;
  double last = 0;      // the first where no run is written
  std::size_t end = 0;  // the token after them
};

// The periods written from token q, a word of a period then its number and, for a run, the last
// one's; none where the word or a number is missing, or a number is a percent.
[[nodiscard]] std::optional<WrittenPeriods> periods_written_at(const ReaderTerms& terms,
                                                               std::span<const QuestionToken> tokens, std::size_t q);

}  // namespace ov::ask
