#include "compute/invalid_inputs.h"

#include <algorithm>

#include "compute/compute_bridge.h"

namespace orvane {

namespace {

bool listed(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

InvalidInputs find_invalid_inputs(const ov::Model& model, const CapabilityInputs& inputs,
                                  const ov::Answer& refusal) {
  InvalidInputs found;
  found.message = refusal.message;
  const std::size_t count = inputs.fields.size();
  std::vector<bool> refused(count, false);
  CapabilityInputs tried = inputs;
  std::vector<std::string> said = {refusal.message};
  const ov::Answer* last = &refusal;
  ov::Answer next;
  // Each round puts the fields the last refusal refused back to their worked example and
  // solves again. Every other field stays as the user has it; a further refusal is kept
  // only when no input its reason depends on (a bound's source, the list a matrix or list
  // is paired with) is one put back, so the example's values never give a reason.
  for (std::size_t round = 0; round < count; ++round) {
    bool refused_new = false;
    for (std::size_t i = 0; i < count; ++i) {
      if (refused[i] || !listed(last->refused_inputs, inputs.fields[i].name)) continue;
      refused[i] = refused_new = true;
      tried.fields[i].value = tried.fields[i].example_value;
      tried.fields[i].unit = tried.fields[i].example_unit;
    }
    if (!refused_new) break;
    next = solve_inputs(model, tried);
    if (next.outcome != ov::outcome::kInvalidInput || next.refused_inputs.empty()) break;
    bool users_own = true;
    for (std::size_t i = 0; i < count; ++i) {
      const std::string& name = inputs.fields[i].name;
      if (refused[i] && (listed(next.refused_inputs, name) || listed(next.refusal_depends_on, name))) {
        users_own = false;
      }
    }
    if (!users_own || std::find(said.begin(), said.end(), next.message) != said.end()) break;
    said.push_back(next.message);
    found.message += "\n" + next.message;
    last = &next;
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (refused[i]) found.fields.push_back(inputs.fields[i].name);
  }
  return found;
}

}  // namespace orvane
