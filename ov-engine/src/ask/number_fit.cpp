#include "ask/number_fit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <variant>

#include "ask/reading_tools.h"
#include "ask/word_stems.h"
#include "num/decimal_shift.h"
#include "unicode/unicode.h"

namespace ov::ask {
namespace {

bool flag(const PeriodFlags& flags, Period period) {
  const auto k = static_cast<std::size_t>(period);
  return k < flags.size() && flags[k];
}

bool mentions(const std::string& text, std::string_view w) {
  return !w.empty() && text.find(w) != std::string::npos;
}

bool mentions_any(const std::string& text, const WordSet& words) {
  return std::any_of(words.begin(), words.end(), [&](const std::string& w) { return mentions(text, w); });
}

// A share of a whole written as a decimal above 1 right after the input's own name ("the
// MPC is 1.2"): a value out of the input's range, which the capability's checks answer. A
// whole number ("a reserve share of 10") may be a percent without its sign.
bool named_share_out_of_range(const ReaderState& state, const StatedNumber& n, const InputWords& input) {
  const double stated = state.tokens[n.position].number;
  if (stated == std::trunc(stated) || !input.is_share) return false;
  for (std::size_t q = n.position; q > 0; --q) {
    const QuestionToken& t = state.tokens[q - 1];
    if (t.text == "is" || t.text == "of" || t.source == "=") continue;
    return t.kind == TokenKind::Word && input.symbol_words.contains(state.view.words_of(q - 1).word);
  }
  return false;
}

// "5%/yr" goes to the rates over a year when the capability has one. A count that names
// the period ("periods in a year (12 for monthly returns)") is no rate.
bool rate_period_decides(const ReaderState& state, const StatedNumber& n) {
  const Period period = rate_period(n);
  const auto takes_it = [&](const InputWords& i) { return i.takes_percent && flag(i.rate_per, period); };
  return period != Period::None && std::ranges::any_of(state.words.inputs, takes_it);
}

// The one period the question's rates are stated for ("0.5% a month"); None for none or several.
Period stated_rate_period(const ReaderState& state) {
  Period found = Period::None;
  for (const StatedNumber& m : state.view.numbers()) {
    const Period p = rate_period(m);
    if (p == Period::None || p == found) continue;
    if (found != Period::None) return Period::None;
    found = p;
  }
  return found;
}

}  // namespace

// An input counting periods of any length counts those of the stated rate: "5 years at 0.5% a month" are 60.
double number_in_input_period(const ReaderState& state, const StatedNumber& n, double x, const InputWords& input) {
  if (!is_time_span(n)) return x;
  const ReaderTerms& terms = state.terms();
  const Period rate = input.counts_periods ? stated_rate_period(state) : Period::None;
  const Period counted = rate != Period::None ? rate : counted_period(input, n.period);
  if (counted == n.period || counted == Period::None) return x;
  return num::scale_as_written(x, terms.words_of(counted).per_year, terms.words_of(n.period).per_year);
}

namespace {

// Whether the input is the count of what the number counts: the count that names it, or else the
// only count where another input names the thing ("30 deposits" with "the regular deposit").
bool counts_what_it_counts(const ReaderState& state, const StatedNumber& n, const InputWords& input) {
  const auto names_it = [&](const InputWords& i) { return i.words.contains(n.counted); };
  const auto counts_it = [&](const InputWords& i) { return i.is_a_count && names_it(i); };
  const auto& inputs = state.words.inputs;
  if (std::ranges::any_of(inputs, counts_it)) return counts_it(input);
  return input.is_a_count && std::ranges::count(inputs, true, &InputWords::is_a_count) == 1 &&
         std::ranges::any_of(inputs, names_it);
}

// Whether the number counts a thing the capability counts: "10 payments" is then no amount of a payment.
bool counts_a_counted_thing(const ReaderState& state, const StatedNumber& n) {
  const auto counts_it = [&](const InputWords& i) { return counts_what_it_counts(state, n, i); };
  return n.counts_many && !n.counted.empty() && std::ranges::any_of(state.words.inputs, counts_it);
}

// Whether the number counts people by a pronoun of them: "three of us", "two of them". No
// input takes how many share a cost, and it is never a position ("the third payment").
bool counts_people(const ReaderState& state, const StatedNumber& n) {
  const std::size_t of = n.position + 1;
  return word_at(state.tokens, of, "of") && of + 1 < state.tokens.size() &&
         state.terms().object_pronouns.contains(state.tokens[of + 1].text);
}

// "70% equity", "35% by debt": a percent right before a word of the symbol of an amount that
// may be given as its weight in a whole. Only the amounts' ratio counts there.
bool written_as_weight_of(const ReaderState& state, const StatedNumber& n, const InputWords& input) {
  constexpr std::array<std::string_view, 3> kJoins{"by", "with", "in"};  // "financed 35% by debt"
  std::size_t next = n.position + 1 + n.after;
  if (next < state.view.size() && is_one_of(state.view[next].text, kJoins)) ++next;
  return input.weight_in_whole && next < state.view.size() && state.view[next].kind == TokenKind::Word &&
         input.symbol_words.contains(state.view.words_of(next).word);
}

// Whether a span says how far into something one is: "5 years into", "3 years (36 payments) into".
bool span_into(const ReaderState& state, const StatedNumber& n) {
  constexpr std::array<std::string_view, 2> kHowLong{"for", "over"};  // "for 20 years into an account"
  if (!is_time_span(n) || (n.position > 0 && is_one_of(state.tokens[n.position - 1].text, kHowLong))) {
    return false;
  }
  std::size_t next = n.position + 1 + n.after;
  if (next < state.tokens.size() && is_symbol(state.tokens[next], "(")) {
    while (next < state.tokens.size() && !is_symbol(state.tokens[next], ")")) ++next;
    ++next;
  }
  return next < state.tokens.size() && state.tokens[next].text == "into";
}

// "In the first five years" of monthly payments: the payments made in the span, where the
// input counts payments made and the question says how many fall in a year.
std::optional<double> payments_in_first_span(const ReaderState& state, const StatedNumber& n,
                                             const InputSpec& input, const InputWords& words) {
  const ReaderTerms& terms = state.terms();
  // A span passed since the start: "in the first 5 years", "after 5 years", "5 years into",
  // "took it out 5 years ago".
  const std::string* before = n.position > 0 ? &state.tokens[n.position - 1].text : nullptr;
  const bool ago = is_time_span(n) && word_at(state.tokens, n.position + 1 + n.after, "ago");
  const bool passed = span_into(state, n) || ago ||
                      (is_time_span(n) && before && (terms.ordinal_of(*before) == 1 || *before == "after"));
  // The payments of a span are many: no "which payment to split".
  if (!passed || input.type != "integer" || words.count_per_year || words.picks_one ||
      !holds_any(words.words, terms.payment_nouns)) {
    return std::nullopt;
  }
  const std::optional<double> per_year = settled_payments_per_year(state);
  if (!per_year) return std::nullopt;
  // "the first 5 months" of quarterly payments is no whole count of payments.
  const double payments = state.tokens[n.position].number * terms.years_in(n.period) * *per_year;
  if (std::fabs(payments - std::round(payments)) > 1e-9) return std::nullopt;
  return std::round(payments);
}

// Whether the number names one of the things an input counts rather than how many: "payment
// number 3", "the 3rd payment"; not where it says by when ("after the 3rd payment").
// "payment number 3", "store #12": a noun, then "number" ("#" is read as the word).
bool named_by_number(std::span<const QuestionToken> tokens, std::size_t p) {
  return p >= 2 && word_at(tokens, p - 1, "number") && tokens[p - 2].kind == TokenKind::Word &&
         !is_stop_word(tokens[p - 2].text);
}

bool labels_one(const ReaderState& state, const StatedNumber& n, const InputWords& words) {
  const std::span<const QuestionToken> tokens = state.tokens;
  const std::size_t p = n.position;
  if (named_by_number(tokens, p)) return true;
  if (n.ordinal) return !n.point_in_time;
  if (p == 0 || tokens[p - 1].kind != TokenKind::Word || n.percent || n.money || is_time_span(n)) return false;
  // "made 60 payments" counts the payments after it, whatever word stands before.
  if (n.counts_many) return false;
  const std::string noun = normalize_word(tokens[p - 1].text);
  // "the first 18 payments" counts from the first: an ordinal before it is no noun.
  return noun == tokens[p - 1].text && words.words.contains(noun) && state.terms().ordinal_of(noun) == 0 &&
         !names_a_point_in_time(tokens, p - 1);
}

// Whether a word of change stands just before the number: "rises by a quarter point".
bool change_said_before(const QuestionView& view, std::size_t position) {
  constexpr std::size_t kWordsBefore = 4;
  for (std::size_t k = position > kWordsBefore ? position - kWordsBefore : 0; k < position; ++k) {
    if (view.has_class(k, WordClass::Change)) return true;
  }
  return false;
}

// Whether the change input has a level input beside it ("ytm" beside "yield_change").
bool levels_beside_changes(const ReaderState& state, const InputSpec& input) {
  return std::ranges::any_of(state.terms().levels_and_changes,
                             [&](const InputPair& pair) { return pair.second == input.symbol; });
}

// What the number is said to be decides some inputs whatever its words: true where it
// surely fits, false where it surely does not, nothing where the rest must weigh it.
std::optional<bool> decided_by_what_it_is(const ReaderState& state, const StatedNumber& n, const InputSpec& input) {
  const InputWords& words = state.words_of(input);
  // "climbs to 6.5%" is the level reached, no change.
  if (n.new_level && words.is_change) return false;
  if (payments_in_first_span(state, n, input, words)) return true;
  // "3 years into a 10-year loan" is how far into the term one is, not the term.
  if (span_into(state, n) && counts_time(words) && !words.is_a_count) return false;
  return std::nullopt;
}

// Whether a number written as money or as a percent may be of the input's declared
// dimension: "$150,000" is no payment number; "60% equity" may be an amount's weight.
bool fits_dimension(const StatedNumber& n, ValueDimension dimension, bool weight_in_whole) {
  using enum ValueDimension;
  const bool any_number = dimension == number || dimension == undeclared;
  if (n.money) return any_number || dimension == money;
  return !n.percent || any_number || dimension == rate || dimension == share ||
         (dimension == money && weight_in_whole);
}

// Whether what the number is, a span, a count, an amount or rate each period, a change or
// a number in units, lets it fill the input.
bool kind_fits(const ReaderState& state, const StatedNumber& n, const InputSpec& input,
               const InputWords& words) {
  // A span of time fills only an input that counts time, in its own period.
  if (is_time_span(n)) return counted_period(words, n.period) != Period::None;
  // "36 payments" count no years; "240 payments" do count "payments (years or months)".
  if (!n.counted.empty() && counts_time(words) && !words.words.contains(n.counted) &&
      !counts_what_it_counts(state, n, words)) {
    return false;
  }
  // "the first 24 payments" are no "which payment to split".
  if ((n.counts_many || n.point_in_time) && words.picks_one) return false;
  // "payment number 3", "payment #3" picks one payment; it counts none.
  if (labels_one(state, n, words) && words.is_a_count && !words.picks_one) return false;
  // "store #12" names a store: only an input that picks one thing takes such a number.
  if (named_by_number(state.tokens, n.position) && !words.picks_one) return false;
  // "300 a month" is an amount for each month, not a count of months.
  if (n.per_period != Period::None && counted_period(words, n.per_period) != Period::None) return false;
  // "after 120 payments" counts payments made, and "12 payments a year" payments per year.
  if (words.count_per_year ? state.terms().years_in(n.per_period) != 1.0
                           : n.per_period != Period::None && input.type == "integer") {
    return false;
  }
  // "rise by 50 basis points" is the change, where the capability takes one.
  const bool takes_change = std::ranges::any_of(state.words.inputs, &InputWords::is_change);
  if (n.is_change && !words.is_change && takes_change) return false;
  if (rate_period_decides(state, n)) return flag(words.rate_per, rate_period(n));
  // "1% a month" is no annual rate.
  const auto other = [&](Period p) { return p != rate_period(n) && flag(words.rate_per, p); };
  if (rate_period(n) != Period::None && std::ranges::any_of(state.terms().every_period, other)) return false;
  return !(n.unit && !units::is_dimensionless(n.unit->unit.dims));
}

// Whether the number counts things priced right after it: "1.2 million units at $4 each" is
// a count of units, no amount of money.
bool priced_count(const ReaderState& state, const StatedNumber& n) {
  const std::size_t at = n.position + 1 + n.after + 1;  // past the noun counted
  const StatedNumber* price = at + 1 < state.tokens.size() ? state.view.number_at(at + 1) : nullptr;
  return n.counts_many && !n.money && !n.counted.empty() && word_at(state.tokens, at, "at") && price != nullptr &&
         price->money;
}

}  // namespace

Period rate_period(const StatedNumber& n) {
  if (!n.percent) return Period::None;
  return n.period != Period::None ? n.period : n.per_period;
}

bool is_time_span(const StatedNumber& n) { return n.period != Period::None && !n.percent; }

Period counted_period(const InputWords& input, Period stated) {
  const PeriodFlags& in = input.counts_time_in;
  // Counting in several periods, it takes the stated one as it is.
  if ((stated != Period::None && flag(in, stated)) || std::ranges::count(in, true) > 1) return stated;
  const auto k = static_cast<std::size_t>(std::ranges::find(in, true) - in.begin());
  return k < in.size() ? Period{static_cast<std::uint8_t>(k)} : Period::None;
}

bool counts_time(const InputWords& input) {
  return std::find(input.counts_time_in.begin(), input.counts_time_in.end(), true) != input.counts_time_in.end();
}

void describe_numbers_taken(const ReaderTerms& terms, const InputSpec& input, InputWords& words) {
  const std::string meaning = unicode::to_lower(input.meaning);
  // The package declares which inputs take a rate or a share, so that "6%" fills them. An
  // amount that may be given as its weight ("market value of equity, or its weight in the
  // capital") takes a percent only as that weight; "weight of asset 1" is itself a share.
  words.weight_in_whole = mentions_any(meaning, terms.weight_words) &&
                          !(words.last_head && terms.weight_words.contains(*words.last_head));
  words.takes_percent = input.percent && !words.weight_in_whole;
  words.takes_decimal = mentions_any(meaning, terms.decimal_markers);
  words.percent_is_fraction = !mentions_any(meaning, terms.percent_markers);
  words.is_a_count = input.type == "integer" || phrase_occurs({"number", "of"}, words.phrase);
  words.picks_one = !words.phrase.empty() && words.phrase.front() == "which";
  // "change in the yield": a number written as a change states it.
  words.is_change = std::any_of(words.words.begin(), words.words.end(),
                                [&](const std::string& w) { return word_stem(w) == terms.change_stem; });
  // "payment per period", "made every month": an amount each period.
  const auto each = [&](const PeriodWords& p) {
    const auto said = [&](const std::string& e) { return phrase_occurs({e, p.singular}, words.phrase); };
    return std::ranges::any_of(terms.recurrence, said);
  };
  words.amount_per_period =
      !words.takes_percent && (each(terms.any_period) || std::ranges::any_of(terms.periods, each));
  // "interest rate per period": a rate for each period, whatever its length.
  const std::string& any = terms.any_period.singular;
  words.rate_per_any_period = words.takes_percent && (phrase_occurs({"per", any}, words.phrase) ||
                                                      phrase_occurs({"a", any}, words.phrase));
  // A share of a whole: "marginal propensity to consume", "probability of default".
  words.is_share = holds_any(WordSet(words.phrase.begin(), words.phrase.end()), terms.share_nouns);
  words.single_sum = mentions_any(meaning, terms.lump_sum_words);
  words.amount_financed = mentions_any(meaning, terms.financed_words);
  const std::string text = meaning + " " + input.symbol;
  words.counts_time_in.assign(terms.periods.size() + 1, false);
  words.rate_per.assign(terms.periods.size() + 1, false);
  for (Period p : terms.every_period) {
    const auto k = static_cast<std::size_t>(p);
    const PeriodWords& s = terms.words_of(p);
    // "term in years" counts years, where "payments per year" counts payments.
    words.counts_time_in[k] = mentions(text, s.plural) && !mentions(text, "per " + s.singular);
    // "annual interest rate" takes 5%/yr.
    words.rate_per[k] =
        mentions(text, s.adjective) || mentions(text, s.adverb) || mentions(text, " per " + s.singular);
  }
  // "number of periods (years)" counts periods of whatever length.
  words.counts_periods = std::ranges::find(words.phrase, terms.any_period.plural) != words.phrase.end() ||
                         std::count(words.counts_time_in.begin(), words.counts_time_in.end(), true) > 1;
}

bool fits_number(const ReaderState& state, const StatedNumber& n, const InputSpec& input) {
  const InputWords& words = state.words_of(input);
  if (!fits_dimension(n, input.dimension, words.weight_in_whole) || counts_people(state, n)) return false;
  if (input.dimension == ValueDimension::money && priced_count(state, n)) return false;
  // What something sells for is no span of time, count or frequency.
  using enum ValueDimension;
  const bool counts = input.dimension == span || input.dimension == count || input.dimension == frequency ||
                      input.dimension == position;
  if (counts && !n.percent && said_as_a_price(state.terms(), state.tokens, n.position)) return false;
  if (!units::is_dimensionless(words.dimension)) return n.unit && n.unit->unit.dims == words.dimension;
  if (n.percent && !words.takes_percent) return written_as_weight_of(state, n, words);
  if (counts_a_counted_thing(state, n) && !counts_what_it_counts(state, n, words)) return false;
  // "36 monthly payments" is no payment.
  if (n.counts_many && state.terms().payment_nouns.contains(n.counted) && !words.is_a_count && !counts_time(words) &&
      input.type != "integer" && words.symbol_words.contains(n.counted)) {
    return false;
  }
  // A coupon is paid on a face: no yield, and no rate of a sum that grows. One said nominal
  // or effective ("a note that pays 5% effective") is a rate of return, and so is one an input
  // says a bond pays ("what a deposit or bond pays before inflation").
  if (n.coupon && n.rate_kind == RateKind::Unsaid && !holds_any(words.words, state.terms().coupon_words) &&
      !holds_any(words.words, state.terms().coupon_payers)) {
    return false;
  }
  // "grew by $8,000" is a change, no level of an amount; a change in percent ("prices rose
  // 3%") is a rate.
  if (n.is_change && !n.new_level && !words.is_change && !(n.percent && input.dimension == ValueDimension::rate)) {
    return false;
  }
  // A level said after another ("4.5% now and 5% later") is no change of the first: a change
  // input takes a number only where a word of change goes with it.
  if (words.is_change && !n.is_change && levels_beside_changes(state, input) &&
      !change_said_before(state.view, n.position)) {
    return false;
  }
  if (const std::optional<bool> decided = decided_by_what_it_is(state, n, input)) return *decided;
  // How often something happens in a year is at most daily, and never an amount of money:
  // "put in 1,500 each year" is no 1,500 times a year, nor "put in 150 each year": a number
  // with "each" right after it is what comes each period.
  if (words.count_per_year) {
    const std::size_t next = n.position + 1;
    const bool each_period = next < state.tokens.size() && state.terms().says_each(state.tokens[next].text);
    if (n.money || n.percent || each_period || state.tokens[n.position].number > state.terms().most_per_year()) return false;
  }
  // A count spelled in words fills only a count of what it counts: "a three-step tree" is
  // three steps, and "a one-off fee" or "a two-stage model" no value of anything else.
  if (n.spelled && !is_time_span(n) && !(words.is_a_count && words.words.contains(n.counted))) return false;
  const double stated = state.tokens[n.position].number;
  // An input that takes a decimal fraction is not 1000: that is an amount.
  if (!n.percent && words.takes_decimal && std::fabs(stated) > 1.0 && !named_share_out_of_range(state, n, words)) {
    return false;
  }
  if (!kind_fits(state, n, input, words)) return false;
  if (input.type == "integer") {
    const double x = number_in_input_period(state, n, stated, words);
    return !n.percent && x == std::trunc(x);
  }
  return true;
}

bool period_points_at(const ReaderState& state, const StatedNumber& n, const InputSpec& input) {
  const InputWords& words = state.words_of(input);
  if (const std::optional<bool> decided = decided_by_what_it_is(state, n, input)) return *decided;
  if (is_time_span(n)) return counted_period(words, n.period) != Period::None;
  if (rate_period_decides(state, n)) return flag(words.rate_per, rate_period(n));
  // "1% a month" points at a rate for each period, "100 a year" at an amount.
  if (rate_period(n) != Period::None) return words.rate_per_any_period;
  return n.per_period != Period::None && !n.percent && words.amount_per_period;
}

bool takes_growth(const ReaderState& state, const InputWords& words) {
  return holds_any(words.stems, state.terms().growth);
}

bool changes_its_own_input(const ReaderState& state, const StatedNumber& n, const InputWords& words) {
  if (!n.change_word) return false;
  const std::size_t verb = *n.change_word;
  const auto names_it = [&](std::size_t back) {
    return verb >= back && words.symbol_words.contains(state.view.words_of(verb - back).word);
  };
  return names_it(1) || names_it(2);  // "inflation rises", "inflation goes up"
}

InputValue number_value(const ReaderState& state, const StatedNumber& n, const InputSpec& input) {
  const InputWords& words = state.words_of(input);
  const QuestionToken& t = state.tokens[n.position];
  if (!units::is_dimensionless(words.dimension)) return InputValue(t.source + " " + n.unit->text);
  // "falls by 30" is a change of -30, and "dividends decline 2% a year" a growth of -2%; a
  // number written with its own sign keeps it, and "growth falls to 3%" is a level.
  const bool a_fall_it_takes =
      words.is_change || (takes_growth(state, words) && !n.new_level && !changes_its_own_input(state, n, words));
  const double sign = n.is_fall && t.number > 0 && a_fall_it_takes ? -1.0 : 1.0;
  if (n.percent && words.percent_is_fraction) return InputValue(sign * num::shift_point_left(t.number, 2));
  const double x = sign * payments_in_first_span(state, n, input, words)
                              .value_or(number_in_input_period(state, n, t.number, words));
  if (input.type == "integer") {
    if (std::isnan(x)) return InputValue(std::int64_t{0});
    const double whole = std::trunc(x);
    if (whole >= 9.2233720368547758e18) return InputValue(std::numeric_limits<std::int64_t>::max());
    return InputValue(static_cast<std::int64_t>(std::max(whole, -9.2233720368547758e18)));
  }
  return InputValue(x);
}

std::optional<double> settled_payments_per_year(const ReaderState& state) {
  const auto& all = state.words.inputs;
  const auto counts = std::ranges::find(all, true, &InputWords::count_per_year);
  if (counts == all.end()) return std::nullopt;
  const auto found = state.assigned.find(state.procedure.inputs[counts - all.begin()].symbol);
  return found == state.assigned.end() ? counts->default_per_year : numeric_value(found->second);
}

std::optional<double> numeric_default(const InputSpec& input) {
  if (!input.default_value) return std::nullopt;
  if (const auto* n = std::get_if<std::int64_t>(&*input.default_value)) return static_cast<double>(*n);
  if (const auto* x = std::get_if<double>(&*input.default_value)) return *x;
  return std::nullopt;
}

std::optional<double> numeric_value(const InputValue& value) {
  if (const auto* x = std::get_if<double>(&value)) return *x;
  if (const auto* n = std::get_if<std::int64_t>(&value)) return static_cast<double>(*n);
  return std::nullopt;
}

}  // namespace ov::ask
