// The periods a question states must agree with those the capability declares for its
// values. Each input and result is per year, per the capability's own period (one period
// for all of them that say so), per no time, or indifferent to its period; a word of time
// is consumed only where its period agrees:
// - the period written with a value ("6% a year", "$300 a month", "24 months") or a word of
//   how often that qualifies it ("monthly returns", "a quarterly dividend of 0.60", "daily
//   volatility 1.2%") agrees with the input's: a year with a yearly input, the capability's
//   period with a periodic one (the first such period states it, where a count per year or
//   a reconciliation of the terms has not), none with an input per no time; a span is
//   counted in its input's period, which the reading has converted it to;
// - a word of how often that nothing qualifies ("paid monthly", "each month", "compounded
//   quarterly") agrees with the capability's period;
// - a word of how often in what is asked ("the monthly payment") agrees with the asked
//   result's period;
// - a word of time that names an input or a result with a value ("next year's dividend",
//   "the one-year rate") is its own.
// A word of time left over is named by the account of the words (accounted_words.cpp):
// "9% a year" beside a risk-free rate of "0.3% a month" is not read as one period.
#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <cmath>
#include <optional>

#include "ask/number_fit.h"
#include "ask/reader_state.h"
#include "ask/word_stems.h"

namespace ov::ask {
namespace {

constexpr std::size_t kWordsBeforeValue = 5;  // "monthly returns of" before "1%, 2%"
constexpr std::size_t kWordsAfterValue = 4;   // "$500 paid monthly", "4% simple interest a year"

struct Agreement {
  const ReaderState& state;
  double period = 0;  // the capability's own period as a count per year; 0 while unsaid
  struct Agreed {
    TokenSpan span;
    std::size_t input = WordLedger::kNoInput;  // the input whose value the words state
  };
  std::vector<Agreed> agreed;

  // Whether it would agree, stating nothing.
  [[nodiscard]] bool would_agree(ValuePeriod declared, double per_year) const {
    if (per_year == 0 || declared == ValuePeriod::any) return true;
    if (declared == ValuePeriod::year) return per_year == 1;
    return declared == ValuePeriod::period && (period == 0 || period == per_year);
  }

