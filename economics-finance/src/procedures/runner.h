// The model's one procedure runner: matches a capability key, reads the inputs in
// the body's parameter order, fills absent optional inputs with their defaults, runs
// the body and its check.
#pragma once

#include <string_view>

#include "engine/model.h"
#include "procedures/capability.h"

namespace ef {

ov::ProcedureResult model_runner(std::string_view key, const ov::CoercedInputs& inputs);

// The capability bound to `key`, or null.
const Capability* find_capability(std::string_view key);

// Every capability of the model, sorted by key.
std::span<const Capability> all_capabilities();

}  // namespace ef
