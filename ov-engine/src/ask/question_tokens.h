// The question reader's view of a text: tokens (words, numbers, lists, single symbols) and
// the word operations built on them. Pure functions; safe on any thread.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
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
  // The scanned tokens [written_first, written_end) it was read from, and their text as written
  // (empty: `source`): "250k" of 250000, "6.5 percent" of 6.5 and its "%", "p.a." of "per annum".
  // A token that no reading of a question made has written_end 0.
  std::size_t written_first = 0;
  std::size_t written_end = 0;
  std::string written{};
};

// The question's own words a token stands for.
[[nodiscard]] inline const std::string& written_text(const QuestionToken& t) {
  return t.written.empty() ? t.source : t.written;
}

// Whether two tokens were read from the same words of the question: "250" and "k" folded into one.
[[nodiscard]] inline bool same_written_words(const QuestionToken& a, const QuestionToken& b) {
  return a.written_end != 0 && a.written_first == b.written_first && a.written_end == b.written_end;
}

// Whether the token is that symbol as written: "(", "=", "+".
[[nodiscard]] inline bool is_symbol(const QuestionToken& t, std::string_view s) {
  return t.kind == TokenKind::Symbol && t.source == s;
}

// Whether the token is written as one of the characters: one_char_in(t, ",.;") of "," or ";".
[[nodiscard]] inline bool one_char_in(const QuestionToken& t, std::string_view chars) {
  return t.source.size() == 1 && chars.find(t.source[0]) != std::string_view::npos;
}

// The word of token k, "" past the end or for a token that is not a Word.
[[nodiscard]] inline std::string_view word_text(std::span<const QuestionToken> tokens, std::size_t k) {
  return k < tokens.size() && tokens[k].kind == TokenKind::Word ? std::string_view(tokens[k].text) : "";
}

// Whether token k is the word written (lower-cased) as text.
[[nodiscard]] inline bool word_at(std::span<const QuestionToken> tokens, std::size_t k,
                                  std::string_view text) {
  return !text.empty() && word_text(tokens, k) == text;
}

// Whether token i is a number.
[[nodiscard]] inline bool is_number(std::span<const QuestionToken> tokens, std::size_t i) {
  return i < tokens.size() && tokens[i].kind == TokenKind::Number;
}

// Whether "%" is written right after the token at p: "5%".
[[nodiscard]] inline bool percent_follows(std::span<const QuestionToken> tokens, std::size_t p) {
  return p + 1 < tokens.size() && tokens[p + 1].source == "%";
}

// The token after the number at p and its "%", if any.
[[nodiscard]] inline std::size_t value_end(std::span<const QuestionToken> tokens, std::size_t p) {
  return percent_follows(tokens, p) ? p + 2 : p + 1;
}

// Whether token k is one of the words.
[[nodiscard]] inline bool word_among(std::span<const QuestionToken> tokens, std::size_t k,
                                     std::initializer_list<std::string_view> words) {
  return std::ranges::find(words, word_text(tokens, k)) != words.end();
}

// The value of a decimal literal as the scanner accepts it ("-.5e3", "007"); too large an
// exponent gives infinity.
[[nodiscard]] double read_decimal(std::string_view source);

// Whether token k says what is to come: "will", "would", or "going" of "going to be".
[[nodiscard]] inline bool says_future_at(std::span<const QuestionToken> tokens, std::size_t k) {
  return word_among(tokens, k, {"will", "would"}) || (word_at(tokens, k, "going") && word_at(tokens, k + 1, "to"));
}

[[nodiscard]] inline bool all_digits(std::string_view s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// Whether the token is a whole number written in digits alone: "12", not "+12" nor "1.5".
[[nodiscard]] inline bool is_whole(const QuestionToken& t) {
  return t.kind == TokenKind::Number && all_digits(t.source);
}

// Whether the word is one of the words.
[[nodiscard]] inline bool is_one_of(std::string_view word, std::span<const std::string_view> words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

// Whether the word is a determiner, which says that a noun follows: "the", "a", "my", "this".
[[nodiscard]] bool is_determiner(std::string_view word);
// A determiner or a word that points at things named after it: "the", "my", "these", "those".
[[nodiscard]] inline bool points_at_a_noun(std::string_view word) {
  return is_determiner(word) || word == "these" || word == "those";
}

// Whether the token closes a sentence: ".", "?", "!" or ";".
[[nodiscard]] inline bool ends_sentence(const QuestionToken& t) {
  return t.kind == TokenKind::Symbol && (t.source == "." || t.source == "?" || t.source == "!" || t.source == ";");
}

// The token of the last question mark; the number of tokens where none is written.
[[nodiscard]] inline std::size_t last_question_mark(std::span<const QuestionToken> tokens) {
  for (std::size_t k = tokens.size(); k-- > 0;) {
    if (tokens[k].source == "?") return k;
  }
  return tokens.size();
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

// Whether token k is a word of substance: a Word that is no stop word.
[[nodiscard]] inline bool substance_at(std::span<const QuestionToken> tokens, std::size_t k) {
  return !word_text(tokens, k).empty() && !is_stop_word(word_text(tokens, k));
}

// Whether token p is a whole number written after a word of substance, as a label: "firm 2".
[[nodiscard]] inline bool labels_a_noun(std::span<const QuestionToken> tokens, std::size_t p) {
  return p > 0 && p < tokens.size() && tokens[p].kind == TokenKind::Number &&
         tokens[p].source.find_first_not_of("0123456789") == std::string::npos && substance_at(tokens, p - 1);
}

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

// The distinct normalised non-stop words of a question, at most 60, each a group of one of weight 1.
[[nodiscard]] std::vector<WordGroup> content_words(std::span<const QuestionToken> tokens);

// The text without any `c`: the apostrophes of "don't", the hyphens of "semi-annual".
[[nodiscard]] std::string without(std::string_view text, char c);
[[nodiscard]] inline std::string without_apostrophes(std::string_view text) { return without(text, '\''); }

// A word as the reader compares it: apostrophes removed, normalised ("investor's" -> "investor").
[[nodiscard]] inline std::string plain_word(std::string_view word) {
  return normalize_word(without_apostrophes(word));
}

// Whether the word is written in the plural: "payments", "investors'".
[[nodiscard]] inline bool is_plural(std::string_view word) {
  const std::string plain = without_apostrophes(word);
  return normalize_word(plain) != plain;
}

}  // namespace ov::ask
