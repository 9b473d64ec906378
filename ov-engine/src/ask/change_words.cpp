// Words of change whose meaning entered the values: the word of a number placed as the
// change an input takes ("the rate goes up by 0.25%"), as a growth ("sales grow 4% each
// year") or as the level a change reaches ("climbs to 6%"); the word of a move read as a
// pair ("the price rose from 4 to 5"); and a word of change in what is asked where the
// asked result is a change ("by how much do sales go up"). A word of change left over
// ("if the rate falls to 2% after the fifth year") is named by the account of the words.
#include <algorithm>

#include "ask/number_fit.h"
#include "ask/reader_state.h"

namespace ov::ask {

void read_change_words(ReaderState& state) {
  const QuestionView& view = state.view;
  const WordLedger& ledger = state.ledger();
  for (const StatedNumber& n : view.numbers()) {
    if (!n.change_word || !ledger.consumed(n.position)) continue;
    const std::optional<std::size_t> input = ledger.input_of(n.position);
    const bool of_pair = !input && ledger.role_of(n.position) == WordRole::Value;
    if (input && *input < state.words.inputs.size()) {
      const InputWords& words = state.words.inputs[*input];
      // A change in percent is a rate: "the share rises 10%" is a return of 10%; but "inflation
      // rises by 4%" changes the rate its subject names.
      const bool a_rate = n.percent && state.procedure.inputs[*input].dimension == ValueDimension::rate &&
                          !changes_its_own_input(state, n, words);
      if (!(words.is_change || takes_growth(state, words) || n.new_level || a_rate)) continue;
    } else if (!of_pair) {
      continue;
    }
    state.consume({*n.change_word, *n.change_word + 1}, WordRole::Change);
  }
  // A move from one value to another read as a pair, or as the two ends of lists ("prices
  // rise from [4] to [5]"): its word of change stands a word or two before "from".
  for (std::size_t k = 0; k + 2 < view.size(); ++k) {
    if (!view.has_class(k, WordClass::Change) || ledger.consumed(k)) continue;
    for (std::size_t from = k + 1; from <= k + 2 && from + 1 < view.size(); ++from) {
      if (word_at(view.tokens(), from, "from") && ledger.role_of(from + 1) == WordRole::Value) {
        state.consume({k, k + 1}, WordRole::Change);
      }
    }
  }
  const std::string& target = state.reading.target.value_or(state.procedure.primary);
  for (const OutputSpec& output : state.procedure.outputs) {
    if (output.symbol != target || !state.words_of(output).stems.contains(state.terms().change_stem)) continue;
    const AskedPhrase& asked = view.asked();
    for (std::size_t k = asked.start; k < asked.end; ++k) {
      if (view.has_class(k, WordClass::Change)) state.consume({k, k + 1}, WordRole::Asked);
    }
  }
}

}  // namespace ov::ask
