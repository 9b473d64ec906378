// The periods a question states must agree with those the capability declares for its
// values: per year, per the capability's own period (one for all, settled by the first value
// stating one where a count per year has not), per no time, or any. A word of time, place or
// what is left is consumed only where its meaning agrees: with its value ("6% a year"), with
// the result asked ("the monthly payment"), or, qualifying nothing ("compounded quarterly"),
// with the capability's period.
// One account then holds every stated number and every word of a class (time, ordinal,
// change, negation, kind of thing, ...) to have been consumed by a step that made its meaning
// enter the values. A number nothing took is a value left unread; any other word left over
// makes the reading doubted and is named, so that a word read past never gives the answer to
// another question: a kind the capability does not compute ("an American put").
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ask/number_fit.h"
#include "ask/reader_state.h"
#include "ask/words_read_past.h"
#include "ask/word_stems.h"

namespace ov::ask {
namespace {

using enum WordClass;

constexpr std::size_t kWordsBeforeValue = 5;  // "monthly returns of" before "1%, 2%"
constexpr std::size_t kWordsAfterValue = 4;   // "$500 paid monthly", "4% simple interest a year"
constexpr std::uint16_t kLabelClasses =
    static_cast<std::uint16_t>(Time) | static_cast<std::uint16_t>(Ordinal) |
    static_cast<std::uint16_t>(Remainder) | static_cast<std::uint16_t>(Times) |
    static_cast<std::uint16_t>(Present);

double per_year_of(const ReaderTerms& terms, Period p) { return p == Period::None ? 0 : terms.words_of(p).per_year; }

bool within(std::size_t i, TokenSpan span) { return i >= span.first && i < span.end; }

// The tokens a frequency or a timing is written in.
template <class Stated>
TokenSpan span_of(const Stated& s) { return {s.position, s.position + s.tokens}; }

// The capability's own period as it is settled, value by value.
struct Agreement {
  double period;  // its count per year; 0 while unsettled

  // Whether a value said `per_year` times a year (0: no period) agrees with one declared per `declared`.
  [[nodiscard]] bool would_agree(ValuePeriod declared, double per_year) const {
    if (per_year == 0 || declared == ValuePeriod::any) return true;
    if (declared == ValuePeriod::year) return per_year == 1;
    return declared == ValuePeriod::period && (period == 0 || period == per_year);
  }

