// The decision between the readings of a question: one reading, competing readings, a
// needs-input answer or a refusal; and the debug lines that show the readings (outcome.cpp).
#pragma once

#include <string>
#include <vector>

#include "ask/question_index.h"
#include "ask/ranking.h"
#include "ask/reading.h"
#include "json/json.h"

namespace ov::ask {

// Over readings sorted best first; `notes` are the formula reader's.
[[nodiscard]] json::Value decide_readings(const Model& model, std::vector<CapabilityReading>& readings,
                                          const std::vector<RankedCandidate>& ranked,
                                          const QuestionIndex& index,
                                          const std::vector<Doubt>& notes);

// "{key:40} score {score:7.3} complete {} needs [..] unread {} doubt [..] target {}\n".
[[nodiscard]] std::string debug_line(const CapabilityReading& reading);

// The first 8 readings' lines on standard error, when debugging is requested.
void write_debug_lines(const std::vector<CapabilityReading>& readings);

}  // namespace ov::ask
