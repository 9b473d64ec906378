// The question reader's view of a text: tokens (words, numbers, lists, single symbols) and
// the word operations built on them. Pure functions; safe on any thread.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace ov::ask {

enum class TokenKind : std::uint8_t { Word, Number, List, Symbol };

struct QuestionToken {
  std::string text;    // lower-cased (a tuple keeps its written text)
  std::string source;  // as written, after character normalisation
  double number;       // the value of a Number token; NaN otherwise
  bool space_before;   // first token, or white space just before it
  TokenKind kind;
};

// Whether the token is that symbol as written: "(", "=", "+".
[[nodiscard]] inline bool is_symbol(const QuestionToken& t, std::string_view s) {
  return t.kind == TokenKind::Symbol && t.source == s;
}

// Whether token i is the word written (lower-cased) as text.
[[nodiscard]] inline bool word_at(std::span<const QuestionToken> tokens, std::size_t i, std::string_view text) {
  return i < tokens.size() && tokens[i].kind == TokenKind::Word && tokens[i].text == text;
}

// Whether the word is one of the words.
[[nodiscard]] inline bool is_one_of(std::string_view word, std::span<const std::string_view> words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

// Whether the word is a determiner, which says that a noun follows: "the", "a", "my", "this".
[[nodiscard]] bool is_determiner(std::string_view word);

// Whether the token closes a sentence: ".", "?", "!" or ";".
[[nodiscard]] inline bool ends_sentence(const QuestionToken& t) {
  return t.kind == TokenKind::Symbol && (t.source == "." || t.source == "?" || t.source == "!" || t.source == ";");
}

struct WeightedWord {
  std::string word;  // normalised
  float weight;
};
using WordGroup = std::vector<WeightedWord>;  // alternatives standing for one question word
using WordSet = std::unordered_set<std::string>;

inline constexpr std::size_t kMaxTokens = 400;
inline constexpr std::size_t kMaxScannedChars = 2000;
inline constexpr std::size_t kMaxContentWords = 60;

// The words that carry no meaning for the index (exact bytes).
[[nodiscard]] bool is_stop_word(std::string_view word);

// At most 400 tokens of the first 2000 characters; see question_tokens.cpp for the rules.
[[nodiscard]] std::vector<QuestionToken> scan_question(std::string_view text);

// The name of a Greek letter that stands for a quantity: "σ" -> "sigma", "Σ" -> "sigma".
[[nodiscard]] std::optional<std::string_view> greek_letter_name(std::string_view word);

// A light plural stemmer that also spells out a few Greek letters:
// "annuities" -> "annuity", "rates" -> "rate", "class"/"bonus"/"basis" stay, "σ" -> "sigma".
[[nodiscard]] std::string normalize_word(std::string_view word);

// The normalised, non-stop words of a capability text, hyphenated words also by piece:
// "Risk-free rate" -> risk-free, risk, free, rate.
[[nodiscard]] std::vector<std::string> text_to_words(std::string_view text);

// The distinct normalised, non-stop words of a question, at most 60, each a group of one
// alternative of weight 1.0.
[[nodiscard]] std::vector<WordGroup> content_words(std::span<const QuestionToken> tokens);

// The text without any apostrophe.
[[nodiscard]] std::string without_apostrophes(std::string_view text);

}  // namespace ov::ask
