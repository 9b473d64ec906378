// "Regress sales 3, 5, 8 on price 1, 2, 3": the list before "on" is the dependent variable,
// the lists after it the explanatory ones, whatever order the inputs are declared in.
#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "ask/reader_state.h"
#include "ask/reading_tools.h"

namespace ov::ask {
namespace {

bool is_flat(const json::Value& list) {
  return std::none_of(list.items().begin(), list.items().end(), [](const json::Value& v) { return v.is_array(); });
}

// The explanatory lists as the input takes them: one flat list as it is for a vector; flat
// lists of the dependent's length as the columns of a matrix, one row per observation.
std::optional<json::Value> explanatory_value(const InputSpec& input, const std::vector<const StatedList*>& lists,
                                             std::size_t observations) {
  if (!std::all_of(lists.begin(), lists.end(), [&](const StatedList* l) {
        return is_flat(l->value) && l->value.size() == observations;
      })) {
    return std::nullopt;
  }
  if (input.type == "vector") {
    if (lists.size() != 1) return std::nullopt;
    return lists[0]->value;
  }
  if (input.type != "matrix") return std::nullopt;
  json::Value rows = json::Value::array();
  for (std::size_t k = 0; k < observations; ++k) {
    json::Value row = json::Value::array();
    for (const StatedList* list : lists) row.push_back(list->value.items()[k]);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

bool read_regressed_lists(ReaderState& state) {
  const ReaderTerms& terms = state.terms();
  const auto verb = std::find_if(state.tokens.begin(), state.tokens.end(), [&](const QuestionToken& t) {
    return t.kind == TokenKind::Word && terms.fit_verbs.contains(t.text);
  });
  if (verb == state.tokens.end()) return false;
  const auto verb_at = static_cast<std::size_t>(verb - state.tokens.begin());
  std::vector<const StatedList*> before, after;
  std::optional<std::size_t> on;
  for (const StatedList& list : state.lists) {
    if (list.position < verb_at) return false;
    if (!on) {
      for (std::size_t q = list.position + 1; q < state.tokens.size() && !on; ++q) {
        if (state.tokens[q].text == "on") on = q;
        if (state.tokens[q].kind != TokenKind::Word && state.tokens[q].kind != TokenKind::Number &&
            state.tokens[q].source != ",") {
          break;
        }
      }
    }
    (on && list.position > *on ? after : before).push_back(&list);
  }
  if (before.size() != 1 || after.empty() || !is_flat(before[0]->value)) return false;
  const InputSpec* dependent = list_input_named(state, terms.dependent);
  const InputSpec* explanatory = list_input_named(state, terms.explanatory);
  if (dependent == nullptr || explanatory == nullptr || dependent == explanatory) return false;
  std::optional<json::Value> x = explanatory_value(*explanatory, after, before[0]->value.size());
  if (!x) return false;
  state.assign(dependent->symbol, InputValue(before[0]->value));
  state.assign(explanatory->symbol, InputValue(std::move(*x)));
  return true;
}

}  // namespace ov::ask
