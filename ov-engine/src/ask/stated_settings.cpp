// Values a question says in words, by the phrases of the model's terms: "uncorrelated" is a
// correlation of 0, "at the money" the strike at the spot. A phrase sets only an input the
// question has not filled, and never holds a stated number.
#include <algorithm>

#include "ask/reader_state.h"

namespace ov::ask {
namespace {

// Whether a token between the two is a number: the phrase then holds a stated value.
bool number_between(const ReaderState& state, std::size_t from, std::size_t to) {
  const auto between = state.tokens.subspan(from + 1, to > from ? to - from - 1 : 0);
  return std::ranges::count(between, TokenKind::Number, &QuestionToken::kind) != 0;
}

// The tokens of the first place a phrase of the setting is written, none used but by another
// setting, no number between its words except in a long gap ("half in a fund at 4% and ...").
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
        // Settings may share words: "no income taxes or imports" sets two. An alternative set
        // aside ("monthly, not in advance") sets nothing.
        clear = clear && !view.set_aside(token) &&
                (!state.ledger().consumed(token) || state.ledger().role_of(token) == WordRole::Setting) &&
                (tokens.empty() || w.after_long_gap || !number_between(state, tokens.back(), token));
        if (tokens.empty() || tokens.back() != token) tokens.push_back(token);
      }
      if (clear) return tokens;
    }
  }
  return std::nullopt;
}

constexpr std::size_t kLongestName = 3;  // words of an input's name after "no"

// The words from token i on split at hyphens, at most `most`, while tokens are words.
std::vector<std::string> pieces_from(const QuestionView& view, std::size_t i, std::size_t most) {
  std::vector<std::string> pieces;
  for (; i < view.size() && view[i].kind == TokenKind::Word && pieces.size() < most; ++i) {
    for (const std::string& piece : view.words_of(i).pieces) pieces.push_back(piece);
  }
  if (pieces.size() > most) pieces.resize(most);
  return pieces;
}

// The free scalar input that "no" followed by these words names: they open with every word
// of its symbol ("no risk-free rate"). An optional input is also named by the first word of
// its symbol alone in the plural ("no dividends") or by two words its meaning writes together.
const InputSpec* input_said_to_be_none(const ReaderState& state, const std::vector<std::string>& pieces,
                                       bool plural_alone) {
  for (const InputSpec* input : state.free_inputs(InputClass::Scalar)) {
    const InputWords& words = state.words_of(*input);
    const WordSet& symbol = words.symbol_words;
    if (symbol.size() > pieces.size()) continue;
    const WordSet opening(pieces.begin(), pieces.begin() + static_cast<std::ptrdiff_t>(symbol.size()));
    if (opening != symbol) continue;
    if (pieces.size() == symbol.size() || words.words.contains(pieces[symbol.size()])) return input;
  }
  if (pieces.empty()) return nullptr;
  return only_one(state.free_inputs(InputClass::Scalar), [&](const InputSpec* input) {
    const InputWords& words = state.words_of(*input);
    const std::string& lowered = words.lowered_symbol;
    const bool by_symbol = plural_alone && words.symbol_words.size() > 1 &&
                           pieces[0] == normalize_word(lowered.substr(0, lowered.find('_')));
    // The two words end the phrase: "no risk-free asset" names an asset, not the rate.
    const bool by_meaning = pieces.size() >= 2 && (pieces.size() == 2 || is_stop_word(pieces[2])) &&
                            phrase_occurs({pieces[0], pieces[1]}, words.meaning_words);
    return !input->required && (by_symbol || by_meaning);
  }).value_or(nullptr);
}

// How many word tokens from token i name the input: "risk-free rate" of "no risk-free rate".
std::size_t words_naming(const ReaderState& state, const InputSpec& input, std::size_t i) {
  const WordSet& words = state.words_of(input).words;
  std::size_t n = 0;
  while (i + n < state.view.size() && n < kLongestName && !state.view.words_of(i + n).pieces.empty() &&
         std::ranges::all_of(state.view.words_of(i + n).pieces, [&](const std::string& w) { return words.contains(w); })) {
    ++n;
  }
  return n;
}

}  // namespace

