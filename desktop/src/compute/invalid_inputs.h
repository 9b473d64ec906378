// Every input the model refuses, not only the first: the solver stops at the first input
// it cannot use, so each changed input is tried again on its own, the others at their
// worked example, to find the rest.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/input_fields.h"
#include "engine/model.h"

namespace orvane {

struct InvalidInputs {
  std::vector<std::string> fields;  // names of the refused inputs, in field order
  std::string message;              // the solver's message, then each further refusal, one a line
};

// For inputs the solver refused with `message`: the inputs the message names, those refused
// on their own, and the message with the further refusals added.
InvalidInputs find_invalid_inputs(const ov::Model& model, const CapabilityInputs& inputs,
                                  std::string_view message);

}  // namespace orvane
