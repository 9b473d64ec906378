// A number written in several runs of digits: groups of thousands set apart by commas
// ("1,250,000"), by spaces ("1 250 000") or in lakhs ("12,50,000"), and a decimal comma
// ("7,5 %", "0,075").
#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "ask/question_tokens.h"
#include "ask/reader_terms.h"

namespace ov::ask {

struct DigitRun {
  double value = 0;
  std::size_t taken = 0;  // the tokens after the first that the run takes
  bool grouped = false;   // in groups of thousands: "2,000" is an amount, never a year
};

// The number whose first digits are the Number token at i, where its digits go on in the
// tokens after it; none where the token is a number of its own. A comma before one or two
// digits is a decimal comma only before a percent, and after a lone 0 ("0,5") always; a run
// of numbers apart ("1,2,3", "100 200 300") is a list, never one number.
[[nodiscard]] std::optional<DigitRun> digit_run_at(const ReaderTerms& terms, std::span<const QuestionToken> tokens,
                                                   std::size_t i);

}  // namespace ov::ask
