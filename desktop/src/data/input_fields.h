// The input fields of a capability page, one per declared input, prefilled from the
// capability's worked example.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/model_document.h"
#include "engine/model.h"

namespace orvane {

struct InputField {
  std::string name;       // the input's name in a request
  std::string label;      // its meaning, in words
  std::string words;      // a few words naming it ("payments per year"), else its name spaced
  std::string kind_unit;  // unit of its kind: "1" dimensionless, empty for an unknown kind
  std::string kind;       // declared type: "number", "integer", "vector", "matrix", "choice", ...
  std::vector<std::string> choices;
  std::string value;  // as the user edits it
  std::string unit;   // as the user edits it
  std::string example_value;
  std::string example_unit;
  bool required = true;
};

struct CapabilityInputs {
  std::string key;
  std::vector<InputField> fields;  // declaration order
  std::optional<std::string> target;
  std::optional<std::string> initial_target;
  std::string model_id;
  bool is_formula = false;
};

// The fields of `key` in the built-in model and its model index; nullopt when the model
// package has no capability of that exact key.
std::optional<CapabilityInputs> capability_input_fields(std::string_view key);

// The same from a given model instance and document (null: no capability data).
std::optional<CapabilityInputs> capability_input_fields(const ov::Model& model,
                                                        const ModelDocument* document,
                                                        std::string_view key);

// The unit text of a kind of the package (exact name), or empty when it has none.
std::string kind_unit_text(const ov::Model& model, std::string_view kind);

}  // namespace orvane
