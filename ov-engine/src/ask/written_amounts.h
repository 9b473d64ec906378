// Amounts as people write them, folded into single number tokens before the readers place
// values: "$2,500" is 2500, "1.2M" and "1.2 million" 1200000, "-2,500" -2500; rates read as
// percents: "50 basis points" is 0.5 "%". A list such as "1,2,3" stays as written, and a lone
// "m" stays the metre. The currency signs, scale words and words of percents are the model's terms.
#pragma once

#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "ask/question_tokens.h"
#include "ask/reader_terms.h"

namespace ov::ask {

// The folded tokens, and for each whether it is a number spelled as a span of time ("half a
// year" folds to 0.5 before its period) and whether it is money written with its sign ("$53").
struct FoldedAmounts {
  std::vector<QuestionToken> tokens;
  std::vector<bool> spelled;
  std::vector<bool> money;
  std::vector<bool> grouped;  // written in groups of digits: "2,000" is an amount, never a year
  std::vector<std::string> unread_numerals;  // as written: "two thousand thousand" is no one number

  // Removes the tokens [first, end) with what is known of each.
  void erase(std::size_t first, std::size_t end) {
    const auto from = static_cast<std::ptrdiff_t>(first), to = static_cast<std::ptrdiff_t>(end);
    tokens.erase(tokens.begin() + from, tokens.begin() + to);
    spelled.erase(spelled.begin() + from, spelled.begin() + to);
    money.erase(money.begin() + from, money.begin() + to);
    grouped.erase(grouped.begin() + from, grouped.begin() + to);
  }

  // Appends a token, neither spelled, money nor grouped unless said.
  void push(QuestionToken token, bool is_spelled = false, bool is_money = false, bool is_grouped = false) {
    tokens.push_back(std::move(token));
    spelled.push_back(is_spelled);
    money.push_back(is_money);
    grouped.push_back(is_grouped);
  }

  // Gives the tokens pushed since the last call the words they were read from: the tokens read
  // before `end`, with those that pushed nothing of their own ("$" of "$250k").
  void read_up_to(std::span<const QuestionToken> read, std::size_t end);

 private:
  std::size_t written_pushed_ = 0;  // tokens that have their words
  std::size_t written_from_ = 0;    // the first token read whose words no pushed token has yet
};

// A number as the reader writes it: "300", "0.005".
[[nodiscard]] std::string number_text(double x);

// The token of the word of change right before the number at p, or before "by" there: "fell 1%",
// "rise by 50 basis points", "grew by 8,000".
[[nodiscard]] std::optional<std::size_t> change_word_before(const ReaderTerms& terms, std::span<const QuestionToken> tokens,
                                                            std::size_t p);

// Whether the words from token i say a percent: "%", "percent", "basis points". A number word
// before them states a rate ("one basis point"); elsewhere it stays a word ("which one").
[[nodiscard]] bool rate_follows(const ReaderTerms& terms, std::span<const QuestionToken> tokens, std::size_t i);

[[nodiscard]] FoldedAmounts fold_amounts(std::span<const QuestionToken> tokens, const ReaderTerms& terms);

}  // namespace ov::ask
