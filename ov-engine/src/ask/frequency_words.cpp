// Counts per year that a question states in words: "compounded monthly", "quarterly
// payments", "a semiannual coupon", "paid twice a year". They fill the inputs that count
// per year ("payments per year (12 monthly, 4 quarterly, 1 annual)"); a choice input
// takes the choice that names the same count ("semiannual" for "twice a year").
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ask/periods.h"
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
};

ListedCounts listed_counts(const InputSpec& input) {
  const std::vector<QuestionToken> tokens = scan_question(input.meaning);
  ListedCounts out;
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Number) continue;
    std::size_t w = i + 1;
    if (tokens[w].source == "=" || tokens[w].text == "for") ++w;
    if (w >= tokens.size() || !count_per_year(tokens[w].text)) continue;
    out.listed = true;
    if (w + 1 < tokens.size() && tokens[w + 1].kind == TokenKind::Word) {
      out.paired_nouns.insert(normalize_word(tokens[w + 1].text));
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

// "compounded daily (365 times)": a count in brackets right after its word says the word
// again, so it is no further value to place.
void mark_restated_counts(ReaderState& state, double per_year) {
  for (const StatedFrequency& f : state.view.frequencies()) {
    const std::size_t open = f.position + f.tokens;
    if (f.per_year != per_year || open + 1 >= state.tokens.size() || !is_symbol(state.tokens[open], "(")) continue;
    const QuestionToken& stated = state.tokens[open + 1];
    if (stated.kind == TokenKind::Number && stated.number == per_year) state.used[open + 1] = true;
  }
}

}  // namespace

bool is_count_per_year(const InputSpec& input) {
  return input_class(input) == InputClass::Scalar && listed_counts(input).listed;
}

void read_frequency_words(ReaderState& state) {
  if (state.view.frequencies().empty()) return;
  for (const InputSpec& input : state.procedure.inputs) {
    if (state.has(input.symbol) || input_class(input) != InputClass::Scalar) continue;
    const ListedCounts listed = listed_counts(input);
    if (!listed.listed) continue;
    const std::vector<double> counts = stated_counts(state.view, listed.paired_nouns);
    // Two different counts ("monthly payments, compounded quarterly") say nothing sure.
    if (counts.size() != 1) continue;
    if (input.type == "integer") {
      state.assign(input.symbol, InputValue(static_cast<std::int64_t>(counts[0])));
    } else {
      state.assign(input.symbol, InputValue(counts[0]));
    }
    mark_restated_counts(state, counts[0]);
  }
}

std::optional<std::string> choice_of_frequency(const QuestionView& view, const InputSpec& input) {
  const std::vector<double> counts = stated_counts(view, {});
  if (counts.size() != 1) return std::nullopt;
  std::optional<std::string> found;
  for (const std::string& choice : input.choices) {
    const auto count = count_per_year(unicode::to_lower(choice));
    if (count != counts[0]) continue;
    if (found) return std::nullopt;
    found = choice;
  }
  return found;
}

}  // namespace ov::ask
