#include "ask/capability_reader.h"

#include <algorithm>
#include <cmath>

#include "ask/number_fit.h"
#include "ask/reader_state.h"
#include "ask/reading_tools.h"
#include "ask/unit_list_readers.h"
#include "num/decimal_shift.h"
#include "unicode/unicode.h"

namespace ov::ask {
namespace {

constexpr std::size_t kLeastNamedRun = 2;  // a name makes "x = 1, 2" a list

// A word value ends at the end of the question, at ", . ; ! ?" or at "and".
bool ends_word_value(std::span<const QuestionToken> tokens, std::size_t v) {
  return v + 1 >= tokens.size() || one_char_in(tokens[v + 1], "!,.;?") || tokens[v + 1].text == "and";
}

std::optional<InputValue> named_value(ReaderState& state, const InputSpec& input, std::size_t v) {
  const auto tokens = state.tokens;
  const QuestionToken& value = tokens[v];
  const InputWords& words = state.words_of(input);
  const InputClass cls = words.cls;
  switch (value.kind) {
    case TokenKind::Word:
      if (cls != InputClass::Choice && cls != InputClass::Text) return std::nullopt;
      if (ends_word_value(tokens, v)) return InputValue(value.source);
      state.reading.doubts.push_back({DoubtKind::Expression, {input.symbol}});
      return std::nullopt;
    case TokenKind::Number: {
      // "x = 1, 2, 3 and y = 2, 4, 7": a run of numbers named as a list input.
      if (cls == InputClass::List) {
        std::size_t after = 0;
        if (input.type != "vector") return std::nullopt;
        const auto run = take_number_run(state, state.reading.ledger, v, kLeastNamedRun, after);
        if (!run) return std::nullopt;
        state.note_said_by(input.symbol, {run->position, run->end});  // every item, as written
        return InputValue(list_for_input(*run, words));
      }
      if (cls != InputClass::Scalar) return std::nullopt;
      // "T = 6 months": a span in the period the input counts in.
      if (const StatedNumber* n = state.view.number_at(v); n != nullptr && is_time_span(*n) && counts_time(words)) {
        return number_value(state, *n, input);
      }
      // "S=100 K=105": a word with "=" after it names the next value, no unit of this one; and
      // "g = 4 %/yr" is a percent for its period, read as "4% a year" is.
      const bool next_is_named = v + 2 < tokens.size() && tokens[v + 1].kind == TokenKind::Word &&
                                 one_char_in(tokens[v + 2], "=:");
      const bool percent = v + 1 < tokens.size() && tokens[v + 1].source == "%";
      const auto unit = next_is_named || percent ? std::nullopt : read_unit_after(tokens, v);
      const units::Dimensions& dim = words.dimension;
      const bool has_dimension = !units::is_dimensionless(dim);
      if (has_dimension && unit && unit->unit.dims == dim) {
        state.consume({v + 1, v + 1 + unit->tokens}, WordRole::Unit);
        return InputValue(value.source + " " + unit->text);
      }
      // An input with a dimension needs a unit of it; a plain one takes no unit.
      if (has_dimension || (unit && !units::is_dimensionless(unit->unit.dims))) {
        const DoubtKind doubt = has_dimension ? DoubtKind::UnitNeeded : DoubtKind::UnitOfNumber;
        state.reading.doubts.push_back({doubt, {input.symbol}});
        return std::nullopt;
      }
      if (percent) {
        state.consume({v + 1, v + 2}, WordRole::Unit);
        // As the stated numbers read it: a fraction unless the input counts in percent.
        return InputValue(words.percent_is_fraction ? num::shift_point_left(value.number, 2) : value.number);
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

// The words of the capability's name and of the inputs that got a value: "the reserve
// requirement is 8%" fills the reserve ratio and does not speak of the monetary base.
// A word of the result asked, said once and there in the asked words, names that result:
// "the tax multiplier" speaks of no tax rate.
WordSet accounted_words(const ReaderState& state) {
  WordSet words = state.words.name_words;
  for (const InputSpec& input : state.procedure.inputs) {
    if (!state.has(input.symbol)) continue;
    const WordSet& own = state.words_of(input).words;
    words.insert(own.begin(), own.end());
  }
  const std::optional<std::string> asked = read_asked_output(state.procedure, state.words, state.view.asked());
  const auto result = std::ranges::find(state.procedure.outputs, asked.value_or(""), &OutputSpec::symbol);
  if (result == state.procedure.outputs.end()) return words;
  const std::vector<std::string>& said = state.view.normalised_words();
  for (const std::string& word : state.view.asked().asked) {
    if (state.words_of(*result).symbol_words.contains(word) && std::ranges::count(said, word) == 1) words.insert(word);
  }
  return words;
}

// A word of an optional input's own name ("dividend" of dividend_yield) and meaning that the
// question uses and no value read accounts for; its meaning's other words say too little.
void doubt_unread_optional(ReaderState& state, const InputSpec& input, const WordSet& question,
                           const WordSet& accounted) {
  const InputWords& words = state.words_of(input);
  const auto said = std::ranges::find_if(words.meaning_words, [&](const std::string& w) {
    return words.symbol_words.contains(w) && !is_list_noun(w) && question.contains(w) &&
           state.is_distinctive(w) && !accounted.contains(w);
  });
  if (said == words.meaning_words.end()) return;
  state.reading.doubts.push_back({DoubtKind::OptionalMentioned, {*said, input.symbol}});
}

}  // namespace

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

ReaderState::ReaderState(const Model& m, const QuestionIndex& i, const ProcedureSpec& p, const CapabilityWords& w,
                         const QuestionView& v)
    : model(m), index(i), procedure(p), words(w), view(v), tokens(v.tokens()),
      distinctive_weight(std::log(static_cast<float>(i.entries.size()) / 15.0f + 1.0f)) {
  reading.key = p.key;
  reading.ledger = WordLedger(v.size());
}

const InputSpec* ReaderState::count_per_year_input() const {
  const auto found = std::ranges::find(procedure.inputs, ValueDimension::frequency, &InputSpec::dimension);
  return found == procedure.inputs.end() ? nullptr : &*found;
}

std::optional<double> ReaderState::given_count_per_year() const {
  const InputSpec* input = count_per_year_input();
  if (input == nullptr) return std::nullopt;
  const auto given = std::ranges::find(reading.inputs, input->symbol, &GivenInput::name);
  return given == reading.inputs.end() ? std::nullopt : numeric_value(given->value);
}

std::size_t ReaderState::input_index(std::string_view symbol) const {
  const auto& inputs = procedure.inputs;
  return static_cast<std::size_t>(std::ranges::find(inputs, symbol, &InputSpec::symbol) - inputs.begin());
}

std::vector<std::size_t> ReaderState::placed_numbers() const {
  std::vector<std::size_t> out;
  for (std::size_t k = 0; k < reading.ledger.size(); ++k) {
    if (reading.ledger.role_of(k) == WordRole::Value && reading.ledger.input_of(k) && tokens[k].kind == TokenKind::Number) {
      out.push_back(k);
    }
  }
  return out;
}

bool ReaderState::word_read(std::size_t i) const {
  static constexpr WordRole kRead[] = {WordRole::Frequency, WordRole::Timing, WordRole::Choice,
                                       WordRole::Position, WordRole::Name, WordRole::Setting};
  return std::find(std::begin(kRead), std::end(kRead), reading.ledger.role_of(i)) != std::end(kRead);
}

std::vector<const InputSpec*> ReaderState::free_inputs(InputClass cls) const {
  std::vector<const InputSpec*> out;
  for (std::size_t k = 0; k < procedure.inputs.size(); ++k) {
    if (words.inputs[k].cls == cls && !has(procedure.inputs[k].symbol)) out.push_back(&procedure.inputs[k]);
  }
  return out;
}

// Whether a meaning writes the name as the input's symbol: at its end, before words in brackets or
// in its closing "written" clause ("the risk-free rate, written rf or r_f"). "σ" is "sigma".
bool meaning_writes(std::string_view meaning, const QuestionToken& name) {
  const std::string_view source = name.source;
  const auto letter = greek_letter_name(name.source);
  const auto names_it = [&](std::string_view notation) {
    return notation == source || (letter && unicode::to_lower(notation) == *letter);
  };
  const std::string spaced = " " + std::string(source);
  if (meaning.ends_with(spaced) || meaning.find(spaced + " (") != std::string_view::npos) return true;
  constexpr std::string_view kWritten = "written ";
  const std::size_t written = meaning.rfind(kWritten);
  if (written == std::string_view::npos || (written > 0 && meaning[written - 1] != ' ')) return false;
  std::string_view notations = meaning.substr(written + kWritten.size());
  constexpr std::string_view kOr = " or ";
  for (std::size_t cut = notations.find(kOr);; cut = notations.find(kOr)) {
    if (names_it(notations.substr(0, cut))) return true;
    if (cut == std::string_view::npos) return false;
    notations.remove_prefix(cut + kOr.size());
  }
}

// The one input whose meaning writes the name as its symbol.
const InputSpec* input_whose_meaning_writes(const ProcedureSpec& procedure, const QuestionToken& name) {
  const auto writes = [&](const InputSpec& input) { return meaning_writes(input.meaning, name); };
  const auto& inputs = procedure.inputs;
  return std::ranges::count_if(inputs, writes) == 1 ? &*std::ranges::find_if(inputs, writes) : nullptr;
}

namespace {

// A word of three letters or more, nothing else: "rate", "savings", never "r", "g1" nor "cf_0".
bool is_label_in_words(std::string_view word) {
  constexpr std::size_t kShortestWord = 3;
  return word.size() >= kShortestWord && std::ranges::all_of(word, [](char c) { return c >= 'a' && c <= 'z'; });
}

// The value at v taken by the input its label names: the label, the value and what is written
// against it ("5%" of "annual_rate = 5%") read.
void take_named_value(ReaderState& state, const InputSpec& input, TokenSpan label, std::size_t v, InputValue value) {
  if (state.has(input.symbol)) state.reading.doubts.push_back({DoubtKind::GivenTwice, {input.symbol}});
  state.assign(input.symbol, std::move(value));
  state.consume(label, WordRole::Label);
  state.consume_value({v, v + 1}, input.symbol);
  state.note_said_by(input.symbol, {v, value_end(state.tokens, v)});
}

}  // namespace

void read_named_values(ReaderState& state) {
  const auto tokens = state.tokens;
  // "sd1 22%, sd2 14%": a symbol with an index, written without its underscore right before a
  // value, names its input as "sd_1 = 22%" does.
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Word || !indexed_label(tokens[i].text) || !is_number(tokens, i + 1)) continue;
    const auto joined = [&](const InputSpec& input) {
      std::string symbol = state.words_of(input).lowered_symbol;
      std::erase(symbol, '_');
      return symbol == tokens[i].text;
    };
    const auto input = std::ranges::find_if(state.procedure.inputs, joined);
    if (input == state.procedure.inputs.end() || state.has(input->symbol) || state.ledger().consumed(i + 1)) continue;
    if (std::optional<InputValue> value = named_value(state, *input, i + 1)) {
      take_named_value(state, *input, {i, i + 1}, i + 1, std::move(*value));
    }
  }
  for (std::size_t i = 0; i + 2 < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Word || !one_char_in(tokens[i + 1], "=:")) continue;
    // "over 25 years: 48 payments ...": the word is what the number before it counts, no label.
    if (tokens[i + 1].source == ":" && i > 0 && tokens[i - 1].kind == TokenKind::Number) continue;
    // The name as one word ("finance_rate") or as the two words it joins ("finance rate").
    const bool two_words = i > 0 && tokens[i - 1].kind == TokenKind::Word;
    const std::string joined = two_words ? tokens[i - 1].text + "_" + tokens[i].text : std::string();
    // "α = 0.3" names alpha.
    const std::string_view name = greek_letter_name(tokens[i].source).value_or(tokens[i].text);
    const auto& inputs = state.procedure.inputs;
    const auto by_symbol = std::find_if(inputs.begin(), inputs.end(), [&](const InputSpec& candidate) {
      const std::string& symbol = state.words_of(candidate).lowered_symbol;
      return symbol == name || (two_words && symbol == joined);
    });
    const bool named_by_two = by_symbol != inputs.end() && state.words_of(*by_symbol).lowered_symbol != name;
    const InputSpec* input =
        by_symbol != inputs.end() ? &*by_symbol : input_whose_meaning_writes(state.procedure, tokens[i]);
    // "rf = 0.2%" is read as "risk-free rate = 0.2%": the notation as written may be the meaning's.
    if (input == nullptr && !tokens[i].written.empty() && tokens[i].written != tokens[i].source) {
      QuestionToken as_written = tokens[i];
      as_written.source = as_written.written;
      input = input_whose_meaning_writes(state.procedure, as_written);
    }
    const std::size_t v = i + 2;
    // "rate: 5.9%", "savings: 10,000": a label in words, not a symbol of its inputs, leaves
    // the value to be read by what is written around it, as without the colon.
    if (input == nullptr && tokens[i + 1].source == ":" && is_label_in_words(tokens[i].text)) continue;
    if (input == nullptr) {
      // Another capability's input or a single value under an unknown name ("z = 4") is placed
      // nowhere; "P = 100 - Q" is a curve and "flows: -2000, 800, 900" a list, read elsewhere.
      // "q60 = 0.01, q61 = 0.012": items labelled by one name and an index are a run too.
      const std::optional<IndexedLabel> label = indexed_label(tokens[i].source);
      const auto same_label_at = [&](std::size_t k) {
        const auto there = label && k + 1 < tokens.size() ? indexed_label(tokens[k].source) : std::nullopt;
        return there && there->first == label->first && one_char_in(tokens[k + 1], "=:");
      };
      const auto parts = [&](std::size_t k) { return one_char_in(tokens[k], ",;") || tokens[k].text == "and"; };
      const bool after_a_label =
          i >= 4 && parts(i - 1) && tokens[i - 2].kind == TokenKind::Number && same_label_at(i - 4);
      const bool opens_a_run = v + 2 < tokens.size() && ((one_char_in(tokens[v + 1], ",;") &&
                                                          tokens[v + 2].kind == TokenKind::Number) ||
                                                         (parts(v + 1) && same_label_at(v + 2)));
      const bool single_value =
          tokens[v].kind == TokenKind::Number && ends_word_value(tokens, v) && !opens_a_run && !after_a_label;
      if ((state.index.input_names.contains(tokens[i].text) || (two_words && state.index.input_names.contains(joined)) ||
           single_value) &&
          (tokens[v].kind == TokenKind::Number || tokens[v].kind == TokenKind::List)) {
        state.consume({v, v + 1}, WordRole::Unplaced);
        ++state.reading.unread;
      }
      continue;
    }
    if (std::optional<InputValue> value = named_value(state, *input, v)) {
      take_named_value(state, *input, {named_by_two ? i - 1 : i, v}, v, std::move(*value));
    }
  }
}

// The words each given input was read from, as the question writes them: the tokens of its
// value by the ledger and the words that said it, in runs, "..." between; tokens read from the
// same words ("250k") show them once.
void note_words_read_from(ReaderState& state) {
  const WordLedger& ledger = state.ledger();
  for (const GivenInput& given : state.reading.inputs) {
    const std::size_t input = state.input_index(given.name);
    std::vector<bool> taken(ledger.size(), false);
    for (std::size_t k = 0; k < ledger.size(); ++k) taken[k] = ledger.input_of(k) == input;
    if (const auto said = state.said_by_words.find(given.name); said != state.said_by_words.end()) {
      for (const TokenSpan& span : said->second) {
        for (std::size_t k = span.first; k < span.end && k < taken.size(); ++k) taken[k] = true;
      }
    }
    std::string words;
    std::optional<std::size_t> last;
    for (std::size_t k = 0; k < ledger.size(); ++k) {
      if (!taken[k]) continue;
      const QuestionToken& t = state.tokens[k];
      if (last && *last + 1 == k && same_written_words(state.tokens[*last], t)) {
        last = k;
        continue;
      }
      if (!words.empty()) words += last && *last + 1 == k ? (t.space_before ? " " : "") : " ... ";
      words += written_text(t);
      last = k;
    }
    if (!words.empty()) state.reading.read_from.push_back({given.name, std::move(words)});
  }
}

CapabilityReading read_for_capability(const Model& model, const QuestionIndex& index,
                                      const ProcedureSpec& procedure, const QuestionView& view,
                                      const StepObserver& observe) {
  std::optional<CapabilityWords> afresh;
  ReaderState state(model, index, procedure, index.words_for(model.package, procedure, afresh), view);
  for (const ReaderStep& step : reader_steps()) {
    const std::optional<StateSnapshot> before = observe ? std::optional<StateSnapshot>(state) : std::nullopt;
    step.run(state);
    if (before) observe(step, before->changed_in(state));
  }
  note_words_read_from(state);
  return std::move(state.reading);
}

}  // namespace ov::ask
