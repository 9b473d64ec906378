#include "ask/capability_reader.h"

#include <cmath>

#include "ask/reader_state.h"
#include "ask/reading_tools.h"
#include "ask/unit_list_readers.h"
#include "unicode/unicode.h"

namespace ov::ask {
namespace {

constexpr std::size_t kLeastNamedRun = 2;  // a name makes "x = 1, 2" a list

bool one_char_in(const QuestionToken& t, std::string_view chars) {
  return t.source.size() == 1 && chars.find(t.source[0]) != std::string_view::npos;
}

// A word value ends at the end of the question, at ", . ; ! ?" or at "and".
bool ends_word_value(std::span<const QuestionToken> tokens, std::size_t v) {
  return v + 1 >= tokens.size() || one_char_in(tokens[v + 1], "!,.;?") ||
         tokens[v + 1].text == "and";
}

std::optional<InputValue> named_value(ReaderState& state, const InputSpec& input, std::size_t v) {
  const auto tokens = state.tokens;
  const QuestionToken& value = tokens[v];
  const InputClass cls = input_class(input);
  switch (value.kind) {
    case TokenKind::Word:
      if (cls != InputClass::Choice && cls != InputClass::Text) return std::nullopt;
      if (ends_word_value(tokens, v)) return InputValue(value.source);
      state.reading.doubts.push_back(input.symbol +
                                     " is written as an expression this reader does not read");
      return std::nullopt;
    case TokenKind::Number: {
      // "x = 1, 2, 3 and y = 2, 4, 7": a run of numbers named as a list input.
      if (cls == InputClass::List) {
        std::size_t after = 0;
        if (input.type != "vector") return std::nullopt;
        auto run = take_number_run(state, v, kLeastNamedRun, after);
        if (!run) return std::nullopt;
        return InputValue(list_for_input(state.terms(), *run, input));
      }
      if (cls != InputClass::Scalar) return std::nullopt;
      const auto unit = read_unit_after(tokens, v);
      const units::Dimensions dim = state.kind_dimension(input);
      if (!units::is_dimensionless(dim)) {
        if (unit && unit->unit.dims == dim) {
          for (std::size_t k = v + 1; k <= v + unit->tokens && k < tokens.size(); ++k) {
            state.used[k] = true;
          }
          return InputValue(value.source + " " + unit->text);
        }
        state.reading.doubts.push_back(input.symbol + " needs a unit of its kind");
        return std::nullopt;
      }
      if (unit && !units::is_dimensionless(unit->unit.dims)) {
        state.reading.doubts.push_back(input.symbol +
                                       " is a pure number, but a unit is written after it");
        return std::nullopt;
      }
      if (v + 1 < tokens.size() && tokens[v + 1].source == "%") {
        state.used[v + 1] = true;
        // A percent reads as the stated numbers read it: a fraction unless the input
        // itself counts in percent.
        return InputValue(percent_is_fraction(state.terms(), input) ? value.number / 100 : value.number);
      }
      return InputValue(value.number);
    }
    case TokenKind::List: {
      if (cls == InputClass::Scalar) return std::nullopt;
      auto list = read_list_literal(value.source);
      // "X = [[1, 2], [2, 1]]" is no value of a vector x.
      if (!list || (cls == InputClass::List && !fits_list(input, *list))) return std::nullopt;
      return InputValue(std::move(*list));
    }
    case TokenKind::Symbol:
      return std::nullopt;
  }
  return std::nullopt;
}

// The words a reading accounts for: those of the capability's name and of the inputs that
// got a value. "If the reserve requirement is 8%" fills the reserve ratio; it does not
// speak of the monetary base, whose meaning also holds "reserves".
WordSet accounted_words(const ReaderState& state) {
  WordSet words = word_set_of(state.procedure.name);
  for (const InputSpec& input : state.procedure.inputs) {
    if (!state.has(input.symbol)) continue;
    const WordSet own = input_word_set(input);
    words.insert(own.begin(), own.end());
  }
  return words;
}

std::string unread_optional_text(const std::string& word, const InputSpec& input) {
  return "the question mentions '" + word + "' of the optional input " + input.symbol + ", which is not read";
}

// A word of an optional input that the question uses but no value fills. A word of the
// input's own name ("dividend" of dividend_yield) stands, wherever its meaning puts it;
// another word of its meaning ("expected" of the next dividend) only where readings compete.
void doubt_unread_optional(ReaderState& state, const InputSpec& input, const WordSet& question,
                           const WordSet& accounted) {
  const WordSet own_name = input_symbol_words(input);
  std::optional<std::string> meaning_word;
  for (const std::string& word : text_to_words(input.meaning)) {
    if (is_list_noun(word) || !question.contains(word) || !state.is_distinctive(word)) continue;
    if (accounted.contains(word)) continue;
    if (own_name.contains(word)) {
      state.reading.doubts.push_back(unread_optional_text(word, input));
      return;
    }
    if (!meaning_word) meaning_word = word;
  }
  if (meaning_word) state.reading.word_doubts.push_back({*meaning_word, unread_optional_text(*meaning_word, input)});
}

void assemble_inputs(ReaderState& state) {
  const WordSet& question = state.view.word_set();
  const WordSet accounted = accounted_words(state);
  for (const InputSpec& input : state.procedure.inputs) {
    if (auto found = state.assigned.find(input.symbol); found != state.assigned.end()) {
      state.reading.inputs.push_back({input.symbol, std::move(found->second)});
      state.assigned.erase(found);
    } else if (input.required) {
      state.reading.needs.push_back(input.symbol);
    } else if (input.type != "choice") {
      doubt_unread_optional(state, input, question, accounted);
    }
  }
}

}  // namespace

ReaderState::ReaderState(const Model& m, const QuestionIndex& i, const ProcedureSpec& p,
                         const QuestionView& v)
    : model(m), index(i), procedure(p), view(v), tokens(v.tokens()), used(v.size(), false), in_setting(v.size(), false),
      distinctive_weight(std::log(static_cast<float>(i.entries.size()) / 15.0f + 1.0f)) {
  reading.key = p.key;
}

bool ReaderState::is_distinctive(const std::string& word) const {
  const auto found = index.word_weight.find(word);
  return found != index.word_weight.end() && found->second >= distinctive_weight;
}

const std::vector<WordSet>& ReaderState::input_stems() const {
  if (input_stems_.empty()) {
    for (const InputSpec& input : procedure.inputs) input_stems_.push_back(stems_of(input_word_set(input)));
  }
  return input_stems_;
}

std::vector<const InputSpec*> ReaderState::free_inputs(InputClass cls) const {
  std::vector<const InputSpec*> out;
  for (const InputSpec& input : procedure.inputs) {
    if (input_class(input) == cls && !has(input.symbol)) out.push_back(&input);
  }
  return out;
}

units::Dimensions ReaderState::kind_dimension(const InputSpec& input) const {
  const KindSpec* kind = find_kind(model.package, input.kind);
  return kind == nullptr ? units::Dimensions{} : kind->dim;
}

InputClass input_class(const InputSpec& input) {
  const std::string& t = input.type;
  if (t.empty() || t == "integer" || t == "number") return InputClass::Scalar;
  if (t == "vector" || t == "matrix" || t == "edges") return InputClass::List;
  if (t == "choice") return InputClass::Choice;
  if (t == "text") return InputClass::Text;
  return InputClass::Other;
}

WordSet input_symbol_words(const InputSpec& input) {
  WordSet set;
  for (const std::string& piece : split_pieces(input.symbol, '_')) set.insert(normalize_word(piece));
  return set;
}

WordSet output_symbol_words(const OutputSpec& output) {
  WordSet set;
  for (const std::string& piece : split_pieces(unicode::to_lower(output.symbol), '_')) {
    set.insert(normalize_word(piece));
  }
  return set;
}

WordSet output_word_set(const OutputSpec& output) {
  WordSet set = word_set_of(output.meaning);
  set.merge(output_symbol_words(output));
  return set;
}

WordSet input_word_set(const InputSpec& input) {
  WordSet set = word_set_of(input.meaning);
  const WordSet symbol = input_symbol_words(input);
  set.insert(symbol.begin(), symbol.end());
  return set;
}

bool percent_is_fraction(const ReaderTerms& terms, const InputSpec& input) {
  const std::string meaning = unicode::to_lower(input.meaning);
  return std::none_of(terms.percent_markers.begin(), terms.percent_markers.end(),
                      [&](const std::string& w) { return meaning.find(w) != std::string::npos; });
}

// The one input whose meaning writes the name as its symbol: at its end, "total factor
// productivity A" for "A = 2", "... the saving rate, written s" for "s = 0.3", or before
// the words it stands for in brackets, "death probabilities q (mortality rates)" for "q =".
const InputSpec* input_whose_meaning_ends_with(const ProcedureSpec& procedure, const QuestionToken& name) {
  const InputSpec* found = nullptr;
  for (const InputSpec& candidate : procedure.inputs) {
    const std::string& meaning = candidate.meaning;
    const bool ends_with_name = meaning.size() > name.source.size() && meaning.ends_with(name.source) &&
                                meaning[meaning.size() - name.source.size() - 1] == ' ';
    const bool glossed = meaning.find(" " + name.source + " (") != std::string::npos;
    if (!ends_with_name && !glossed) continue;
    if (found != nullptr) return nullptr;
    found = &candidate;
  }
  return found;
}

void read_named_values(ReaderState& state) {
  const auto tokens = state.tokens;
  if (tokens.size() < 3) return;
  for (std::size_t i = 0; i + 2 < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Word || !one_char_in(tokens[i + 1], "=:")) continue;
    // The name as one word ("finance_rate") or as the two words it joins ("finance rate").
    const bool two_words = i > 0 && tokens[i - 1].kind == TokenKind::Word;
    const std::string joined = two_words ? tokens[i - 1].text + "_" + tokens[i].text : std::string();
    const InputSpec* input = nullptr;
    bool named_by_two = false;
    for (const InputSpec& candidate : state.procedure.inputs) {
      const std::string symbol = unicode::to_lower(candidate.symbol);
      if (symbol == tokens[i].text || (two_words && symbol == joined)) {
        input = &candidate;
        named_by_two = symbol != tokens[i].text;
        break;
      }
    }
    if (input == nullptr) input = input_whose_meaning_ends_with(state.procedure, tokens[i]);
    const std::size_t v = i + 2;
    if (input == nullptr) {
      // A value named as another capability's input, or a single value under a name this
      // capability does not know ("z = 4"), is placed nowhere; "P = 100 - Q" is a curve.
      const bool single_value = tokens[v].kind == TokenKind::Number && ends_word_value(tokens, v);
      if ((state.index.input_names.contains(tokens[i].text) || (two_words && state.index.input_names.contains(joined)) ||
           single_value) &&
          (tokens[v].kind == TokenKind::Number || tokens[v].kind == TokenKind::List)) {
        state.used[v] = true;
        ++state.reading.unread;
      }
      continue;
    }
    std::optional<InputValue> value = named_value(state, *input, v);
    if (!value) continue;
    if (state.has(input->symbol)) state.reading.doubts.push_back(input->symbol + " is given twice");
    state.assign(input->symbol, std::move(*value));
    state.used[i] = state.used[i + 1] = state.used[v] = true;
    if (named_by_two) state.used[i - 1] = true;
  }
}

CapabilityReading read_for_capability(const Model& model, const QuestionIndex& index,
                                      const ProcedureSpec& procedure, const QuestionView& view) {
  ReaderState state(model, index, procedure, view);
  read_named_values(state);
  read_stated_equations(state);
  read_timed_amounts(state);
  read_stated_vectors(state);
  read_stated_scenarios(state);
  read_stated_lists(state);
  read_stated_pairs(state);
  read_stated_exponents(state);
  read_shared_values(state);
  read_rate_over_a_span(state);
  // "monthly" settles the payments per year before the numbers look for an input.
  read_frequency_words(state);
  read_stated_zeros(state);
  read_stated_settings(state);
  read_stated_numbers(state);
  settle_held_settings(state);
  read_ordinal_words(state);
  read_choice_words(state);
  assemble_inputs(state);
  read_asked_output_step(state);
  check_foreign_words(state);
  check_look_alikes(state);
  check_recurring_ask(state);
  check_value_later(state);
  check_first_period_span(state);
  read_asked_words_and_bonus(state);
  return std::move(state.reading);
}

}  // namespace ov::ask
