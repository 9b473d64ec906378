// Amounts at the values they are taken at ("300 cups at 3", "$5 (300 units)"), placed into the
// pair of inputs measured at the pair the values fill, or, three and more, into the two lists.
#include <algorithm>
#include <array>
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

namespace {

// The one ordered couple of the candidates whose first is measured at its second ("quantities"
// at "prices"), by the inputs `spec_of` names them by; none where none is, or two ways are.
template <class Candidate, class SpecOf>
std::optional<std::pair<const Candidate*, const Candidate*>> measured_couple(const ReaderState& state,
                                                                             const std::vector<Candidate>& candidates,
                                                                             SpecOf spec_of) {
  std::optional<std::pair<const Candidate*, const Candidate*>> found;
  for (const Candidate& a : candidates) {
    for (const Candidate& b : candidates) {
      if (&a == &b || !measured_at(state, spec_of(a), spec_of(b))) continue;
      if (found) return std::nullopt;  // two ways to read the points
      found.emplace(&a, &b);
    }
  }
  return found;
}

}  // namespace

bool read_lists_written_at(ReaderState& state) {
  constexpr std::size_t kLeastPoints = 3;  // two points are a pair's
  std::vector<const InputSpec*> vectors = state.free_inputs(InputClass::List);
  std::erase_if(vectors, [](const InputSpec* input) { return input->type != "vector"; });
  const auto couple = measured_couple(state, vectors, [](const InputSpec* input) -> const InputSpec& { return *input; });
  if (!couple) return false;
  const InputSpec& amounts = **couple->first;
  const InputSpec& ats = **couple->second;
  const std::vector<AmountAt> points = amounts_at_values(state);
  if (points.size() < kLeastPoints) return false;
  json::Value amount_list = json::Value::array(), at_list = json::Value::array();
  for (const AmountAt& point : points) {
    amount_list.push_back(json::Value::from_double(state.tokens[point.amount->position].number));
    at_list.push_back(json::Value::from_double(state.tokens[point.at->position].number));
    for (const auto& [n, input] : {std::pair{point.amount, &amounts}, std::pair{point.at, &ats}}) {
      state.consume_value(n->span(), input->symbol);
      state.note_said_by(input->symbol, n->span());
    }
  }
  state.assign(amounts.symbol, InputValue(std::move(amount_list)));
  state.assign(ats.symbol, InputValue(std::move(at_list)));
  return true;
}

// "300 cups at 3 and 240 cups at 3.5": the amounts fill the input pair measured at the one the prices fill.
void read_points_written_at(ReaderState& state) {
  const std::vector<FreeInputPair> pairs = free_input_pairs(state);
  const auto couple = measured_couple(state, pairs, [](const FreeInputPair& p) -> const InputSpec& { return *p.first; });
  if (!couple) return;
  const FreeInputPair& amounts = *couple->first;
  const FreeInputPair& ats = *couple->second;
  const std::vector<AmountAt> points = amounts_at_values(state);
  if (points.size() != 2) return;
  const std::array<std::pair<const StatedNumber*, const InputSpec*>, 4> places{
      {{points[0].amount, amounts.first}, {points[0].at, ats.first},
       {points[1].amount, amounts.second}, {points[1].at, ats.second}}};
  const auto fits = [&](const auto& place) { return fits_number(state, *place.first, *place.second); };
  if (!std::ranges::all_of(places, fits)) return;
  for (const auto& [n, input] : places) place_number(state, *n, *input);
}

}  // namespace ov::ask
