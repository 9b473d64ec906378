// Counts per year that a question states in words: "compounded monthly", "paid twice a
// year". They fill the inputs the package declares as counts per year; a choice input
// takes the choice that names the same count ("semiannual" for "twice a year").
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ask/reader_state.h"
#include "unicode/unicode.h"

namespace ov::ask {
namespace {

// The frequencies the question states for this input. A frequency that qualifies a rate
// ("an annual rate of 6%") counts only when the input's meaning pairs it with that rate
// ("12 for monthly returns").
std::vector<const StatedFrequency*> counted_frequencies(const QuestionView& view, const WordSet& paired_nouns,
                                                        bool of_compounding = false) {
  std::vector<const StatedFrequency*> out;
  for (const StatedFrequency& f : view.frequencies()) {
    if (f.ambiguous) continue;  // no count to fill in
    if (f.qualifies_rate() && (f.rate_noun.empty() || !paired_nouns.contains(f.rate_noun))) continue;
    // "a deposit each year" says how often it is paid, not how often interest compounds.
    if (of_compounding && f.recurs && !f.compounding) continue;
    out.push_back(&f);
  }
  return out;
}

// The distinct counts of those frequencies.
std::vector<double> distinct_counts(const std::vector<const StatedFrequency*>& frequencies) {
  std::vector<double> counts;
  for (const StatedFrequency* f : frequencies) {
    if (std::find(counts.begin(), counts.end(), f->per_year) == counts.end()) counts.push_back(f->per_year);
  }
  return counts;
}

// The token of a count in brackets right after a frequency: "compounded daily (365 times)".
std::optional<std::size_t> bracketed_count(const ReaderState& state, const StatedFrequency& f) {
  const std::size_t open = f.position + f.tokens;
  if (open + 1 >= state.tokens.size() || !is_symbol(state.tokens[open], "(")) return std::nullopt;
  if (state.tokens[open + 1].kind != TokenKind::Number) return std::nullopt;
  // "monthly (12.7% a year)" states a rate, no count.
  if (open + 2 < state.tokens.size() && state.tokens[open + 2].source == "%") return std::nullopt;
  return open + 1;
}

// Marks what states the count read: the frequencies taken for it, a count in brackets
// that says their word again ("monthly (12 times a year)"), and the number inside any
// other frequency of that count ("4 times a year"), which is no further value to place.
void mark_count_read(ReaderState& state, const std::vector<const StatedFrequency*>& taken, double per_year) {
  for (const StatedFrequency& f : state.view.frequencies()) {
    if (f.per_year != per_year) continue;
    if (std::find(taken.begin(), taken.end(), &f) != taken.end()) {
      state.consume({f.position, f.position + f.tokens}, WordRole::Frequency);
    }
    for (std::size_t k = f.position; k < f.position + f.tokens; ++k) {
      if (state.tokens[k].kind == TokenKind::Number) state.consume({k, k + 1}, WordRole::Value);
    }
    const std::optional<std::size_t> stated = bracketed_count(state, f);
    if (!stated || state.tokens[*stated].number != per_year) continue;
    std::size_t close = *stated;  // the whole aside: "(365 times)", "(12 times a year)"
    while (close < state.tokens.size() && !is_symbol(state.tokens[close], ")")) ++close;
    state.consume({*stated - 1, close + 1}, WordRole::Restated);
  }
}

// "assuming 52 weeks a year" after weekly returns: a count of periods that make a year,
// equal to the count per year read, says that count again.
void mark_periods_in_a_year(ReaderState& state, double per_year) {
  const ReaderTerms& terms = state.terms();
  const auto tokens = state.tokens;
  for (std::size_t k = 0; k + 3 < tokens.size(); ++k) {
    if (tokens[k].kind != TokenKind::Number || tokens[k].number != per_year) continue;
    const Period period = terms.period_at(tokens, k + 1);
    if (period == Period::None || std::fabs(per_year * terms.years_in(period) - 1.0) > 1e-9) continue;
    const std::size_t year = word_at(tokens, k + 2, "in") ? k + 4 : k + 3;
    const bool a_year = terms.says_per(tokens, year - 1) && terms.years_in(terms.period_at(tokens, year)) == 1.0;
    if (a_year) state.consume({k, year + 1}, WordRole::Restated);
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

void describe_counts_per_year(const ReaderTerms& terms, const InputSpec& input, InputWords& words) {
  words.count_per_year = input_class(input) == InputClass::Scalar && input.dimension == ValueDimension::frequency;
  if (words.count_per_year) {
    words.of_compounding = input.counts == FrequencyCounts::compounding;
    // "12 for monthly returns": a frequency said of a rate counts where the input counts that rate.
    words.paired_nouns.insert(std::string(frequency_counts_name(input.counts)));
    // Payments a year are taken at their default where none is stated ("12 monthly"); how
    // often coupons, returns or compounding come is never assumed for the question's periods.
    if (input.default_value && input.counts == FrequencyCounts::payment) {
      if (const auto* n = std::get_if<std::int64_t>(&*input.default_value)) words.default_per_year = static_cast<double>(*n);
      if (const auto* x = std::get_if<double>(&*input.default_value)) words.default_per_year = *x;
    }
  }
  for (const std::string& choice : input.choices) {
    words.choice_counts.push_back(terms.count_per_year(unicode::to_lower(choice)));
  }
}

void read_frequency_words(ReaderState& state) {
  if (state.view.frequencies().empty()) return;
  const std::optional<std::size_t> contradicted = contradicted_count(state);
  for (const InputSpec& input : state.procedure.inputs) {
    const InputWords& words = state.words_of(input);
    if (state.has(input.symbol) || !words.count_per_year) continue;
    if (contradicted) {
      state.consume({*contradicted, *contradicted + 1}, WordRole::Value);
      state.reading.doubts.push_back({DoubtKind::TwoCountsPerYear, {input.symbol}});
      continue;
    }
    const std::vector<const StatedFrequency*> frequencies =
        counted_frequencies(state.view, words.paired_nouns, words.of_compounding);
    const std::vector<double> counts = distinct_counts(frequencies);
    // Two different counts ("monthly payments, compounded quarterly") say nothing sure.
    // "Continuously" is no count a number can hold.
    if (counts.size() != 1 || !std::isfinite(counts[0])) continue;
    state.assign_as_typed(input, counts[0]);
    mark_periods_in_a_year(state, counts[0]);
    mark_count_read(state, frequencies, counts[0]);
  }
}

std::optional<std::string> choice_of_frequency(ReaderState& state, const InputSpec& input) {
  const InputWords& words = state.words_of(input);
  const std::vector<const StatedFrequency*> frequencies = counted_frequencies(state.view, {});
  const std::vector<double> counts = distinct_counts(frequencies);
  if (counts.size() != 1) return std::nullopt;
  std::optional<std::string> found;
  for (std::size_t k = 0; k < input.choices.size(); ++k) {
    if (words.choice_counts[k] != counts[0]) continue;
    if (found) return std::nullopt;
    found = input.choices[k];
  }
  if (found) mark_count_read(state, frequencies, counts[0]);
  return found;
}

}  // namespace ov::ask