  // The same, the first periodic value settling the period.
  bool agrees(ValuePeriod declared, double per_year) {
    if (!would_agree(declared, per_year)) return false;
    if (declared == ValuePeriod::period && per_year != 0) period = per_year;
    return true;
  }
};

// The count per year the capability's count of payments or compounding says, read or by default.
double declared_count(const ReaderState& state) {
  const InputSpec* input = state.count_per_year_input();
  if (input == nullptr) return 0;
  if (const std::optional<double> given = state.given_count_per_year()) return *given;
  return state.words_of(*input).default_per_year.value_or(0);
}

// A value placed into an input: its number with what is written against it, or a list's items.
struct PlacedValue {
  std::size_t input;
  TokenSpan span;
  const StatedNumber* number;  // null for a list
};

std::vector<PlacedValue> placed_values(const ReaderState& state) {
  std::vector<PlacedValue> out;
  const WordLedger& ledger = state.ledger();
  for (std::size_t k = 0; k < ledger.size(); ++k) {
    const std::optional<std::size_t> input = ledger.input_of(k);
    if (ledger.role_of(k) != WordRole::Value || !input || *input >= state.procedure.inputs.size()) continue;
    std::size_t end = k + 1;
    while (end < ledger.size() && ledger.role_of(end) == WordRole::Value && ledger.input_of(end) == input) ++end;
    const StatedNumber* n = state.view.number_at(k);
    if (n != nullptr) end = std::max(end, n->position + 1 + n->after);
    out.push_back({*input, {k, end}, n});
    k = end - 1;
  }
  return out;
}

// The period a number states for itself ("6% a year", "$300 a month", "24 months"); 0 for none.
double stated_period(const ReaderTerms& terms, const StatedNumber& n) {
  return per_year_of(terms, n.percent ? rate_period(n) : is_time_span(n) ? n.period : n.per_period);
}

// Whether the reading counted the value in its input's period ("30 months" as 2.5 years).
bool converted(const ReaderState& state, const InputSpec& input, const PlacedValue& value) {
  if (std::ranges::count(state.reading.worked_out, input.symbol, &WorkedValue::input) != 0) return true;
  if (value.number == nullptr || !is_time_span(*value.number)) return false;
  const auto& given = state.reading.inputs;
  const auto found = std::ranges::find(given, input.symbol, &GivenInput::name);
  const std::optional<double> x = found == given.end() ? std::nullopt : numeric_value(found->value);
  return x && *x != state.tokens[value.number->position].number;
}

// Whether a frequency is said of a verb of paying, saving or investing right before it
// ("invest each year", "put aside every month"): it says that a payment recurs.
bool said_of_a_payment_verb(const ReaderState& state, const StatedFrequency& f) {
  constexpr std::size_t kWordsBack = 2;
  for (std::size_t back = 1; back <= kWordsBack && back <= f.position; ++back) {
    const std::size_t k = f.position - back;
    if (state.view[k].kind != TokenKind::Word) return false;
    if (a_word_of_paying(state, k)) return true;
  }
  return false;
}

// The frequency written with a value: a few words before it that name its input or a rate
// ("monthly returns of"), or a few words after it that open no noun of their own ("$500 paid
// monthly"), no other number between: "annual payments over 10 years" says nothing of the years.
const StatedFrequency* frequency_of_value(const ReaderState& state, TokenSpan value, const InputWords& input) {
  const QuestionView& view = state.view;
  const StatedFrequency* found = nullptr;
  for (const StatedFrequency& f : view.frequencies()) {
    if (f.compounding || f.ambiguous) continue;
    const std::size_t f_end = f.position + f.tokens;
    // "6% simple yearly interest" qualifies the 6% by the noun after it; "0.1% and daily
    // volatility" opens a noun phrase of its own.
    // "1% monthly compounded monthly": a word of compounding opens no noun.
    const bool opens_a_noun = f_end < view.size() && view[f_end].kind == TokenKind::Word &&
                              !is_stop_word(view[f_end].text) && !state.terms().says_compounding(view[f_end].text);
    const bool names_it = opens_a_noun && (input.stems.contains(word_stem(view.words_of(f_end).word)) ||
                                           state.terms().rate_nouns.contains(view.words_of(f_end).word));
    const bool before = f_end <= value.first && value.first - f_end <= kWordsBeforeValue;
    const bool after = f.position >= value.end && f.position - value.end < kWordsAfterValue && (!opens_a_noun || names_it);
    if (!before && !after) continue;
    if (before && said_of_a_payment_verb(state, f)) continue;
    const TokenSpan between = before ? TokenSpan{f_end, value.first} : TokenSpan{value.end, f.position};
    bool clear = true;
    for (std::size_t k = between.first; k < between.end && clear; ++k) {
      clear = view[k].kind == TokenKind::Word && !word_at(view.tokens(), k, "and") &&
              (!before || is_stop_word(view[k].text) || input.stems.contains(word_stem(view.words_of(k).word)) ||
               state.terms().rate_nouns.contains(view.words_of(k).word));
    }
    if (clear && (found == nullptr || after)) found = &f;
  }
  return found;
}

// A value's clause: back to the value or sentence end before it, at most a few words on.
TokenSpan clause_of(const QuestionView& view, TokenSpan value) {
  std::size_t first = value.first;
  while (first > 0 && view[first - 1].kind != TokenKind::Number && !ends_sentence(view[first - 1])) --first;
  const std::size_t last = std::min(view.size(), value.end + kWordsAfterValue);
  std::size_t end = value.end;
  while (end < last && view[end].kind != TokenKind::Number && !ends_sentence(view[end])) ++end;
  return {first, end};
}

// The result the question asks for: its target, else the capability's primary result.
const OutputSpec* asked_result(const ReaderState& state) {
  const std::string& symbol = state.reading.target.value_or(state.procedure.primary);
  const auto found = std::ranges::find(state.procedure.outputs, symbol, &OutputSpec::symbol);
  return found == state.procedure.outputs.end() ? nullptr : &*found;
}

// Whether the capability takes money each period, cash flows one a period: "amounts paid
// every three months" say how often they come, and a rate discounting them is of that period.
bool takes_money_each_period(const ReaderState& state) {
  return std::ranges::any_of(state.procedure.inputs, [](const InputSpec& input) {
    return input.dimension == ValueDimension::money && input.period == ValuePeriod::period;
  });
}

// Whether the capability takes or gives an amount each period: a payment a recurring
// frequency may be said of.
bool pays_each_period(const ReaderState& state) {
  if (std::ranges::any_of(state.words.inputs, &InputWords::amount_per_period) || takes_money_each_period(state)) {
    return true;
  }
  const OutputSpec* result = asked_result(state);
  return result != nullptr && holds_any(state.words_of(*result).words, state.terms().payment_nouns);
}

// The count per year a word of time at k names: a period ("years"), or how often ("yearly").
double per_year_named(const ReaderState& state, std::size_t k) {
  const Period period = state.terms().period_of_word(state.view.words_of(k).word);
  if (period != Period::None) return per_year_of(state.terms(), period);
  if (!state.view.has_class(k, Time)) return 0;
  const std::optional<double> count = state.terms().count_per_year(state.view[k].text);
  return count && std::isfinite(*count) ? *count : 0;
}

// Whether the value is there now: its words say so ("invested now"), it is a sum whose words
// say no later moment ("future"), or a list of flows from now on.
// Whether the word of time at k ends a span some data was observed over: "the past year",
// "last yr", "the previous 12 months".
bool observed_over(const ReaderState& state, std::size_t k) {
  const QuestionView& view = state.view;
  if (!view.has_class(k, Time) || k == 0) return false;
  std::size_t before = k - 1;
  if (view[before].kind == TokenKind::Number && before > 0) --before;
  return view[before].kind == TokenKind::Word && state.terms().window_words.contains(view[before].text);
}

bool there_now(const ReaderState& state, ValueDimension dimension, ValuePeriod period, const WordSet& words,
               bool from_now = false) {
  return from_now || holds_any(words, state.terms().present) ||
         (dimension == ValueDimension::money && period == ValuePeriod::none && !holds_any(words, state.terms().later));
}

// Whether a word at k agrees with a value of the declared period whose words are `stems`:
// a word of them, a period that agrees, or a period named where they say "period" ("the
// first year" of "first-period money"); "now" agrees with a value there now.
bool agrees_as_label(const ReaderState& state, const Agreement& agreement, const WordSet& stems, ValuePeriod declared,
                     std::size_t k, bool now = false) {
  const QuestionView& view = state.view;
  const auto stem_in = [&](std::size_t i) { return stems.contains(word_stem(view.words_of(i).word)); };
  if (view.has_class(k, Present)) return now || stem_in(k);
  // A word of how often ("yearly") says how often, whatever words share its stem. An ordinal
  // picks what its noun names: with payments in advance "the last deposit" falls a period early.
  const bool how_often = state.terms().count_per_year(view[k].text).has_value();
  const bool picks_another = view.has_class(k, Ordinal) && k + 1 < view.size() &&
                             view[k + 1].kind == TokenKind::Word && !stem_in(k + 1) &&
                             state.terms().period_of_word(view.words_of(k + 1).word) == Period::None &&
                             std::ranges::any_of(view.timings(), [&](const StatedTiming& t) {
                               return t.at_start && state.ledger().any_consumed(span_of(t));
                             });
  if (!how_often && !picks_another && stem_in(k)) return true;
  const double per_year = per_year_named(state, k);
  if (per_year == 0) return false;
  const bool names_its_period = state.terms().period_of_word(view.words_of(k).word) != Period::None && k > 0 &&
                                view.has_class(k - 1, Ordinal) && stem_in(k - 1) &&
                                stems.contains(word_stem(state.terms().any_period.singular));
  return agreement.would_agree(declared, per_year) ||
         (names_its_period && agreement.would_agree(ValuePeriod::period, per_year));
}

// The place an ordinal word at k names ("third", the "rd" of "3rd"); 0 for none.
double ordinal_number(const ReaderState& state, std::size_t k) {
  const QuestionView& view = state.view;
  if (const std::int64_t n = state.terms().ordinal_of(view[k].text); n != 0) return static_cast<double>(n);
  const bool suffix = k > 0 && view[k - 1].kind == TokenKind::Number && is_ordinal_suffix(state.terms(), view.tokens(), k);
  return suffix ? view[k - 1].number : 0;
}

// Whether two spans of the reading end where the n-th period (of `per_year` a year) begins
// and ends: "the second year" of the maturities 1 and 2.
bool spans_bound_the_period(const ReaderState& state, double n, double per_year) {
  if (n < 1 || per_year <= 0) return false;
  std::vector<double> ends;
  for (const GivenInput& given : state.reading.inputs) {
    const auto input = std::ranges::find(state.procedure.inputs, given.name, &InputSpec::symbol);
    const std::optional<double> x = numeric_value(given.value);
    if (input != state.procedure.inputs.end() && input->dimension == ValueDimension::span && x) {
      ends.push_back(*x * per_year);
    }
  }
  const auto near = [](double a, double b) { return std::abs(a - b) < 1e-9; };
  return std::ranges::any_of(ends, [&](double end) { return near(end, n); }) &&
         std::ranges::any_of(ends, [&](double start) { return near(start, n - 1); });
}

// Whether a span of `place` periods was stated and read: the "25 years" that "the end of the
// 25th year" closes.
bool a_read_span_lasts(const ReaderState& state, double place, Period period) {
  return std::ranges::any_of(state.view.numbers(), [&](const StatedNumber& n) {
    return is_time_span(n) && !n.ordinal && n.period == period && state.view[n.position].number == place &&
           state.ledger().consumed(n.position);
  });
}

// "by the end of the 25th year" of a 25-year plan, "after the tenth year" of ten: the
// last period of a span read says when that span ends, which the reading already took.
void consume_end_of_span_restated(ReaderState& state) {
  const QuestionView& view = state.view;
  for (std::size_t k = 0; k + 1 < view.size(); ++k) {
    if (!view.has_class(k, Ordinal) || state.ledger().consumed(k) || state.ledger().consumed(k + 1)) continue;
    const Period period = state.terms().period_of_word(view[k + 1].text);
    if (period == Period::None || view[k + 1].text != state.terms().words_of(period).singular) continue;
    const bool suffix = k > 0 && view[k - 1].kind == TokenKind::Number;
    const std::size_t first = suffix ? k - 1 : k;
    if (!word_at(view.tokens(), first - 1, "the")) continue;
    const bool closes = word_at(view.tokens(), first - 2, "after") ||
                        (word_at(view.tokens(), first - 2, "of") && word_at(view.tokens(), first - 3, "end"));
    if (closes && a_read_span_lasts(state, ordinal_number(state, k), period)) {
      state.consume({first, k + 2}, WordRole::Period);
    }
  }
}

// The place and what is left said next to a span or a restated count: "10 years remaining".
void consume_words_of_spans(ReaderState& state) {
  constexpr std::size_t kNear = 2;
  const QuestionView& view = state.view;
  for (const StatedNumber& n : view.numbers()) {
    const bool restated = state.ledger().role_of(n.position) == WordRole::Restated;
    if (!(is_time_span(n) || restated) || !state.ledger().consumed(n.position)) continue;
    const std::size_t end = n.position + 1 + n.after;
    // An ordinal before it ("the next four"), the present after it ("5 years from now").
    const std::size_t last = std::min(view.size(), end + kNear);
    for (std::size_t k = n.position > kNear ? n.position - kNear : 0; k < last; ++k) {
      const bool before = k < n.position;
      const bool label = view.has_class(k, Remainder) || view.has_class(k, before ? Ordinal : Present);
      if (label && (before || k >= end)) state.consume({k, k + 1}, WordRole::Period);
    }
  }
  // "credited daily over the year": the year a count per year is counted in.
  for (std::size_t k = 0; k < view.size(); ++k) {
    if (state.ledger().role_of(k) != WordRole::Frequency) continue;
    std::size_t q = k + 1;
    while (q < view.size() && state.ledger().role_of(q) == WordRole::Frequency) ++q;
    std::size_t year = q;
    while (year < view.size() && year < q + 2 && view[year].kind == TokenKind::Word && is_stop_word(view[year].text)) ++year;
    if (year > q && year < view.size() && !state.ledger().consumed(year) &&
        per_year_named(state, year) == 1 && state.terms().period_of_word(view[year].text) != Period::None) {
      state.consume({q, year + 1}, WordRole::Frequency);
    }
  }
  // A place said of a period the reading took: "over the next years", "the first monthly payment".
  // An ordinal before one period ("the fourth month of the term") picks it out of the term:
  // it is read only where two spans of the reading bound that period.
  for (std::size_t k = 0; k + 1 < view.size(); ++k) {
    const Period period = state.terms().period_of_word(view[k + 1].text);
    if (!view.has_class(k, Ordinal) || state.ledger().consumed(k) || period == Period::None ||
        !state.ledger().consumed(k + 1)) {
      continue;
    }
    if (view[k + 1].text != state.terms().words_of(period).singular ||
        spans_bound_the_period(state, ordinal_number(state, k), per_year_of(state.terms(), period))) {
      state.consume({k, k + 1}, WordRole::Period);
    }
  }
  consume_end_of_span_restated(state);
}

// A phrase of a kind of one of the capability's groups: "American" of option exercise.
struct KindPhrase {
  TokenSpan span;
  std::string group;
  bool computed;  // the capability computes that kind
};

// The kinds of one group declared in `kinds`, else `otherwise`.
const std::vector<std::string>& kinds_declared(const std::vector<ComputedKinds>& kinds, const ComputedKinds& otherwise) {
  const auto declared = std::ranges::find(kinds, otherwise.group, &ComputedKinds::group);
  return declared != kinds.end() ? declared->kinds : otherwise.kinds;
}

// The token of the value a phrase is said of, one `placed` holds: right after the value ("a 7%
// pre-tax cost") or before it within a few words ("after-tax cash flows of 25,000").
template <class Placed>
std::optional<std::size_t> value_said_of(const ReaderState& state, const TokenSpan& phrase, const Placed& placed) {
  if (phrase.first >= 2 && state.tokens[phrase.first - 1].source == "%" && placed(phrase.first - 2)) {
    return phrase.first - 2;
  }
  constexpr std::size_t kMostWordsBetween = 4;
  for (std::size_t k = phrase.end; k < state.tokens.size() && k <= phrase.end + kMostWordsBetween; ++k) {
    if (state.tokens[k].kind == TokenKind::Word) continue;
    if (state.tokens[k].kind != TokenKind::Number || !placed(k)) break;
    return k;
  }
  return std::nullopt;
}

// The input whose value a phrase is said of.
std::optional<std::size_t> input_said_of(const ReaderState& state, const TokenSpan& phrase) {
  const auto of_an_input = [&](std::size_t k) { return state.ledger().input_of(k).has_value(); };
  const std::optional<std::size_t> value = value_said_of(state, phrase, of_an_input);
  return value ? state.ledger().input_of(*value) : std::nullopt;
}

// Whether a phrase outside what is asked is said of a stated value the reading placed, in an
// input or a list, as a word of the value's own noun ("after-tax cash flows of 25,000"), not
// of a later span ("after taxes in 10 years").
bool said_of_a_value(const ReaderState& state, const TokenSpan& phrase) {
  const AskedPhrase& asked = state.view.asked();
  if (phrase.first < asked.end && phrase.end > asked.start) return false;
  const auto placed = [&](std::size_t k) { return state.ledger().role_of(k) == WordRole::Value; };
  const std::optional<std::size_t> value = value_said_of(state, phrase, placed);
  if (!value) return false;
  for (std::size_t k = phrase.end; k < *value; ++k) {
    if (state.tokens[k].text != "of" && state.terms().prepositions.contains(state.tokens[k].text)) return false;
  }
  return true;
}

// The kinds of the group taken by the input whose value follows a phrase within a few words
// ("an effective yearly rate of 8%"), or given by the result whose asked noun it opens, else
// those the procedure computes.
const std::vector<std::string>& kinds_of_group(const ReaderState& state, const ComputedKinds& declared,
                                               const TokenSpan& phrase) {
  // A phrase opening the asked noun ("what is the effective yield on 5%", "I need the
  // effective rate of 5%") names the result: a pre-tax cost of capital is no after-tax one.
  std::size_t asked = state.view.asked().start;
  if (asks_at(state.tokens, asked)) ++asked;  // "need" of "I need the"
  const auto stop_word = [](const QuestionToken& t) { return is_stop_word(t.text); };
  const auto before = state.tokens.subspan(asked, phrase.first - std::min(asked, phrase.first));
  if (asked <= phrase.first && std::ranges::all_of(before, stop_word)) {
    const OutputSpec* result = asked_result(state);
    return result != nullptr ? kinds_declared(result->kinds, declared) : declared.kinds;
  }
  if (const std::optional<std::size_t> input = input_said_of(state, phrase)) {
    return kinds_declared(state.procedure.inputs[*input].kinds, declared);
  }
  return declared.kinds;
}

// The kinds the capability computes of each group it declares, and of each group it does not
// that says what such a capability computes: a question "after tax" to one that never taxes.
std::vector<ComputedKinds> computed_kinds(const ReaderState& state) {
  std::vector<ComputedKinds> out = state.procedure.kinds;
  for (const ReaderTerms::KindGroup& group : state.terms().kinds) {
    if (group.otherwise.empty() || std::ranges::count(out, group.name, &ComputedKinds::group) != 0) continue;
    out.push_back({group.name, {group.otherwise}});
  }
  return out;
}

// Whether a phrase holds a word of the present: "in today's dollars".
bool says_the_present(const ReaderState& state, TokenSpan span) {
  for (std::size_t k = span.first; k < span.end; ++k) {
    std::string word = state.view.words_of(k).word;
    if (word.ends_with('s') && state.terms().present.contains(word.substr(0, word.size() - 1))) return true;
    if (state.terms().present.contains(word)) return true;
  }
  return false;
}

// Whether the result asked is a value now, which is in today's money whatever else it is.
bool asks_a_value_now(const ReaderState& state) {
  const OutputSpec* result = asked_result(state);
  return result != nullptr && there_now(state, result->dimension, result->period, state.words_of(*result).words);
}

// "4% APY" of interest compounded once a year: a yearly effective rate is the nominal rate of
// yearly compounding, where the compounding is said or taken to be yearly.
bool effective_as_yearly_compounding(const ReaderState& state, const TokenSpan& phrase) {
  const InputSpec* compounding = state.count_per_year_input();
  if (compounding == nullptr || !state.words_of(*compounding).of_compounding) return false;
  // Said, or else the input's default.
  const std::optional<double> given = state.given_count_per_year();
  const std::optional<double> count = given ? given : numeric_default(*compounding);
  if (count != 1.0) return false;
  const WordSet& effective = state.terms().effective_words;
  for (std::size_t k = phrase.first; k < phrase.end; ++k) {
    if (!effective.contains(std::string(word_text(state.tokens, k)))) return false;
  }
  // The rate it is said of went to an input.
  return std::ranges::any_of(state.view.numbers(), [&](const StatedNumber& n) {
    return n.rate_kind == RateKind::Effective && state.ledger().input_of(n.position).has_value();
  });
}

// Every phrase of a kind of the capability's groups written.
std::vector<KindPhrase> kind_phrases(const ReaderState& state) {
  const QuestionView& view = state.view;
  const std::vector<std::string>& words = view.plain_words();
  std::vector<KindPhrase> out;
  for (const ComputedKinds& declared : computed_kinds(state)) {
    const auto& groups = state.terms().kinds;
    const auto group = std::ranges::find(groups, declared.group, &ReaderTerms::KindGroup::name);
    if (group == groups.end()) continue;
    for (const ReaderTerms::Kind& kind : group->kinds) {
      for (std::size_t start = 0; start < words.size(); ++start) {
        for (const PhrasePattern& phrase : kind.phrases) {
          const std::optional<std::size_t> end = phrase_at(phrase, words, start);
          if (!end) continue;
          const TokenSpan span{view.token_of_word(start), view.token_of_word(*end - 1) + 1};
          const std::vector<std::string>& kinds = kinds_of_group(state, declared, span);
          // "after-tax cash flows of 25,000" to a capability that never taxes: the value is
          // of that kind as given, and is taken as it is.
          const bool undeclared = std::ranges::count(state.procedure.kinds, declared.group, &ComputedKinds::group) == 0;
          const bool computed = std::ranges::find(kinds, kind.name) != kinds.end() ||
                                (undeclared && said_of_a_value(state, span)) ||
                                (says_the_present(state, span) && asks_a_value_now(state)) ||
                                effective_as_yearly_compounding(state, span);
          // "semi-annual premium" holds no "annual premium": a phrase opening inside a word
          // reads none of it as a kind computed, while one not computed is still named.
          if (computed && start > 0 && view.token_of_word(start - 1) == view.token_of_word(start)) continue;
          out.push_back({span, group->name, computed});
        }
      }
    }
  }
  // "not compounded" names simple interest; the "compounded" inside it names nothing.
  const auto inside_a_longer_phrase = [&](const KindPhrase& p) {
    return std::ranges::any_of(out, [&](const KindPhrase& wider) {
      return wider.group == p.group && wider.span.first <= p.span.first && p.span.end <= wider.span.end &&
             wider.span.end - wider.span.first > p.span.end - p.span.first;
    });
  };
  std::vector<KindPhrase> kept;
  std::ranges::remove_copy_if(out, std::back_inserter(kept), inside_a_longer_phrase);
  return kept;
}

// Whether the words right before a change's verb name another input of the capability and
// not the one that took the change: "if the coupon rises by 1%" changes no yield, while
// "rates go up" names rates at large.
bool subject_is_another_input(const ReaderState& state, const StatedNumber& n, std::size_t input) {
  constexpr std::size_t kSubjectWords = 4;  // "the coupon rate goes up"
  const std::size_t verb = *n.change_word;
  if (verb > n.position) return false;
  for (std::size_t back = 1; back <= kSubjectWords && back <= verb; ++back) {
    const std::size_t k = verb - back;
    if (state.view[k].kind != TokenKind::Word) break;
    const std::string& word = state.view.words_of(k).word;
    if (state.words.inputs[input].words.contains(word)) return false;
    if (is_stop_word(word) || state.terms().rate_nouns.contains(word)) continue;
    for (std::size_t other = 0; other < state.words.inputs.size(); ++other) {
      if (other != input && state.words.inputs[other].symbol_words.contains(word)) return true;
    }
  }
  return false;
}

// The words of tokens [first, end) as written.
std::string written(const QuestionView& view, TokenSpan span) {
  std::string out;
  for (std::size_t k = span.first; k < span.end && k < view.size(); ++k) {
    if (!out.empty() && view[k].space_before) out += ' ';
    out += view[k].source;
  }
  return out;
}

// The words that state the meaning of token i: the frequency or timing it is a word of, else
// the word with a word of recurrence right before it ("per annum").
struct Phrase {
  TokenSpan span;
  bool of_two_counts = false;  // a frequency of either of two counts a year: "bimonthly"
};

Phrase phrase_of(const QuestionView& view, std::size_t i) {
  for (const StatedFrequency& f : view.frequencies()) {
    if (within(i, span_of(f))) return {span_of(f), f.ambiguous};
  }
  for (const StatedTiming& t : view.timings()) {
    if (within(i, span_of(t))) return {span_of(t)};
  }
  const bool recurs = i > 0 && view[i - 1].kind == TokenKind::Word && view.terms().recurrence.contains(view[i - 1].text);
  // "third year": an ordinal with the noun it picks.
  const bool picks = view.has_class(i, Ordinal) && i + 1 < view.size() && view[i + 1].kind == TokenKind::Word;
  return {{recurs ? i - 1 : i, picks ? i + 2 : i + 1}};
}

}  // namespace

void agree_periods(ReaderState& state) {
  const QuestionView& view = state.view;
  const ReaderTerms& terms = state.terms();
  Agreement agreement{state.periods_per_year != 0 ? state.periods_per_year : declared_count(state)};
  // "How long" asks for a span in years, unless what is asked names its unit ("in months").
  const AskedPhrase& asked = view.asked();
  const OutputSpec* result = asked_result(state);
  if (agreement.period == 0 && result != nullptr && result->dimension == ValueDimension::span &&
      result->period == ValuePeriod::period) {
    // A word of time of no stated value ("in months"), "period" or the payments counted.
    bool unit_named = false;
    for (std::size_t k = asked.start; k < asked.end; ++k) {
      const std::string& word = view.words_of(k).word;
      unit_named = unit_named || (view.has_class(k, Time) && !view.in_stated_value(k)) ||
                   word == terms.any_period.singular || terms.payment_nouns.contains(word);
    }
    if (!unit_named) agreement.agrees(ValuePeriod::period, 1);
  }
  const std::vector<PlacedValue> values = placed_values(state);
  // Whether an input or a result of the capability is per its own period.
  const bool periodic =
      std::ranges::count(state.procedure.inputs, ValuePeriod::period, &InputSpec::period) != 0 ||
      std::ranges::count(state.procedure.outputs, ValuePeriod::period, &OutputSpec::period) != 0;
  // A period the capability's own words count ("one year from now" of its "one period from
  // now"), or a span's unit restating a list's length ("over 5 years"), is its own.
  for (std::size_t k = 0; periodic && k < view.size(); ++k) {
    const WordRole role = state.ledger().role_of(k);
    const Period period = terms.period_of_word(view.words_of(k).word);
    if ((role == WordRole::Name || role == WordRole::Restated) && period != Period::None) {
      agreement.agrees(ValuePeriod::period, per_year_of(terms, period));
    }
  }
  // The values, in the order written: the first periodic one states the period.
  std::vector<const InputSpec*> rates_said, rates_unsaid;  // said per a period other than a year, or per none
  // "a monthly rate of 1%" placed as a yearly rate: its frequency says no other period.
  std::vector<const StatedFrequency*> periods_of_rates_refused;
  for (const PlacedValue& value : values) {
    const InputSpec& input = state.procedure.inputs[value.input];
    // A span is in its own unit: "paid yearly for 5 years" says nothing of the 5 years.
    const bool span = value.number != nullptr && is_time_span(*value.number);
    const StatedFrequency* f = span ? nullptr : frequency_of_value(state, value.span, state.words.inputs[value.input]);
    // "monthly inflows of 3,000, 4,000": a frequency a list took among its words says how often
    // its items come, which agrees with the capability's period or is named as not used.
    // So does one right before a noun of the list's own ("the yearly death probabilities ... are").
    const auto before_its_noun = [&](const StatedFrequency& g) {
      const std::size_t noun = g.position + g.tokens;
      return g.tokens == 1 && noun < view.size() && !state.ledger().consumed(g.position) &&
             state.words.inputs[value.input].words.contains(view.words_of(noun).word);
    };
    for (const StatedFrequency& g : view.frequencies()) {
      if (input.type != "vector" || g.compounding || g.ambiguous) continue;
      const bool said_of_list = within(g.position, value.span) || before_its_noun(g);
      if (!said_of_list) continue;
      if (agreement.agrees(input.period, g.per_year)) {
        if (!within(g.position, value.span)) state.consume(span_of(g), WordRole::Frequency);
        continue;
      }
      state.reading.doubts.push_back({DoubtKind::UnreadWords, {written(view, span_of(g))}});
      for (std::size_t k = g.position; k < g.position + g.tokens; ++k) state.reading.unused_tokens.push_back(k);
    }
    // "a monthly risk-free rate of 0.2%" says the rate's period as "0.2% a month" does.
    const double said_before = f != nullptr ? f->per_year : 0;
    if (f != nullptr && state.ledger().any_consumed(span_of(*f))) f = nullptr;
    const double own_or_said = value.number != nullptr ? stated_period(terms, *value.number) : 0;
    const double own = own_or_said != 0 ? own_or_said : said_before;
    const bool counted = converted(state, input, value);
    // "the first 12 months" counted as payments made: months of the capability's periods.
    const bool span_of_periods = span && input.dimension == ValueDimension::count;
    const bool a_rate = input_class(input) == InputClass::Scalar && input.dimension == ValueDimension::rate &&
                        input.period == ValuePeriod::period && !counted;
    const bool per_its_period = value.number != nullptr && per_any_period(state, *value.number);
    if (a_rate && own == 0 && !per_its_period) rates_unsaid.push_back(&input);
    if (a_rate && own > 1) rates_said.push_back(&input);
    if (counted || agreement.agrees(span_of_periods ? ValuePeriod::period : input.period, own_or_said)) {
      state.consume_but_timing(value.span, WordRole::Period, value.input);
    } else {
      state.reading.doubts.push_back({DoubtKind::PeriodDisagrees, {state.tokens[value.span.first].source, input.symbol}});
    }
    if (f != nullptr && (counted || agreement.agrees(input.period, f->per_year))) {
      state.reading.ledger.consume(span_of(*f), WordRole::Period, value.input);
    } else if (f != nullptr && terms.rate_nouns.contains(f->rate_noun)) {
      periods_of_rates_refused.push_back(f);
    }
  }
  // A rate said per month is no reason to read another rate written without its period as a
  // month's ("risk-free 0.3% a month, market return 10%"), unless both measure one series.
  const auto doubt_rate_unsaid = [&](const InputSpec* unsaid) {
    const auto value = std::ranges::find(values, unsaid - state.procedure.inputs.data(), &PlacedValue::input);
    const Doubt doubt{DoubtKind::RatePeriodUnsaid, {state.tokens[value->span.first].source}};
    if (std::ranges::find(state.reading.doubts, doubt) == state.reading.doubts.end()) state.reading.doubts.push_back(doubt);
  };
  for (const InputSpec* unsaid : rates_unsaid) {
    const auto same_series = [&](const InputSpec* said) { return terms.in_one_series(said->symbol, unsaid->symbol); };
    if (rates_said.empty() || std::ranges::any_of(rates_said, same_series)) continue;
    doubt_rate_unsaid(unsaid);
  }
  // What is asked: the result that accounts for its words of time, place and what is left,
  // "the average yearly growth" a rate per year, not the growth over the span.
  std::vector<std::size_t> asked_words;
  for (std::size_t k = asked.start; k < asked.end; ++k) {
    // What is asked ends where a condition on it begins: "... if I invest 8,000 now".
    if (opens_a_condition(view[k])) break;
    if ((view.classes_of(k) & kLabelClasses) != 0 && !state.ledger().consumed(k)) asked_words.push_back(k);
  }
  const auto label_agrees = [&](const OutputSpec& o, std::size_t k) {
    const OutputWords& words = state.words_of(o);
    const bool now = there_now(state, o.dimension, o.period, words.words);
    return agrees_as_label(state, agreement, words.stems, o.period, k, now);
  };
  const auto accounts_for_all = [&](const OutputSpec& o) {
    return std::ranges::all_of(asked_words, [&](std::size_t k) { return label_agrees(o, k); });
  };
  if (result != nullptr && !accounts_for_all(*result)) {
    const OutputSpec* other = nullptr;
    for (const OutputSpec& o : state.procedure.outputs) {
      if (&o == result || o.dimension != result->dimension || !accounts_for_all(o)) continue;
      other = other == nullptr ? &o : result;  // two alike: keep the one asked
    }
    if (other != nullptr && other != result) {
      result = other;
      state.reading.target = other->symbol;
    }
  }
  if (result != nullptr) {
    for (const std::size_t k : asked_words) {
      if (!label_agrees(*result, k)) continue;
      agreement.agrees(result->period, per_year_named(state, k));
      state.consume({k, k + 1}, WordRole::Period);
    }
  }
  // When in each period payments fall, where nothing counts them a year: in the capability's
  // period, or in a year where its values are yearly ("at the start of each month" is no
  // yearly annuity's).
  const bool declares_year = std::ranges::count(state.procedure.inputs, ValuePeriod::year, &InputSpec::period) != 0 ||
                             std::ranges::count(state.procedure.outputs, ValuePeriod::year, &OutputSpec::period) != 0;
  for (const StatedTiming& t : view.timings()) {
    if (!timing_period_to_agree(state, t) || state.ledger().all_consumed(span_of(t))) continue;
    const double per_year = per_year_of(terms, t.period);
    const bool agrees = periodic ? agreement.agrees(ValuePeriod::period, per_year) : !declares_year || per_year == 1;
    if (agrees) state.consume(span_of(t), WordRole::Timing);
  }
  // How often something happens where no value is qualified: with the capability's period;
  // a yearly rate compounded once a year where nothing counts times a year.
  for (const StatedFrequency& f : view.frequencies()) {
    const TokenSpan span = span_of(f);
    if (f.ambiguous || state.ledger().any_consumed(span) || within(f.position, {asked.start, asked.end})) continue;
    if (said_of_a_payment_verb(state, f) && !pays_each_period(state)) continue;
    if (std::ranges::find(periods_of_rates_refused, &f) != periods_of_rates_refused.end()) continue;
    const bool agrees = periodic ? agreement.agrees(ValuePeriod::period, f.per_year)
                                 : agreement.period == f.per_year ||
                                       (f.compounding && f.per_year == 1 && state.count_per_year_input() == nullptr);
    if (agrees) state.consume(span, WordRole::Period);
  }
  // A rate written without its period is a year's: flows that come more or less often than
  // yearly ("each half-year", "monthly inflows") are not discounted by it, unless a rate says its period.
  if (state.count_per_year_input() == nullptr && takes_money_each_period(state) && agreement.period != 0 &&
      agreement.period != 1 && rates_said.empty()) {
    for (const InputSpec* unsaid : rates_unsaid) doubt_rate_unsaid(unsaid);
  }
  // The words of a value's clause: its input's own, a period that agrees, what is left of a sum now.
  for (const PlacedValue& value : values) {
    const InputSpec& input = state.procedure.inputs[value.input];
    const InputWords& words = state.words.inputs[value.input];
    const bool sum_now = input.dimension == ValueDimension::money && input.period == ValuePeriod::none;
    const bool now = there_now(state, input.dimension, input.period, words.words, words.starts_at_time_zero);
    TokenSpan clause = clause_of(view, value.span);
    // It reaches back past a number that only says again what is read: "weekly sales over the
    // last 5 weeks were ...".
    while (clause.first > 0 && state.ledger().role_of(clause.first - 1) == WordRole::Restated) {
      clause.first = clause_of(view, {clause.first - 1, clause.first}).first;
    }
    for (std::size_t k = clause.first; k < clause.end; ++k) {
      // A frequency agrees as a frequency, except with data whose spacing changes nothing.
      const auto in_a_frequency = [&](const StatedFrequency& f) { return within(k, span_of(f)); };
      const auto frequency = std::ranges::find_if(view.frequencies(), in_a_frequency);
      const bool a_frequency = frequency != view.frequencies().end();
      const bool spacing = input.period == ValuePeriod::any;  // "weekly sales of 40, 52 and 61"
      // "an annual dividend of 3": once a year, said of the value's own noun, is the period of
      // a yearly value where nothing counts times a year; "paying yearly" says a payment recurs.
      const auto of_its_noun = [&](const StatedFrequency& f) {
        const std::size_t noun = f.position + f.tokens;
        return noun < view.size() && view[noun].kind == TokenKind::Word &&
               words.stems.contains(word_stem(std::string(word_text(view.tokens(), noun))));
      };
      const bool yearly = a_frequency && frequency->per_year == 1 && input.period == ValuePeriod::year &&
                          state.count_per_year_input() == nullptr && !within(k, {asked.start, asked.end}) &&
                          of_its_noun(*frequency);
      if (yearly && !state.ledger().consumed(k)) {
        state.reading.ledger.consume(span_of(*frequency), WordRole::Period, value.input);
        continue;
      }
      if (within(k, value.span) || state.ledger().consumed(k) || (a_frequency && !spacing) ||
          ((view.classes_of(k) & kLabelClasses) == 0 && !(a_frequency && spacing))) {
        continue;
      }
      const bool left_of_it = sum_now && view.has_class(k, Remainder) && k >= value.span.end;
      const bool any_time = spacing && (view.has_class(k, Time) || a_frequency);
      // "weekly yields over the past quarter": the span a list was observed over says nothing of its period.
      if (input.type == "vector" && observed_over(state, k)) {
        state.reading.ledger.consume({k, k + 1}, WordRole::Restated, value.input);
        continue;
      }
      if (left_of_it || any_time || agrees_as_label(state, agreement, words.stems, input.period, k, now)) {
        agreement.agrees(input.period, per_year_named(state, k));
        state.reading.ledger.consume({k, k + 1}, WordRole::Period, value.input);
      }
    }
  }
  consume_words_of_spans(state);
}

void read_kind_words(ReaderState& state) {
  for (const KindPhrase& phrase : kind_phrases(state)) {
    if (phrase.computed) state.consume(phrase.span, WordRole::Name);
  }
}

namespace {

// Where no value is over time or counts it and nothing changes, the result holds now whenever
// it is asked for: "what is the index right now?". After a change "now" asks for what it leaves.
void read_the_present_of_a_result_over_no_time(ReaderState& state) {
  const QuestionView& view = state.view;
  const auto a_new_level = [](const StatedNumber& n) { return n.change_word || n.new_level; };
  if (std::ranges::any_of(view.numbers(), a_new_level)) return;
  for (std::size_t k = 0; k < view.size(); ++k) {
    if (view.has_class(k, WordClass::Change)) return;
  }
  const auto over_no_time = [](const InputSpec& input) {
    const bool of_no_period = input.period == ValuePeriod::none || input.period == ValuePeriod::any;
    return of_no_period && input.dimension != ValueDimension::span && input.dimension != ValueDimension::frequency &&
           input.dimension != ValueDimension::rate;
  };
  if (!std::ranges::all_of(state.procedure.inputs, over_no_time)) return;
  for (std::size_t k = view.asked().start; k < view.asked().end; ++k) {
    if (view.has_class(k, Present) && !state.ledger().consumed(k)) state.consume({k, k + 1}, WordRole::Asked);
  }
}

}  // namespace

void read_present_words(ReaderState& state) {
  static constexpr std::string_view kCopulas[] = {"is", "are", "was", "were"};
  const QuestionView& view = state.view;
  const std::vector<PlacedValue> values = placed_values(state);
  // "a dividend of 2.10 a year from today" placed as the next dividend: the moment says so.
  for (const PlacedValue& v : values) {
    if (v.number == nullptr || !v.number->next_moment) continue;
    const bool of_the_next = state.words.inputs[v.input].stems.contains(word_stem(std::string(kNextWord)));
    if (of_the_next && !state.ledger().any_consumed(*v.number->next_moment)) {
      state.consume(*v.number->next_moment, WordRole::Restated);
    }
  }
  // A rate, or a single sum that says nothing of later, holds now; "500 today" of payments
  // each year says when the first falls, which this does not read.
  const auto holds_now = [&](const PlacedValue& v) {
    const InputSpec& input = state.procedure.inputs[v.input];
    const bool sum_now = input.period == ValuePeriod::none && !holds_any(state.words.inputs[v.input].words, state.terms().later);
    return input.dimension == ValueDimension::rate || sum_now;
  };
  // Right after the value ("costs 250k now", "pay 4% right now"), before it across a copula
  // ("right now is 6.2%") or before the verb that states it ("now trading at 48", "have now made
  // 36 payments"); "put aside today at 4%" says when a sum is put aside, not what the rate is.
  static constexpr std::string_view kStresses[] = {"right", "just"};
  const auto beside = [&](const PlacedValue& v, std::size_t k) {
    if (k == v.span.end || (k == v.span.end + 1 && is_one_of(word_text(view.tokens(), k - 1), kStresses))) return true;
    if (k + 2 == v.span.first && is_one_of(word_text(view.tokens(), k + 1), kCopulas)) return true;
    const auto states_it = [&](std::size_t verb) {
      return state.ledger().role_of(verb) == WordRole::Unread && substance_at(view.tokens(), verb) &&
             !view.has_class(verb, Present);
    };
    return (k + 2 == v.span.first && states_it(k + 1)) ||
           (k + 3 == v.span.first && states_it(k + 1) && word_at(view.tokens(), k + 2, "at"));
  };
  for (std::size_t k = 0; k < view.size(); ++k) {
    if (!view.has_class(k, Present) || state.ledger().consumed(k)) continue;
    // "a year from now", "death probabilities from now: 0.1, 0.2": what it follows, or the list
    // after it, is counted from today.
    std::size_t next = k + 1;
    while (next < view.size() && is_one_of(view[next].source, kCopulas)) ++next;
    if (next < view.size() && view[next].source == ":") ++next;
    const bool list_after = next < view.size() && state.ledger().role_of(next) == WordRole::Value;
    if (k >= 2 && word_at(view.tokens(), k - 1, "from") && (state.ledger().consumed(k - 2) || list_after)) {
      state.consume({k - 1, k + 1}, WordRole::Restated);
      continue;
    }
    if (k > 0 && word_at(view.tokens(), k - 1, "from")) continue;
    const auto said_of = std::ranges::find_if(values, [&](const PlacedValue& v) { return beside(v, k); });
    if (said_of != values.end() && holds_now(*said_of)) state.consume({k, k + 1}, WordRole::Restated);
  }
  read_the_present_of_a_result_over_no_time(state);
}

// Whether the change at `verb` is said of an amount placed as one paid every period: "my rent of
// 1,200 a month rises 3% a year" grows the rent, whatever the rate its percent went to.
bool changes_an_amount_paid_each_period(const ReaderState& state, std::size_t verb) {
  const QuestionView& view = state.view;
  const WordLedger& ledger = state.ledger();
  // Back past how often and "a" ("a month"), to the amount or the noun that names it.
  std::size_t k = verb;
  while (k > 0 && view[k - 1].kind == TokenKind::Word &&
         (is_stop_word(view[k - 1].text) || state.terms().period_of_word(view[k - 1].text) != Period::None ||
          state.terms().count_per_year(view[k - 1].text))) {
    --k;
  }
  if (k == 0) return false;
  return std::ranges::any_of(view.numbers(), [&](const StatedNumber& m) {
    const std::optional<std::size_t> input = ledger.input_of(m.position);
    if (!input || *input >= state.words.inputs.size() || !state.words.inputs[*input].amount_per_period) return false;
    const bool the_amount = k - 1 >= m.position && k - 1 < value_end(view.tokens(), m.position);
    const std::string& noun = view.words_of(k - 1).word;
    return the_amount || (!noun.empty() && (noun == m.named_before || noun == m.named_by));
  });
}

void read_change_words(ReaderState& state) {
  const QuestionView& view = state.view;
  const WordLedger& ledger = state.ledger();
  for (const StatedNumber& n : view.numbers()) {
    if (!n.change_word || !ledger.consumed(n.position)) continue;
    const std::optional<std::size_t> input = ledger.input_of(n.position);
    if (input && *input < state.words.inputs.size()) {
      const InputWords& words = state.words.inputs[*input];
      // A change in percent is a rate ("the share rises 10%"), unless it changes the rate its
      // subject names ("inflation rises by 4%").
      const bool a_rate = n.percent && state.procedure.inputs[*input].dimension == ValueDimension::rate &&
                          !changes_its_own_input(state, n, words) &&
                          !changes_an_amount_paid_each_period(state, *n.change_word);
      if (!(words.is_change || takes_growth(state, words) || n.new_level || a_rate)) continue;
      if (words.is_change && subject_is_another_input(state, n, *input)) continue;
    } else if (input || ledger.role_of(n.position) != WordRole::Value) {
      continue;  // a value of no input was read as a pair
    }
    state.consume({*n.change_word, *n.change_word + 1}, WordRole::Change);
  }
  // A move read as a pair or as two lists' ends: its word of change stands a word or two before "from".
  for (std::size_t k = 0; k + 2 < view.size(); ++k) {
    if (!view.has_class(k, WordClass::Change) || ledger.consumed(k)) continue;
    for (std::size_t from = k + 1; from <= k + 2 && from + 1 < view.size(); ++from) {
      if (word_at(view.tokens(), from, "from") && ledger.role_of(from + 1) == WordRole::Value) {
        state.consume({k, k + 1}, WordRole::Change);
      }
    }
  }
  const OutputSpec* result = asked_result(state);
  if (result == nullptr || !state.words_of(*result).stems.contains(state.terms().change_stem)) return;
  // A change a stated number is said to make is accounted for with that number above.
  const auto a_numbers_change = [&](std::size_t k) {
    return std::ranges::any_of(view.numbers(), [&](const StatedNumber& n) { return n.change_word == k; });
  };
  for (std::size_t k = view.asked().start; k < view.asked().end; ++k) {
    if (view.has_class(k, Change) && !a_numbers_change(k)) state.consume({k, k + 1}, WordRole::Asked);
  }
}

namespace {

// Whether the ordinal at i orders a thing the capability counts nothing of: "her first job", "my
// first car", not "the first payment" or "the second year".
bool orders_a_foreign_thing(const ReaderState& state, std::size_t i) {
  const QuestionView& view = state.view;
  // "her second monthly deposit": the thing is the noun past how often it falls.
  std::size_t k = i + 1;
  while (k < view.size() && view.terms().count_per_year(view[k].text)) ++k;
  if (k >= view.size() || view[k].kind != TokenKind::Word || is_stop_word(view[k].text)) return false;
  // "the first one where ...": a word that stands for the thing counts it all the same.
  if (view.terms().count_words.value_of(view[k].text) || view.terms().pronouns.contains(view[k].text)) {
    return false;
  }
  // A thing the capability takes or gives one of per position, or names itself by: "the first
  // payment", "the second firm", "a two-stage model".
  const std::string& noun = view.words_of(k).word;
  const std::string stem = word_stem(noun);
  const auto a_piece = [&](const auto& value) { return value.symbol_words.contains(noun); };
  // "a repayment" is a payment all the same.
  const auto a_payment = [&](const std::string& p) { return noun.ends_with(p); };
  return view.terms().period_of_word(view[k].text) == Period::None &&
         std::ranges::none_of(view.terms().payment_nouns, a_payment) &&
         std::ranges::none_of(state.words.inputs, a_piece) && std::ranges::none_of(state.words.outputs, a_piece) &&
         !state.words.name_noun_stems.contains(stem) && !view.terms().occasion_nouns.contains(noun);
}

}  // namespace

void account_for_words(ReaderState& state) {
  const QuestionView& view = state.view;
  const WordLedger& ledger = state.ledger();
  const std::vector<KindPhrase> kinds = kind_phrases(state);
  std::vector<Doubt> doubts;
  bool negation_said = false;  // the first negation stands for all
  const auto doubt = [&](DoubtKind kind, std::vector<std::string> words) {
    if (kind == DoubtKind::Negation && std::exchange(negation_said, true)) return;
    Doubt d{kind, std::move(words)};
    if (std::ranges::find(doubts, d) == doubts.end()) doubts.push_back(std::move(d));
  };
  const auto read_past = [&](TokenSpan span) {
    doubt(DoubtKind::UnreadWords, {written(view, span)});
    for (std::size_t k = span.first; k < span.end; ++k) state.reading.unused_tokens.push_back(k);
  };
  // A value paid down on a purchase is read by no input, wherever it was placed, but the amount
  // it leaves to finance.
  for (const StatedNumber& n : view.numbers()) {
    const std::optional<std::size_t> input = ledger.input_of(n.position);
    if (input && *input < state.words.inputs.size() && state.words.inputs[*input].amount_financed) continue;
    if (const TokenSpan down = paid_down_at(state, n.position); down.end > down.first) read_past(down);
  }
  for (std::size_t i = 0; i < view.size(); ++i) {
    // A kind of one of its groups that it does not compute. Its words read only as a period or
    // a name leave it said all the same: "annual compounding" is no continuous compounding,
    // whatever period the rate agrees with and whatever "compounding" names.
    const WordRole role = ledger.role_of(i);
    if (role == WordRole::Unread || role == WordRole::Period || role == WordRole::Frequency || role == WordRole::Name) {
      const auto not_computed = [&](const KindPhrase& kind) { return !kind.computed && within(i, kind.span); };
      if (const auto kind = std::ranges::find_if(kinds, not_computed); kind != kinds.end()) {
        doubt(DoubtKind::KindNotComputed, {written(view, kind->span), kind->group});
        for (std::size_t k = kind->span.first; k < kind->span.end; ++k) state.reading.unused_tokens.push_back(k);
        i = kind->span.end - 1;
        continue;
      }
    }
    if (ledger.consumed(i) || in_brackets_describing_a_value(view, ledger, i)) continue;
    // "her first job", "our second car": an ordinal of a thing the capability counts nothing of
    // picks none of its values.
    if (view.classes_of(i) == static_cast<std::uint16_t>(Ordinal) && orders_a_foreign_thing(state, i)) {
      state.consume({i, i + 1}, WordRole::Restated);
      continue;
    }
    if (const TokenSpan past = meaning_read_past_at(state, i); past.end > past.first) {
      read_past(past);
      i = past.end - 1;
      continue;
    }
    std::uint16_t classes = view.classes_of(i);
    // A negation that joins the two values of a pair ("20 instead of 15") negates nothing.
    if (view.in_stated_value(i)) classes &= static_cast<std::uint16_t>(~static_cast<std::uint16_t>(Negation));
    if (classes == 0) continue;
    const Phrase phrase = phrase_of(view, i);
    if (classes == static_cast<std::uint16_t>(Number) && phrase.span.end == i + 1) {
      // A value left over, with what is written against it: "8% a year" is one.
      ++state.reading.unread;
      if (const StatedNumber* n = view.number_at(i)) {
        while (i + 1 <= n->position + n->after && !ledger.consumed(i + 1)) ++i;
      }
      continue;
    }
    const bool negation = (classes & static_cast<std::uint16_t>(Negation)) != 0;
    if (negation && negates_nothing_read(state, i)) {
      state.consume({i, i + 1}, WordRole::Restated);
      continue;
    }
    const DoubtKind kind = phrase.of_two_counts ? DoubtKind::TwoCounts : DoubtKind::UnreadWords;
    doubt(negation ? DoubtKind::Negation : kind, {written(view, phrase.span)});
    for (std::size_t k = phrase.span.first; k < phrase.span.end; ++k) state.reading.unused_tokens.push_back(k);
    i = std::max(i, phrase.span.end - 1);
  }
  state.reading.doubts.insert(state.reading.doubts.end(), doubts.begin(), doubts.end());
}

}  // namespace ov::ask
