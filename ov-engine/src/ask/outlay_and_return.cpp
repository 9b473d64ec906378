// "I invest 100 today and get 110 back in a year": an amount paid out and one received some
// years later are the flows from time 0, written without their signs. Read only where nothing
// else could be meant (two plain amounts, one paid, one back, its time after it, nothing said
// to recur), or as "costs 45,000 and saves 12,000 a year for 5 years": an outlay and five flows.
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "ask/amounts_as_said.h"
#include "ask/reader_state.h"
#include "ask/word_stems.h"

namespace ov::ask {
namespace {

// A count of years the flows may span: a whole number from 1 to 100.
bool whole_years(double count) { return count == std::trunc(count) && count >= 1 && count <= 100; }

// The weight of the heaviest word around the number that is one of the stems; 0 for none.
float heaviest_word_among(const StatedNumber& n, const WordSet& stems) {
  float heaviest = 0.0f;
  for (std::size_t k = 0; k < n.context.size(); ++k) {
    if (stems.contains(n.context_stems[k])) heaviest = std::max(heaviest, n.context[k].weight);
  }
  return heaviest;
}

enum class Flow { Unsaid, Paid, Received };

// Whether the words around the amount say it is paid out or comes back, the word nearest
// to it deciding: in "spend 100 to get back 120", 100 is spent and 120 got back.
Flow flow_of(const ReaderTerms& terms, const StatedNumber& n) {
  const float paid = heaviest_word_among(n, terms.outlays), received = heaviest_word_among(n, terms.returns);
  if (paid > received) return Flow::Paid;
  if (received > paid) return Flow::Received;
  return Flow::Unsaid;
}

// Whether the number is written with its unit of money: "10000 dollars", which counts no things.
bool has_unit_of_money(const QuestionView& view, const StatedNumber& n) {
  return money_named_at(view.terms(), view.tokens(), n.position + 1, &ReaderTerms::MoneyPart::wholes) != nullptr;
}

bool counts_things(const QuestionView& view, const StatedNumber& n) {
  return n.counts_many && !has_unit_of_money(view, n);
}

// An amount with nothing written against it but its money: "10,000", "10000 dollars".
bool is_plain_amount(const QuestionView& view, const StatedNumber& n) {
  return !n.percent && !n.exponent && !n.spelled && (!n.unit || has_unit_of_money(view, n)) &&
         n.period == Period::None && n.per_period == Period::None && !counts_things(view, n) && n.amount_of.empty();
}

bool is_span(const StatedNumber& n) { return n.period != Period::None && !n.percent; }

// How many years after the outlay the sentence of the returned amount puts it: "in a year",
// "a year later" and "next year" are one, "in 3 years" three. A span in months is left
// alone: the flows would then be monthly, while a rate stated with them is a year's.
std::optional<std::size_t> periods_until_return(const QuestionView& view, std::size_t returned,
                                                const StatedNumber*& span, TokenSpan& when) {
  static constexpr std::array<std::string_view, 3> kOne = {"a", "one", "next"};
  static constexpr std::array<std::string_view, 4> kLater = {"later", "after", "hence", "from"};
  for (std::size_t i = returned + 1; i < view.size() && !ends_sentence(view[i]); ++i) {
    if (const StatedNumber* n = view.number_at(i); n != nullptr && is_span(*n)) {
      span = n;
      const double count = view[i].number;
      if (view.terms().years_in(n->period) != 1.0 || !whole_years(count)) return std::nullopt;
      return static_cast<std::size_t>(count);
    }
    if (view[i].kind != TokenKind::Word) continue;
    const Period period = view.terms().period_of_word(view[i].text);
    if (period == Period::None) continue;
    if (!is_one_of(view[i - 1].text, kOne) || view.terms().years_in(period) != 1.0) return std::nullopt;
    // "110 a year" recurs; a year is the return's time only as "in a year" or "a year later".
    const bool later = i + 1 < view.size() && is_one_of(view[i + 1].text, kLater);
    const bool a_moment = view[i - 1].text == "next" || (i > 1 && view[i - 2].text == "in") || later;
    if (!a_moment) return std::nullopt;
    when = {i - 1, i + 1};  // "in a year", "next year"
    return 1;
  }
  return std::nullopt;
}

// The verbs that said each amount is paid or comes back ("costs", "brings in") are read with the
// flows they signed: the words before each amount, back to the value or sentence before it.
void consume_flow_verbs(ReaderState& state, std::initializer_list<const StatedNumber*> amounts) {
  const ReaderTerms& terms = state.terms();
  for (const StatedNumber* n : amounts) {
    for (std::size_t k = n->position; k > 0; --k) {
      const QuestionToken& t = state.tokens[k - 1];
      if (t.kind == TokenKind::Number || ends_sentence(t)) break;
      if (t.kind != TokenKind::Word) continue;
      const std::string stem = word_stem(normalize_word(t.text));
      if (terms.outlays.contains(stem) || terms.returns.contains(stem)) state.consume({k - 1, k}, WordRole::Setting);
    }
  }
}

// The flows from time 0: the outlay, then `in` at each of `periods` when `level`, else at the last.
void push_flows(ReaderState& state, std::size_t position, double out, double in, std::size_t periods, bool level) {
  StatedList flows{position, json::Value::array(), std::vector<bool>(periods + 1, false)};
  flows.value.push_back(json::Value::from_double(-out));
  for (std::size_t k = 1; k <= periods; ++k) flows.value.push_back(json::Value::from_double(level || k == periods ? in : 0));
  state.lists.push_back(std::move(flows));
}

}  // namespace

void read_outlay_and_flows(ReaderState& state) {
  const QuestionView& view = state.view;
  const ReaderTerms& terms = state.terms();
  const Period year = terms.period_with_count(1);
  std::vector<const StatedNumber*> amounts, each_year, spans;
  for (const StatedNumber& n : view.numbers()) {
    if (state.ledger().consumed(n.position) || n.percent) continue;
    std::vector<const StatedNumber*>* slot = is_span(n)                                        ? &spans
                                             : n.per_period == year && !counts_things(view, n) ? &each_year
                                             : is_plain_amount(view, n)                        ? &amounts
                                                                                               : nullptr;
    if (slot == nullptr) return;  // anything else leaves the flows unknown
    slot->push_back(&n);
  }
  if (spans.size() > 1) return;
  const auto value = [&](const StatedNumber* n) { return state.tokens[n->position].number; };
  // One outlay and one level amount a year for a span of years, the outlay first or said to
  // be paid and the level amount not said to be paid.
  if (amounts.size() == 1 && each_year.size() == 1 && spans.size() == 1 && spans[0]->period == year &&
      spans[0]->per_period == Period::None) {
    const StatedNumber* outlay = amounts[0];
    const Flow outlay_flow = flow_of(terms, *outlay);
    if (outlay_flow == Flow::Received || flow_of(terms, *each_year[0]) == Flow::Paid) return;
    if (outlay->position > each_year[0]->position && outlay_flow != Flow::Paid) return;
    const double years = value(spans[0]);
    if (!whole_years(years) || !(value(outlay) > 0) || !(value(each_year[0]) > 0)) return;
    push_flows(state, outlay->position, value(outlay), value(each_year[0]), static_cast<std::size_t>(years), true);
    // Flows at the end of each year: "at the start of each year" is read only by a timing.
    for (const StatedNumber* n : {outlay, each_year[0], spans[0]}) {
      state.consume_but_timing({n->position, n->position + n->after + 1}, WordRole::Value);
    }
    consume_flow_verbs(state, {outlay, each_year[0]});
    return;
  }
  // Two plain amounts, one said to be paid and the other to come back, nothing said to recur.
  if (amounts.size() != 2 || !each_year.empty() || !view.frequencies().empty()) return;
  const bool paid_first = flow_of(terms, *amounts[0]) == Flow::Paid;
  const StatedNumber* paid = amounts[paid_first ? 0 : 1];
  const StatedNumber* received = amounts[paid_first ? 1 : 0];
  if (flow_of(terms, *paid) != Flow::Paid || flow_of(terms, *received) != Flow::Received) return;
  // The one span written is the return's time: "for 2 years" elsewhere says something else.
  const StatedNumber* span = nullptr;
  TokenSpan when;
  const std::optional<std::size_t> periods = periods_until_return(view, received->position, span, when);
  if (!periods || (!spans.empty() && span != spans.front())) return;
  if (!(value(paid) > 0) || !(value(received) >= 0)) return;
  push_flows(state, paid->position, value(paid), value(received), *periods, false);
  for (const auto* n : {paid, received}) state.consume({n->position, n->position + 1}, WordRole::Value);
  consume_flow_verbs(state, {paid, received});
  if (span != nullptr) state.consume({span->position, span->position + span->after + 1}, WordRole::Value);
  state.consume(when, WordRole::Period);
}

}  // namespace ov::ask
