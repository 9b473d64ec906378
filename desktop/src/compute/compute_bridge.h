// The one place where the desktop asks the engine for an answer: page inputs become a JSON
// request, the solver answers, and the answer JSON becomes the outcome a page shows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "compute/compute_outcome.h"
#include "data/input_fields.h"
#include "data/model_document.h"
#include "engine/answer.h"
#include "json/json.h"

namespace orvane {

// The request {"key","inputs","target"} and, beside it, the typed explanation inputs
// {name: {"value","unit"}}. Empty values and the target's own field are not sent.
struct BuiltRequest {
  ov::json::Value request;
  ov::json::Value explanation_inputs;
};
BuiltRequest build_request(const CapabilityInputs& inputs);

// The typed value of a trimmed value text for the explanation: true/false in a "boolean"
// field, an integer for sign-and-digits ("-007" -> -7), a shortest-form number for other
// finite decimal text ("1e3" -> 1000.0), else the text itself ("5%", "1e400").
ov::json::Value typed_input_value(std::string_view kind, std::string_view text);

// Solves the inputs as they stand (no request text in between).
ov::Answer solve_inputs(const ov::Model& model, const CapabilityInputs& inputs);

// Computes on the calling thread; never throws for refusals (an engine defect unwinds).
ComputeOutcome run_compute(const ModelDescriptor& descriptor, const CapabilityInputs& inputs);

// The last solved answer of this thread, for the figures of the same computation.
struct SolvedAnswerEntry {
  ov::Answer answer;
  std::string cache_key;  // figure_cache_key of the parsed request
  std::uint64_t work = 0;  // runtime steps the solve took
};
std::optional<SolvedAnswerEntry>& solved_answer_slot();

}  // namespace orvane
