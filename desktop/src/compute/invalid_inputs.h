// Every input the model refuses, not only the first: the solver stops at the first input
// it cannot use, so the refused inputs are put back to their worked example and the rest,
// still as the user has them, are solved again to find the next.
#pragma once

#include <string>
#include <vector>

#include "data/input_fields.h"
#include "engine/answer.h"
#include "engine/model.h"

namespace orvane {

struct InvalidInputs {
  std::vector<std::string> fields;  // names of the refused inputs, in field order
  std::string message;              // the solver's message, then each further refusal, one a line
};

// For inputs the solver refused with `refusal`: the inputs it refuses, and those the
// further refusals of the user's own values refuse, with those refusals added a line each.
// A further refusal is kept only when every input its reason depends on is the user's.
InvalidInputs find_invalid_inputs(const ov::Model& model, const CapabilityInputs& inputs,
                                  const ov::Answer& refusal);

}  // namespace orvane
