/*
 * Sorts the input names of a refusal into an answer's two lists, the refused inputs and those the
 * reason depends on. Both lists are built by walking the spec, so they hold declared symbols only,
 * in declaration order. When the caller names no refused input, the reason's own words are
 * searched for the symbols instead.
 */
#include "engine/refused_inputs.h"

#include <algorithm>

namespace ov {

namespace {

bool is_name_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Whether `name` occurs in `text` as a word of its own.
bool names_as_word(std::string_view text, std::string_view name) {
  // A failed hit moves on by one character, so a later whole word is still found: "rate" in
  // "annual_rate, rate" fails at 7, after the '_', and matches at 13.
  for (std::size_t at = text.find(name); at != std::string_view::npos; at = text.find(name, at + 1)) {
    const std::size_t end = at + name.size();
    if ((at == 0 || !is_name_char(text[at - 1])) && (end == text.size() || !is_name_char(text[end]))) {
      return true;
    }
  }
  return false;
}

bool listed(const std::vector<std::string>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The declared inputs among `names`, in declaration order, each once.
std::vector<std::string> declared_among(const ProcedureSpec& spec, const std::vector<std::string>& names) {
  std::vector<std::string> kept;
  for (const InputSpec& input : spec.inputs) {
    if (listed(names, input.symbol)) kept.push_back(input.symbol);
  }
  return kept;
}

}  // namespace

void set_refused_inputs(Answer& answer, const ProcedureSpec& spec, std::string_view reason,
                        const std::vector<std::string>& refused,
                        const std::vector<std::string>& depends_on) {
  answer.refused_inputs = declared_among(spec, refused);
  answer.refusal_depends_on.clear();
  for (const std::string& name : declared_among(spec, depends_on)) {
    // An input the caller names in both lists stays only among the refused.
    if (!listed(answer.refused_inputs, name)) answer.refusal_depends_on.push_back(name);
  }
  // Tests the caller's list, not the filtered one: names that are all undeclared leave the list
  // empty and still skip the text search.
  if (!refused.empty()) return;
  for (const InputSpec& input : spec.inputs) {
    if (names_as_word(reason, input.symbol)) answer.refused_inputs.push_back(input.symbol);
  }
}

}  // namespace ov
