// Every word of the question that changes what is computed must be read by the reading
// that answers it. A frequency ("compounded daily", "each quarter", "every other week"),
// a timing ("at the start of each year", "the first one today", "in advance"), or a word
// that names what another capability computes ("so far", "pays back") which this reading
// left unused would otherwise be dropped in silence, and the answer would be another
// question's. Such a word doubts the reading, naming the word.
#include <algorithm>
#include <array>
#include <string>

#include "ask/number_fit.h"
#include "ask/reader_state.h"
#include "ask/stated_timings.h"
#include "ask/word_stems.h"

namespace ov::ask {
namespace {

bool any_read(const ReaderState& state, std::size_t first, std::size_t count) {
  for (std::size_t k = first; k < std::min(first + count, state.words_read.size()); ++k) {
    if (state.words_read[k]) return true;
  }
  return false;
}

std::string written(const ReaderState& state, std::size_t first, std::size_t count) {
  std::string out;
  for (std::size_t k = first; k < std::min(first + count, state.tokens.size()); ++k) {
    if (!out.empty() && state.tokens[k].space_before) out += ' ';
    out += state.tokens[k].source;
  }
  return out;
}

bool filled(const ReaderState& state, const InputSpec& input) {
  return std::any_of(state.reading.inputs.begin(), state.reading.inputs.end(),
                     [&](const GivenInput& given) { return given.name == input.symbol; });
}

// Whether the reading has an amount paid every period, a count of payments per year or a
// series of values: something that recurs. How often interest compounds is no payment.
bool reads_something_recurring(const ReaderState& state) {
  return std::any_of(state.procedure.inputs.begin(), state.procedure.inputs.end(), [&](const InputSpec& input) {
    const InputWords& words = state.words_of(input);
    return filled(state, input) && (words.count_per_year           ? !words.of_compounding
                                    : words.cls == InputClass::List ? true
                                                                    : words.amount_per_period);
  });
}

// Whether what is asked is itself an amount for every period: "the payment per period
// needed to reach the target".
bool asks_an_amount_each_period(const ReaderState& state) {
  if (!state.reading.target) return false;
  for (const OutputSpec& output : state.procedure.outputs) {
    if (output.symbol == *state.reading.target) return state.words_of(output).each_period;
  }
  return false;
}

// Whether the capability takes or gives a rate for each period, whatever its length.
bool rates_per_period(const ReaderState& state) {
  const CapabilityWords& words = state.words;
  return std::any_of(words.inputs.begin(), words.inputs.end(),
                     [](const InputWords& input) { return input.rate_per_any_period; }) ||
         std::any_of(words.outputs.begin(), words.outputs.end(),
                     [](const OutputWords& output) { return output.each_period; });
}

// Whether the word is one an input's meaning uses to describe its value, other than as a
// count per year or a choice it lists: "continuously" of a "rate, continuously compounded".
bool describes_an_input(const ReaderState& state, const std::string& word) {
  const std::string stem = word_stem(word);
  return std::any_of(state.words.inputs.begin(), state.words.inputs.end(), [&](const InputWords& input) {
    if (input.count_per_year || input.cls == InputClass::Choice) return false;
    return std::any_of(input.meaning_words.begin(), input.meaning_words.end(),
                       [&](const std::string& w) { return word_stem(w) == stem; });
  });
}

// Whether a stated frequency is accounted for by the reading.
bool frequency_accounted(const ReaderState& state, const StatedFrequency& f) {
  if (any_read(state, f.position, f.tokens)) return true;
  const auto& inputs = state.words.inputs;
  if (std::none_of(inputs.begin(), inputs.end(), [](const InputWords& input) { return works_in_time(input); })) {
    return true;
  }
  if (f.tokens == 1 && describes_an_input(state, state.view.words_of(f.position).word)) return true;
  // "continuously" of Continuous compounding, "annual" of the equivalent annual annuity.
  const IndexEntry* own = state.index.entry_of(state.procedure.key);
  if (f.tokens == 1 && own != nullptr && own->name_stems.contains(word_stem(state.view.words_of(f.position).word))) {
    return true;
  }
  if (f.qualifies_rate()) {
    // A yearly rate is every capability's default; a rate for a shorter period must have
    // gone to an input that takes a rate per period.
    return f.per_year == 1 || rates_per_period(state);
  }
  if (f.compounding) return f.per_year == 1 && rates_per_period(state);
  return reads_something_recurring(state) || asks_an_amount_each_period(state);
}

void doubt_word(ReaderState& state, const std::string& words) {
  state.reading.doubts.push_back({DoubtKind::UnreadWords, {words}});
}

// Whether the capability says its payments fall as each period begins: by its name
// (an "annuity-due") or by what a result is ("a premium paid in advance").
bool pays_in_advance(const ReaderState& state) {
  const WordSet& names = state.terms().paid_in_advance;
  return std::any_of(names.begin(), names.end(), [&](const std::string& w) { return state.words.name_words.contains(w); }) ||
         std::any_of(state.words.outputs.begin(), state.words.outputs.end(),
                     [](const OutputWords& output) { return output.paid_at_start; });
}

}  // namespace

void check_unaccounted_words(ReaderState& state) {
  for (const StatedFrequency& f : state.view.frequencies()) {
    if (frequency_accounted(state, f)) continue;
    return doubt_word(state, written(state, f.position, f.tokens));
  }
  // "the first payment", "the first 2 years": an ordinal that picks one of many or a first
  // span of the term.
  for (std::size_t i = 0; i + 1 < state.view.size(); ++i) {
    if (state.words_read[i] || state.view.in_stated_value(i) || state.terms().ordinal_of(state.view[i].text) == 0) continue;
    const QuestionToken& next = state.view[i + 1];
    const bool picks = next.kind == TokenKind::Number ||
                       (next.kind == TokenKind::Word && state.index.input_words.contains(state.view.words_of(i + 1).word));
    if (picks && !(next.kind == TokenKind::Word && state.terms().period_of_word(next.text) != Period::None)) {
      return doubt_word(state, written(state, i, 2));
    }
  }
  for (const StatedTiming& t : state.view.timings()) {
    if (!t.at_start || any_read(state, t.position, t.tokens) || pays_in_advance(state)) continue;
    return doubt_word(state, written(state, t.position, t.tokens));
  }
}

}  // namespace ov::ask
