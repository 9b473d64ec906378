/*
 * Routes a capability key to the procedure or the formula path and holds the helpers that shape a
 * procedure's result into an Answer. Computed outputs get their units in outputs_with_units, and
 * finish_checked_answer then uses the residual to decide between a solved answer and a failed
 * check. Refusals are worded here as well, with the inputs at fault attached by
 * set_refused_inputs. Units come from the model's package, by way of the kind each input or output
 * declares.
 */
#include "engine/solve.h"

#include <charconv>

#include "engine/refused_inputs.h"
#include "num/number_text.h"

namespace ov {

Answer solve(const Model& model, std::string_view key, std::span<const GivenInput> given,
             const std::optional<std::string>& target, FailureDetail detail) {
  // Procedures are looked up first, so a key that names both a procedure and a relation runs the
  // procedure. The target reaches only the formula path, and `detail` only the procedure path.
  if (const ProcedureSpec* procedure = find_procedure(model.package, key)) {
    return solve_procedure(model, *procedure, given, detail);
  }
  if (const FormulaSpec* relation = find_relation(model.package, key)) {
    return solve_formula(model, *relation, key, given, target);
  }
  return Answer::error(outcome::kInvalidInput, "unknown capability '" + std::string(key) + "'");
}

Answer answer_procedure_error(const ProcedureSpec& spec,
                              const std::vector<std::pair<std::string, double>>& si,
                              const std::string& message, const std::vector<std::string>& refused,
                              const std::vector<std::string>& depends_on) {
  Answer a = Answer::error(outcome::kInvalidInput, spec.name + ": " + message + ".");
  a.si = si;
  a.solved_for = spec.primary;
  // Passes the bare message, not the text with the name in front: in "rate_check: x must not be
  // zero" only the part after the colon may point at inputs.
  set_refused_inputs(a, spec, message, refused, depends_on);
  return a;
}

std::string unit_of_kind(const Model& model, std::string_view kind) {
  if (kind == "number") return "";
  const KindSpec* spec = find_kind(model.package, kind);
  return spec ? spec->unit : "";
}

namespace {

const OutputSpec* find_output(const ProcedureSpec& spec, std::string_view symbol) {
  for (const OutputSpec& output : spec.outputs) {
    if (output.symbol == symbol) return &output;
  }
  return nullptr;
}

const InputSpec* find_input(const ProcedureSpec& spec, std::string_view symbol) {
  for (const InputSpec& input : spec.inputs) {
    if (input.symbol == symbol) return &input;
  }
  return nullptr;
}

}  // namespace

std::vector<AnswerRow> outputs_with_units(const Model& model, const ProcedureSpec& spec,
                                          std::vector<std::pair<std::string, json::Value>> outputs) {
  std::vector<AnswerRow> rows;
  rows.reserve(outputs.size());
  for (auto& [name, value] : outputs) {
    const OutputSpec* declared = find_output(spec, name);
    // The unit has to be found before the row is pushed, because the push moves `name` away. An
    // output the spec does not declare keeps its row, with an empty unit.
    std::string unit = declared ? unit_of_kind(model, declared->kind) : "";
    rows.push_back({std::move(name), std::move(value), std::move(unit)});
  }
  return rows;
}

Answer finish_checked_answer(const ProcedureSpec& spec, std::vector<AnswerRow> rows,
                             std::vector<std::pair<std::string, double>> si,
                             const std::unordered_map<std::string, std::string>& text_values,
                             double residual, const Model& model) {
  bool solved = residual <= 1e-9;  // false for NaN
  // Answer::error serves for success too: it sets the outcome code and message, and the fields
  // below fill in the rest.
  Answer a = solved ? Answer::error(outcome::kSolved, "")
                    : Answer::error(outcome::kInternalError, kFailedCheckMessage);
  if (solved) {
    for (const AnswerRow& row : rows) {
      // Only the first row with the primary's name counts. If its value is not a finite number,
      // `a.value` is not set here, but the row still goes out with the others.
      if (row.name != spec.primary) continue;
      std::optional<double> d = row.value.as_double();
      if (d && std::isfinite(*d)) a.value = *d;
      break;
    }
  }
  const OutputSpec* primary = find_output(spec, spec.primary);
  a.unit = primary ? unit_of_kind(model, primary->kind) : "";
  a.solved_for = spec.primary;
  a.target = spec.primary;
  a.inputs_used.reserve(si.size() + text_values.size());
  for (const auto& [name, number] : si) {
    const InputSpec* input = find_input(spec, name);
    a.inputs_used.push_back({name, input ? unit_of_kind(model, input->kind) : "", number, ""});
  }
  // A text input carries NAN in the number's place. The map is unordered, so text inputs follow
  // the numbers in no fixed order among themselves.
  for (const auto& [name, text] : text_values) a.inputs_used.push_back({name, "", NAN, text});
  // Moved only now, because the loop above still reads the pairs.
  a.si = std::move(si);
  // After a failed check the rows are dropped, so no unverified number leaves as a result; the
  // inputs used and si stay.
  if (solved) a.values = std::move(rows);
  if (spec.answer_texts) {
    // Shares the spec's ready JSON. append_capability_texts writes it as it stands and then does
    // not read the four fields set in the other branch.
    a.texts_json = spec.answer_texts;
  } else {
    a.phrase = spec.outputs.empty() ? "" : spec.outputs.front().meaning;
    a.assumptions = spec.assumptions;
    a.name = spec.name;
    a.equation = spec.method;
  }
  return a;
}

std::string figure_cache_key(const json::Value& request) {
  // Fixed positions make the text independent of the order of the request's own members: "target"
  // before "key" gives the same text. Members other than these three play no part.
  json::Value key = json::Value::array();
  key.push_back(request.get("key"));
  key.push_back(request.get("inputs"));
  key.push_back(request.get("target"));
  return json::write(key);
}

Answer unreadable_quantity_answer(std::string_view name, const InputValue& value,
                                  std::string_view kind_name, std::string_view unit) {
  // Works on a copy, since the view's characters cannot be changed: "flow_rate" reads as "flow
  // rate" in the message.
  std::string kind(kind_name);
  for (char& c : kind) {
    if (c == '_') c = ' ';
  }
  return Answer::error(outcome::kInvalidInput,
                       "cannot read " + std::string(name) + "=" + input_value_words(value) +
                           ": give a number and a unit of " + kind + " (e.g. '3 " +
                           std::string(unit) + "').");
}

}  // namespace ov
