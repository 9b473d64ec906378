// One of many named by a written ordinal: "the third payment". The ordinal fills the input
// that picks one by its number, when no stated number ("the 12th payment") has filled it
// already; a count of those still to come fills the count of those made.
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "ask/number_fit.h"
#include "ask/reader_state.h"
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

// The payments a number counts: "40 payments", or a span of years of them, "3 years of
// payments" (36 when monthly); nothing where it counts something else.
std::optional<double> payments_counted(const ReaderState& state, const StatedNumber& n, const InputWords& words,
                                       std::size_t& end) {
  const double value = state.tokens[n.position].number;
  end = n.position + n.after + 1;
  if (!n.counted.empty() && words.stems.contains(word_stem(n.counted))) {
    if (end < state.tokens.size() && normalize_word(state.view.words_of(end).word) == n.counted) ++end;
    return value;
  }
  if (!is_time_span(n) || !word_at(state.tokens, end, "of") || end + 1 >= state.tokens.size() ||
      !words.stems.contains(word_stem(state.view.words_of(end + 1).word))) {
    return std::nullopt;
  }
  const std::optional<double> per_year = settled_payments_per_year(state);
  if (!per_year) return std::nullopt;
  end += 2;
  return value * state.terms().years_in(n.period) * *per_year;
}

// "with 40 payments left", "3 years of payments remaining", "the remaining 24 payments": a
// count of those still to come gives the count made, the count over the term less it.
void read_remaining_count(ReaderState& state, const InputSpec& input, const InputWords& words) {
  const std::optional<std::int64_t> term = count_over_the_term(state);
  if (!term) return;
  for (const StatedNumber& n : state.view.numbers()) {
    std::size_t end = 0;
    const std::optional<double> remaining = payments_counted(state, n, words, end);
    if (!remaining || *remaining != std::trunc(*remaining) || *remaining >= static_cast<double>(*term)) continue;
    const auto remainder_at = [&](std::size_t k) {
      return k < state.tokens.size() && state.view.has_class(k, WordClass::Remainder) && !state.ledger().consumed(k);
    };
    // "40 payments left", "40 payments are left", "the remaining 40 payments".
    const bool copula = end < state.tokens.size() && is_stop_word(state.tokens[end].text);
    const std::array places = {end, copula ? end + 1 : end, n.position > 0 ? n.position - 1 : end};
    const auto said = std::ranges::find_if(places, remainder_at);
    if (said == places.end()) continue;
    std::size_t said_end = *said + 1;
    while (remainder_at(said_end)) ++said_end;  // "to go"
    state.assign_as_typed(input, static_cast<double>(*term) - *remaining);
    state.consume({std::min(*said, n.position), std::max(said_end, end)}, WordRole::Value);
    return;
  }
}

}  // namespace

void read_ordinal_words(ReaderState& state) {
  for (std::size_t c = 0; c < state.procedure.inputs.size(); ++c) {
    const InputSpec& input = state.procedure.inputs[c];
    const InputWords& words = state.words.inputs[c];
    // A count of what is made by a moment ("payments made"), or the one picked.
    const bool counts_made = words.is_a_count && !words.picks_one;
    if (counts_made && input.dimension == ValueDimension::count) read_remaining_count(state, input, words);
    if (state.has(input.symbol) || input.type != "integer" || !(words.picks_one || counts_made)) continue;
    // The ordinal stands right before a word of the input or how often it falls ("the third
    // monthly payment"); one that says when ("after the fourth payment") counts those made.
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
