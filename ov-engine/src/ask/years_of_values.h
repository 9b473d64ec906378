// The run of years said right after a value: "2,000 in years 1 to 3", "7% in its first year".
#pragma once

#include <cstddef>
#include <optional>

#include "ask/question_view.h"

namespace ov::ask {

// A value that falls in each year of a run: "1,500 in each of years 1 to 4", "2,000 in year 5".
struct YearsOfValue {
  const StatedNumber* value = nullptr;
  TokenSpan said;  // the value and its years
  std::size_t first = 0, last = 0;
};

// The run of years said right after the value n: "in years 1 to 4", "in each of the years 1
// through 4", "during years 1-4", "in year 5", "the first year", "in its first year", after
// another run "the second". Years are counted whole, from 1 to 100.
[[nodiscard]] std::optional<YearsOfValue> years_of_value(const QuestionView& view, const StatedNumber& n,
                                                         bool after_a_run);

}  // namespace ov::ask
