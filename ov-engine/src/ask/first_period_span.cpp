// "In the first year", "during the first month": a span of one period at the start of a
// term, written without a number. It narrows the asked quantity to part of the term, so a
// reading that answers for the whole term ("the total interest of the loan") is in doubt.
// No reading takes its count from it: "a payment in the first year" may mean one payment
// or all twelve, and the user says which.
#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "ask/reader_state.h"
#include "ask/reading_tools.h"

namespace ov::ask {
namespace {

bool opens_span(std::string_view word) {
  static constexpr std::array<std::string_view, 6> kWords = {"in", "during", "over", "for", "within", "throughout"};
  return std::find(kWords.begin(), kWords.end(), word) != kWords.end();
}

}  // namespace

void check_first_period_span(ReaderState& state) {
  const auto& tokens = state.tokens;
  for (std::size_t i = 2; i + 1 < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Word || state.terms().ordinal_of(tokens[i].text) != 1 ||
        !word_at(tokens, i - 1, "the") || !opens_span(tokens[i - 2].text)) {
      continue;
    }
    if (tokens[i + 1].kind != TokenKind::Word || state.terms().period_of_word(tokens[i + 1].text) == Period::None) {
      continue;
    }
    state.reading.doubts.push_back({DoubtKind::FirstPeriodOnly, {tokens[i + 1].text}});
    return;
  }
}

}  // namespace ov::ask
