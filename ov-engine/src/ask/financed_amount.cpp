// What a purchase leaves to borrow: its price less what is paid down. "A $350,000 house with
// $70,000 down" and "20% down on a 350k home" each finance 280,000.
#include <algorithm>
#include <optional>
#include <vector>

#include "ask/number_fit.h"
#include "ask/reader_state.h"
#include "ask/words_read_past.h"

namespace ov::ask {
namespace {

// The number paid down and the words saying so: "70,000 down", "a down payment of 70,000".
struct PaidDown {
  const StatedNumber* number = nullptr;
  TokenSpan words{};
};

std::optional<PaidDown> paid_down(const ReaderState& state) {
  std::optional<PaidDown> found;
  for (const StatedNumber& n : state.view.numbers()) {
    const TokenSpan words = paid_down_at(state, n.position);
    if (words.end == words.first) continue;
    if (found) return std::nullopt;  // two sums paid down: which is meant is not said
    found = PaidDown{&n, words};
  }
  return found;
}

// The one amount the question states with no period, count or percent, beside the sum paid down:
// the price of what is bought.
const StatedNumber* price_paid(const ReaderState& state, const StatedNumber& down) {
  const StatedNumber* price = nullptr;
  for (const StatedNumber& n : state.view.numbers()) {
    if (&n == &down || n.percent || n.calendar_year || n.exponent || is_time_span(n) || n.per_period != Period::None ||
        n.counts_many || state.ledger().consumed(n.position)) {
      continue;
    }
    if (price != nullptr) return nullptr;
    price = &n;
  }
  return price;
}

}  // namespace

void read_financed_amount(ReaderState& state) {
  const auto financed = std::ranges::find_if(state.procedure.inputs, [&](const InputSpec& input) {
    return state.words_of(input).amount_financed && !state.has(input.symbol);
  });
  if (financed == state.procedure.inputs.end()) return;
  const std::optional<PaidDown> down = paid_down(state);
  if (!down || state.ledger().consumed(down->number->position)) return;
  const StatedNumber* price = price_paid(state, *down->number);
  if (price == nullptr) return;
  const double whole = state.tokens[price->position].number;
  const double part = state.tokens[down->number->position].number;
  // A percent down is that share of the price; an amount down is at most the price.
  const double left = down->number->percent ? whole * (100 - part) / 100 : whole - part;
  if (!(left > 0)) return;
  state.assign(financed->symbol, left);
  state.consume_value(price->span(), financed->symbol);
  state.consume_value(down->words, financed->symbol);
  state.note_said_by(financed->symbol, price->span());
  state.note_said_by(financed->symbol, down->words);
}

}  // namespace ov::ask
