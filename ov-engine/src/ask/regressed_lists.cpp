// Lists regressed one on another: "regress sales 3, 5, 8 on price 1, 2, 3", or lists stated
// first and named by the words around them before "regress ... on ...".
#include <algorithm>
#include <optional>
#include <vector>

#include "ask/list_inputs.h"
#include "ask/reading_tools.h"
#include "ask/word_stems.h"
#include "unicode/unicode.h"

namespace ov::ask {
namespace {

bool is_flat(const json::Value& list) {
  return std::none_of(list.items().begin(), list.items().end(), [](const json::Value& v) { return v.is_array(); });
}

// The explanatory lists, as long as the dependent one, as the input takes them: a vector or matrix columns.
std::optional<json::Value> explanatory_value(const InputSpec& input, const std::vector<const StatedList*>& lists,
                                             std::size_t observations) {
  const auto observed = [&](const auto* l) { return is_flat(l->value) && l->value.size() == observations; };
  if (!std::ranges::all_of(lists, observed)) return std::nullopt;
  if (input.type == "vector") return lists.size() == 1 ? std::optional(lists[0]->value) : std::nullopt;
  if (input.type != "matrix") return std::nullopt;
  json::Value rows = json::Value::array();
  for (std::size_t k = 0; k < observations; ++k) {
    json::Value row = json::Value::array();
    for (const StatedList* list : lists) row.push_back(list->value.items()[k]);
    rows.push_back(std::move(row));
  }
  return rows;
}

// The stems of the words from token `first` to `end`, up to the clause's end if `in_clause`.
WordSet stems_between(const ReaderState& state, std::size_t first, std::size_t end, bool in_clause = true) {
  WordSet out;
  for (std::size_t k = first; k < end && k < state.tokens.size(); ++k) {
    const std::string& s = state.tokens[k].source;
    if (in_clause && (ends_sentence(state.tokens[k]) || s == "-" || s == ",")) break;
    if (state.tokens[k].kind == TokenKind::Word && !is_stop_word(state.tokens[k].text)) {
      out.insert(word_stem(state.view.words_of(k).word));
    }
  }
  return out;
}

// Each list's naming words: those since the list before it ("at ages 20, 30 and 40"), a few after the last.
std::vector<WordSet> words_naming_lists(const ReaderState& state, std::size_t verb_at) {
  constexpr std::size_t kWordsAfter = 2;
  std::vector<WordSet> out;
  std::size_t from = 0;
  for (const StatedList& list : state.lists) {
    out.push_back(stems_between(state, from, list.position, false));
    from = list.end != 0 ? list.end : list.position + 1;
  }
  if (!out.empty()) out.back().merge(stems_between(state, from, std::min(from + kWordsAfter, verb_at)));
  return out;
}

// "At ages 20, 30, 40 they earned 30, 42, 50. Regress earnings on age": the dependent list is
// the one named before "on"; where the words do not tell which is which, the reading says so.
bool read_named_regression(ReaderState& state, std::size_t verb_at, const InputSpec& dependent,
                           const InputSpec& explanatory) {
  std::size_t on = verb_at + 1;
  while (on < state.tokens.size() && state.tokens[on].text != "on" && !ends_sentence(state.tokens[on])) ++on;
  if (on >= state.tokens.size() || state.tokens[on].text != "on" || state.lists.size() != 2) return false;
  const WordSet named_first = stems_between(state, verb_at + 1, on);
  const WordSet named_second = stems_between(state, on + 1, state.tokens.size());
  const std::vector<WordSet> naming = words_naming_lists(state, verb_at);
  const auto shared = [](const auto& a, const auto& b) { return static_cast<int>(shared_word_count(a, b)); };
  // How well list d as the dependent one and the other as the explanatory fit the words.
  const auto fit = [&](std::size_t d) {
    return shared(naming[d], named_first) + shared(naming[1 - d], named_second) - shared(naming[d], named_second) -
           shared(naming[1 - d], named_first);
  };
  const int first_dependent = fit(0), second_dependent = fit(1);
  if (first_dependent == second_dependent || std::max(first_dependent, second_dependent) <= 0 ||
      state.lists[0].value.size() != state.lists[1].value.size()) {
    state.reading.doubts.push_back({DoubtKind::UnreadWords, {state.tokens[verb_at].source + " ... on"}});
    return true;
  }
  const std::size_t d = first_dependent > second_dependent ? 0 : 1;
  state.assign(dependent.symbol, InputValue(state.lists[d].value));
  state.assign(explanatory.symbol, InputValue(state.lists[1 - d].value));
  take_list(state, state.lists[d], dependent.symbol);
  take_list(state, state.lists[1 - d], explanatory.symbol);
  state.consume({verb_at, state.tokens.size()}, WordRole::Name);
  return true;
}

}  // namespace

// "Regress sales 3, 5, 8 on price 1, 2, 3": the list before "on" is the dependent, those after explanatory.
bool read_regressed_lists(ReaderState& state) {
  const ReaderTerms& terms = state.terms();
  const auto verb = std::find_if(state.tokens.begin(), state.tokens.end(), [&](const QuestionToken& t) {
    return t.kind == TokenKind::Word && terms.fit_verbs.contains(t.text);
  });
  if (verb == state.tokens.end()) return false;
  const auto verb_at = static_cast<std::size_t>(verb - state.tokens.begin());
  std::vector<const StatedList*> before, after;
  std::optional<std::size_t> on;
  // "regress x on y" makes x the dependent variable, whatever filled the capability's own x:
  // where its symbols are written the other way round, the reading says so.
  const auto symbol_of = [&](const WordSet& role) -> std::string {
    for (const InputSpec& input : state.procedure.inputs) {
      if (shared_word_count(state.words_of(input).words, role) > 0) return input.symbol;
    }
    return {};
  };
  if (word_at(state.tokens, verb_at + 2, "on") &&
      unicode::to_lower(state.tokens[verb_at + 1].source) == symbol_of(terms.explanatory) &&
      unicode::to_lower(word_text(state.tokens, verb_at + 3)) == symbol_of(terms.dependent)) {
    state.reading.doubts.push_back({DoubtKind::UnreadWords, {state.tokens[verb_at].source + " ... on"}});
    return true;
  }
  const InputSpec* dependent = list_input_named(state, terms.dependent);
  const InputSpec* explanatory = list_input_named(state, terms.explanatory);
  if (dependent == nullptr || explanatory == nullptr || dependent == explanatory) return false;
  const auto stated_before = [&](const StatedList& list) { return list.position < verb_at; };
  // Returns regressed on returns name their lists by the asset, not by the variable.
  if (std::all_of(state.lists.begin(), state.lists.end(), stated_before) && explanatory->type == "vector" &&
      dependent->dimension != ValueDimension::rate) {
    return read_named_regression(state, verb_at, *dependent, *explanatory);
  }
  for (const StatedList& list : state.lists) {
    if (list.position < verb_at) return false;
    for (std::size_t q = list.position + 1; q < state.tokens.size() && !on; ++q) {
      if (state.tokens[q].text == "on") on = q;
      const TokenKind kind = state.tokens[q].kind;
      if (kind != TokenKind::Word && kind != TokenKind::Number && state.tokens[q].source != ",") break;
    }
    (on && list.position > *on ? after : before).push_back(&list);
  }
  if (before.size() != 1 || after.empty() || !is_flat(before[0]->value)) return false;
  std::optional<json::Value> x = explanatory_value(*explanatory, after, before[0]->value.size());
  if (!x) return false;
  state.assign(dependent->symbol, InputValue(before[0]->value));
  state.assign(explanatory->symbol, InputValue(std::move(*x)));
  return true;
}

}  // namespace ov::ask
