// Linear curves the question writes as equations ("demand Qd = 120 - 3P") placed into the
// inputs whose meanings name their coefficients ("(a in Qd = a - bP)"), each with the sign
// the input takes: Qd = 120 - 3P gives a = 120 and b = 3.
#include <algorithm>
#include <map>
#include <optional>

#include "ask/reader_state.h"
#include "unicode/unicode.h"

namespace ov::ask {
namespace {

// The free inputs by the letter that names them in their meanings: "a" -> demand_intercept.
using LetteredInputs = std::map<std::string, const InputSpec*>;

bool same_side(std::string_view a, std::string_view b) { return unicode::to_lower(a) == unicode::to_lower(b); }

// The template's term of a variable the equation writes, whatever its case: "p" of "P".
const TermLetter* term_of(const EquationTemplate& t, std::string_view variable) {
  const auto found = std::ranges::find_if(t.coefficients, [&](const auto& c) { return same_side(c.first, variable); });
  return found == t.coefficients.end() ? nullptr : &found->second;
}

// The coefficient the equation writes for a variable of the template, whatever its case.
std::optional<double> coefficient_of(const StatedEquation& eq, std::string_view variable) {
  const auto found = std::ranges::find_if(eq.coefficients, [&](const auto& c) { return same_side(c.first, variable); });
  return found == eq.coefficients.end() ? std::nullopt : std::optional(found->second);
}

// Whether the stated equation is a curve of the template's form: the same variables, in either
// case ("qd = 100 - 2p"), and a left side that is the template's, its first letter ("Q" for
// "Qd") or not written.
bool has_form(const StatedEquation& eq, const EquationTemplate& t) {
  const bool left = eq.left.empty() || same_side(eq.left, t.left) ||
                    (unicode::count_code_points(eq.left) == 1 && same_side(eq.left, t.left.substr(0, 1)));
  return left && std::all_of(eq.coefficients.begin(), eq.coefficients.end(),
                             [&](const auto& c) { return term_of(t, c.first) != nullptr; });
}

// How many slopes of the curve have the template's sign: "Q = 100 - 2P" is the demand of
// "Qd = a - bP", not the supply of "Qs = c + dP".
std::ptrdiff_t agreeing_slopes(const StatedEquation& eq, const EquationTemplate& t) {
  return std::count_if(eq.coefficients.begin(), eq.coefficients.end(),
                       [&](const auto& c) { return (c.second < 0) == (term_of(t, c.first)->sign < 0); });
}

// The inputs and values the equation gives through the template; nothing when one is not free.
std::optional<std::vector<std::pair<const InputSpec*, double>>> values_of(const StatedEquation& eq,
                                                                          const EquationTemplate& t,
                                                                          const LetteredInputs& lettered) {
  std::vector<std::pair<const InputSpec*, double>> out;
  if (t.constant && !lettered.contains(t.constant->letter)) return std::nullopt;
  if (t.constant) out.emplace_back(lettered.at(t.constant->letter), eq.constant / t.constant->sign);
  for (const auto& [variable, term] : t.coefficients) {
    if (!lettered.contains(term.letter)) return std::nullopt;
    const InputSpec* input = lettered.at(term.letter);
    const std::optional<double> written = coefficient_of(eq, variable);
    // A term the curve does not write is 0; an optional input keeps its own default then
    // ("C = 800 + 12Q" says nothing of a squared term).
    if (!written && !input->required) continue;
    out.emplace_back(input, written.value_or(0.0) / term.sign);
  }
  return out;
}

}  // namespace

void read_stated_equations(ReaderState& state) {
  if (state.view.equations().empty()) return;
  LetteredInputs lettered;
  std::vector<std::string> letters;
  for (const InputSpec* input : state.free_inputs(InputClass::Scalar)) {
    const auto& letter = state.words_of(*input).letter;
    if (letter && lettered.emplace(*letter, input).second) letters.push_back(*letter);
  }
  if (letters.empty()) return;
  // The equations the inputs' meanings write, each once: "Qd = a - bP", "Qs = c + dP".
  std::vector<EquationTemplate> templates;
  for (const InputSpec& input : state.procedure.inputs) {
    auto eq = equation_of_meaning(input.meaning, letters);
    if (eq && std::find(templates.begin(), templates.end(), *eq) == templates.end()) templates.push_back(std::move(*eq));
  }
  for (const StatedEquation& eq : state.view.equations()) {
    // The template of the right form that the signs of its slopes point at, by a clear lead.
    std::vector<std::ptrdiff_t> agreeing;  // -1 for a template not of the right form
    for (const EquationTemplate& t : templates) {
      agreeing.push_back(has_form(eq, t) && values_of(eq, t, lettered) ? agreeing_slopes(eq, t) : -1);
    }
    const auto best = std::ranges::max_element(agreeing);
    if (best == agreeing.end() || *best < 0 || std::ranges::count(agreeing, *best) > 1) continue;
    const auto chosen = templates.begin() + (best - agreeing.begin());
    const auto values = values_of(eq, *chosen, lettered);
    for (const auto& [input, value] : *values) {
      state.assign(input->symbol, InputValue(value));
      state.note_said_by(input->symbol, {eq.first, eq.end});
    }
    state.consume({eq.first, eq.end}, WordRole::Value);
    // The inputs it filled are no longer free for the next equation.
    templates.erase(chosen);
  }
}

}  // namespace ov::ask