  // Whether a value stated per `per_year` times a year (0: no period said) agrees with a
  // value declared per `declared`; a periodic value may state the capability's period.
  bool agrees(ValuePeriod declared, double per_year) {
    if (per_year == 0 || declared == ValuePeriod::any) return true;
    switch (declared) {
      case ValuePeriod::year: return per_year == 1;
      case ValuePeriod::period:
        if (period == 0) period = per_year;
        return period == per_year;
      default: return false;
    }
  }
};

double per_year_of(const ReaderTerms& terms, Period p) { return p == Period::None ? 0 : terms.words_of(p).per_year; }

// The count per year the capability's count of payments, coupons or compounding says, as
// read or by its default: the period of its periodic values.
double declared_count(const ReaderState& state) {
  for (std::size_t k = 0; k < state.procedure.inputs.size(); ++k) {
    const InputSpec& input = state.procedure.inputs[k];
    if (input.dimension != ValueDimension::frequency) continue;
    if (const auto found = state.assigned.find(input.symbol); found != state.assigned.end()) {
      return numeric_value(found->second).value_or(0);
    }
    for (const GivenInput& given : state.reading.inputs) {
      if (given.name == input.symbol) return numeric_value(given.value).value_or(0);
    }
    return state.words.inputs[k].default_per_year.value_or(0);
  }
  return 0;
}

// The frequency written with the value at tokens [first, end): right after its percent
// ("6% annually"), a few words before it that name its input ("monthly returns of", "a
// quarterly dividend of", "daily volatility") or a few words after it ("$500 paid
// monthly"), no other number between. "Annual payments over 10 years" says nothing of the
// years.
const StatedFrequency* frequency_of_value(const QuestionView& view, TokenSpan value, const InputWords& input) {
  const StatedFrequency* found = nullptr;
  for (const StatedFrequency& f : view.frequencies()) {
    if (f.compounding || f.ambiguous) continue;
    const std::size_t f_end = f.position + f.tokens;
    const bool before = f_end <= value.first && value.first - f_end <= kWordsBeforeValue;
    // "0.1% and daily volatility 2%": a frequency before a noun is that noun's.
    const bool opens_a_noun = f_end < view.size() && view[f_end].kind == TokenKind::Word && !is_stop_word(view[f_end].text);
    const bool after = f.position >= value.end && f.position - value.end < kWordsAfterValue && !opens_a_noun;
    if (!before && !after) continue;
    const TokenSpan between = before ? TokenSpan{f_end, value.first} : TokenSpan{value.end, f.position};
    bool clear = true;
    bool names_another = false;
    for (std::size_t k = between.first; k < between.end; ++k) {
      clear = clear && view[k].kind == TokenKind::Word;
      if (before && clear && !is_stop_word(view[k].text)) {
        names_another = names_another || !input.stems.contains(word_stem(view.words_of(k).word));
      }
    }
    if (clear && !names_another && (found == nullptr || after)) found = &f;
  }
  return found;
}

// The tokens of each value placed into an input, by input: the number with what is
// written against it, or a list's items.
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

bool was_worked_out(const ReaderState& state, const std::string& symbol) {
  return std::any_of(state.reading.worked_out.begin(), state.reading.worked_out.end(),
                     [&](const WorkedValue& w) { return w.input == symbol; });
}

bool within(std::size_t i, TokenSpan span) { return i >= span.first && i < span.end; }

// Whether an input or a result of the capability is per its own period.
bool takes_periodic_values(const ReaderState& state) {
  const auto periodic = [](const auto& spec) { return spec.period == ValuePeriod::period; };
  return std::any_of(state.procedure.inputs.begin(), state.procedure.inputs.end(), periodic) ||
         std::any_of(state.procedure.outputs.begin(), state.procedure.outputs.end(), periodic);
}

// Whether the result accounts for the word at k of what is asked: a word of its own, or a
// period that agrees with its period.
bool accounts_for(const ReaderState& state, const Agreement& agreement, const OutputSpec& result, std::size_t k) {
  const QuestionView& view = state.view;
  const Period period = state.terms().period_of_word(view.words_of(k).word);
  const double per_year = period != Period::None ? per_year_of(state.terms(), period)
                          : view.has_class(k, WordClass::Time) ? state.terms().count_per_year(view[k].text).value_or(0)
                                                                : 0;
  const WordSet& stems = state.words_of(result).stems;
  return stems.contains(word_stem(view.words_of(k).word)) ||
         (per_year != 0 && agreement.would_agree(result.period, per_year)) ||
         (period != Period::None && stems.contains(word_stem(state.terms().any_period.singular)) &&
          agreement.would_agree(ValuePeriod::period, per_year));
}

// The result the question asks for: its target, else the capability's primary result.
const OutputSpec* asked_result(const ReaderState& state) {
  const std::string& symbol = state.reading.target.value_or(state.procedure.primary);
  const auto& outputs = state.procedure.outputs;
  const auto found = std::find_if(outputs.begin(), outputs.end(), [&](const OutputSpec& o) { return o.symbol == symbol; });
  return found == outputs.end() ? nullptr : &*found;
}

// What is left of a span, or which one it is, said next to a span the reading took: "1 year
// left", "with 10 years remaining", "over the last five years", "the next 3 years".
void consume_words_of_spans(ReaderState& state) {
  constexpr std::size_t kNear = 2;
  const QuestionView& view = state.view;
  for (const StatedNumber& n : view.numbers()) {
    if (!is_time_span(n) || !state.ledger().consumed(n.position)) continue;
    const std::size_t end = n.position + 1 + n.after;
    for (std::size_t k = end; k < std::min(view.size(), end + kNear); ++k) {
      if (view.has_class(k, WordClass::Remainder)) state.consume({k, k + 1}, WordRole::Period);
    }
    for (std::size_t k = n.position > kNear ? n.position - kNear : 0; k < n.position; ++k) {
      if (view.has_class(k, WordClass::Ordinal) || view.has_class(k, WordClass::Remainder)) {
        state.consume({k, k + 1}, WordRole::Period);
      }
    }
  }
}

}  // namespace

void debug_numbers(const QuestionView& view);
void agree_periods(ReaderState& state) {
  if (const char* key = std::getenv("OV_LEDGER"); key != nullptr && state.procedure.key == key) debug_numbers(state.view);
  const QuestionView& view = state.view;
  const ReaderTerms& terms = state.terms();
  Agreement agreement{state, state.periods_per_year != 0 ? state.periods_per_year : declared_count(state), {}};
  std::vector<const StatedFrequency*> placed_frequencies;
  // The values, in the order written: the first periodic one states the period.
  for (const PlacedValue& value : placed_values(state)) {
    const InputSpec& input = state.procedure.inputs[value.input];
    const StatedFrequency* f = frequency_of_value(view, value.span, state.words.inputs[value.input]);
    if (f != nullptr && state.ledger().any_consumed({f->position, f->position + f->tokens})) f = nullptr;
    const double own = value.number != nullptr ? stated_period(terms, *value.number) : 0;
    // A span was counted in its input's period (except in the capability's own periods,
    // which it states); a reconciled value in the capability's.
    const bool converted = (value.number != nullptr && is_time_span(*value.number) && input.period != ValuePeriod::period) ||
                           was_worked_out(state, input.symbol);
    if (converted || agreement.agrees(input.period, own)) {
      agreement.agreed.push_back({value.span, value.input});
    } else {
      state.reading.doubts.push_back(
          {DoubtKind::PeriodDisagrees, {state.tokens[value.span.first].source, input.symbol}});
    }
    if (f != nullptr && (converted || agreement.agrees(input.period, f->per_year))) {
      agreement.agreed.push_back({{f->position, f->position + f->tokens}, value.input});
      placed_frequencies.push_back(f);
    }
  }
  // How often something happens, where no value is qualified: in what is asked it agrees
  // with the asked result's period, elsewhere with the capability's. The asked result is
  // the one that accounts for the words of time, place and what is left in what is asked:
  // "the average yearly growth" asks for a rate per year, not the growth over the span.
  const AskedPhrase& asked = view.asked();
  constexpr std::uint16_t kLabelClasses = static_cast<std::uint16_t>(WordClass::Time) |
                                          static_cast<std::uint16_t>(WordClass::Ordinal) |
                                          static_cast<std::uint16_t>(WordClass::Remainder);
  std::vector<std::size_t> asked_words;
  for (std::size_t k = asked.start; k < asked.end; ++k) {
    if ((view.classes_of(k) & kLabelClasses) != 0 && !state.ledger().consumed(k)) asked_words.push_back(k);
  }
  const auto accounts_for_all = [&](const OutputSpec& o) {
    return std::all_of(asked_words.begin(), asked_words.end(), [&](std::size_t k) { return accounts_for(state, agreement, o, k); });
  };
  const OutputSpec* result = asked_result(state);
  if (result != nullptr && !accounts_for_all(*result)) {
    const OutputSpec* other = nullptr;
    for (const OutputSpec& o : state.procedure.outputs) {
      if (&o == result || !accounts_for_all(o)) continue;
      other = other == nullptr ? &o : result;  // two alike: keep the one asked
    }
    if (other != nullptr && other != result) {
      result = other;
      state.reading.target = other->symbol;
    }
  }
  const auto unplaced = [&](const StatedFrequency& f) {
    return !f.ambiguous && !state.ledger().any_consumed({f.position, f.position + f.tokens}) &&
           std::find(placed_frequencies.begin(), placed_frequencies.end(), &f) == placed_frequencies.end();
  };
  const auto of_asked = [&](const StatedFrequency& f) {
    return result != nullptr && f.position >= asked.start && f.position < asked.end;
  };
  for (const StatedFrequency& f : view.frequencies()) {
    if (std::getenv("OV_LEDGER")) std::fprintf(stderr, "asked f %zu unplaced=%d of_asked=%d start=%zu end=%zu res=%s\n", f.position, unplaced(f), of_asked(f), asked.start, asked.end, result ? result->symbol.c_str() : "-");
    if (unplaced(f) && of_asked(f) && agreement.agrees(result->period, f.per_year)) {
      agreement.agreed.push_back({{f.position, f.position + f.tokens}});
    }
  }
  const bool periodic = takes_periodic_values(state);
  for (const StatedFrequency& f : view.frequencies()) {
    if (!unplaced(f) || of_asked(f)) continue;
    if (periodic ? agreement.agrees(ValuePeriod::period, f.per_year) : agreement.period == f.per_year) {
      agreement.agreed.push_back({{f.position, f.position + f.tokens}});
    }
  }
  // A word of time, place or what is left that names the input of a value near it ("next
  // year's dividend", "the first price"), or the asked result ("the final balance"); what is
  // left of an amount there now ("$800 million of bonds outstanding").
  for (const PlacedValue& value : placed_values(state)) {
    const InputSpec& input = state.procedure.inputs[value.input];
    const InputWords& words = state.words.inputs[value.input];
    const bool amount_now = input.dimension == ValueDimension::money && input.period == ValuePeriod::none;
    const std::size_t from = value.span.first > kWordsBeforeValue ? value.span.first - kWordsBeforeValue : 0;
    for (std::size_t k = from; k < std::min(view.size(), value.span.end + kWordsAfterValue); ++k) {
      if (within(k, value.span) || (view.classes_of(k) & kLabelClasses) == 0) continue;
      const bool left_of_it = amount_now && view.has_class(k, WordClass::Remainder) && k >= value.span.end;
      // "rent of $120,000 next year": the period a value is said of agrees as its own does.
      const Period period = view.has_class(k, WordClass::Time) ? terms.period_of_word(view[k].text) : Period::None;
      const bool its_period = period != Period::None && agreement.agrees(input.period, per_year_of(terms, period));
      if (left_of_it || its_period || words.stems.contains(word_stem(view.words_of(k).word))) {
        agreement.agreed.push_back({{k, k + 1}, value.input});
      }
    }
  }
  // In what is asked, a word of the asked result, or a period that agrees with its own:
  // "how many years" of a span counted in the periods of a yearly rate.
  if (result != nullptr) {
    const OutputWords& words = state.words_of(*result);
    for (std::size_t k = asked.start; k < asked.end; ++k) {
      if ((view.classes_of(k) & kLabelClasses) == 0 || state.ledger().consumed(k)) continue;
      const Period period = terms.period_of_word(view.words_of(k).word);
      // "the prices of the first year" of a result "in first-period money": a period named
      // where its words say "period" is the capability's own.
      const bool of_its_period = period != Period::None && words.stems.contains(word_stem(terms.any_period.singular)) &&
                                 agreement.agrees(ValuePeriod::period, per_year_of(terms, period));
      if (words.stems.contains(word_stem(view.words_of(k).word)) || of_its_period ||
          (period != Period::None && agreement.agrees(result->period, per_year_of(terms, period)))) {
        agreement.agreed.push_back({{k, k + 1}});
      }
    }
  }
  for (const Agreement::Agreed& a : agreement.agreed) state.reading.ledger.consume(a.span, WordRole::Period, a.input);
  consume_words_of_spans(state);
}

}  // namespace ov::ask
// DEBUG
#include <cstdio>
namespace ov::ask {
void debug_numbers(const QuestionView& view) {
  for (const StatedNumber& n : view.numbers()) {
    std::fprintf(stderr, "num %zu %s period=%d per=%d after=%zu\n", n.position, view[n.position].source.c_str(),
                 static_cast<int>(n.period), static_cast<int>(n.per_period), n.after);
  }
  for (const StatedFrequency& f : view.frequencies()) {
    std::fprintf(stderr, "freq %zu +%zu per_year=%g recurs=%d comp=%d\n", f.position, f.tokens, f.per_year, f.recurs, f.compounding);
  }
}
}
