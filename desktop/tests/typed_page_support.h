// Shared by the compute tests: a capability page as the user leaves it after typing.
#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>

#include "data/input_fields.h"

namespace orvane {

// The worked example of `key` with some fields typed over (name, text).
inline CapabilityInputs example_typed_over(
    std::string_view key, std::initializer_list<std::pair<const char*, const char*>> typed) {
  CapabilityInputs inputs = *capability_input_fields(key);
  for (const auto& [name, value] : typed) {
    for (InputField& field : inputs.fields) {
      if (field.name == name) field.value = value;
    }
  }
  return inputs;
}

}  // namespace orvane
