// A solve request as JSON: {"key": ..., "inputs": {...} or [[name, value], ...],
// "target": ...}, read into what `solve` takes, and the answer written back as JSON.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/answer.h"
#include "engine/input_value.h"
#include "engine/model.h"
#include "json/json.h"

namespace ov {

struct SolveRequest {
  std::string key;  // empty when the request's "key" is not a string
  std::vector<GivenInput> given;
  std::optional<std::string> target;
};

// Inputs from an object (member order) or an array of [name, value] pairs (a missing
// name is empty, a missing value null); anything else gives none.
SolveRequest read_solve_request(const json::Value& request);
// The same, taking the input values over from a request that is no longer needed.
SolveRequest read_solve_request(json::Value&& request);

// The answer as one compact JSON object: outcome, message, value and unit always;
// solved_for, si, values, target, phrase, assumptions, name and equation only when
// present or not empty. Written straight to text, with no value tree in between.
std::string write_answer_json(const Answer& answer);
void append_answer_json(std::string& out, const Answer& answer);
// The same answer as a JSON value, for records that embed it (read back from the
// one writer above, so both forms agree byte for byte).
json::Value answer_to_json(const Answer& answer);

// Reads a request text, solves it and writes the answer. A text that is not JSON
// answers {"outcome":"UNRECOGNIZED_FORMAT","message":"not a JSON request: {reader's
// message}"}; JSON of another shape than a request answers "INVALID_INPUT" with what a
// request looks like (request_shape.h).
std::string solve_request_text(const Model& model, std::string_view request_text);
// The same answer appended to `out`, for callers that answer many requests into one buffer.
void solve_request_into(std::string& out, const Model& model, std::string_view request_text);

}  // namespace ov
