// "I invest 100 today and get 110 back in a year": an amount paid out and one received
// some years later are the flows of a capability whose flows start at time 0, written
// without their signs. Read only where nothing else could be meant: exactly two plain
// amounts, one said to be paid and the other said to come back, the return's time written
// after it and nothing said to recur. "Costs 45,000 and saves 12,000 a year for 5 years"
// is the outlay and five equal flows after it.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "ask/reader_state.h"
#include "ask/word_stems.h"

namespace ov::ask {
namespace {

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

bool is_plain_amount(const StatedNumber& n) {
  return !n.percent && !n.exponent && !n.spelled && !n.unit && n.period == Period::None &&
         n.per_period == Period::None && !n.counts_many && n.amount_of.empty();
}

bool is_span(const StatedNumber& n) { return n.period != Period::None && !n.percent; }

// How many periods after the outlay the sentence of the returned amount puts it: "in a
// year", "a month later", "next year", "in 1 year" are one; "in 3 years" three. A span of
// several months or weeks is left alone: the flows would then be monthly, while a rate
// stated with them is a year's.
std::optional<std::size_t> periods_until_return(const QuestionView& view, std::size_t returned,
                                                const StatedNumber*& span, TokenSpan& when) {
  static constexpr std::array<std::string_view, 3> kOne = {"a", "one", "next"};
  constexpr double kMostYears = 100;
  for (std::size_t i = returned + 1; i < view.size() && !ends_sentence(view[i]); ++i) {
    if (const StatedNumber* n = view.number_at(i); n != nullptr && is_span(*n)) {
      span = n;
      const double count = view[i].number;
      if (count == 1) return 1;
      if (view.terms().years_in(n->period) != 1.0 || count != std::trunc(count) || count < 1 || count > kMostYears) {
        return std::nullopt;
      }
      return static_cast<std::size_t>(count);
    }
    if (view[i].kind != TokenKind::Word || view.terms().period_of_word(view[i].text) == Period::None) continue;
    if (std::find(kOne.begin(), kOne.end(), view[i - 1].text) == kOne.end()) return std::nullopt;
    when = {i - 1, i + 1};  // "a year", "next year"
    return 1;
  }
  return std::nullopt;
}

}  // namespace

void read_outlay_and_return(ReaderState& state) {
  const QuestionView& view = state.view;
  if (!view.frequencies().empty()) return;
  std::vector<const StatedNumber*> amounts, spans;
  for (const StatedNumber& n : view.numbers()) {
    if (state.ledger().consumed(n.position) || n.percent) continue;
    if (is_span(n)) {
      spans.push_back(&n);
      continue;
    }
    // Anything said to recur leaves the flows' times unknown.
    if (!is_plain_amount(n)) return;
    amounts.push_back(&n);
  }
  if (amounts.size() != 2 || spans.size() > 1) return;
  const StatedNumber* paid = nullptr;
  const StatedNumber* received = nullptr;
  for (const StatedNumber* n : amounts) {
    const Flow flow = flow_of(state.terms(), *n);
    if (flow == Flow::Paid) paid = n;
    if (flow == Flow::Received) received = n;
  }
  if (paid == nullptr || received == nullptr || paid == received) return;
  // The one span written is the return's time: "for 2 years" elsewhere says something else.
  const StatedNumber* span = nullptr;
  TokenSpan when;
  const std::optional<std::size_t> periods = periods_until_return(view, received->position, span, when);
  if (!periods || (!spans.empty() && span != spans.front())) return;
  const double out = state.tokens[paid->position].number;
  const double in = state.tokens[received->position].number;
  if (!(out > 0) || !(in >= 0)) return;
  StatedList flows{paid->position, json::Value::array(), std::vector<bool>(*periods + 1, false)};
  flows.value.push_back(json::Value::from_double(-out));
  for (std::size_t k = 1; k < *periods; ++k) flows.value.push_back(json::Value::from_double(0));
  flows.value.push_back(json::Value::from_double(in));
  state.lists.push_back(std::move(flows));
  state.consume({paid->position, paid->position + 1}, WordRole::Value);
  state.consume({received->position, received->position + 1}, WordRole::Value);
  if (span != nullptr) {
    state.consume({span->position, span->position + span->after + 1}, WordRole::Value);
  }
  state.consume(when, WordRole::Period);
}

void read_outlay_and_level_flows(ReaderState& state) {
  constexpr double kMostYears = 100;
  const QuestionView& view = state.view;
  const StatedNumber* outlay = nullptr;
  const StatedNumber* each_year = nullptr;
  const StatedNumber* span = nullptr;
  const Period year = view.terms().period_with_count(1);
  for (const StatedNumber& n : view.numbers()) {
    if (state.ledger().consumed(n.position) || n.percent) continue;
    const StatedNumber** slot = is_span(n) && n.per_period == Period::None ? &span
                                : n.per_period == year && !n.counts_many ? &each_year
                                : is_plain_amount(n)                    ? &outlay
                                                                        : nullptr;
    if (slot == nullptr || *slot != nullptr) return;  // anything else leaves the flows unknown
    *slot = &n;
  }
  if (outlay == nullptr || each_year == nullptr || span == nullptr || span->period != year) return;
  // The outlay comes first or is said to be paid; the level amount is not said to be paid.
  if (flow_of(state.terms(), *outlay) == Flow::Received || flow_of(state.terms(), *each_year) == Flow::Paid) return;
  if (outlay->position > each_year->position && flow_of(state.terms(), *outlay) != Flow::Paid) return;
  const double years = state.tokens[span->position].number;
  const double out = state.tokens[outlay->position].number;
  const double in = state.tokens[each_year->position].number;
  if (years != std::trunc(years) || years < 1 || years > kMostYears || !(out > 0) || !(in > 0)) return;
  const auto count = static_cast<std::size_t>(years);
  StatedList flows{outlay->position, json::Value::array(), std::vector<bool>(count + 1, false)};
  flows.value.push_back(json::Value::from_double(-out));
  for (std::size_t k = 0; k < count; ++k) flows.value.push_back(json::Value::from_double(in));
  state.lists.push_back(std::move(flows));
  // Flows at the end of each year: "at the start of each year" is read only by a timing.
  for (const StatedNumber* n : {outlay, each_year, span}) {
    state.consume_but_timing({n->position, n->position + n->after + 1}, WordRole::Value);
  }
}

}  // namespace ov::ask
