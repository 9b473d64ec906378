// "I invest 100 today and get 110 back in a year": an amount paid out and one received a
// period later are the flows of a capability whose flows start at time 0, written without
// their signs. Read only where nothing else could be meant: exactly two plain amounts,
// one said to be paid and the other said to come back, the return one period away and
// nothing said to recur.
#include <algorithm>
#include <array>
#include <string_view>

#include "ask/reader_state.h"
#include "ask/word_stems.h"

namespace ov::ask {
namespace {

bool near_word_among(const StatedNumber& n, const WordSet& stems) {
  for (std::size_t k = 0; k < n.context.size(); ++k) {
    if (n.context[k].weight >= 1.0f && stems.contains(n.context_stems[k])) return true;
  }
  return false;
}

bool is_paid(const StatedNumber& n) {
  static const WordSet kPaidStems = {word_stem("cost"), word_stem("invest"), word_stem("outlay"),
                                     word_stem("spend"), word_stem("buy"), word_stem("put")};
  return near_word_among(n, kPaidStems);
}

bool is_received(const StatedNumber& n) {
  static const WordSet kReceivedStems = {word_stem("get"), word_stem("receive"), word_stem("back"),
                                         word_stem("collect"), word_stem("sell")};
  return near_word_among(n, kReceivedStems);
}

bool is_plain_amount(const StatedNumber& n) {
  return !n.percent && !n.exponent && !n.spelled && !n.unit && n.period == Period::None &&
         n.per_period == Period::None && !n.counts_many && n.amount_of.empty();
}

bool is_one_period(const QuestionToken& t, const StatedNumber& n) {
  return n.period != Period::None && !n.percent && t.number == 1;
}

// Whether the sentence after the returned amount puts it one period away: "in a year", "a
// month later", "after one year", "next year", "in 1 year".
bool one_period_later(const QuestionView& view, std::size_t returned) {
  static constexpr std::array<std::string_view, 3> kOne = {"a", "one", "next"};
  for (std::size_t i = returned + 1; i < view.size() && !ends_sentence(view[i]); ++i) {
    if (const StatedNumber* n = view.number_at(i); n != nullptr && n->period != Period::None) {
      return is_one_period(view[i], *n);
    }
    if (view[i].kind != TokenKind::Word || period_of_word(view[i].text) == Period::None) continue;
    return std::find(kOne.begin(), kOne.end(), view[i - 1].text) != kOne.end();
  }
  return false;
}

}  // namespace

void read_outlay_and_return(ReaderState& state) {
  const QuestionView& view = state.view;
  if (!view.frequencies().empty()) return;
  std::vector<const StatedNumber*> amounts;
  for (const StatedNumber& n : view.numbers()) {
    if (state.used[n.position] || n.percent || is_one_period(state.tokens[n.position], n)) continue;
    // A span of time written as a number ("in 2 years") or anything said to recur leaves
    // the flows' times unknown.
    if (!is_plain_amount(n)) return;
    amounts.push_back(&n);
  }
  if (amounts.size() != 2) return;
  const StatedNumber* paid = nullptr;
  const StatedNumber* received = nullptr;
  for (const StatedNumber* n : amounts) {
    if (is_paid(*n) && !is_received(*n)) paid = n;
    if (is_received(*n) && !is_paid(*n)) received = n;
  }
  if (paid == nullptr || received == nullptr || paid == received) return;
  if (!one_period_later(view, received->position)) return;
  const double out = state.tokens[paid->position].number;
  const double in = state.tokens[received->position].number;
  if (!(out > 0) || !(in >= 0)) return;
  StatedList flows{paid->position, json::Value::array(), {false, false}};
  flows.value.push_back(json::Value::from_double(-out));
  flows.value.push_back(json::Value::from_double(in));
  state.lists.push_back(std::move(flows));
  state.used[paid->position] = state.used[received->position] = true;
}

}  // namespace ov::ask
