// What a solved answer shows: value rows, capability line, assumptions, explanation.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "compute/compute_outcome.h"
#include "compute/engine_services.h"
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

// Fills one template from {"inputs", "outputs"}, or nullopt when it cannot.
using TemplateRenderer = std::optional<std::string> (*)(std::string_view, const ov::json::Value&);

// From the parsed answer JSON, the page's inputs, the capability's data and templates
// (either may be null) and the explanation inputs built beside the request. The
// "standard" template is tried first, then "short"; the renderer is the engine's unless given.
// `shown`, when given, is the same answer with the values as they are to be read (residues
// of rounding written as 0): rows and explanation show it, while each row's exact digits
// stay those of `answer`.
OutcomeDisplay build_outcome_display(const ov::json::Value& answer,
                                     const CapabilityInputs& inputs, const CapData* data,
                                     const Explain* templates,
                                     const ov::json::Value& explanation_inputs,
                                     TemplateRenderer renderer = nullptr,
                                     const ov::json::Value* shown = nullptr);

}  // namespace orvane
