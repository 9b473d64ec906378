// One of many named by a written ordinal: "the first payment", "the third payment", "the
// final payment". The ordinal fills the input that picks one by its number ("which payment
// to split"), when no stated number ("the 12th payment") has filled it already.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "ask/number_fit.h"
#include "ask/reader_state.h"
#include "ask/reading_tools.h"
#include "ask/word_stems.h"

namespace ov::ask {
namespace {

// The number of the last one picked ("the final payment"): the term in years times the
// payments a year, as read or by the capability's default.
std::optional<std::int64_t> count_over_the_term(const ReaderState& state) {
  std::optional<double> years;
  for (const InputSpec& input : state.procedure.inputs) {
    if (input.dimension != ValueDimension::span || input.period != ValuePeriod::year) continue;
    if (const auto read = state.assigned.find(input.symbol); read != state.assigned.end()) {
      years = numeric_value(read->second);
    }
  }
  const std::optional<double> per_year = settled_payments_per_year(state);
  if (!years || !per_year) return std::nullopt;
  const double count = *years * *per_year;
  if (!(count >= 1) || std::abs(count - std::round(count)) > 1e-9) return std::nullopt;
  return std::llround(count);
}

}  // namespace

void read_ordinal_words(ReaderState& state) {
  for (std::size_t c = 0; c < state.procedure.inputs.size(); ++c) {
    const InputSpec& input = state.procedure.inputs[c];
    const InputWords& words = state.words.inputs[c];
    // A count of what is made by a moment ("payments made"), or the one picked.
    const bool counts_made = words.is_a_count && !words.picks_one;
    if (state.has(input.symbol) || input.type != "integer" || !(words.picks_one || counts_made)) continue;
    // The ordinal stands right before a word of the input, or before how often it falls:
    // "the first payment", "the third monthly payment". One that says when ("after the
    // fourth payment") counts those made by then, and picks none.
    for (std::size_t i = 0; i + 1 < state.tokens.size(); ++i) {
      const std::string& word = state.tokens[i].text;
      const std::optional<std::int64_t> ordinal =
          state.terms().last_words.contains(word) ? count_over_the_term(state) : state.terms().ordinal_of(word);
      if (ordinal.value_or(0) == 0 || names_a_point_in_time(state.tokens, i) != counts_made) continue;
      std::size_t noun = i + 1;
      while (noun < state.tokens.size() && state.view.in_stated_value(noun)) ++noun;  // "monthly"
      if (noun >= state.tokens.size() || state.tokens[noun].kind != TokenKind::Word) continue;
      if (!words.stems.contains(word_stem(state.view.words_of(noun).word))) continue;
      state.assign(input.symbol, InputValue(*ordinal));
      state.consume({i, i + 1}, WordRole::Position);
      break;
    }
  }
}

}  // namespace ov::ask
