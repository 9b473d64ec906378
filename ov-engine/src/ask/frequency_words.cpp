// Counts per year that a question states in words: "compounded monthly", "quarterly
// payments", "a semiannual coupon", "paid twice a year". They fill the inputs that count
// per year ("payments per year (12 monthly, 4 quarterly, 1 annual)"); a choice input
// takes the choice that names the same count ("semiannual" for "twice a year").
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ask/question_tokens.h"
#include "ask/reader_state.h"
#include "ask/reading_tools.h"
#include "unicode/unicode.h"

namespace ov::ask {
namespace {

// How an input's meaning speaks of counts per year: whether it lists counts by their
// words ("12 monthly", "2 = semiannual", "12 for monthly returns"), and the nouns it pairs
// with those words ("monthly returns" pairs "return").
struct ListedCounts {
  bool listed = false;
  WordSet paired_nouns;
  std::optional<double> by_default;
};

ListedCounts listed_counts(const ReaderTerms& terms, const InputSpec& input) {
  const std::vector<QuestionToken> tokens = scan_question(input.meaning);
  ListedCounts out;
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Number) continue;
    std::size_t w = i + 1;
    if (tokens[w].source == "=" || tokens[w].text == "for") ++w;
    if (w >= tokens.size() || !terms.count_per_year(tokens[w].text)) continue;
    out.listed = true;
    if (w + 1 < tokens.size() && tokens[w + 1].kind == TokenKind::Word) {
      out.paired_nouns.insert(normalize_word(tokens[w + 1].text));
    }
    // "12 monthly by default": the count the capability takes when none is stated.
    if (w + 2 < tokens.size() && tokens[w + 1].text == "by" && tokens[w + 2].text == "default") {
      out.by_default = tokens[i].number;
    }
  }
  return out;
}

// The distinct counts the question states for this input. A frequency that qualifies a
// rate ("an annual rate of 6%") counts only when the input's meaning pairs it with that
// rate ("12 for monthly returns").
std::vector<double> stated_counts(const QuestionView& view, const WordSet& paired_nouns) {
  std::vector<double> counts;
  for (const StatedFrequency& f : view.frequencies()) {
    if (f.qualifies_rate() && (f.rate_noun.empty() || !paired_nouns.contains(f.rate_noun))) continue;
    if (std::find(counts.begin(), counts.end(), f.per_year) == counts.end()) counts.push_back(f.per_year);
  }
  return counts;
}

// The count written in brackets right after a frequency word, and its token:
// "compounded daily (365 times)", "monthly (12 times a year)".
std::optional<std::size_t> bracketed_count(const ReaderState& state, const StatedFrequency& f) {
  const std::size_t open = f.position + f.tokens;
  if (open + 1 >= state.tokens.size() || !is_symbol(state.tokens[open], "(")) return std::nullopt;
  if (state.tokens[open + 1].kind != TokenKind::Number) return std::nullopt;
  // "monthly (12.7% a year)" states a rate, no count.
  if (open + 2 < state.tokens.size() && state.tokens[open + 2].source == "%") return std::nullopt;
  return open + 1;
}

// A count in brackets that says its word again is no further value to place.
void mark_restated_counts(ReaderState& state, double per_year) {
  for (const StatedFrequency& f : state.view.frequencies()) {
    const std::optional<std::size_t> stated = bracketed_count(state, f);
    if (f.per_year == per_year && stated && state.tokens[*stated].number == per_year) state.used[*stated] = true;
  }
}

// The number inside a frequency that states the count ("every 2 weeks", "4 times a year")
// says how often, and is no further value to place.
void mark_counts_of_frequencies(ReaderState& state, double per_year) {
  for (const StatedFrequency& f : state.view.frequencies()) {
    if (f.per_year != per_year) continue;
    for (std::size_t k = f.position; k < f.position + f.tokens; ++k) {
      if (state.tokens[k].kind == TokenKind::Number) state.used[k] = true;
    }
  }
}

// "compounded monthly (6 times a year)": the word and its count in brackets disagree, and
// neither says surely how often. The count is held back from the other inputs.
std::optional<std::size_t> contradicted_count(const ReaderState& state) {
  for (const StatedFrequency& f : state.view.frequencies()) {
    const std::optional<std::size_t> stated = bracketed_count(state, f);
    if (stated && state.tokens[*stated].number != f.per_year) return stated;
  }
  return std::nullopt;
}

}  // namespace

bool is_count_per_year(const ReaderTerms& terms, const InputSpec& input) {
  return input_class(input) == InputClass::Scalar && listed_counts(terms, input).listed;
}

std::optional<double> default_count_per_year(const ReaderTerms& terms, const InputSpec& input) {
  if (input_class(input) != InputClass::Scalar) return std::nullopt;
  return listed_counts(terms, input).by_default;
}

void read_frequency_words(ReaderState& state) {
  if (state.view.frequencies().empty()) return;
  const std::optional<std::size_t> contradicted = contradicted_count(state);
  for (const InputSpec& input : state.procedure.inputs) {
    if (state.has(input.symbol) || input_class(input) != InputClass::Scalar) continue;
    const ListedCounts listed = listed_counts(state.terms(), input);
    if (!listed.listed) continue;
    if (contradicted) {
      state.used[*contradicted] = true;
      state.reading.doubts.push_back("the question states two different counts per year for " + input.symbol);
      continue;
    }
    const std::vector<double> counts = stated_counts(state.view, listed.paired_nouns);
    // Two different counts ("monthly payments, compounded quarterly") say nothing sure.
    if (counts.size() != 1) continue;
    if (input.type == "integer") {
      state.assign(input.symbol, InputValue(static_cast<std::int64_t>(counts[0])));
    } else {
      state.assign(input.symbol, InputValue(counts[0]));
    }
    mark_restated_counts(state, counts[0]);
    mark_counts_of_frequencies(state, counts[0]);
  }
}

std::optional<std::string> choice_of_frequency(const QuestionView& view, const InputSpec& input) {
  const std::vector<double> counts = stated_counts(view, {});
  if (counts.size() != 1) return std::nullopt;
  std::optional<std::string> found;
  for (const std::string& choice : input.choices) {
    const auto count = view.terms().count_per_year(unicode::to_lower(choice));
    if (count != counts[0]) continue;
    if (found) return std::nullopt;
    found = choice;
  }
  return found;
}

}  // namespace ov::ask
