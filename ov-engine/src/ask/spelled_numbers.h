// Numbers written in words, read once as the numeral every reading of a value builds on. One
// grammar reads a numeral whole: "twenty-four", "one hundred and twenty", "one million two hundred
// thousand", "twenty-five hundred", "a million", "three point two five", "one and a half million",
// "a dozen", "a couple of". The words are the model's "count_words", "scales" and "ordinals"
// terms; a rule that reads a count so reads "4" and "four" alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ask/question_tokens.h"

namespace ov::ask {

struct ReaderTerms;

struct CountWords {
  std::vector<std::string> units;  // "zero" ... "nineteen", by value
  std::vector<std::string> tens;   // "twenty" ... "ninety", from twenty
  std::unordered_map<std::string, double> groups;  // count by a group: "dozen" 12, "couple" 2, "hundred" 100
  std::unordered_map<std::string, double> times;   // count how many times: "once" 1, "twice" 2

  // The value of one word: "nine" 9, "twenty-four" 24; nothing for any other word.
  [[nodiscard]] std::optional<double> value_of(std::string_view word) const;
  // The count of "once", "twice": nothing for any other word.
  [[nodiscard]] std::optional<double> times_of(std::string_view word) const;
  // The count of a group word: "dozen" 12, "hundred" 100; nothing for any other word.
  [[nodiscard]] std::optional<double> group_of(std::string_view word) const;
};

struct SpelledNumber {
  double value = 0;
  std::size_t tokens = 1;  // how many tokens say it, an article and a final "of" included
};

// The numeral spelled from token i, read whole: "nine", "two dozen", "a couple of", "one hundred
// and twenty", "three hundred twenty thousand", "five and a half". A whole number in digits opens
// one only with the part of one after it: "3 and a half". Nothing where no numeral starts at i.
[[nodiscard]] std::optional<SpelledNumber> spelled_number_at(const ReaderTerms& terms,
                                                             std::span<const QuestionToken> tokens, std::size_t i);

// The part of one said from token k after a number: "and a half" 0.5, "and three quarters" 0.75.
[[nodiscard]] std::optional<SpelledNumber> part_of_one_at(const ReaderTerms& terms, std::span<const QuestionToken> tokens,
                                                          std::size_t k);

// Where the numeral from token i cannot be read whole, the token after the run of number words
// it stands in: "two thousand thousand", "twenty thirty". Nothing where it reads whole or none starts.
[[nodiscard]] std::optional<std::size_t> unread_numeral_end(const ReaderTerms& terms,
                                                            std::span<const QuestionToken> tokens, std::size_t i);

// The words after a number that say it is a percent ("per cent") or a part of one ("basis points").
struct PercentWords {
  std::size_t tokens = 0;  // none where no such words follow
  double per_percent = 1;
};
[[nodiscard]] PercentWords percent_words_at(const ReaderTerms& terms, std::span<const QuestionToken> tokens,
                                            std::size_t i);

// How many parts of a whole a word names: "half" 2, "quarter" 4, "third" 3; 0 for any other word.
[[nodiscard]] std::int64_t parts_named(const ReaderTerms& terms, std::string_view name);

// The ordinal a word spells: "fourth" 4, "thirtieth" 30, "twenty-fourth" 24; 0 for any other word.
[[nodiscard]] std::int64_t spelled_ordinal(const ReaderTerms& terms, std::string_view word);

}  // namespace ov::ask
