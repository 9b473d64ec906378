// The periods a question states must agree with those the capability declares for its
// values. Each input and result is per year, per the capability's own period (one period
// for all of them that say so), per no time, or of a period that changes nothing; a word of
// time, place or what is left is consumed only where its meaning agrees with the values:
// - the period written with a value ("6% a year", "$300 a month", "24 months"), or a word of
//   how often that qualifies it ("monthly returns", "a quarterly dividend of 0.60", "daily
//   volatility 1.2%"), agrees with its input's: a year with a yearly input, the capability's
//   period with a periodic one (the first such period states it, where a count per year or
//   a reconciliation of the terms has not), none with an input per no time; a span the
//   reading counted in its input's period agrees by that;
// - a word of how often in what is asked ("the monthly payment") agrees with the asked
//   result's period, and picks the result that agrees among results alike;
// - a word of how often that qualifies nothing ("paid monthly", "compounded quarterly")
//   agrees with the capability's period;
// - a word of time, place or what is left in the words of a value ("next year's dividend",
//   "the first price", "$800 million outstanding") or of what is asked ("the final
//   balance") is theirs where the input's or the result's own words say it, or where it
//   names a period that agrees.
// A word left over is named by the account of the words (accounted_words.cpp): a market
// return per year beside a riskless rate per month is not one period.
#include <algorithm>
#include <cmath>
#include <optional>

#include "ask/number_fit.h"
#include "ask/reader_state.h"
#include "ask/word_stems.h"

namespace ov::ask {
namespace {

constexpr std::size_t kWordsBeforeValue = 5;  // "monthly returns of" before "1%, 2%"
constexpr std::size_t kWordsAfterValue = 4;   // "$500 paid monthly", "4% simple interest a year"
constexpr std::uint16_t kLabelClasses =
    static_cast<std::uint16_t>(WordClass::Time) | static_cast<std::uint16_t>(WordClass::Ordinal) |
    static_cast<std::uint16_t>(WordClass::Remainder) | static_cast<std::uint16_t>(WordClass::Times) |
    static_cast<std::uint16_t>(WordClass::Present);

double per_year_of(const ReaderTerms& terms, Period p) { return p == Period::None ? 0 : terms.words_of(p).per_year; }

bool within(std::size_t i, TokenSpan span) { return i >= span.first && i < span.end; }

// The capability's own period as it is settled, value by value.
class Agreement {
 public:
  explicit Agreement(double period) : period_(period) {}

  [[nodiscard]] double period() const { return period_; }

  // Whether a value stated per `per_year` times a year (0: no period said) would agree
  // with one declared per `declared`, stating nothing.
  [[nodiscard]] bool would_agree(ValuePeriod declared, double per_year) const {
    if (per_year == 0 || declared == ValuePeriod::any) return true;
    if (declared == ValuePeriod::year) return per_year == 1;
    return declared == ValuePeriod::period && (period_ == 0 || period_ == per_year);
  }

  // The same, the first periodic value stating the capability's period.
  bool agrees(ValuePeriod declared, double per_year) {
    if (!would_agree(declared, per_year)) return false;
    if (declared == ValuePeriod::period && per_year != 0) period_ = per_year;
    return true;
  }

