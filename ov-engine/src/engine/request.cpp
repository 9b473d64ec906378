#include "engine/request.h"

#include <cmath>

#include "engine/solve.h"

namespace ov {

SolveRequest read_solve_request(const json::Value& request) {
  SolveRequest r;
  if (std::optional<std::string_view> key = request.get("key").as_string()) r.key = *key;
  if (std::optional<std::string_view> target = request.get("target").as_string()) r.target = *target;
  const json::Value& inputs = request.get("inputs");
  if (inputs.is_object()) {
    for (const json::Member& m : inputs.members()) {
      r.given.push_back({m.name, input_value_from_json(m.value)});
    }
  } else if (inputs.is_array()) {
    for (const json::Value& element : inputs.items()) {
      std::span<const json::Value> pair = element.items();
      std::string name;
      if (!pair.empty() && pair[0].is_string()) name = *pair[0].as_string();
      r.given.push_back({std::move(name), input_value_from_json(pair.size() >= 2 ? pair[1] : json::Value())});
    }
  }
  return r;
}

namespace {

json::Value finite_number(double x) {
  return std::isfinite(x) ? json::Value::from_double(x) : json::Value();
}

json::Value strings(const std::vector<std::string>& texts) {
  json::Value out = json::Value::array();
  for (const std::string& text : texts) out.push_back(json::Value::from_string(text));
  return out;
}

}  // namespace

json::Value answer_to_json(const Answer& a) {
  json::Value out = json::Value::object();
  out.set("outcome", json::Value::from_string(a.outcome));
  out.set("message", json::Value::from_string(a.message));
  out.set("value", a.value ? finite_number(*a.value) : json::Value());
  out.set("unit", a.unit ? json::Value::from_string(*a.unit) : json::Value());
  if (a.solved_for) out.set("solved_for", json::Value::from_string(*a.solved_for));
  if (!a.si.empty()) {
    json::Value si = json::Value::array();
    for (const auto& [name, value] : a.si) {
      si.push_back(json::Value::array({json::Value::from_string(name), finite_number(value)}));
    }
    out.set("si", std::move(si));
  }
  if (!a.values.empty()) {
    json::Value values = json::Value::array();
    for (const AnswerRow& row : a.values) {
      values.push_back(json::Value::array(
          {json::Value::from_string(row.name), row.value, json::Value::from_string(row.unit)}));
    }
    out.set("values", std::move(values));
  }
  if (a.target) out.set("target", json::Value::from_string(*a.target));
  if (!a.phrase.empty()) out.set("phrase", json::Value::from_string(a.phrase));
  if (!a.assumptions.empty()) out.set("assumptions", strings(a.assumptions));
  if (!a.name.empty()) out.set("name", json::Value::from_string(a.name));
  if (!a.equation.empty()) out.set("equation", json::Value::from_string(a.equation));
  return out;
}

std::string write_answer_json(const Answer& a) { return json::write(answer_to_json(a)); }

std::string solve_request_text(const Model& model, std::string_view request_text) {
  json::ParseResult parsed = json::parse(request_text);
  if (!parsed.ok()) {
    json::Value refusal = json::Value::object();
    refusal.set("outcome", json::Value::from_string(outcome::kUnrecognizedFormat));
    refusal.set("message", json::Value::from_string("not a JSON request: " + parsed.error()));
    return json::write(refusal);
  }
  SolveRequest request = read_solve_request(parsed.value());
  return write_answer_json(solve(model, request.key, request.given, request.target));
}

}  // namespace ov
