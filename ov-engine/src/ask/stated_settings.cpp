// Values a question says in words, by the phrases of the model's terms: "uncorrelated" is a
// correlation of 0, "equally weighted" half in the first asset, "in advance" payments due
// as each period begins, and "at the money" puts the strike at the price read for
// the spot. A phrase sets only an input that the capability takes and the question has
// not filled, and never holds a stated number.
#include <algorithm>

#include "ask/reader_state.h"

namespace ov::ask {
namespace {

// The free input the setting fills: a scalar for a number, a choice input that offers the
// choice for a choice.
const InputSpec* settable_input(const ReaderState& state, const Setting& setting) {
  const InputClass cls = setting.choice.empty() ? InputClass::Scalar : InputClass::Choice;
  for (const InputSpec* input : state.free_inputs(cls)) {
    if (input->symbol != setting.input) continue;
    const bool offers = setting.choice.empty() ||
                        std::find(input->choices.begin(), input->choices.end(), setting.choice) != input->choices.end();
    return offers ? input : nullptr;
  }
  return nullptr;
}

// Whether a token between the two is a number: the phrase then holds a stated value.
bool number_between(const ReaderState& state, std::size_t from, std::size_t to) {
  for (std::size_t t = from + 1; t < to; ++t) {
    if (state.tokens[t].kind == TokenKind::Number) return true;
  }
  return false;
}

// The tokens of the first place a phrase of the setting is written, none of them used but by
// another setting, and no number between its words, except in a long gap ("half in a fund
// at 4% and the rest in ...").
std::optional<std::vector<std::size_t>> written_setting(const ReaderState& state, const Setting& setting) {
  const QuestionView& view = state.view;
  const std::vector<std::string>& words = view.plain_words();
  std::vector<PhraseWord> matched;
  for (std::size_t start = 0; start < words.size(); ++start) {
    for (const PhrasePattern& phrase : setting.phrases) {
      if (!phrase_at(phrase, words, start, &matched)) continue;
      std::vector<std::size_t> tokens;
      bool clear = true;
      for (const PhraseWord& w : matched) {
        const std::size_t token = view.token_of_word(w.word);
        // Settings may share words: "no income taxes or imports" sets two.
        clear = clear && (!state.ledger().consumed(token) || state.ledger().role_of(token) == WordRole::Setting) &&
                (tokens.empty() || w.after_long_gap || !number_between(state, tokens.back(), token));
        if (tokens.empty() || tokens.back() != token) tokens.push_back(token);
      }
      if (clear) return tokens;
    }
  }
  return std::nullopt;
}

}  // namespace

void read_stated_settings(ReaderState& state) {
  for (const Setting& setting : state.terms().settings) {
    if (settable_input(state, setting) == nullptr) continue;
    const std::size_t source = state.input_index(setting.value_of);
    if (!setting.value_of.empty() && source == state.procedure.inputs.size()) continue;
    const auto written = written_setting(state, setting);
    if (!written) continue;
    // A negation in the phrase ("pays no dividends") is what sets the value: it is read.
    // The whole phrase, the words in its short gaps too: "first (payment) today"; a value
    // in a long gap is its own.
    for (std::size_t k = written->front(); k <= written->back(); ++k) {
      const bool value = state.tokens[k].kind != TokenKind::Word;
      const bool in_phrase = std::find(written->begin(), written->end(), k) != written->end();
      if (in_phrase || (!value && !state.view.in_stated_value(k))) state.consume({k, k + 1}, WordRole::Setting);
    }
    if (setting.value) {
      state.assign(setting.input, InputValue(*setting.value));
    } else if (!setting.choice.empty()) {
      state.assign(setting.input, InputValue(setting.choice));
    } else {
      // Held until the numbers are placed, so that no number takes the input meanwhile.
      state.assign(setting.input, InputValue(setting.value_of));
      state.held_settings.push_back(&setting);
    }
  }
}

void settle_held_settings(ReaderState& state) {
  for (const Setting* setting : state.held_settings) {
    const auto source = state.assigned.find(setting->value_of);
    if (source != state.assigned.end()) {
      state.assign(setting->input, source->second);
    } else {
      state.assigned.erase(setting->input);  // nothing to take it from: the input is still needed
    }
  }
  state.held_settings.clear();
}

}  // namespace ov::ask
