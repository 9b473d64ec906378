// The answer record of solve: an outcome code with its message and whatever values
// the computation could fill.
#pragma once

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "json/json.h"

namespace ov {

// The outcome codes, as they are written.
namespace outcome {
inline constexpr const char* kSolved = "SOLVED";
inline constexpr const char* kNeedsInput = "NEEDS_INPUT";
inline constexpr const char* kInvalidInput = "INVALID_INPUT";
inline constexpr const char* kAmbiguous = "AMBIGUOUS";
inline constexpr const char* kOutOfScope = "OUT_OF_SCOPE";
inline constexpr const char* kUnrecognizedFormat = "UNRECOGNIZED_FORMAT";
inline constexpr const char* kInternalError = "INTERNAL_ERROR";
}  // namespace outcome

inline constexpr const char* kInternalErrorMessage =
    "Internal error: this is a defect in the engine, not a property of your question. Please "
    "report it with the question.";
inline constexpr const char* kFailedCheckMessage =
    "I computed a value but it did not pass the checks, so I am not showing it.";

// How much of an answer that is not solved its caller reads: the message in full, or
// only that it failed (the figure planner's samples), which spares the recomputations
// that find which input to change.
enum class FailureDetail { Explained, OutcomeOnly };

// One computed output: a number, a text, a list, ... exactly as the procedure made it.
struct AnswerRow {
  std::string name;
  json::Value value;
  std::string unit;  // empty for dimensionless outputs and texts
};

// An input as the computation used it.
struct InputUsed {
  std::string name;
  std::string unit;
  double number = NAN;  // NaN for an input used as text
  std::string text;     // the text of an input used as text
};

struct Answer {
  std::string outcome;
  std::string message;  // empty when solved
  std::optional<double> value;
  std::optional<std::string> unit;
  std::optional<std::string> solved_for;
  std::vector<std::pair<std::string, double>> si;
  std::vector<AnswerRow> values;
  std::optional<std::string> target;
  std::string phrase;
  std::vector<std::string> assumptions;
  std::string name;
  std::string equation;
  // The four texts above as JSON members, shared with every answer of the capability:
  // when set, it stands for them and they are left empty (an answer copies none).
  std::shared_ptr<const std::string> texts_json;
  std::vector<InputUsed> inputs_used;  // kept with the record, not written as JSON
  // An INVALID_INPUT answer: the inputs it refuses (the ones to change), and the other
  // inputs its reason depends on (a bound or a length taken from them). Kept with the
  // record, not written as JSON.
  std::vector<std::string> refused_inputs;
  std::vector<std::string> refusal_depends_on;

  // An answer with this outcome and message and every other field empty.
  static Answer error(std::string outcome, std::string message);
};

// INTERNAL_ERROR with the defect message.
Answer answer_internal_error();

}  // namespace ov
