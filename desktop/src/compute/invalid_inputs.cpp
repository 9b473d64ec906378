#include "compute/invalid_inputs.h"

#include <algorithm>

#include "compute/compute_bridge.h"
#include "engine/answer.h"

namespace orvane {

namespace {

bool is_name_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Whether `name` occurs in `message` as a word of its own ("rate" is not in "annual_rate").
bool names(std::string_view message, std::string_view name) {
  for (std::size_t at = message.find(name); at != std::string_view::npos; at = message.find(name, at + 1)) {
    const std::size_t end = at + name.size();
    if ((at == 0 || !is_name_char(message[at - 1])) && (end == message.size() || !is_name_char(message[end]))) {
      return true;
    }
  }
  return false;
}

}  // namespace

InvalidInputs find_invalid_inputs(const ov::Model& model, const CapabilityInputs& inputs,
                                  std::string_view message) {
  InvalidInputs found;
  found.message = std::string(message);
  const std::size_t count = inputs.fields.size();
  std::vector<bool> refused(count, false);
  CapabilityInputs tried = inputs;
  std::string refusal(message);
  std::vector<std::string> said = {refusal};
  // Each round puts the fields the last refusal named back to their worked example and
  // solves again. Every other field stays as the user has it, so inputs that belong
  // together (paired lists, a price and the terms it is priced on) are always tried
  // together, and a further refusal is kept only when every input it names is the user's.
  for (std::size_t round = 0; round < count; ++round) {
    bool named_new = false;
    for (std::size_t i = 0; i < count; ++i) {
      if (refused[i] || !names(refusal, inputs.fields[i].name)) continue;
      refused[i] = named_new = true;
      tried.fields[i].value = tried.fields[i].example_value;
      tried.fields[i].unit = tried.fields[i].example_unit;
    }
    if (!named_new) break;
    const ov::Answer next = solve_inputs(model, tried);
    if (next.outcome != ov::outcome::kInvalidInput) break;
    bool users_own = false;
    for (std::size_t i = 0; i < count; ++i) {
      if (!names(next.message, inputs.fields[i].name)) continue;
      users_own = !refused[i];
      if (!users_own) break;
    }
    if (!users_own || std::find(said.begin(), said.end(), next.message) != said.end()) break;
    said.push_back(next.message);
    found.message += "\n" + next.message;
    refusal = next.message;
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (refused[i]) found.fields.push_back(inputs.fields[i].name);
  }
  return found;
}

}  // namespace orvane
