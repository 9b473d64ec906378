#include "ask/signed_flows.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ask/reader_terms.h"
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

// Whether the number is written with its unit of money: "10000 dollars", which counts no things.
bool has_unit_of_money(const QuestionView& view, const StatedNumber& n) {
  return money_named_at(view.terms(), view.tokens(), n.position + 1, &ReaderTerms::MoneyPart::wholes) != nullptr;
}

}  // namespace

bool whole_years(double count) { return count == std::trunc(count) && count >= 1 && count <= 100; }

// Whether the words around the amount say it is paid out or comes back, the word nearest
// to it deciding: in "spend 100 to get back 120", 100 is spent and 120 got back.
Flow flow_of(const ReaderTerms& terms, const StatedNumber& n) {
  const float paid = heaviest_word_among(n, terms.outlays), received = heaviest_word_among(n, terms.returns);
  if (paid > received) return Flow::Paid;
  if (received > paid) return Flow::Received;
  return Flow::Unsaid;
}

bool counts_things(const QuestionView& view, const StatedNumber& n) {
  return n.counts_many && !has_unit_of_money(view, n);
}

bool is_amount_of_something(const QuestionView& view, const StatedNumber& n) {
  return !n.percent && !n.exponent && !n.spelled && (!n.unit || has_unit_of_money(view, n)) &&
         n.period == Period::None && n.per_period == Period::None && !counts_things(view, n);
}

// An amount with nothing written against it but its money: "10,000", "10000 dollars".
bool is_plain_amount(const QuestionView& view, const StatedNumber& n) {
  return is_amount_of_something(view, n) && n.amount_of.empty();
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

// The flows from time 0: the outlay paid out, then what comes back at the end of each year.
void push_flows(ReaderState& state, std::size_t position, double out, const std::vector<double>& back) {
  StatedList flows{position, json::Value::array(), std::vector<bool>(back.size() + 1, false)};
  flows.value.push_back(json::Value::from_double(-out));
  for (const double in : back) flows.value.push_back(json::Value::from_double(in));
  state.lists.push_back(std::move(flows));
}

// The flows from time 0: the outlay, then `in` at each of `periods` when `level`, else at the last.
void push_flows(ReaderState& state, std::size_t position, double out, double in, std::size_t periods, bool level) {
  std::vector<double> back(periods, level ? in : 0.0);
  if (periods > 0) back.back() = in;
  push_flows(state, position, out, back);
}

}  // namespace ov::ask
