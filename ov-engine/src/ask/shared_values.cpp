// Values of the terms' families of inputs (two firms' costs): "costs of 7 for both firms" fills all.
#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

#include "ask/number_fit.h"
#include "ask/pair_inputs.h"
#include "ask/reading_tools.h"
#include "ask/word_stems.h"

namespace ov::ask {
namespace {

// Whether a word of the terms that shares a value is in the number's clause: "both", "share a cost of 10".
bool stated_for_every_member(const QuestionView& view, const StatedNumber& n) {
  const std::span<const QuestionToken> tokens = view.tokens();
  constexpr std::size_t kClauseTokens = 8;
  const auto ends_clause = [](const QuestionToken& t) {
    return t.kind == TokenKind::Number || t.kind == TokenKind::List || t.text == "and" ||
           (t.kind == TokenKind::Symbol && std::string_view(",.;?!").find(t.source) != std::string_view::npos);
  };
  const auto every = [&](std::size_t i) {
    return tokens[i].kind == TokenKind::Word && view.terms().shared.contains(view.words_of(i).word);
  };
  for (std::size_t i = n.position, seen = 0; i > 0 && seen < kClauseTokens && !ends_clause(tokens[i - 1]); --i, ++seen) {
    if (every(i - 1)) return true;
  }
  const std::size_t first_after = n.position + 1 + n.after;
  for (std::size_t i = first_after; i < tokens.size() && i < first_after + kClauseTokens && !ends_clause(tokens[i]); ++i) {
    if (every(i)) return true;
  }
  return false;
}

}  // namespace

void read_shared_values(ReaderState& state) {
  read_numbered_members(state);
  for (const StatedNumber& n : state.view.numbers()) {
    if (n.exponent || state.ledger().consumed(n.position) || !stated_for_every_member(state.view, n)) continue;
    const std::vector<TakenFamily> families = input_families(state, n);
    // The family the number's words name, all its members free; where they name two, the numbers decide.
    const auto named = [&](const TakenFamily& taken) {
      const auto names = [&](const WeightedWord& w) { return normalize_word(w.word) == taken.family->name; };
      const auto held = [&](const InputSpec* i) { return state.has(i->symbol); };
      return std::ranges::any_of(n.context, names) && std::ranges::none_of(taken.members, held);
    };
    const auto chosen = std::ranges::find_if(families, named);
    if (chosen == families.end()) continue;
    if (std::ranges::any_of(std::next(chosen), families.end(), named)) return;
    for (const InputSpec* i : chosen->members) {
      state.assign(i->symbol, number_value(state, n, *i));
      state.note_said_by(i->symbol, n.span());
    }
    state.consume(n.span(), WordRole::Value);
  }
}

}  // namespace ov::ask
