// A capability that takes a rate per period and a count of periods works in the periods in
// which things happen: the payments', else the compounding's, else the rate's own. The
// stated terms are reconciled with them as a financial calculator does:
// - a yearly rate (or one with no period) over payments or compounding m times a year is
//   nominal: r / m a period ("7% with $200 a month": 7/12% a month);
// - compounding at another frequency than the payments is the equivalent rate of a payment
//   period, as for a general annuity: (1 + r/m)^(m/P) - 1, and a rate for another period
//   likewise (1 + r)^(R/P) - 1 ("6% compounded quarterly" over monthly deposits);
// - a span is counted in those periods: "for 30 years" of monthly deposits is 360.
// Two payment frequencies, or a span of no whole number of periods, have no such reading: the
// reading is doubted.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "ask/number_fit.h"
#include "ask/reader_state.h"
#include "ask/word_classes.h"
#include "ask/word_stems.h"
#include "ask/written_amounts.h"
#include "num/decimal_shift.h"

namespace ov::ask {
namespace {

struct PeriodicInputs {
  std::vector<const InputSpec*> rates;  // rates per period: the interest rate, a growth rate
  const InputSpec* periods = nullptr;   // the count of periods
  const InputSpec* payment = nullptr;   // the amount that falls every period
};

// The inputs a conversion touches; none where the capability counts payments a year itself,
// or takes neither a rate per period nor payments it counts.
std::optional<PeriodicInputs> periodic_inputs(const ReaderState& state) {
  PeriodicInputs out;
  for (const InputSpec& input : state.procedure.inputs) {
    const InputWords& words = state.words_of(input);
    if (words.count_per_year) return std::nullopt;
    if (words.rate_per_any_period) out.rates.push_back(&input);
    if (out.periods == nullptr && words.counts_periods) out.periods = &input;
    if (out.payment == nullptr && words.amount_per_period) out.payment = &input;
  }
  // One that finds the rate ("the monthly rate of a loan repaid 500 a month") counts periods too.
  if (out.rates.empty() && (out.payment == nullptr || out.periods == nullptr)) return std::nullopt;
  return out;
}

// How often things happen, each as a count per year; 0 where the question does not say.
struct StatedCounts {
  double payments = 0;
  double compounding = 0;
  std::vector<const StatedFrequency*> frequencies;  // the words that said them
  bool disagree = false;  // two different counts for payments, or for compounding
};

void take_count(double& count, double stated, bool& disagree) {
  if (count != 0 && count != stated) disagree = true;
  count = stated;
}

const StatedNumber* placed_number(const ReaderState& state, const InputSpec* input) {
  if (input == nullptr) return nullptr;
  const std::optional<std::size_t> placed = state.number_of(input->symbol);
  return placed ? state.view.number_at(*placed) : nullptr;
}

StatedCounts stated_counts(const ReaderState& state, const PeriodicInputs& periodic) {
  StatedCounts out;
  for (const StatedFrequency& f : state.view.frequencies()) {
    if (f.qualifies_rate() || !(f.per_year > 0) || std::isinf(f.per_year)) continue;
    // "250 paid quarterly" are payments it does not take.
    if (!f.compounding && periodic.payment == nullptr) continue;
    take_count(f.compounding ? out.compounding : out.payments, f.per_year, out.disagree);
    out.frequencies.push_back(&f);
  }
  // "$200 a month": the period the amount is stated for.
  if (const StatedNumber* paid = placed_number(state, periodic.payment); paid != nullptr && !paid->percent &&
                                                                         paid->per_period != Period::None) {
    take_count(out.payments, state.terms().words_of(paid->per_period).per_year, out.disagree);
  }
  return out;
}

// The count per year of the period a rate is stated for ("1.5% per quarter"); 0 for none.
double rate_count(const ReaderState& state, const StatedNumber& rate) {
  const ReaderTerms& terms = state.terms();
  if (const Period period = rate_period(rate); period != Period::None) return terms.words_of(period).per_year;
  // A frequency that qualifies a rate, where it is the question's only one.
  double found = 0;
  for (const StatedFrequency& f : state.view.frequencies()) {
    if (!f.qualifies_rate() || std::isinf(f.per_year)) continue;
    if (found != 0 && found != f.per_year) return 0;
    found = f.per_year;
  }
  return found;
}

// The rate of one of `per_year` periods a year, from one stated for `rate_per_year` (0: none,
// a yearly nominal rate) and compounding (0: unsaid); none where nothing reconciles them.
std::optional<double> rate_per_period(double rate, double rate_per_year, double compounding, double per_year) {
  if (rate_per_year == 0 || rate_per_year == 1) {
    // Nominal over periods shorter than a year; over longer ones it compounds into theirs.
    const double m = compounding != 0 ? compounding : std::max(per_year, 1.0);
    // Divided as written: 3.6% a year over 12 periods is 0.003 a period.
    if (m == per_year) {
      return per_year == std::trunc(per_year) ? num::divide_as_written(rate, static_cast<long long>(per_year)) : rate / per_year;
    }
    return std::pow(1 + rate / m, m / per_year) - 1;
  }
  if (compounding != 0 && compounding != rate_per_year) return std::nullopt;
  if (rate_per_year == per_year) return rate;
  return std::pow(1 + rate, rate_per_year / per_year) - 1;
}

// The periods the capability works in: "12 periods a year".
std::string periods_a_year(double per_year) {
  return number_text(per_year) + (per_year == 1 ? " period a year" : " periods a year");
}

// A span counted as written ("for 18 months") sets the length of the capability's periods
// only where a rate says it too: a rate with no period is a year's, so "6%" beside it is doubted.
void doubt_span_beside_a_yearly_rate(ReaderState& state, const PeriodicInputs& periodic, const StatedNumber* rate) {
  const StatedNumber* span = placed_number(state, periodic.periods);
  if (rate == nullptr || span == nullptr || !is_time_span(*span) || per_any_period(state, *rate)) return;
  if (state.terms().years_in(span->period) == 1.0) return;
  const auto placed = numeric_value(state.assigned.at(periodic.periods->symbol));
  if (!placed || *placed != state.tokens[span->position].number) return;  // counted in years
  state.reading.doubts.push_back({DoubtKind::RatePeriodUnsaid, {state.tokens[rate->position].source}});
}

// How the rate per period came of the stated one: "6% a year over 12 periods a year".
std::string rate_working(const ReaderTerms& terms, double rate, double rate_per_year, double compounding,
                         double per_year) {
  const bool yearly = rate_per_year == 0 || rate_per_year == 1;
  const Period period = yearly ? Period::None : terms.period_with_count(rate_per_year);
  std::string out = number_text(num::shift_point_left(rate, -2)) + "% ";
  if (yearly) out += "a year";
  else if (period != Period::None) out += "a " + terms.words_of(period).singular;
  else out += "a period of " + number_text(rate_per_year) + " a year";
  const double m = compounding != 0 ? compounding : per_year;
  if (!yearly) out += " compounded";
  else if (m != per_year) out += " compounded " + number_text(m) + (m == 1 ? " time a year," : " times a year,");
  return out + " over " + periods_a_year(per_year);
}

constexpr std::size_t kWordsBetween = 2;  // "6 level annual payments"

// The free input that counts a span in years alone, beside a count of payments a year.
const InputSpec* term_in_years(const ReaderState& state) {
  const ReaderTerms& terms = state.terms();
  const Period year = terms.period_with_count(1);
  const Period month = terms.period_with_count(12);
  bool counts_per_year = false;
  const InputSpec* term = nullptr;
  for (const InputSpec& input : state.procedure.inputs) {
    const InputWords& words = state.words_of(input);
    if (input.type == "integer" && !words.count_per_year) return nullptr;  // "after 50 payments": no term
    counts_per_year = counts_per_year || words.count_per_year;
    if (state.has(input.symbol) || input.type == "integer" || words.count_per_year || !counts_time(words)) continue;
    if (counted_period(words, year) == year && counted_period(words, month) == year) term = &input;
  }
  return counts_per_year ? term : nullptr;
}

// The number of the last one ("the final payment"): the term's years times payments a year.
std::optional<std::int64_t> count_over_the_term(const ReaderState& state) {
  std::optional<double> years;
  for (const InputSpec& input : state.procedure.inputs) {
    if (input.dimension != ValueDimension::span || input.period != ValuePeriod::year) continue;
    if (const auto read = state.assigned.find(input.symbol); read != state.assigned.end()) {
      years = numeric_value(read->second);
    }
  }
  const std::optional<double> per_year = settled_payments_per_year(state);
  if (!years || !per_year) return std::nullopt;
  const double count = *years * *per_year;
  if (!(count >= 1) || std::abs(count - std::round(count)) > 1e-9) return std::nullopt;
  return std::llround(count);
}

// The payments a number counts: "40 payments", "3 years of payments" (36 when monthly).
std::optional<double> payments_counted(const ReaderState& state, const StatedNumber& n, const InputWords& words,
                                       std::size_t& end) {
  const double value = state.tokens[n.position].number;
  end = n.position + n.after + 1;
  if (!n.counted.empty() && words.stems.contains(word_stem(n.counted))) {
    if (end < state.tokens.size() && normalize_word(state.view.words_of(end).word) == n.counted) ++end;
    return value;
  }
  if (!is_time_span(n) || !word_at(state.tokens, end, "of") || end + 1 >= state.tokens.size() ||
      !words.stems.contains(word_stem(state.view.words_of(end + 1).word))) {
    return std::nullopt;
  }
  const std::optional<double> per_year = settled_payments_per_year(state);
  if (!per_year) return std::nullopt;
  end += 2;
  return num::scale_as_written(value, *per_year, state.terms().words_of(n.period).per_year);
}

// "with 40 payments left": the count still to come gives the count made, the term's less it.
void read_remaining_count(ReaderState& state, const InputSpec& input, const InputWords& words) {
  const std::optional<std::int64_t> term = count_over_the_term(state);
  if (!term) return;
  for (const StatedNumber& n : state.view.numbers()) {
    std::size_t end = 0;
    const std::optional<double> remaining = payments_counted(state, n, words, end);
    if (!remaining || *remaining != std::trunc(*remaining) || *remaining >= static_cast<double>(*term)) continue;
    const auto remainder_at = [&](std::size_t k) {
      return k < state.tokens.size() && state.view.has_class(k, WordClass::Remainder) && !state.ledger().consumed(k);
    };
    // "40 payments left", "40 payments are left", "the remaining 40 payments".
    const bool copula = end < state.tokens.size() && is_stop_word(state.tokens[end].text);
    const std::array places = {end, copula ? end + 1 : end, n.position > 0 ? n.position - 1 : end};
    const auto said = std::ranges::find_if(places, remainder_at);
    if (said == places.end()) continue;
    std::size_t said_end = *said + 1;
    while (remainder_at(said_end)) ++said_end;  // "to go"
    state.assign_as_typed(input, static_cast<double>(*term) - *remaining);
    state.consume({std::min(*said, n.position), std::max(said_end, end)}, WordRole::Value);
    return;
  }
}

}  // namespace

bool per_any_period(const ReaderState& state, const StatedNumber& rate) {
  const std::size_t next = rate.position + rate.after + 1;
  return state.terms().says_per(state.tokens, next) && word_at(state.tokens, next + 1, state.terms().any_period.singular);
}

void read_periodic_terms(ReaderState& state) {
  const std::optional<PeriodicInputs> periodic = periodic_inputs(state);
  if (!periodic) return;
  const StatedCounts counts = stated_counts(state, *periodic);
  if (counts.disagree) {
    state.reading.doubts.push_back({DoubtKind::IntervalsDiffer, {}});
    return;
  }
  const StatedNumber* first_rate = nullptr;
  for (const InputSpec* rate : periodic->rates) {
    if ((first_rate = placed_number(state, rate)) != nullptr) break;
  }
  // Compounding says nothing of how often an amount is paid: "5,000 compounded quarterly".
  if (counts.payments == 0 && counts.compounding != 0 && placed_number(state, periodic->payment) != nullptr) return;
  double per_year = counts.payments != 0 ? counts.payments : counts.compounding;
  if (per_year == 0 && first_rate != nullptr) per_year = rate_count(state, *first_rate);
  if (per_year == 0) {
    doubt_span_beside_a_yearly_rate(state, *periodic, first_rate);
    return;
  }
  // The payments or compounding settle its period; a rate's own, only where a value is reconciled.
  if (counts.payments != 0 || counts.compounding != 0) state.periods_per_year = per_year;
  bool converted = false;
  for (const InputSpec* rate : periodic->rates) {
    const StatedNumber* n = placed_number(state, rate);
    if (n == nullptr) continue;
    const auto value = numeric_value(state.assigned.at(rate->symbol));
    if (!value || per_any_period(state, *n)) continue;
    const double stated_count = rate_count(state, *n);
    // A rate with no period where only a rate says how often is that period's; a rate for
    // the payments' period is theirs unless interest is added more often.
    const bool compounded_within = counts.compounding != 0 && counts.compounding != per_year;
    if ((stated_count == per_year && !compounded_within) ||
        (stated_count == 0 && counts.payments == 0 && counts.compounding == 0)) {
      continue;
    }
    // Payments that grow by a rate of another period grow in steps that no rate per period
    // gives: "a dividend paid quarterly, growing 4% a year" (a rate with no period is a year's).
    if (takes_growth(state, state.words_of(*rate))) {
      if ((stated_count == 0 ? 1.0 : stated_count) == per_year) continue;
      const std::string written = state.tokens[n->position].source;
      state.reading.doubts.push_back(stated_count == 0 ? Doubt{DoubtKind::RatePeriodUnsaid, {written}}
                                                       : Doubt{DoubtKind::RateOfOtherPeriod, {written}});
      return;
    }
    const std::optional<double> per_period = rate_per_period(*value, stated_count, counts.compounding, per_year);
    if (!per_period) {
      state.reading.doubts.push_back(stated_count > per_year || stated_count == 0 || stated_count == 1
                                         ? Doubt{DoubtKind::IntervalsDiffer, {}}
                                         : Doubt{DoubtKind::RateOfOtherPeriod, {state.tokens[n->position].source}});
      return;
    }
    state.assign(rate->symbol, InputValue(*per_period));
    state.reading.worked_out.push_back(
        {rate->symbol, rate_working(state.terms(), *value, stated_count, counts.compounding, per_year)});
    converted = true;
  }
  if (const StatedNumber* n = placed_number(state, periodic->periods); n != nullptr && is_time_span(*n)) {
    const ReaderTerms& terms = state.terms();
    const double span = state.tokens[n->position].number;
    const double count = num::scale_as_written(span, per_year, terms.words_of(n->period).per_year);
    // Payments come in whole periods; a single sum may wait for a part of one.
    const bool whole = std::fabs(count - std::round(count)) <= 1e-9;
    if (!whole && (periodic->payment != nullptr || periodic->periods->type == "integer")) {
      state.reading.doubts.push_back({DoubtKind::TermNotWhole, {}});
      return;
    }
    // The placement may have counted it in the rate's period; the periods read here rule.
    const double periods = whole ? std::round(count) : count;
    const auto placed = numeric_value(state.assigned.at(periodic->periods->symbol));
    if (!placed || std::fabs(*placed - periods) > 1e-9 * std::max(1.0, periods)) {
      state.assign_as_typed(*periodic->periods, periods);
      const PeriodWords& unit = terms.words_of(n->period);
      const std::string text = number_text(span) + " " + (span == 1 ? unit.singular : unit.plural) + " at ";
      state.reading.worked_out.push_back({periodic->periods->symbol, text + periods_a_year(per_year)});
      converted = true;
    }
  }
  if (converted) state.periods_per_year = per_year;
  if (converted || state.terms().period_with_count(per_year) != Period::None) {
    for (const StatedFrequency* f : counts.frequencies) state.consume({f->position, f->position + f->tokens}, WordRole::Frequency);
  }
}

// "paid off by 6 level annual payments": the count over the payments a year fills the term in years.
void read_payment_counts(ReaderState& state) {
  const InputSpec* term = term_in_years(state);
  if (term == nullptr) return;
  const ReaderTerms& terms = state.terms();
  for (const StatedNumber& n : state.view.numbers()) {
    if (state.ledger().consumed(n.position) || n.percent || n.money || n.period != Period::None || n.after != 0) continue;
    std::size_t k = n.position + 1;
    while (k < state.tokens.size() && k - n.position <= kWordsBetween && state.tokens[k].kind == TokenKind::Word &&
           !terms.count_per_year(state.tokens[k].text)) {
      ++k;
    }
    if (k + 1 >= state.tokens.size() || state.tokens[k].kind != TokenKind::Word) continue;
    const auto per_year = terms.count_per_year(state.tokens[k].text);
    const QuestionToken& noun = state.tokens[k + 1];
    if (!per_year || *per_year <= 0 || std::isinf(*per_year) || noun.kind != TokenKind::Word) continue;
    const std::string& counted = state.view.words_of(k + 1).word;
    if (counted == without_apostrophes(noun.text) || !terms.payment_nouns.contains(counted)) continue;
    state.assign(term->symbol, InputValue(num::scale_as_written(state.tokens[n.position].number, 1, *per_year)));
    state.consume_value({n.position, n.position + 1}, term->symbol);
    state.consume({n.position + 1, k + 2}, WordRole::Frequency);
    state.note_said_by(term->symbol, {n.position + 1, k + 2});
    return;
  }
}

namespace {

// Whether the word at k names what the input counts or picks: by a word of its own, or as a
// payment by any name ("the third installment" of "which payment to split").
bool names_payments_of(const ReaderState& state, const InputWords& words, std::size_t k) {
  if (k >= state.tokens.size() || state.tokens[k].kind != TokenKind::Word) return false;
  const std::string& noun = state.view.words_of(k).word;
  const WordSet& payments = state.terms().payment_nouns;
  return words.stems.contains(word_stem(noun)) || (payments.contains(noun) && holds_any(words.words, payments));
}

}  // namespace

// One of many named by a written ordinal ("the third payment") fills the input that picks one
// by its number, unless a stated number ("the 12th") has; a count still to come, the count made.
void read_ordinal_words(ReaderState& state) {
  for (std::size_t c = 0; c < state.procedure.inputs.size(); ++c) {
    const InputSpec& input = state.procedure.inputs[c];
    const InputWords& words = state.words.inputs[c];
    // A count of what is made by a moment ("payments made"), or the one picked.
    const bool counts_made = words.is_a_count && !words.picks_one;
    if (counts_made && input.dimension == ValueDimension::count) read_remaining_count(state, input, words);
    if (input.type != "integer" || !(words.picks_one || counts_made)) continue;
    const auto held = state.assigned.find(input.symbol);
    // The ordinal stands right before a word of the input, a frequency between ("the third
    // monthly payment"); one that says when ("after the fourth payment") counts those made.
    for (std::size_t i = 0; i + 1 < state.tokens.size(); ++i) {
      // An ordinal another input took is no count of this one's: "the fifth payment" is no frequency.
      if (state.ledger().consumed(i)) continue;
      const std::string& word = state.tokens[i].text;
      // "that 9th instalment" after "instalment number 9": the ending of a number read already.
      const bool ending = held != state.assigned.end() && i > 0 && is_number(state.tokens, i - 1) &&
                          is_ordinal_suffix(state.terms(), state.tokens, i);
      const std::optional<std::int64_t> ordinal =
          ending ? static_cast<std::int64_t>(state.tokens[i - 1].number)
          : state.terms().last_words.contains(word) ? count_over_the_term(state)
                                                    : state.terms().ordinal_of(word);
      if (ordinal.value_or(0) == 0 || names_a_point_in_time(state.tokens, i) != counts_made) continue;
      std::size_t noun = i + 1;
      while (noun < state.tokens.size() && state.view.in_stated_value(noun)) ++noun;  // "monthly"
      if (noun >= state.tokens.size() || state.tokens[noun].kind != TokenKind::Word) continue;
      // "the third mortgage payment": one word of kind may stand before the noun.
      if (!names_payments_of(state, words, noun) && !names_payments_of(state, words, noun + 1)) continue;
      // "instalment number 9 ... that 9th instalment": the one picked, said again.
      if (held != state.assigned.end()) {
        if (numeric_value(held->second) == static_cast<double>(*ordinal)) state.consume({i, i + 1}, WordRole::Restated);
        continue;
      }
      state.assign(input.symbol, InputValue(*ordinal));
      state.consume({i, i + 1}, WordRole::Position);
      state.note_said_by(input.symbol, {i, i + 1});
      break;
    }
  }
}

}  // namespace ov::ask
