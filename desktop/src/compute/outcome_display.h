// What a solved answer shows: value rows, capability line, assumptions, explanation.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "compute/compute_outcome.h"
#include "data/input_fields.h"
#include "data/model_document.h"
#include "json/json.h"

namespace orvane {

struct OutcomeDisplay {
  std::vector<DisplayRow> rows;
  std::string line;
  std::vector<std::string> assumptions;
  std::optional<std::string> explanation;
};

// From the parsed answer JSON, the page's inputs, the capability's data and templates
// (either may be null) and the explanation inputs built beside the request. The
// "standard" template is tried first, then "short".
OutcomeDisplay build_outcome_display(const ov::json::Value& answer,
                                     const CapabilityInputs& inputs, const CapData* data,
                                     const Explain* templates,
                                     const ov::json::Value& explanation_inputs);

}  // namespace orvane
