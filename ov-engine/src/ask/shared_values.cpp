// Values of the members of a family of inputs (cost_1 and cost_2, cost_leader and
// cost_follower): one value stated for every member ("each has a marginal cost of 10",
// "costs of 10 for both firms") fills them all, and a member named by its number ("firm 2
// has cost 20") takes the value written after it.
#include <algorithm>
#include <array>
#include <map>

#include "ask/number_fit.h"
#include "ask/reader_state.h"
#include "ask/reading_tools.h"

namespace ov::ask {
namespace {

// "each", "both", "all" in the number's own clause say that it holds for every member:
// "and each has a cost of 10", "costs of 10 for both firms".
bool stated_for_every_member(std::span<const QuestionToken> tokens, const StatedNumber& n) {
  static constexpr std::array<std::string_view, 3> kEvery = {"each", "both", "all"};
  constexpr std::size_t kClauseTokens = 8;
  const auto ends_clause = [](const QuestionToken& t) {
    return t.kind == TokenKind::Number || t.kind == TokenKind::List || t.text == "and" ||
           (t.kind == TokenKind::Symbol && std::string_view(",.;?!").find(t.source) != std::string_view::npos);
  };
  const auto every = [](const QuestionToken& t) {
    return t.kind == TokenKind::Word && std::find(kEvery.begin(), kEvery.end(), t.text) != kEvery.end();
  };
  for (std::size_t i = n.position, seen = 0; i > 0 && seen < kClauseTokens && !ends_clause(tokens[i - 1]); --i, ++seen) {
    if (every(tokens[i - 1])) return true;
  }
  const std::size_t first_after = n.position + 1 + n.after;
  for (std::size_t i = first_after; i < tokens.size() && i < first_after + kClauseTokens && !ends_clause(tokens[i]); ++i) {
    if (every(tokens[i])) return true;
  }
  return false;
}

// The scalar inputs the number fits, grouped by the first piece of their symbols, keeping
// those whose meanings name that piece as what they are: cost_1 ("marginal cost of firm
// 1") and cost_2 are one family; price_intercept ("price at zero output") and price_slope
// ("fall in price per unit") are not.
std::map<std::string, std::vector<const InputSpec*>> input_families(const ReaderState& state, const StatedNumber& n) {
  std::map<std::string, std::vector<const InputSpec*>> families;
  for (const InputSpec& input : state.procedure.inputs) {
    const InputWords& words = state.words_of(input);
    const std::size_t cut = input.symbol.find('_');
    if (words.cls != InputClass::Scalar || cut == std::string::npos || !fits_number(state, n, input)) continue;
    const std::string name = normalize_word(input.symbol.substr(0, cut));
    if (words.last_head == name) families[name].push_back(&input);
  }
  std::erase_if(families, [](const auto& family) { return family.second.size() < 2; });
  return families;
}

// A whole number written right after a noun and before a word: "firm 2 has", "firm 1's".
bool written_as_label(std::span<const QuestionToken> tokens, std::size_t p) {
  return p > 0 && p + 1 < tokens.size() && tokens[p].kind == TokenKind::Number &&
         tokens[p].source.find_first_not_of("0123456789") == std::string::npos &&
         tokens[p - 1].kind == TokenKind::Word && !is_stop_word(tokens[p - 1].text) &&
         (tokens[p + 1].kind == TokenKind::Word || tokens[p + 1].source == "'");
}

// "firm 2 has cost 20": the label 2 written right after a noun, then the family's name and
// its value in the same clause, fill cost_2. The noun then labels the members wherever it
// is written with a number: "what is firm 1's output" states no value.
void read_numbered_members(ReaderState& state) {
  constexpr std::size_t kLabelToValue = 6;  // tokens from the label to its value
  const auto tokens = state.tokens;
  WordSet member_nouns;
  for (std::size_t p = 1; p + 2 < tokens.size(); ++p) {
    const QuestionToken& label = tokens[p];
    if (state.used[p] || !written_as_label(tokens, p)) continue;
    std::optional<std::size_t> value;
    WordSet between;
    for (std::size_t q = p + 1; q < tokens.size() && q <= p + kLabelToValue; ++q) {
      if (tokens[q].kind == TokenKind::Number) {
        value = q;
        break;
      }
      if (tokens[q].kind != TokenKind::Word) break;
      between.insert(normalize_word(tokens[q].text));
    }
    const StatedNumber* n = value ? state.view.number_at(*value) : nullptr;
    if (n == nullptr || state.used[*value]) continue;
    for (const auto& [name, members] : input_families(state, *n)) {
      const std::string symbol = members.front()->symbol.substr(0, members.front()->symbol.find('_') + 1) + label.source;
      const auto member = std::find_if(members.begin(), members.end(), [&](const InputSpec* i) { return i->symbol == symbol; });
      if (member == members.end() || state.has(symbol) || !between.contains(name)) continue;
      state.assign(symbol, number_value(state, *n, **member));
      state.used[p] = state.used[*value] = true;
      if (n->percent) state.used[*value + 1] = true;
      member_nouns.insert(tokens[p - 1].text);
      break;
    }
  }
  for (std::size_t p = 1; p < tokens.size(); ++p) {
    if (!state.used[p] && written_as_label(tokens, p) && member_nouns.contains(tokens[p - 1].text)) state.used[p] = true;
  }
}

}  // namespace

void read_shared_values(ReaderState& state) {
  read_numbered_members(state);
  for (const StatedNumber& n : state.view.numbers()) {
    if (n.exponent || state.used[n.position] || !stated_for_every_member(state.tokens, n)) continue;
    const auto families = input_families(state, n);
    const std::vector<const InputSpec*>* chosen = nullptr;
    for (const auto& family : families) {
      const auto& name = family.first;  // no structured binding: the lambda below captures it
      const auto& members = family.second;
      const bool named = std::any_of(n.context.begin(), n.context.end(),
                                     [&](const WeightedWord& w) { return normalize_word(w.word) == name; });
      const bool all_free = std::none_of(members.begin(), members.end(), [&](const InputSpec* i) { return state.has(i->symbol); });
      if (!named || !all_free) continue;
      if (chosen != nullptr) return;  // the words name two families: leave it to the numbers
      chosen = &members;
    }
    if (chosen == nullptr) continue;
    for (const InputSpec* input : *chosen) state.assign(input->symbol, number_value(state, n, *input));
    state.used[n.position] = true;
    if (n.percent) state.used[n.position + 1] = true;
  }
}

}  // namespace ov::ask
