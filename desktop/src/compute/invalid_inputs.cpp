#include "compute/invalid_inputs.h"

#include <algorithm>

#include "compute/compute_bridge.h"
#include "engine/answer.h"
#include "unicode/unicode.h"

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

// The worked example with field `changed` as the user has it.
CapabilityInputs example_with(const CapabilityInputs& inputs, std::size_t changed) {
  CapabilityInputs tried = inputs;
  for (std::size_t i = 0; i < tried.fields.size(); ++i) {
    if (i == changed) continue;
    tried.fields[i].value = tried.fields[i].example_value;
    tried.fields[i].unit = tried.fields[i].example_unit;
  }
  return tried;
}

}  // namespace

InvalidInputs find_invalid_inputs(const ov::Model& model, const CapabilityInputs& inputs,
                                  std::string_view message) {
  InvalidInputs found;
  found.message = std::string(message);
  std::vector<std::string> messages = {std::string(message)};
  for (std::size_t i = 0; i < inputs.fields.size(); ++i) {
    const InputField& field = inputs.fields[i];
    bool refused = names(message, field.name);
    const bool changed = field.value != field.example_value || field.unit != field.example_unit;
    if (!refused && changed && !ov::unicode::trim_white_space(field.value).empty()) {
      const ov::Answer alone = solve_inputs(model, example_with(inputs, i));
      if (alone.outcome == ov::outcome::kInvalidInput) {
        refused = true;
        if (std::find(messages.begin(), messages.end(), alone.message) == messages.end()) {
          messages.push_back(alone.message);
          found.message += "\n" + alone.message;
        }
      }
    }
    if (refused) found.fields.push_back(field.name);
  }
  return found;
}

}  // namespace orvane
