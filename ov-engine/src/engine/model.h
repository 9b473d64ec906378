// The model instance as the engine sees it: the loaded package and the model's
// procedure runner, through which the engine calls the model's procedures without
// knowing them by name.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "coerce/coerced_inputs.h"
#include "json/json.h"
#include "pack/model_package.h"

namespace ov {

// What the runner answers for one procedure call.
struct ProcedureSolved {
  std::vector<std::pair<std::string, json::Value>> outputs;  // in the result's order
  double residual;  // largest relative difference from the independent check; NaN if it failed
  // A number of the result, or of its check, left the range of doubles (an infinity, or a
  // NaN made of one): the reason a failed check failed.
  bool beyond_range = false;
  // That number is an output itself, not a step on the way to the outputs or their check.
  bool output_beyond_range = false;
};
struct ProcedureInvalid {
  std::string message;  // a Value error's text, without a final full stop
  std::vector<std::string> refused = {};     // the inputs it refuses, when the error names them
  std::vector<std::string> depends_on = {};  // other inputs whose values set its rule
};
// Another error kind, an unknown key or a missing input.
struct ProcedureNoAnswer {
  bool beyond_range = false;  // an Overflow error: a step beyond the range of doubles
  // Why the procedure's method cannot give a number for these inputs, in the user's
  // terms and without a final full stop; empty for a defect.
  std::string reason = {};
};

using ProcedureResult = std::variant<ProcedureSolved, ProcedureInvalid, ProcedureNoAnswer>;

// Runs the procedure `key` on the coerced inputs, on the caller's thread.
using ProcedureRunner = ProcedureResult (*)(std::string_view key, const CoercedInputs& inputs);

struct Model {
  ModelPackage package;
  ProcedureRunner runner = nullptr;
};

}  // namespace ov
