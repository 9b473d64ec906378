#include "ask/outcome.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <variant>

#include "ask/documented_question.h"
#include "ask/written_amounts.h"
#include "engine/request.h"
#include "engine/solve.h"
#include "formula/formula_texts.h"

namespace ov::ask {
namespace {

json::Value text(std::string_view s) { return json::Value::from_string(std::string(s)); }

json::Value inputs_of(const CapabilityReading& reading) {
  json::Value inputs = json::Value::object();
  for (const GivenInput& given : reading.inputs) inputs.set(given.name, input_value_to_json(given.value));
  return inputs;
}

// "ordinary", "12", "0": a number as the reader writes the numbers it read.
std::string default_text(const InputDefault& value) {
  if (const auto* word = std::get_if<std::string>(&value)) return *word;
  if (const auto* whole = std::get_if<std::int64_t>(&value)) return std::to_string(*whole);
  return number_text(std::get<double>(value));
}

// What the procedure takes for each optional input the reading leaves out, so that a value
// the question never stated is seen: {"payments_per_year": "12: not stated"}.
json::Value defaults_taken(const Model& model, const CapabilityReading& reading) {
  json::Value out = json::Value::object();
  const ProcedureSpec* procedure = find_procedure(model.package, reading.key);
  if (procedure == nullptr) return out;
  for (const InputSpec& input : procedure->inputs) {
    if (!input.default_value) continue;
    const auto given = [&](const GivenInput& g) { return g.name == input.symbol; };
    if (std::any_of(reading.inputs.begin(), reading.inputs.end(), given)) continue;
    out.set(input.symbol, text(default_text(*input.default_value) + ": not stated"));
  }
  return out;
}

}  // namespace

json::Value error_outcome(std::string_view code, std::string message) {
  json::Value out = json::Value::object();
  out.set("outcome", text(code));
  out.set("capability", json::Value());
  out.set("inputs", json::Value::object());
  out.set("target", json::Value());
  out.set("message", json::Value::from_string(std::move(message)));
  return out;
}

json::Value with_members(json::Value refusal, const std::vector<json::Member>& extra) {
  for (const json::Member& m : extra) refusal.set(m.name, m.value);
  return refusal;
}

std::pair<std::string, std::string> capability_label(const Model& model, std::string_view key) {
  if (const FormulaSpec* formula = find_relation(model.package, key)) {
    return {formula->name, "formula"};
  }
  if (const ProcedureSpec* procedure = find_procedure(model.package, key)) {
    return {procedure->name, "procedure"};
  }
  return {};
}

std::vector<json::Value> alternative_items(const Model& model, const std::vector<std::string>& keys,
                                           std::span<const CapabilityReading> readings) {
  std::vector<json::Value> items;
  for (const std::string& key : keys) {
    json::Value item = json::Value::object();
    item.set("capability", text(key));
    item.set("name", text(capability_label(model, key).first));
    const auto reading = std::find_if(readings.begin(), readings.end(),
                                      [&](const CapabilityReading& r) { return r.key == key; });
    if (reading != readings.end()) {
      item.set("inputs", inputs_of(*reading));
      item.set("complete", json::Value::from_bool(reading->complete()));
    }
    items.push_back(std::move(item));
  }
  return items;
}

json::Value build_reading_outcome(const Model& model, const CapabilityReading& reading,
                                  std::string_view source, std::vector<json::Value> alternatives) {
  const auto [name, kind] = capability_label(model, reading.key);
  const bool formula = kind == "formula";
  json::Value inputs = inputs_of(reading);
  const json::Value target = reading.target ? text(*reading.target) : json::Value();
  json::Value request = json::Value::object();
  request.set("key", text(reading.key));
  request.set("inputs", inputs);
  request.set("target", formula ? target : json::Value());

  json::Value out = json::Value::object();
  out.set("capability", text(reading.key));
  out.set("name", text(name));
  out.set("kind", text(kind));
  out.set("inputs", std::move(inputs));
  out.set("target", target);
  out.set("request", std::move(request));
  out.set("reading", text(source));
  for (const auto& [member, values] : {std::pair{"read_from", &reading.read_from}, std::pair{"worked_out", &reading.worked_out}}) {
    if (values->empty()) continue;
    json::Value by_input = json::Value::object();
    for (const WorkedValue& value : *values) by_input.set(value.input, text(value.how));
    out.set(member, std::move(by_input));
  }
  if (json::Value defaults = defaults_taken(model, reading); !defaults.members().empty()) {
    out.set("defaults", std::move(defaults));
  }
  if (!alternatives.empty()) out.set("alternatives", json::Value::array(std::move(alternatives)));

  if (!reading.complete()) {
    std::vector<std::string> problems;
    if (!reading.needs.empty()) problems.push_back("it needs: " + formula::join(reading.needs, ", "));
    if (reading.unread > 0) {
      problems.push_back(std::to_string(reading.unread) + " stated value(s) could not be placed");
    }
    for (const Doubt& doubt : reading.doubts) problems.push_back(doubt.text());
    out.set("outcome", text(outcome::kNeedsInput));
    json::Value needs = json::Value::array();
    for (const std::string& need : reading.needs) needs.push_back(text(need));
    out.set("needs", std::move(needs));
    out.set("message", text("This looks like " + name + ", but the question could not be read completely (" +
                            formula::join(problems, "; ") + ")."
                            " Check the inputs and solve it from the form."));
    return out;
  }
  const Answer answer = solve(model, reading.key, reading.inputs,
                              formula ? reading.target : std::optional<std::string>());
  out.set("outcome", text(answer.outcome));
  out.set("message", text(answer.outcome == outcome::kSolved ? name + "." : answer.message));
  out.set("answer", answer_to_json(answer));
  return out;
}

}  // namespace ov::ask
