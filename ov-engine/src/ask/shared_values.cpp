// Values of the members of a family of inputs that the terms declare (two firms' costs):
// one value stated for every member ("costs of 7 for both firms") fills them all, and a
// member of a numbered family named by its number ("firm 2 has cost 20") takes its value.
#include <algorithm>
#include <array>
#include <map>

#include "ask/number_fit.h"
#include "ask/reader_state.h"

namespace ov::ask {
namespace {

// "each", "both", "all" or a word of sharing in the number's own clause say that it holds
// for every member: "and each has a cost of 7", "share a marginal cost of 10".
bool stated_for_every_member(const QuestionView& view, const StatedNumber& n) {
  static constexpr std::array<std::string_view, 3> kEvery = {"each", "both", "all"};
  const std::span<const QuestionToken> tokens = view.tokens();
  constexpr std::size_t kClauseTokens = 8;
  const auto ends_clause = [](const QuestionToken& t) {
    return t.kind == TokenKind::Number || t.kind == TokenKind::List || t.text == "and" ||
           (t.kind == TokenKind::Symbol && std::string_view(",.;?!").find(t.source) != std::string_view::npos);
  };
  const auto every = [&](std::size_t i) {
    return tokens[i].kind == TokenKind::Word &&
           (is_one_of(tokens[i].text, kEvery) || view.terms().shared.contains(view.words_of(i).word));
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

// The families of the terms whose members the capability takes as scalar inputs that the
// number fits, each with its members in the family's order.
struct TakenFamily {
  const InputFamily* family;
  std::vector<const InputSpec*> members;
};

std::vector<TakenFamily> input_families(const ReaderState& state, const StatedNumber& n) {
  std::vector<TakenFamily> out;
  for (const InputFamily& family : state.terms().families) {
    TakenFamily taken{&family, {}};
    for (const std::string& symbol : family.members) {
      const std::size_t k = state.input_index(symbol);
      const InputSpec* input = k < state.procedure.inputs.size() ? &state.procedure.inputs[k] : nullptr;
      if (input == nullptr || input_class(*input) != InputClass::Scalar || !fits_number(state, n, *input)) {
        break;
      }
      taken.members.push_back(input);
    }
    if (taken.members.size() == family.members.size() && taken.members.size() >= 2) out.push_back(std::move(taken));
  }
  return out;
}

// A whole number written right after a noun: "firm 2".
bool labels_a_noun(std::span<const QuestionToken> tokens, std::size_t p) {
  return p > 0 && tokens[p].kind == TokenKind::Number &&
         tokens[p].source.find_first_not_of("0123456789") == std::string::npos &&
         tokens[p - 1].kind == TokenKind::Word && !is_stop_word(tokens[p - 1].text);
}

// A label before a word: "firm 2 has", "firm 1's".
bool written_as_label(std::span<const QuestionToken> tokens, std::size_t p) {
  return labels_a_noun(tokens, p) && p + 1 < tokens.size() &&
         (tokens[p + 1].kind == TokenKind::Word || tokens[p + 1].source == "'");
}

// A label after the value it is given: "25 for firm 1".
bool labels_the_value_before(std::span<const QuestionToken> tokens, std::size_t p) {
  return labels_a_noun(tokens, p) && p >= 3 && tokens[p - 2].text == "for" && tokens[p - 3].kind == TokenKind::Number;
}

// "firm 2 has cost 20": the label 2 written right after a noun, then the family's name and
// its value in the same clause, fill the family's second member; the value may also come
// first ("a cost of 25 for firm 1"). A later label of the same noun needs no name again:
// "firm 1 has a cost of 30 and firm 2 of 45". The noun then labels the members wherever it
// is written with a number: "what is firm 1's output" states no value.
void read_numbered_members(ReaderState& state) {
  constexpr std::size_t kLabelToValue = 6;  // tokens from the label to its value
  const auto tokens = state.tokens;
  std::map<std::string, const InputFamily*> member_nouns;  // the family each labelled noun named
  for (std::size_t p = 1; p < tokens.size(); ++p) {
    const bool value_first = labels_the_value_before(tokens, p);
    if (state.ledger().consumed(p) || (!value_first && !written_as_label(tokens, p))) continue;
    std::optional<std::size_t> value;
    WordSet between;  // the words that may name the family
    if (value_first) {
      value = p - 3;
      if (const StatedNumber* before = state.view.number_at(p - 3)) {
        for (const WeightedWord& w : before->context) between.insert(w.word);
      }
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
      state.assign(member.symbol, number_value(state, *n, member));
      state.consume({p, p + 1}, WordRole::Value);
      state.consume({*value, *value + (n->percent ? 2 : 1)}, WordRole::Value);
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

}  // namespace

void read_shared_values(ReaderState& state) {
  read_numbered_members(state);
  for (const StatedNumber& n : state.view.numbers()) {
    if (n.exponent || state.ledger().consumed(n.position) || !stated_for_every_member(state.view, n)) continue;
    const std::vector<TakenFamily> families = input_families(state, n);
    const std::vector<const InputSpec*>* chosen = nullptr;
    for (const TakenFamily& family : families) {
      const std::string& name = family.family->name;
      const std::vector<const InputSpec*>& members = family.members;
      const bool named = std::any_of(n.context.begin(), n.context.end(),
                                     [&](const WeightedWord& w) { return normalize_word(w.word) == name; });
      const bool all_free = std::none_of(members.begin(), members.end(), [&](const InputSpec* i) { return state.has(i->symbol); });
      if (!named || !all_free) continue;
      if (chosen != nullptr) return;  // the words name two families: leave it to the numbers
      chosen = &members;
    }
    if (chosen == nullptr) continue;
    for (const InputSpec* input : *chosen) state.assign(input->symbol, number_value(state, n, *input));
    state.consume({n.position, n.position + (n.percent ? 2 : 1)}, WordRole::Value);
  }
}

}  // namespace ov::ask
