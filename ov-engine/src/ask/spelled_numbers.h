// Numbers written in words, read once as the numeral every reading of a value builds on:
// "twenty-four", "a dozen", "a couple of", "one hundred and twenty". The words are the model's
// "count_words" terms; a rule that reads a count so reads "4" and "four" alike.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ask/question_tokens.h"

namespace ov::ask {

struct CountWords {
  std::vector<std::string> units;  // "zero" ... "nineteen", by value
  std::vector<std::string> tens;   // "twenty" ... "ninety", from twenty
  std::unordered_map<std::string, double> groups;  // count by a group: "dozen" 12, "couple" 2
  std::unordered_map<std::string, double> times;   // count how many times: "once" 1, "twice" 2

  // The value of one word: "nine" 9, "twenty-four" 24; nothing for any other word.
  [[nodiscard]] std::optional<double> value_of(std::string_view word) const;
  // The count of "once", "twice": nothing for any other word.
  [[nodiscard]] std::optional<double> times_of(std::string_view word) const;
};

struct SpelledNumber {
  double value = 0;
  std::size_t tokens = 1;  // how many tokens say it, an article and a final "of" included
};

// The number spelled from token i: "nine", "two dozen", "a couple of", "one hundred and twenty".
[[nodiscard]] std::optional<SpelledNumber> spelled_number_at(const CountWords& words,
                                                             std::span<const QuestionToken> tokens, std::size_t i);

}  // namespace ov::ask
