// A count of payments made at a stated frequency gives a loan's term: "paid off by 6 level
// annual payments" lasts 6 years, "48 monthly payments" 4. The count fills the input that
// counts the term in years alone, as the count divided by the payments a year; the
// frequency itself fills the count per year as any frequency does.
#include <cmath>

#include "ask/number_fit.h"
#include "ask/reader_state.h"

namespace ov::ask {
namespace {

constexpr std::size_t kWordsBetween = 2;  // "6 level annual payments"

// The free input that counts a span in years alone, where the capability counts no payments
// itself: a count of payments made ("after 50 monthly payments") is no term.
const InputSpec* term_in_years(const ReaderState& state) {
  const ReaderTerms& terms = state.terms();
  const Period year = terms.period_with_count(1);
  const Period month = terms.period_with_count(12);
  bool counts_per_year = false;
  const InputSpec* term = nullptr;
  for (const InputSpec& input : state.procedure.inputs) {
    const InputWords& words = state.words_of(input);
    if (input.type == "integer" && !words.count_per_year) return nullptr;
    counts_per_year = counts_per_year || words.count_per_year;
    if (state.has(input.symbol) || input.type == "integer" || words.count_per_year || !counts_time(words)) continue;
    if (counted_period(words, year) == year && counted_period(words, month) == year) term = &input;
  }
  return counts_per_year ? term : nullptr;
}

}  // namespace

void read_payment_counts(ReaderState& state) {
  const InputSpec* term = term_in_years(state);
  if (term == nullptr) return;
  const ReaderTerms& terms = state.terms();
  for (const StatedNumber& n : state.view.numbers()) {
    if (state.ledger().consumed(n.position) || n.percent || n.money || n.period != Period::None || n.after != 0) continue;
    std::size_t k = n.position + 1;
    while (k < state.tokens.size() && k - n.position <= kWordsBetween && state.tokens[k].kind == TokenKind::Word &&
           !terms.count_per_year(state.tokens[k].text)) {
      ++k;
    }
    if (k + 1 >= state.tokens.size() || state.tokens[k].kind != TokenKind::Word) continue;
    const auto per_year = terms.count_per_year(state.tokens[k].text);
    const QuestionToken& noun = state.tokens[k + 1];
    if (!per_year || *per_year <= 0 || std::isinf(*per_year) || noun.kind != TokenKind::Word) continue;
    const std::string& counted = state.view.words_of(k + 1).word;
    if (counted == without_apostrophes(noun.text) || !terms.payment_nouns.contains(counted)) continue;
    state.assign(term->symbol, InputValue(state.tokens[n.position].number / *per_year));
    state.consume_value({n.position, n.position + 1}, term->symbol);
    state.consume({n.position + 1, k + 2}, WordRole::Frequency);
    return;
  }
}

}  // namespace ov::ask
