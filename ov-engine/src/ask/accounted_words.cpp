// One account of the words of the question that the model gives a meaning to: every word
// of a class that changes what is computed (a frequency, when in each period payments
// fall, an ordinal that picks one of many, what is left of a whole, a recurrence asked for)
// must be read by the reading that answers, or the reading is doubted and names the word.
// Otherwise the word would be dropped in silence and the answer would be another
// question's. Each class says here when it is accounted for without being read: a word
// harmless to a capability ("monthly" to one that works in no period) is so by what the
// capability declares, never by the wording around it.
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
  for (std::size_t k = first; k < first + count; ++k) {
    if (state.word_read(k)) return true;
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
// A period the meaning counts in ("number of periods (years)") is no such word: "yearly"
// shares its stem and says how often.
bool describes_an_input(const ReaderState& state, const std::string& word) {
  const std::string stem = word_stem(word);
  const ReaderTerms& terms = state.terms();
  return std::any_of(state.words.inputs.begin(), state.words.inputs.end(), [&](const InputWords& input) {
    if (input.count_per_year || input.cls == InputClass::Choice) return false;
    return std::any_of(input.meaning_words.begin(), input.meaning_words.end(), [&](const std::string& w) {
      return word_stem(w) == stem && terms.period_of_word(w) == Period::None;
    });
  });
}

// Whether a stated frequency is accounted for by the reading.
bool frequency_accounted(const ReaderState& state, const StatedFrequency& f) {
  if (any_read(state, f.position, f.tokens)) return true;
  const auto& inputs = state.words.inputs;
  if (std::none_of(inputs.begin(), inputs.end(), [](const InputWords& input) { return works_in_time(input); })) {
    return true;
  }
  if (f.ambiguous) return false;  // which of its two counts the question means is asked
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

// A count of times said alone ("I deposit 5,000 once at 6%"): how many times something
// happens, which a reading of payments every period does not use. "Once the tenth payment
// is made" opens a clause, and "twice what I put in" is an operation.
std::optional<std::size_t> unread_count_of_times(const ReaderState& state) {
  static constexpr std::string_view kAfterACount[] = {"at", "for", "in", "on", "into", "to", "with", "only"};
  const QuestionView& view = state.view;
  for (std::size_t i = 0; i < view.size(); ++i) {
    if (view[i].kind != TokenKind::Word || !state.terms().count_words.times_of(view[i].text) ||
        view.has_class(i, WordClass::Frequency) || state.word_read(i)) {
      continue;
    }
    const bool alone = i + 1 == view.size() || view[i + 1].kind == TokenKind::Symbol ||
                       is_one_of(view.text_at(i + 1), kAfterACount);
    if (alone && (reads_something_recurring(state) || asks_an_amount_each_period(state))) return i;
  }
  return std::nullopt;
}

// Whether what is asked recurs each period: "how much must I set aside every quarter",
// or a frequency in the words that name it, "the net annual premium", "the monthly
// payment" (but "the annual rate" is what a rate is per). Gives the frequency word, or ""
// for "every"/"each" and a period.
std::optional<std::string> asked_each_period(const QuestionView& view) {
  const AskedPhrase& asked = view.asked();
  // "every quarter", "each month": a recurrence, unless it says how often interest compounds.
  for (const StatedFrequency& f : view.frequencies()) {
    if (f.recurs && !f.compounding && f.position >= asked.start && f.position < asked.end) return "";
  }
  const std::vector<std::string>& head = asked.window.head;
  for (const StatedFrequency& f : view.frequencies()) {
    if (f.position < asked.start || f.position >= asked.end || f.qualifies_rate()) continue;
    if (std::find(head.begin(), head.end(), view[f.position].text) != head.end()) return view[f.position].text;
  }
  return std::nullopt;
}

// Whether a timing is accounted for: read into a choice, or how the capability pays by
// itself: as each period begins where it pays in advance, as each ends where something
// recurs and nothing is paid in advance. "At each quarter's end" of a single sum is no
// timing it reads.
bool timing_accounted(const ReaderState& state, const StatedTiming& t) {
  // Both ends of its words: "each month" of "at the start of each month" may have been read
  // as how often, which says nothing of the start.
  if (state.word_read(t.position) && state.word_read(t.position + t.tokens - 1)) return true;
  // "a perpetuity-due ... the first payment today": the choice read says it too.
  for (const GivenInput& given : state.reading.inputs) {
    const InputSpec* input = nullptr;
    for (const InputSpec& spec : state.procedure.inputs) {
      if (spec.symbol == given.name) input = &spec;
    }
    const std::string* chosen = std::get_if<std::string>(&given.value);
    if (input == nullptr || chosen == nullptr || state.words_of(*input).cls != InputClass::Choice) continue;
    if (choice_timed_as_stated({t}, state.words_of(*input)) == *chosen) return true;
  }
  if (t.at_start) return pays_in_advance(state);
  return !pays_in_advance(state) && (reads_something_recurring(state) || asks_an_amount_each_period(state));
}

// Whether the words before token i say a span within the term: "in the", "during the".
bool within_the_term(const QuestionView& view, std::size_t i) {
  static constexpr std::string_view kWithin[] = {"in", "during", "within", "throughout", "over"};
  return i >= 2 && word_at(view.tokens(), i - 1, "the") && is_one_of(view.text_at(i - 2), kWithin);
}

// An ordinal that picks one of many ("the third payment", "the 2nd bond", "my fifth
// monthly payment") or one period
// within a term ("in the fifth year", "during the first month") and that no input read.
std::optional<std::size_t> unread_ordinal(const ReaderState& state) {
  const QuestionView& view = state.view;
  for (std::size_t i = 0; i + 1 < view.size(); ++i) {
    if (!view.has_class(i, WordClass::Ordinal) || state.word_read(i) || view.in_stated_value(i) ||
        view.has_class(i, WordClass::TimingStart) || view.has_class(i, WordClass::TimingEnd)) {
      continue;
    }
    const QuestionToken& next = view[i + 1];
    const auto an_input_noun = [&](std::size_t k) {
      return k < view.size() && view[k].kind == TokenKind::Word && !view.has_class(k, WordClass::Period) &&
             state.index.input_words.contains(view.words_of(k).word);
    };
    // The noun may follow a word that says which kind: "the third mortgage payment".
    const bool picks = next.kind == TokenKind::Number ||
                       (view.has_class(i + 1, WordClass::Period) && within_the_term(view, i)) ||
                       an_input_noun(i + 1) ||
                       (next.kind == TokenKind::Word && !is_stop_word(next.text) && an_input_noun(i + 2));
    if (picks) return i;
  }
  return std::nullopt;
}

// A word of what is left of a whole asked for ("how much interest remains", "what is still
// owed") that the capability does not compute: its own texts never say it. "5 years left"
// of a span read says the span.
std::optional<std::size_t> unread_remainder(const ReaderState& state) {
  const QuestionView& view = state.view;
  for (std::size_t i = view.asked().start; i < view.asked().end; ++i) {
    if (!view.has_class(i, WordClass::Remainder) || state.word_read(i)) continue;
    const std::vector<std::size_t> placed = state.placed_numbers();
    const bool of_a_span = std::any_of(placed.begin(), placed.end(), [&](std::size_t token) {
      const StatedNumber* n = view.number_at(token);
      if (n == nullptr || !is_time_span(*n)) return false;
      const std::size_t end = n->position + n->after;
      return (i > end && i <= end + 2) || (i < n->position && i + 2 >= n->position);
    });
    if (of_a_span) continue;
    const std::string stem = word_stem(view.words_of(i).word);
    if (!state.words.result_stems.contains(stem)) return i;
  }
  return std::nullopt;
}

// Whether what is asked recurs each period ("how much every quarter", "the monthly
// premium") where the capability has no amount or result for each period: the present
// value of one sum, a single premium, compound interest however often it compounds.
bool asks_an_unread_recurrence(const ReaderState& state) {
  const std::optional<std::string> frequency = asked_each_period(state.view);
  // An "equivalent annual annuity" is a yearly amount by name.
  if (!frequency || (!frequency->empty() && state.words.name_and_keyword_words.contains(normalize_word(*frequency)))) {
    return false;
  }
  const bool per_period =
      std::any_of(state.words.inputs.begin(), state.words.inputs.end(),
                  [](const InputWords& i) { return i.amount_per_period && !i.count_per_year; }) ||
      std::any_of(state.words.outputs.begin(), state.words.outputs.end(), [](const OutputWords& o) { return o.each_period; });
  return !per_period;
}

}  // namespace

void account_for_words(ReaderState& state) {
  const QuestionView& view = state.view;
  if (asks_an_unread_recurrence(state)) state.reading.doubts.push_back({DoubtKind::EachPeriodAsked, {}});
  for (const StatedFrequency& f : view.frequencies()) {
    if (frequency_accounted(state, f)) continue;
    if (f.ambiguous) {
      state.reading.doubts.push_back({DoubtKind::TwoCounts, {written(state, f.position, f.tokens)}});
      return;
    }
    return doubt_word(state, written(state, f.position, f.tokens));
  }
  for (const StatedTiming& t : view.timings()) {
    if (!timing_accounted(state, t)) return doubt_word(state, written(state, t.position, t.tokens));
  }
  if (const std::optional<std::size_t> i = unread_ordinal(state)) return doubt_word(state, written(state, *i, 2));
  if (const std::optional<std::size_t> i = unread_remainder(state)) return doubt_word(state, written(state, *i, 1));
  if (const std::optional<std::size_t> i = unread_count_of_times(state)) return doubt_word(state, written(state, *i, 1));
}

}  // namespace ov::ask
