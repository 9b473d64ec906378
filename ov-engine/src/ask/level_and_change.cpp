// A level and its change written as a move ("rises from 5% to 6%", or a level reached after one
// given) fill the level and change inputs the terms pair.
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ask/number_fit.h"
#include "ask/pair_inputs.h"
#include "ask/reading_tools.h"
#include "ask/word_stems.h"

namespace ov::ask {
namespace {

// The stem of the nearest word before token p, past stop words and, where `past_change`, words of change.
std::string stem_before(const ReaderState& state, std::size_t p, bool past_change) {
  for (std::size_t k = p; k-- > 0;) {
    if (state.tokens[k].kind != TokenKind::Word) return {};
    const std::string& w = state.view.words_of(k).word;
    if (is_stop_word(state.tokens[k].text) || (past_change && state.terms().is_change_word(w))) continue;
    return word_stem(w);
  }
  return {};
}

// The one other number named by the quantity reaching `to`: "yields 6%" for "the yield climbs to 6.5%".
const StatedNumber* level_before(const ReaderState& state, const StatedNumber& to, const InputSpec& level) {
  const std::string quantity = stem_before(state, to.position, true);
  if (quantity.empty()) return nullptr;
  const auto states_level = [&](const StatedNumber* n) {
    return n != &to && !state.ledger().consumed(n->position) && !n->new_level && !n->is_change &&
           fits_number(state, *n, level) && stem_before(state, n->position, false) == quantity;
  };
  std::vector<const StatedNumber*> numbers;
  for (const StatedNumber& n : state.view.numbers()) numbers.push_back(&n);
  return only_one(numbers, states_level).value_or(nullptr);
}

using Move = std::pair<const StatedNumber*, const StatedNumber*>;

// A move of a level taken with its change: a pair ("rises from 5% to 6%") or a level reached after one given.
// "the coupon is cut from 6% to 5%" is no move of the yield: its words name another input apart.
std::optional<Move> stated_move(ReaderState& state, const InputSpec& level, const InputSpec& change) {
  std::vector<Move> moves;
  const auto fits = [&](const StatedNumber* n) { return n != nullptr && fits_number(state, *n, level); };
  const auto of_another = [&](const StatedPair& pair) {
    const std::vector<bool> named = inputs_a_move_is_of(state, pair);
    for (std::size_t k = 0; k < named.size(); ++k) {
      const std::string& symbol = state.procedure.inputs[k].symbol;
      if (named[k] && symbol != level.symbol && symbol != change.symbol) return true;
    }
    return false;
  };
  for (const StatedPair& pair : state.view.pairs()) {
    if (!pair.moves || state.ledger().consumed(pair.first) || state.ledger().consumed(pair.second)) continue;
    if (of_another(pair)) continue;
    const StatedNumber* from = state.view.number_at(pair.first);
    const StatedNumber* to = state.view.number_at(pair.second);
    if (fits(from) && fits(to)) moves.emplace_back(from, to);
  }
  for (const StatedNumber& to : state.view.numbers()) {
    if (!moves.empty() || !to.new_level || state.ledger().consumed(to.position) || !fits(&to)) continue;
    if (const StatedNumber* from = level_before(state, to, level)) moves.emplace_back(from, &to);
  }
  return moves.size() == 1 ? std::optional(moves[0]) : std::nullopt;  // two: which move is not clear
}

}  // namespace

void read_level_and_change(ReaderState& state) {
  for (const InputPair& declared : state.terms().levels_and_changes) {
    const InputSpec* level = state.free_input(declared.first);
    const InputSpec* change = state.free_input(declared.second);
    if (level == nullptr || change == nullptr) continue;
    const auto move = stated_move(state, *level, *change);
    if (!move) continue;
    const auto& [from, to] = *move;
    const auto from_value = numeric_value(number_value(state, *from, *level));
    const auto to_value = numeric_value(number_value(state, *to, *level));
    if (!from_value || !to_value) continue;
    state.assign(level->symbol, InputValue(*from_value));
    // Rounded as written: 6% - 5% is 0.01, not 0.009999999999999995.
    constexpr double kWrittenPrecision = 1e12;
    state.assign(change->symbol, InputValue(std::round((*to_value - *from_value) * kWrittenPrecision) / kWrittenPrecision));
    state.consume_value(from->span(), level->symbol);
    state.consume(to->span(), WordRole::Value);
    state.note_said_by(change->symbol, {from->position, to->span().end});
  }
}

}  // namespace ov::ask