void read_stated_settings(ReaderState& state) {
  for (const Setting& setting : state.terms().settings) {
    // Its input must be free and of its kind: a scalar, or a choice offering its choice.
    const InputSpec* input = state.free_input(setting.input);
    const InputClass cls = setting.choice.empty() ? InputClass::Scalar : InputClass::Choice;
    if (input == nullptr || state.words_of(*input).cls != cls) continue;
    if (!setting.choice.empty() && std::ranges::count(input->choices, setting.choice) == 0) continue;
    const std::size_t source = state.input_index(setting.value_of);
    if (!setting.value_of.empty() && source == state.procedure.inputs.size()) continue;
    const auto written = written_setting(state, setting);
    if (!written) continue;
    // The whole phrase is read, a negation in it ("pays no dividends") and the words in its
    // short gaps too ("first (payment) today"); a value in a long gap is its own.
    for (std::size_t k = written->front(); k <= written->back(); ++k) {
      const bool value = state.tokens[k].kind != TokenKind::Word;
      const bool in_phrase = std::find(written->begin(), written->end(), k) != written->end();
      if (in_phrase || (!value && !state.view.in_stated_value(k))) state.consume({k, k + 1}, WordRole::Setting);
      if (in_phrase) state.note_said_by(setting.input, {k, k + 1});
    }
    // Another input's value is held until the numbers are placed, so that no number takes it meanwhile.
    const bool held = !setting.value && setting.choice.empty();
    state.assign(setting.input, setting.value ? InputValue(*setting.value)
                                              : InputValue(held ? setting.value_of : setting.choice));
    if (held) state.held_settings.push_back(&setting);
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

// Inputs said to be none: "a zero-coupon bond" has a coupon rate of 0, "no risk-free rate" one of 0.
void read_stated_zeros(ReaderState& state) {
  const QuestionView& view = state.view;
  for (std::size_t i = 0; i < view.size(); ++i) {
    if (state.ledger().consumed(i)) continue;
    const std::vector<std::string>& pieces = view.words_of(i).pieces;
    if (pieces.size() == 1 && pieces[0] == "no") {
      // "no dividends": one word in the plural, no other word after it.
      const bool plural_alone = i + 1 < view.size() && view.words_of(i + 1).plain.size() == 1 &&
                                view.words_of(i + 1).plain[0] != view.words_of(i + 1).pieces[0] &&
                                (i + 2 >= view.size() || view[i + 2].kind != TokenKind::Word);
      if (const InputSpec* input = input_said_to_be_none(state, pieces_from(view, i + 1, kLongestName), plural_alone)) {
        state.assign(input->symbol, InputValue(0.0));
        state.consume({i, i + 1}, WordRole::Setting);
        state.note_said_by(input->symbol, {i, i + 1 + words_naming(state, *input, i + 1)});
      }
      continue;
    }
    // "zero-coupon" is one token; "zero coupon" and "zero risk-free rate" more.
    std::string named;
    std::size_t name_end = i + 1;
    if (pieces.size() == 2 && pieces[0] == "zero") {
      named = pieces[1];
    } else if (pieces.size() == 1 && pieces[0] == "zero" && i + 1 < view.size() && !view.words_of(i + 1).pieces.empty() &&
               view.words_of(i + 1).plain[0] == view.words_of(i + 1).pieces[0]) {
      // "zero rates", "zero yields" in the plural name a kind of rate, not a rate of 0.
      named = view.words_of(i + 1).pieces[0];
      name_end = i + 2;
    }
    // "the two-year zero rate is 3%" names a kind of rate and states its value: a number follows.
    static constexpr std::string_view kJoins[] = {"is", "are", "was", "were", "of"};
    std::size_t next = name_end;
    while (next < view.size() && (is_one_of(view[next].text, kJoins) || view[next].source == "=")) ++next;
    if (named.empty() || (next < view.size() && view[next].kind == TokenKind::Number)) continue;
    const auto inputs = state.free_inputs(InputClass::Scalar);
    const auto named_by = [&](const InputSpec* in) { return state.words_of(*in).symbol_words.contains(named); };
    if (const auto input = std::ranges::find_if(inputs, named_by); input != inputs.end()) {
      // "the zero rate for 2 years is 4%": where the input's own meaning says "zero rate", the
      // words name a kind of it, not its value.
      const std::vector<std::string>& meaning = state.words_of(**input).meaning_words;
      const auto zero_then_named = [&](const std::string& a, const std::string& b) { return a == "zero" && b == named; };
      if (std::ranges::adjacent_find(meaning, zero_then_named) != meaning.end()) continue;
      state.assign((*input)->symbol, InputValue(0.0));
      state.consume({i, i + 1}, WordRole::Value);
      state.note_said_by((*input)->symbol, {i, name_end});
    }
  }
}

}  // namespace ov::ask
