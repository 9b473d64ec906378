// Numbers written in a question, placed into a capability's scalar inputs by their units,
// percent signs, periods and the words around them.
#include <algorithm>
#include <optional>

#include "ask/number_fit.h"
#include "ask/reader_state.h"
#include "ask/reading_tools.h"
#include "unicode/unicode.h"

namespace ov::ask {
namespace {

constexpr float kNumberMargin = 1.5f;
constexpr float kPeriodEvidence = 1.0f;
constexpr float kSpelledPeriodEvidence = 0.5f;
constexpr float kChangeEvidence = 4.0f;  // as much as the words of a whole name

using Numbers = std::vector<const StatedNumber*>;
using Inputs = std::vector<const InputSpec*>;

WordSet output_word_set(const OutputSpec& output) {
  WordSet set = word_set_of(output.meaning);
  for (const std::string& piece : split_pieces(unicode::to_lower(output.symbol), '_')) {
    set.insert(normalize_word(piece));
  }
  return set;
}

constexpr float kNearestWords = 1.0f;  // the weight of the words next to a number

// How well the words around a number fit a set of stems; with kNearestWords, how well
// the words next to it do.
float fit_words(const ReaderState& state, const StatedNumber& n, const WordSet& stems,
                float least_weight = 0.0f) {
  return stem_match_score(n.context, n.context_stems, stems, state.index.word_weight, least_weight);
}

// Whether the words next to the number name an input that some other capability takes
// and this one does not: "a 6% coupon" states no value of a zero-coupon bond.
bool names_a_foreign_input(const ReaderState& state, const StatedNumber& n,
                           const std::vector<WordSet>& input_stems) {
  for (std::size_t k = 0; k < n.context.size(); ++k) {
    const std::string& w = n.context[k].word;
    if (n.context[k].weight < 1.0f) continue;  // further away than the nearest words
    if (!state.index.input_words.contains(w) || !state.is_distinctive(w)) continue;
    const bool own = std::any_of(input_stems.begin(), input_stems.end(),
                                 [&](const WordSet& stems) { return stems.contains(n.context_stems[k]); });
    if (!own) return true;
  }
  return false;
}

// assign_with_margin, then again over the numbers and inputs it left free while that
// places more: a number held back by a rival input that a clearer number then took
// ("fixed costs of 4000 ... each cake costs 10") is placed in the next round.
Assignment assign_placing_again(const ScoreMatrix& matrix) {
  Assignment assignment = assign_with_margin(matrix, kNumberMargin);
  while (!assignment.pairs.empty() && !assignment.free_rows.empty() && !assignment.free_columns.empty()) {
    ScoreMatrix rest(assignment.free_rows.size(), std::vector<float>(assignment.free_columns.size()));
    for (std::size_t r = 0; r < rest.size(); ++r) {
      for (std::size_t c = 0; c < rest[r].size(); ++c) rest[r][c] = matrix[assignment.free_rows[r]][assignment.free_columns[c]];
    }
    const Assignment next = assign_with_margin(rest, kNumberMargin);
    if (next.pairs.empty()) break;
    Assignment merged;
    merged.pairs = assignment.pairs;
    for (const auto& [r, c] : next.pairs) merged.pairs.emplace_back(assignment.free_rows[r], assignment.free_columns[c]);
    for (std::size_t r : next.free_rows) merged.free_rows.push_back(assignment.free_rows[r]);
    for (std::size_t c : next.free_columns) merged.free_columns.push_back(assignment.free_columns[c]);
    assignment = std::move(merged);
  }
  return assignment;
}

// A number whose words point at a needed input and at optional ones alike goes to the one
// needed input it fits, when no other number left points there: "dying within 2 years"
// fills the years, not the deferred years that default to 1.
void place_needed_first(const Numbers& numbers, const Inputs& inputs, const ScoreMatrix& matrix,
                        Assignment& assignment) {
  std::vector<std::pair<std::size_t, std::size_t>> found;
  std::vector<std::size_t> claims(inputs.size(), 0);
  for (std::size_t r : assignment.free_rows) {
    if (numbers[r]->spelled) continue;  // a span in words yields to a value in digits
    std::optional<std::size_t> only;
    std::size_t count = 0;
    for (std::size_t c : assignment.free_columns) {
      if (!inputs[c]->required || !(matrix[r][c] > 0.0f)) continue;
      only = c;
      ++count;
      ++claims[c];
    }
    if (count == 1) found.emplace_back(r, *only);
  }
  for (const auto& [r, c] : found) {
    if (claims[c] != 1) continue;
    assignment.pairs.emplace_back(r, c);
    std::erase(assignment.free_rows, r);
    std::erase(assignment.free_columns, c);
  }
}

// A percent that the words did not place goes to the one free input that takes a
// percent, when no other unplaced percent could go there too and its words name nothing
// this capability lacks.
void place_sole_percents(const ReaderState& state, const Numbers& numbers, const Inputs& inputs,
                         const std::vector<WordSet>& all_input_stems, Assignment& assignment) {
  std::vector<std::pair<std::size_t, std::size_t>> found;
  std::vector<std::size_t> claims(inputs.size(), 0);
  for (std::size_t r : assignment.free_rows) {
    if (!numbers[r]->percent) continue;
    std::optional<std::size_t> only;
    std::size_t count = 0;
    for (std::size_t c : assignment.free_columns) {
      if (!fits_number(state, *numbers[r], *inputs[c])) continue;
      ++claims[c];
      only = c;
      ++count;
    }
    if (count == 1 && !names_a_foreign_input(state, *numbers[r], all_input_stems)) {
      found.emplace_back(r, *only);
    }
  }
  for (const auto& [r, c] : found) {
    if (claims[c] != 1) continue;
    assignment.pairs.emplace_back(r, c);
    std::erase(assignment.free_rows, r);
    std::erase(assignment.free_columns, c);
  }
}

// The row of the one number left and the column of the one required input left, when
// exactly one of each is left and no word of the number points at any input (a NaN cell
// counts as evidence).
std::optional<std::pair<std::size_t, std::size_t>> unclaimed_pair(const Inputs& inputs, const ScoreMatrix& matrix,
                                                                  const Assignment& assignment) {
  std::vector<std::size_t> required_free;
  for (std::size_t c : assignment.free_columns) {
    if (inputs[c]->required) required_free.push_back(c);
  }
  if (assignment.free_rows.size() != 1 || required_free.size() != 1) return std::nullopt;
  const std::size_t r = assignment.free_rows[0];
  if (!std::all_of(matrix[r].begin(), matrix[r].end(), [](float cell) { return cell == 0.0f; })) {
    return std::nullopt;
  }
  return std::pair{r, required_free[0]};
}

// A number that nothing describes fills an input that nothing describes either: the
// input's meaning says no more than "number" or "value", and the number's words describe
// no result of the capability.
bool fits_as_lone_number(const ReaderState& state, const StatedNumber& n, const InputSpec& input) {
  const bool plain = units::is_dimensionless(state.kind_dimension(input)) &&
                     (!n.unit || units::is_dimensionless(n.unit->unit.dims)) && fits_number(state, n, input);
  const std::vector<std::string> meaning = text_to_words(input.meaning);
  const bool says_nothing_more = std::all_of(meaning.begin(), meaning.end(), [](const std::string& w) {
    return unicode::count_code_points(w) < 2 || is_list_noun(w);
  });
  const bool names_no_result =
      std::none_of(state.procedure.outputs.begin(), state.procedure.outputs.end(), [&](const OutputSpec& o) {
        return context_match_score(n.context, word_set_of(o.meaning), state.index.word_weight) > 0.0f;
      });
  return plain && says_nothing_more && names_no_result;
}

// Whether the number is stated as the value of a result: "the present value of a
// perpetuity is 2000" states the present value, not the payment.
bool states_a_result(const ReaderState& state, const StatedNumber& n) {
  if (n.position == 0) return false;
  const QuestionToken& before = state.tokens[n.position - 1];
  const bool copula = before.source == "=" || before.text == "is" || before.text == "was" ||
                      before.text == "equals" || before.text == "are" || before.text == "were";
  return copula && std::any_of(state.procedure.outputs.begin(), state.procedure.outputs.end(),
                               [&](const OutputSpec& o) { return fit_words(state, n, stems_of(output_word_set(o))) > 0.0f; });
}

// An amount that no other input can take: the number is a plain amount (no percent, span
// of time, amount per period or unit), the input takes plain amounts (no rate, time or
// count), and the number is not stated as the value of a result. "How much interest do I
// earn on 1000 at 5% for 3 years" leaves 1000 and the principal.
bool fits_as_sole_amount(const ReaderState& state, const StatedNumber& n, const InputSpec& input) {
  const bool plain_number = !n.percent && n.period == Period::None && n.per_period == Period::None && !n.unit;
  const bool plain_input = input.type != "integer" && units::is_dimensionless(state.kind_dimension(input)) &&
                           !takes_percent(input) && counted_period(input, Period::Year) == Period::None;
  return plain_number && plain_input && fits_number(state, n, input) && !states_a_result(state, n);
}

// With every required input filled, the one number left goes to the one optional input
// that takes it as a sole amount: "a whole life insurance of $100,000" states the benefit.
std::optional<std::pair<std::size_t, std::size_t>> sole_optional_amount(const ReaderState& state, const Numbers& numbers,
                                                                        const Inputs& inputs, const ScoreMatrix& matrix,
                                                                        const Assignment& assignment) {
  if (assignment.free_rows.size() != 1) return std::nullopt;
  const std::size_t r = assignment.free_rows[0];
  if (!std::all_of(matrix[r].begin(), matrix[r].end(), [](float cell) { return cell == 0.0f; })) return std::nullopt;
  std::optional<std::size_t> found;
  for (std::size_t c : assignment.free_columns) {
    if (inputs[c]->required) return std::nullopt;
    if (!fits_as_sole_amount(state, *numbers[r], *inputs[c])) continue;
    if (found) return std::nullopt;
    found = c;
  }
  if (!found) return std::nullopt;
  return std::pair{r, *found};
}

void place_lone_number(const ReaderState& state, const Numbers& numbers, const Inputs& inputs,
                       const ScoreMatrix& matrix, Assignment& assignment) {
  std::optional<std::pair<std::size_t, std::size_t>> pair = unclaimed_pair(inputs, matrix, assignment);
  if (pair && !fits_as_lone_number(state, *numbers[pair->first], *inputs[pair->second]) &&
      !fits_as_sole_amount(state, *numbers[pair->first], *inputs[pair->second])) {
    pair.reset();
  }
  if (!pair) pair = sole_optional_amount(state, numbers, inputs, matrix, assignment);
  if (!pair) return;
  assignment.pairs.push_back(*pair);
  assignment.free_rows.clear();
  std::erase(assignment.free_columns, pair->second);
}

// "the words before 1000 describe a result, not face": a number placed by its words whose
// words fit a result better than the input.
void doubt_result_words(ReaderState& state, const Numbers& numbers, const Inputs& inputs,
                        const std::vector<WordSet>& input_stems, const Assignment& assignment,
                        std::size_t placed_by_words) {
  for (std::size_t k = 0; k < placed_by_words; ++k) {
    const auto [r, c] = assignment.pairs[k];
    const StatedNumber& n = *numbers[r];
    // "a 30-year mortgage" states the term, whatever the words before it.
    if (period_points_at(state, n, *inputs[c])) continue;
    // A percent that only one input takes is that input whatever the words before it
    // say: "the effective rate of 6%" states the nominal rate.
    if (n.percent && std::count_if(inputs.begin(), inputs.end(), [&](const InputSpec* i) {
          return fits_number(state, n, *i);
        }) == 1) {
      continue;
    }
    // "a call with stock price $50": the words next to the number are its input's own.
    const float next_to_input = fit_words(state, n, input_stems[c], kNearestWords);
    const bool next_to_its_input =
        next_to_input > 0.0f &&
        std::none_of(state.procedure.outputs.begin(), state.procedure.outputs.end(), [&](const OutputSpec& o) {
          return fit_words(state, n, stems_of(output_word_set(o)), kNearestWords) > next_to_input;
        });
    if (next_to_its_input) continue;
    const float own = fit_words(state, n, input_stems[c]);
    for (const OutputSpec& output : state.procedure.outputs) {
      if (fit_words(state, n, stems_of(output_word_set(output))) > own) {
        state.reading.doubts.push_back("the words before " + state.tokens[n.position].source +
                                       " describe a result, not " + inputs[c]->symbol);
        break;
      }
    }
  }
}

}  // namespace

void read_stated_numbers(ReaderState& state) {
  Numbers numbers;
  for (const StatedNumber& n : state.view.numbers()) {
    if (!n.exponent && !state.used[n.position]) numbers.push_back(&n);
  }
  const Inputs inputs = state.free_inputs(InputClass::Scalar);
  std::vector<WordSet> input_stems;
  for (const InputSpec* input : inputs) input_stems.push_back(stems_of(input_word_set(*input)));
  std::vector<WordSet> all_input_stems;
  for (const InputSpec& input : state.procedure.inputs) all_input_stems.push_back(stems_of(input_word_set(input)));
  ScoreMatrix matrix(numbers.size(), std::vector<float>(inputs.size(), 0.0f));
  for (std::size_t r = 0; r < numbers.size(); ++r) {
    for (std::size_t c = 0; c < inputs.size(); ++c) {
      if (!fits_number(state, *numbers[r], *inputs[c])) continue;
      // A span spelled in words ("one-year death probabilities") is placed by its period
      // alone, so that a span in digits wins the input over it.
      if (!numbers[r]->spelled) matrix[r][c] = fit_words(state, *numbers[r], input_stems[c]);
      // The written period is itself evidence for the inputs it points at.
      // "rise by 50 basis points" is the change, whatever else its words name.
      if (numbers[r]->is_change && is_change_input(*inputs[c])) matrix[r][c] += kChangeEvidence;
      // A span spelled in words ("one-year death probabilities") points less surely.
      if (period_points_at(state, *numbers[r], *inputs[c])) {
        matrix[r][c] = std::max(matrix[r][c], numbers[r]->spelled ? kSpelledPeriodEvidence : kPeriodEvidence);
      }
    }
  }
  Assignment assignment = assign_placing_again(matrix);
  // Pairs appended after the words' own placement were placed because nothing else could
  // take them: the words before them may well name the result ("a perpetuity of 100").
  place_needed_first(numbers, inputs, matrix, assignment);
  const std::size_t placed_by_words = assignment.pairs.size();
  place_sole_percents(state, numbers, inputs, all_input_stems, assignment);
  place_lone_number(state, numbers, inputs, matrix, assignment);
  doubt_result_words(state, numbers, inputs, input_stems, assignment, placed_by_words);
  for (const auto& [r, c] : assignment.pairs) {
    state.assign(inputs[c]->symbol, number_value(state, *numbers[r], *inputs[c]));
  }
  // A span of time spelled in words that nothing takes describes the question ("over the
  // last five years"); a number written in digits is a value that could not be placed.
  state.reading.unread += static_cast<std::size_t>(std::count_if(
      assignment.free_rows.begin(), assignment.free_rows.end(), [&](std::size_t r) { return !numbers[r]->spelled; }));
}

}  // namespace ov::ask
