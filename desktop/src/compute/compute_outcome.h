// The result of one computation as a capability page shows it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orvane {

// One shown value.
struct DisplayRow {
  std::string name;   // output name, the target's name or "value"
  std::string label;  // the input field's label, else the output's meaning, else empty
  std::string text;   // the value as shown
  std::string exact;  // full precision: a number as the answer wrote it
  std::string unit;   // empty for the dimensionless unit "1"
};

struct ComputeOutcome {
  std::string outcome;  // "SOLVED", "INVALID_INPUT", "NEEDS_INPUT", ...
  std::string message;  // empty when solved; every refused input's refusal, one a line
  std::vector<std::string> invalid_fields;  // the inputs the model refused
  std::vector<DisplayRow> rows;
  std::string line;  // "name: equation", or the name
  std::vector<std::string> assumptions;
  std::optional<std::string> explanation;
  double elapsed_ms = 0.0;  // reading the request, solving, writing the answer
  bool solved = false;
  std::string request_json;  // the request that was solved; the figures read it again
};

inline constexpr const char* kStoppedMessage =
    "This computation stopped unexpectedly. Try other inputs.";

}  // namespace orvane
