// Tools both readers share: a greedy one-to-one assignment that refuses near ties, the
// words around a stated value and how well they fit a word set, the asked clause of a
// question, and the noun-phrase window that names what is asked.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ask/question_index.h"
#include "ask/question_tokens.h"
#include "ask/reader_terms.h"

namespace ov::ask {

using ScoreMatrix = std::vector<std::vector<float>>;

// Words before a count that point back at things already said: "the two", "those three", "both".
inline constexpr std::string_view kPointingBack[] = {"the", "these", "those", "all", "both"};

struct Assignment {
  std::vector<std::pair<std::size_t, std::size_t>> pairs;  // (row, column), acceptance order
  std::vector<std::size_t> free_rows;     // ascending, blocked rows included
  std::vector<std::size_t> free_columns;  // ascending
};

// Takes the best remaining cell while it beats every other cell of its row and of its
// column by `margin`; a row (then a column) that does not is blocked for good.
[[nodiscard]] Assignment assign_with_margin(const ScoreMatrix& rows, float margin);

// Up to six words before the span (1.0 for the nearest two, 0.8 further) and three after
// it (1.5 for the first, 0.5 after), stopping at numbers, lists, ". ? ! ; ," and "and".
[[nodiscard]] std::vector<WeightedWord> span_context_words(std::span<const QuestionToken> tokens,
                                                           std::size_t first, std::size_t extra);

// Adds the token's words to a context, split at hyphens, normalised, no stop words.
void add_context_word(std::vector<WeightedWord>& out, const QuestionToken& t, float weight);

// span_context_words of a stated value: stops after it at the next value's word ("strike" of "at $52
// with strike $50"), before it at "on", and passes over what `belongs_elsewhere` names.
[[nodiscard]] std::vector<WeightedWord> value_context_words(
    std::span<const QuestionToken> tokens, std::size_t first, std::size_t extra,
    const std::function<bool(std::size_t)>& belongs_elsewhere);

// Sum of weight x factor of the distinct context words that `words` holds; a factor is
// at least 0.5, and 1.0 for a word without one.
[[nodiscard]] float context_match_score(const std::vector<WeightedWord>& context,
                                        const WordSet& words,
                                        const std::unordered_map<std::string, float>& factors);

// context_match_score by the stems of the context words (`stems`, one per word); words lighter
// than `least_weight` are left out (1.0 keeps the nearest words).
[[nodiscard]] float stem_match_score(const std::vector<WeightedWord>& context,
                                     const std::vector<std::string>& stems, const WordSet& stem_set,
                                     const std::unordered_map<std::string, float>& factors,
                                     float least_weight = 0.0f);

// The stems of the words of a set.
[[nodiscard]] WordSet stems_of(const WordSet& words);

// The words of a text, lower-cased, with '-' and '_' as blanks; not normalised.
[[nodiscard]] std::vector<std::string> phrase_words(std::string_view text);

// Whether `phrase` occurs as a run of consecutive words of `words` (non-empty phrase).
[[nodiscard]] bool phrase_occurs(const std::vector<std::string>& phrase,
                                 const std::vector<std::string>& words);

// Whether the ordinal at token i says when, not which one: "after the 10th payment", "until my 5th".
[[nodiscard]] bool names_a_point_in_time(std::span<const QuestionToken> tokens, std::size_t i);

// [start, end): from the last intent word ("how", "find", ...) to the first ". ? ! ;" after it.
// Whether a verb of price says the number at p is what something goes for: "sells for 4.20",
// "trades at 53", "costs 12".
[[nodiscard]] bool said_as_a_price(const ReaderTerms& terms, std::span<const QuestionToken> tokens, std::size_t p);

[[nodiscard]] std::pair<std::size_t, std::size_t> asked_clause(std::span<const QuestionToken> tokens);
// The same, past an opening sentence of greeting where no word asks.
[[nodiscard]] std::pair<std::size_t, std::size_t> asked_clause(const ReaderTerms& terms,
                                                             std::span<const QuestionToken> tokens);

// The head words naming the asked quantity; none where no intent word asks ("is it", "given ...").
[[nodiscard]] std::vector<std::string> asked_words(const ReaderTerms& terms, std::span<const QuestionToken> tokens);

struct WindowWords {
  std::vector<std::string> head;        // at most 8
  std::vector<std::string> qualifiers;  // at most 6, after "of", "in", "for", ...
};
// A number in the head passes over the noun it is an amount of: "$200 monthly deposits".
[[nodiscard]] WindowWords window_words(const ReaderTerms& terms, std::span<const QuestionToken> tokens,
                                       std::size_t start, std::size_t end);
// The noun a text ends its first noun phrase with, normalised: "marginal cost of firm 1" -> cost.
[[nodiscard]] std::optional<std::string> last_head_word(const ReaderTerms& terms, std::string_view text);

// "how", "what", "find", ... and their contractions "what's", "whats", "how's".
[[nodiscard]] bool is_intent_word(std::string_view word);
// Whether the word is an auxiliary verb that opens a question: "does", "will", "must".
[[nodiscard]] bool is_auxiliary(std::string_view word);

// Whether token i asks: an intent word, "need" or "want" before "the" ("I need the vega"),
// "where" before an auxiliary ("where does output settle" asks for that quantity), or a plain
// verb of doing that a request opens ("could you run the gamma").
[[nodiscard]] bool asks_at(std::span<const QuestionToken> tokens, std::size_t i);
// Whether a verb at token i opens a request: it opens a sentence or a clause after a comma, or
// follows "please", "you to" or "you" after an auxiliary ("can you", "would you please").
[[nodiscard]] bool opens_a_request(std::span<const QuestionToken> tokens, std::size_t i);
[[nodiscard]] bool is_list_noun(std::string_view normalised_word);

[[nodiscard]] std::size_t shared_word_count(const WordSet& a, const WordSet& b);

// Adds normalize_word of every piece of the text between separators (empty pieces too).
void add_split_words(WordSet& set, std::string_view text, char separator);

[[nodiscard]] WordSet word_set_of(std::string_view text);

// Whether the word at q is a verb that the next number is the value of: "costs 10.45", "priced
// at 92"; in "a bond with face 100 priced at 92", "priced" is not 100's word.
[[nodiscard]] bool states_next_value(std::span<const QuestionToken> tokens, std::size_t q);

// The one element of `range` that `pred` holds for; none where none or several do.
template <class Range, class Pred>
[[nodiscard]] std::optional<std::ranges::range_value_t<Range>> only_one(Range&& range, Pred pred) {
  std::optional<std::ranges::range_value_t<Range>> found;
  for (const auto& x : range) {
    if (!pred(x)) continue;
    if (found) return std::nullopt;
    found.emplace(x);
  }
  return found;
}

// A word that opens a condition on what is asked: "if", "when", "given", "assuming".
[[nodiscard]] bool opens_a_condition(const QuestionToken& t);

}  // namespace ov::ask
