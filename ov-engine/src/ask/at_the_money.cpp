// An option "at the money" has its strike at the price of the underlying: "a one-year
// at-the-money call on a stock at 100" states a strike of 100.
#include <algorithm>

#include "ask/reader_state.h"
#include "ask/reading_tools.h"

namespace ov::ask {
namespace {

// How many tokens from i say "at the money" ("at-the-money" is one token), 0 when none do.
std::size_t at_the_money_tokens(const QuestionView& view, std::size_t i) {
  const std::vector<std::string>& pieces = view.words_of(i).pieces;
  if (pieces == std::vector<std::string>{"at", "the", "money"}) return 1;
  const bool spaced = i + 2 < view.size() && pieces == std::vector<std::string>{"at"} &&
                      view.words_of(i + 1).pieces == std::vector<std::string>{"the"} &&
                      view.words_of(i + 2).pieces == std::vector<std::string>{"money"};
  return spaced ? 3 : 0;
}

}  // namespace

void hold_strike_at_the_money(ReaderState& state) {
  static const std::string kStrike = "strike";
  const bool takes_strike = std::any_of(state.procedure.inputs.begin(), state.procedure.inputs.end(),
                                        [](const InputSpec& input) { return input.symbol == kStrike; });
  if (!takes_strike || state.has(kStrike)) return;
  for (std::size_t i = 0; i < state.view.size(); ++i) {
    const std::size_t count = at_the_money_tokens(state.view, i);
    if (count == 0) continue;
    for (std::size_t k = i; k < i + count; ++k) state.used[k] = true;
    state.assign(kStrike, InputValue(std::string("spot")));  // held until the spot is read
    state.strike_held = true;
    return;
  }
}

void read_at_the_money(ReaderState& state) {
  if (!state.strike_held) return;
  const auto spot = state.assigned.find("spot");
  if (spot != state.assigned.end()) {
    state.assign("strike", spot->second);
  } else {
    state.assigned.erase("strike");  // no spot stated: the strike is still needed
  }
}

}  // namespace ov::ask
