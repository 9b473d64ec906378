// Members of the terms' families of inputs named by their number: "firm 2 has cost 20".
#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "ask/number_fit.h"
#include "ask/pair_inputs.h"
#include "ask/reading_tools.h"
#include "ask/word_stems.h"

namespace ov::ask {

// "firm 2 has cost 20": a label after a noun, then the family's name and value, fill the second member;
// the value may come first ("25 for firm 1"), a later label needs no name; the noun's other labels are read.
void read_numbered_members(ReaderState& state) {
  constexpr std::size_t kLabelToValue = 6;  // tokens from the label to its value
  const auto tokens = state.tokens;
  std::map<std::string, const InputFamily*> member_nouns;  // the family each labelled noun named
  for (std::size_t p = 1; p < tokens.size(); ++p) {
    if (state.ledger().consumed(p) || !labels_a_noun(tokens, p)) continue;
    // The label after the value it is given, "25 for firm 1", or before a word: "firm 2 has", "firm 1's".
    const bool value_first = p >= 3 && tokens[p - 2].text == "for" && tokens[p - 3].kind == TokenKind::Number;
    const bool before_word =
        p + 1 < tokens.size() && (tokens[p + 1].kind == TokenKind::Word || tokens[p + 1].source == "'");
    if (!value_first && !before_word) continue;
    std::optional<std::size_t> value = value_first ? std::optional(p - 3) : std::nullopt;
    WordSet between;  // the words that may name the family
    if (const StatedNumber* before = value ? state.view.number_at(*value) : nullptr) {
      for (const WeightedWord& w : before->context) between.insert(w.word);
    }
    for (std::size_t q = p + 1; !value && q < tokens.size() && q <= p + kLabelToValue; ++q) {
      if (tokens[q].kind == TokenKind::Number) value = q;
      if (tokens[q].kind != TokenKind::Word) break;
      between.insert(normalize_word(tokens[q].text));
    }
    const StatedNumber* n = value ? state.view.number_at(*value) : nullptr;
    if (n == nullptr || state.ledger().consumed(*value)) continue;
    for (const TakenFamily& taken : input_families(state, *n)) {
      const double number = tokens[p].number;
      if (!taken.family->numbered || !(number >= 1) || number > static_cast<double>(taken.members.size())) continue;
      const InputSpec& member = *taken.members[static_cast<std::size_t>(number) - 1];
      const auto named_before = member_nouns.find(tokens[p - 1].text);
      const bool named = between.contains(taken.family->name) ||
                         (named_before != member_nouns.end() && named_before->second == taken.family);
      if (state.has(member.symbol) || !named) continue;
      place_number(state, *n, member);
      state.consume({p, p + 1}, WordRole::Value);
      member_nouns.emplace(tokens[p - 1].text, taken.family);
      break;
    }
  }
  // "what does firm 1 produce": a label in the asked clause asks about a member.
  const AskedPhrase& asked = state.view.asked();
  const auto labels_a_member = [&](std::size_t p) {
    return p >= asked.start && p < asked.end &&
           std::any_of(state.terms().families.begin(), state.terms().families.end(), [&](const InputFamily& family) {
             return family.numbered && tokens[p].number >= 1 &&
                    tokens[p].number <= static_cast<double>(family.members.size()) &&
                    std::all_of(family.members.begin(), family.members.end(), [&](const std::string& symbol) {
                      return state.input_index(symbol) < state.procedure.inputs.size();
                    });
           });
  };
  for (std::size_t p = 1; p < tokens.size(); ++p) {
    if (state.ledger().consumed(p) || !labels_a_noun(tokens, p)) continue;
    if (member_nouns.contains(tokens[p - 1].text) || labels_a_member(p)) state.consume({p, p + 1}, WordRole::Value);
  }
}

}  // namespace ov::ask