 private:
  double period_;
};

// The count per year the capability's count of payments, coupons or compounding says, as
// read or by its default: the period of its periodic values.
double declared_count(const ReaderState& state) {
  const InputSpec* input = state.count_per_year_input();
  if (input == nullptr) return 0;
  if (const std::optional<double> given = state.given_count_per_year()) return *given;
  return state.words_of(*input).default_per_year.value_or(0);
}

// Whether an input or a result of the capability is per its own period.
bool takes_periodic_values(const ReaderState& state) {
  const auto periodic = [](const auto& spec) { return spec.period == ValuePeriod::period; };
  return std::any_of(state.procedure.inputs.begin(), state.procedure.inputs.end(), periodic) ||
         std::any_of(state.procedure.outputs.begin(), state.procedure.outputs.end(), periodic);
}

// The tokens of a value placed into an input: the number with what is written against it,
// or a list's items.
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

// The period a number states for itself: a rate's ("6% a year"), an amount's ("$300 a
// month"), a span's unit ("24 months"); 0 where it states none.
double stated_period(const ReaderTerms& terms, const StatedNumber& n) {
  if (n.percent) return per_year_of(terms, rate_period(n));
  if (is_time_span(n)) return per_year_of(terms, n.period);
  return per_year_of(terms, n.per_period);
}

// Whether the reading counted the value in its input's own period: a span worked out in
// another unit ("30 months" as 2.5 years), a rate reconciled with the payments.
bool converted(const ReaderState& state, const InputSpec& input, const PlacedValue& value) {
  if (std::any_of(state.reading.worked_out.begin(), state.reading.worked_out.end(),
                  [&](const WorkedValue& w) { return w.input == input.symbol; })) {
    return true;
  }
  if (value.number == nullptr || !is_time_span(*value.number)) return false;
  for (const GivenInput& given : state.reading.inputs) {
    if (given.name != input.symbol) continue;
    const std::optional<double> x = numeric_value(given.value);
    return x && *x != state.tokens[value.number->position].number;
  }
  return false;
}

// The frequency written with the value at tokens [first, end): right after its percent
// ("6% annually"), a few words before it that name its input or a rate ("monthly returns
// of", "a quarterly dividend of", "an effective yearly return of"), or a few words after it
// that open no noun of their own ("$500 paid monthly"), no other number between. "Annual
// payments over 10 years" says nothing of the years, nor "0.1% and daily volatility" of
// the 0.1%.
const StatedFrequency* frequency_of_value(const ReaderState& state, TokenSpan value, const InputWords& input) {
  const QuestionView& view = state.view;
  const StatedFrequency* found = nullptr;
  for (const StatedFrequency& f : view.frequencies()) {
    if (f.compounding || f.ambiguous) continue;
    const std::size_t f_end = f.position + f.tokens;
    // "6% simple yearly interest" qualifies the 6% by the noun after it; "0.1% and daily
    // volatility" opens a noun phrase of its own.
    const bool opens_a_noun = f_end < view.size() && view[f_end].kind == TokenKind::Word && !is_stop_word(view[f_end].text);
    const bool names_it = opens_a_noun && (input.stems.contains(word_stem(view.words_of(f_end).word)) ||
                                           state.terms().rate_nouns.contains(view.words_of(f_end).word));
    const bool before = f_end <= value.first && value.first - f_end <= kWordsBeforeValue;
    const bool after = f.position >= value.end && f.position - value.end < kWordsAfterValue && (!opens_a_noun || names_it);
    if (!before && !after) continue;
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

// Whether token k is a word of a frequency, which says how often, whatever value it stands
// near: its agreement is the frequency's own.
bool in_a_frequency(const QuestionView& view, std::size_t k) {
  return std::any_of(view.frequencies().begin(), view.frequencies().end(),
                     [&](const StatedFrequency& f) { return k >= f.position && k < f.position + f.tokens; });
}

// The words of a value's clause around it: back to the value or the sentence end before
// it, at most a few words on.
TokenSpan clause_of(const QuestionView& view, TokenSpan value) {
  std::size_t first = value.first;
  while (first > 0 && view[first - 1].kind != TokenKind::Number && !ends_sentence(view[first - 1])) --first;
  std::size_t end = value.end;
  while (end < view.size() && end < value.end + kWordsAfterValue && view[end].kind != TokenKind::Number &&
         !ends_sentence(view[end])) {
    ++end;
  }
  return {first, end};
}

// The result the question asks for: its target, else the capability's primary result.
const OutputSpec* asked_result(const ReaderState& state) {
  const std::string& symbol = state.reading.target.value_or(state.procedure.primary);
  const auto& outputs = state.procedure.outputs;
  const auto found = std::find_if(outputs.begin(), outputs.end(), [&](const OutputSpec& o) { return o.symbol == symbol; });
  return found == outputs.end() ? nullptr : &*found;
}

// The count per year a word of time at k names: a period ("years"), or how often ("yearly").
double per_year_named(const ReaderState& state, std::size_t k) {
  const Period period = state.terms().period_of_word(state.view.words_of(k).word);
  if (period != Period::None) return per_year_of(state.terms(), period);
  if (!state.view.has_class(k, WordClass::Time)) return 0;
  const std::optional<double> count = state.terms().count_per_year(state.view[k].text);
  return count && std::isfinite(*count) ? *count : 0;
}

// Whether the value is one there now: its words say so ("value today", "invested now"), it
// is an amount per no time whose words say no later moment ("future", "end"), or a list of
// flows from now on.
bool there_now(const ReaderState& state, ValueDimension dimension, ValuePeriod period, const WordSet& words,
               bool from_now = false) {
  return from_now || holds_any(words, state.terms().present) ||
         (dimension == ValueDimension::money && period == ValuePeriod::none && !holds_any(words, state.terms().later));
}

// Whether the reading took a timing of payments at each period's start: "at the start of
// each year", "the first one today".
bool paid_in_advance(const ReaderState& state) {
  const auto& timings = state.view.timings();
  return std::any_of(timings.begin(), timings.end(), [&](const StatedTiming& t) {
    return t.at_start && state.ledger().any_consumed({t.position, t.position + t.tokens});
  });
}

// Whether a word at k agrees with a value of the declared period whose words are `stems`:
// a word of them, a period that agrees, or a period named where they say "period" ("the
// prices of the first year" of a result in "first-period money"). The moment now agrees
// with a value there now.
bool agrees_as_label(const ReaderState& state, const Agreement& agreement, const WordSet& stems, ValuePeriod declared,
                     std::size_t k, bool now = false) {
  const QuestionView& view = state.view;
  if (view.has_class(k, WordClass::Present)) return now || stems.contains(word_stem(view.words_of(k).word));
  // A word of how often ("yearly") says how often, whatever words share its stem. An
  // ordinal picks what its noun names: with payments in advance "the last deposit" falls a
  // period before the end of the last period.
  const bool how_often = state.terms().count_per_year(view[k].text).has_value();
  const bool picks_another = view.has_class(k, WordClass::Ordinal) && k + 1 < view.size() &&
                             view[k + 1].kind == TokenKind::Word &&
                             !stems.contains(word_stem(view.words_of(k + 1).word)) &&
                             state.terms().period_of_word(view.words_of(k + 1).word) == Period::None &&
                             paid_in_advance(state);
  if (!how_often && !picks_another && stems.contains(word_stem(view.words_of(k).word))) return true;
  const double per_year = per_year_named(state, k);
  if (per_year == 0) return false;
  // "the first year" where the words say "the first period".
  const bool names_its_period = state.terms().period_of_word(view.words_of(k).word) != Period::None && k > 0 &&
                                view.has_class(k - 1, WordClass::Ordinal) &&
                                stems.contains(word_stem(view.words_of(k - 1).word)) &&
                                stems.contains(word_stem(state.terms().any_period.singular));
  return agreement.would_agree(declared, per_year) ||
         (names_its_period && agreement.would_agree(ValuePeriod::period, per_year));
}

// The place and what is left said next to a span or a restated count: "1 year left", "with
// 10 years remaining", "across the past four years", "the next four ages".
void consume_words_of_spans(ReaderState& state) {
  constexpr std::size_t kNear = 2;
  const QuestionView& view = state.view;
  for (const StatedNumber& n : view.numbers()) {
    const bool restated = state.ledger().role_of(n.position) == WordRole::Restated;
    if (!(is_time_span(n) || restated) || !state.ledger().consumed(n.position)) continue;
    const std::size_t end = n.position + 1 + n.after;
    // "5 years from now"
    for (std::size_t k = end; k < std::min(view.size(), end + kNear); ++k) {
      if (view.has_class(k, WordClass::Remainder) || view.has_class(k, WordClass::Present)) {
        state.consume({k, k + 1}, WordRole::Period);
      }
    }
    for (std::size_t k = n.position > kNear ? n.position - kNear : 0; k < n.position; ++k) {
      if (view.has_class(k, WordClass::Ordinal) || view.has_class(k, WordClass::Remainder)) {
        state.consume({k, k + 1}, WordRole::Period);
      }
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
  // "over the next years": a place said of a period the reading took; "the first monthly
  // payment" picks a payment.
  for (std::size_t k = 0; k + 1 < view.size(); ++k) {
    if (view.has_class(k, WordClass::Ordinal) && !state.ledger().consumed(k) &&
        state.terms().period_of_word(view[k + 1].text) != Period::None && state.ledger().consumed(k + 1)) {
      state.consume({k, k + 1}, WordRole::Period);
    }
  }
}

}  // namespace

void agree_periods(ReaderState& state) {
  const QuestionView& view = state.view;
  const ReaderTerms& terms = state.terms();
  Agreement agreement(state.periods_per_year != 0 ? state.periods_per_year : declared_count(state));
  // "How long" asks for a span in years, unless what is asked names its unit: a result
  // counted in the capability's periods is then counted in years.
  const AskedPhrase& asked = view.asked();
  if (const OutputSpec* result = asked_result(state);
      agreement.period() == 0 && result != nullptr && result->dimension == ValueDimension::span &&
      result->period == ValuePeriod::period) {
    // A word of time of no stated value ("how many years", "in months"), a period of any
    // length or the payments counted ("how many periods", "how many payments").
    bool unit_named = false;
    for (std::size_t k = asked.start; k < asked.end; ++k) {
      const std::string& word = view.words_of(k).word;
      unit_named = unit_named || (view.has_class(k, WordClass::Time) && !view.in_stated_value(k)) ||
                   word == terms.any_period.singular || terms.payment_nouns.contains(word);
    }
    if (!unit_named) agreement.agrees(ValuePeriod::period, 1);
  }
  const auto take = [&](TokenSpan span, std::optional<std::size_t> input = std::nullopt) {
    state.reading.ledger.consume(span, WordRole::Period, input.value_or(WordLedger::kNoInput));
  };
  const std::vector<PlacedValue> values = placed_values(state);
  // A period the capability's own words count ("one year from now" of its "one period from
  // now"), or the unit of a span that says again how many values a list holds ("over 5
  // years" of five yearly flows), is the capability's own.
  if (takes_periodic_values(state)) {
    for (std::size_t k = 0; k < view.size(); ++k) {
      const WordRole role = state.ledger().role_of(k);
      const Period period = terms.period_of_word(view.words_of(k).word);
      if ((role == WordRole::Name || role == WordRole::Restated) && period != Period::None) {
        agreement.agrees(ValuePeriod::period, per_year_of(terms, period));
      }
    }
  }
  // The values, in the order written: the first periodic one states the period.
  std::vector<const InputSpec*> rates_said, rates_unsaid;  // said per a period other than a year, or per none
  for (const PlacedValue& value : values) {
    const InputSpec& input = state.procedure.inputs[value.input];
    // A span is in its own unit: "paid yearly for 5 years" says nothing of the 5 years.
    const bool span = value.number != nullptr && is_time_span(*value.number);
    const StatedFrequency* f = span ? nullptr : frequency_of_value(state, value.span, state.words.inputs[value.input]);
    if (f != nullptr && state.ledger().any_consumed({f->position, f->position + f->tokens})) f = nullptr;
    const double own = value.number != nullptr ? stated_period(terms, *value.number) : 0;
    const bool counted = converted(state, input, value);
    // "the first 12 months" counted as payments made: months of the capability's periods.
    const bool span_of_periods = value.number != nullptr && is_time_span(*value.number) &&
                                 input.dimension == ValueDimension::count;
    const bool a_rate = input_class(input) == InputClass::Scalar && input.dimension == ValueDimension::rate &&
                        input.period == ValuePeriod::period && !counted;
    if (a_rate && own == 0) rates_unsaid.push_back(&input);
    if (a_rate && own > 1) rates_said.push_back(&input);
    if (counted || agreement.agrees(span_of_periods ? ValuePeriod::period : input.period, own)) {
      state.consume_but_timing(value.span, WordRole::Period, value.input);
    } else {
      state.reading.doubts.push_back({DoubtKind::PeriodDisagrees, {state.tokens[value.span.first].source, input.symbol}});
    }
    if (f != nullptr && (counted || agreement.agrees(input.period, f->per_year))) {
      take({f->position, f->position + f->tokens}, value.input);
    }
  }
  // A rate said per month is no reason to read another rate written without its period as a
  // month's ("risk-free 0.3% a month, market return 10%"), unless both measure one series.
  for (const InputSpec* unsaid : rates_unsaid) {
    const auto same_series = [&](const InputSpec* said) { return terms.in_one_series(said->symbol, unsaid->symbol); };
    if (rates_said.empty() || std::any_of(rates_said.begin(), rates_said.end(), same_series)) continue;
    const auto value = std::find_if(values.begin(), values.end(), [&](const PlacedValue& v) {
      return &state.procedure.inputs[v.input] == unsaid;
    });
    state.reading.doubts.push_back({DoubtKind::RatePeriodUnsaid, {state.tokens[value->span.first].source}});
  }
  // What is asked: its result is the one that accounts for its words of time, place and
  // what is left, "the average yearly growth" a rate per year, not the growth over the span.
  std::vector<std::size_t> asked_words;
  for (std::size_t k = asked.start; k < asked.end; ++k) {
    if ((view.classes_of(k) & kLabelClasses) != 0 && !state.ledger().consumed(k)) asked_words.push_back(k);
  }
  const auto accounts_for_all = [&](const OutputSpec& o) {
    const OutputWords& words = state.words_of(o);
    const bool now = there_now(state, o.dimension, o.period, words.words);
    return std::all_of(asked_words.begin(), asked_words.end(),
                       [&](std::size_t k) { return agrees_as_label(state, agreement, words.stems, o.period, k, now); });
  };
  const OutputSpec* result = asked_result(state);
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
    const OutputWords& words = state.words_of(*result);
    const bool now = there_now(state, result->dimension, result->period, words.words);
    for (const std::size_t k : asked_words) {
      if (!agrees_as_label(state, agreement, words.stems, result->period, k, now)) continue;
      agreement.agrees(result->period, per_year_named(state, k));
      take({k, k + 1});
    }
  }
  // How often something happens where no value is qualified: with the capability's period;
  // a yearly rate compounded once a year where nothing counts times a year.
  const bool periodic = takes_periodic_values(state);
  for (const StatedFrequency& f : view.frequencies()) {
    const TokenSpan span{f.position, f.position + f.tokens};
    if (f.ambiguous || state.ledger().any_consumed(span) || within(f.position, {asked.start, asked.end})) continue;
    const bool agrees = periodic ? agreement.agrees(ValuePeriod::period, f.per_year)
                                 : agreement.period() == f.per_year ||
                                       (f.compounding && f.per_year == 1 && state.count_per_year_input() == nullptr);
    if (agrees) take(span);
  }
  // The words of a value's clause: its input's own, a period that agrees, what is left of
  // an amount there now.
  for (const PlacedValue& value : values) {
    const InputSpec& input = state.procedure.inputs[value.input];
    const InputWords& words = state.words.inputs[value.input];
    const bool sum_now = input.dimension == ValueDimension::money && input.period == ValuePeriod::none;
    const bool now = there_now(state, input.dimension, input.period, words.words, words.starts_at_time_zero);
    const TokenSpan clause = clause_of(view, value.span);
    for (std::size_t k = clause.first; k < clause.end; ++k) {
      // A frequency agrees as a frequency, except with data whose spacing changes nothing.
      if (within(k, value.span) || state.ledger().consumed(k) || (view.classes_of(k) & kLabelClasses) == 0 ||
          (in_a_frequency(view, k) && input.period != ValuePeriod::any)) {
        continue;
      }
      const bool left_of_it = sum_now && view.has_class(k, WordClass::Remainder) && k >= value.span.end;
      const bool any_time = input.period == ValuePeriod::any && view.has_class(k, WordClass::Time);
      if (left_of_it || any_time || agrees_as_label(state, agreement, words.stems, input.period, k, now)) {
        agreement.agrees(input.period, per_year_named(state, k));
        take({k, k + 1}, value.input);
      }
    }
  }
  consume_words_of_spans(state);
}

}  // namespace ov::ask
