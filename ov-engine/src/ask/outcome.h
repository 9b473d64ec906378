// The AskOutcome object that ask_question returns: refusals, and readings that are either
// solved at once (complete) or reported with what they lack; the decision between the
// readings of a question, and the debug lines that show them.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ask/question_index.h"
#include "ask/ranking.h"
#include "ask/reading.h"
#include "engine/model.h"
#include "json/json.h"

namespace ov::ask {

// {"outcome", "capability": null, "inputs": {}, "target": null, "message"}.
[[nodiscard]] json::Value error_outcome(std::string_view code, std::string message);

// The refusal with further members appended after "message".
[[nodiscard]] json::Value with_members(json::Value refusal, const std::vector<json::Member>& extra);

// {"capability", "name"} per key, in order, repetitions kept; a key with a reading among
// `readings` adds its {"inputs", "complete"}, to open the question as that capability.
[[nodiscard]] std::vector<json::Value> alternative_items(const Model& model,
                                                         const std::vector<std::string>& keys,
                                                         std::span<const CapabilityReading> readings = {});

// The reading as an outcome; a complete reading is solved here, on the caller's thread.
// `source` is "reader" or "form".
[[nodiscard]] json::Value build_reading_outcome(const Model& model,
                                                const CapabilityReading& reading,
                                                std::string_view source,
                                                std::vector<json::Value> alternatives);

// One reading, competing readings, a needs-input answer or a refusal, over readings sorted
// best first; `notes` are the formula reader's.
[[nodiscard]] json::Value decide_readings(const Model& model, std::vector<CapabilityReading>& readings,
                                          const std::vector<RankedCandidate>& ranked,
                                          const QuestionIndex& index,
                                          const std::vector<Doubt>& notes);

// "{key:40} score {score:7.3} complete {} needs [..] unread {} doubt [..] target {}\n".
[[nodiscard]] std::string debug_line(const CapabilityReading& reading);

// The first 8 readings' lines on standard error, when debugging is requested.
void write_debug_lines(const std::vector<CapabilityReading>& readings);

}  // namespace ov::ask
