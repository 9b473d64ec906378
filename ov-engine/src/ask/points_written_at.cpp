// Amounts at the values they are taken at ("300 cups at 3", "$5 (300 units)"), placed into the
// pair of inputs measured at the pair the values fill, or, three and more, into the two lists.
#include <optional>
#include <utility>
#include <vector>

#include "ask/number_fit.h"
#include "ask/pair_inputs.h"
#include "ask/reading_tools.h"

namespace ov::ask {

// Free amounts (no percent) before "at" and a value or bracketed after a price; value first where more are.
std::vector<AmountAt> amounts_at_values(const ReaderState& state) {
  constexpr std::size_t kMostWordsBetween = 3;
  const auto& tokens = state.tokens;
  const auto free_number = [&](std::size_t q) -> const StatedNumber* {
    const StatedNumber* n = state.view.number_at(q);
    return n == nullptr || state.ledger().consumed(q) || n->percent ? nullptr : n;
  };
  // The first number after at most `words` words from `from` on.
  const auto number_within = [&](std::size_t from, std::size_t words) -> const StatedNumber* {
    for (std::size_t q = from; q < tokens.size() && q <= from + words; ++q) {
      if (tokens[q].kind == TokenKind::Number) return free_number(q);
      if (tokens[q].kind != TokenKind::Word) return nullptr;
    }
    return nullptr;
  };
  std::vector<AmountAt> points;
  for (const StatedNumber& n : state.view.numbers()) {
    if (free_number(n.position) == nullptr) continue;
    std::size_t q = n.position + 1;
    if (n.money && q + 1 < tokens.size() && is_symbol(tokens[q], "(")) {
      if (const StatedNumber* amount = free_number(q + 1)) points.push_back({amount, &n});
      continue;
    }
    while (q < tokens.size() && q <= n.position + kMostWordsBetween && tokens[q].kind == TokenKind::Word &&
           tokens[q].text != "at") {
      ++q;
    }
    if (q == n.position + 1 || !word_at(tokens, q, "at")) continue;
    // "at 3", "at an income of 3000"
    if (const StatedNumber* at = number_within(q + 1, kMostWordsBetween)) points.push_back({&n, at});
  }
  std::vector<AmountAt> value_first;
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    if (!word_at(tokens, i, "at")) continue;
    const StatedNumber* at = number_within(i + 1, kMostWordsBetween);
    // "at $4 we sold 1,250", "at $5 960": the amount after words or right after the value.
    if (at == nullptr || at->position + 1 >= tokens.size()) continue;
    const std::size_t next = at->position + 1;
    if (tokens[next].kind != TokenKind::Word && !(tokens[next].kind == TokenKind::Number && at->money)) continue;
    const StatedNumber* amount = number_within(next, kMostWordsBetween);
    if (amount == nullptr) continue;
    value_first.push_back({amount, at});
    i = amount->position;
  }
  return value_first.size() > points.size() ? value_first : points;
}

bool read_lists_written_at(ReaderState& state) {
  constexpr std::size_t kLeastPoints = 3;  // two points are a pair's
  const std::vector<const InputSpec*> lists = state.free_inputs(InputClass::List);
  const InputSpec *amounts = nullptr, *ats = nullptr;
  for (const InputSpec* a : lists) {
    for (const InputSpec* b : lists) {
      if (a == b || a->type != "vector" || b->type != "vector" || !measured_at(state, *a, *b)) continue;
      if (amounts != nullptr) return false;  // two ways to read the points
      amounts = a;
      ats = b;
    }
  }
  if (amounts == nullptr) return false;
  const std::vector<AmountAt> points = amounts_at_values(state);
  if (points.size() < kLeastPoints) return false;
  json::Value amount_list = json::Value::array(), at_list = json::Value::array();
  for (const AmountAt& point : points) {
    amount_list.push_back(json::Value::from_double(state.tokens[point.amount->position].number));
    at_list.push_back(json::Value::from_double(state.tokens[point.at->position].number));
  }
  for (const AmountAt& point : points) {
    state.consume_value(point.amount->span(), amounts->symbol);
    state.consume_value(point.at->span(), ats->symbol);
    state.note_said_by(amounts->symbol, point.amount->span());
    state.note_said_by(ats->symbol, point.at->span());
  }
  state.assign(amounts->symbol, InputValue(std::move(amount_list)));
  state.assign(ats->symbol, InputValue(std::move(at_list)));
  return true;
}

// "300 cups at 3 and 240 cups at 3.5": the amounts fill the input pair measured at the one the prices fill.
void read_points_written_at(ReaderState& state) {
  const std::vector<FreeInputPair> pairs = free_input_pairs(state);
  const FreeInputPair *amounts = nullptr, *ats = nullptr;
  for (const FreeInputPair& a : pairs) {
    for (const FreeInputPair& b : pairs) {
      if (&a == &b || !measured_at(state, *a.first, *b.first)) continue;
      if (amounts != nullptr) return;  // two ways to read the points
      amounts = &a;
      ats = &b;
    }
  }
  if (amounts == nullptr) return;
  const std::vector<AmountAt> points = amounts_at_values(state);
  if (points.size() != 2) return;
  const std::array<std::pair<const StatedNumber*, const InputSpec*>, 4> places{
      {{points[0].amount, amounts->first}, {points[0].at, ats->first},
       {points[1].amount, amounts->second}, {points[1].at, ats->second}}};
  const auto fits = [&](const auto& place) { return fits_number(state, *place.first, *place.second); };
  if (!std::ranges::all_of(places, fits)) return;
  for (const auto& [n, input] : places) place_number(state, *n, *input);
}

}  // namespace ov::ask
