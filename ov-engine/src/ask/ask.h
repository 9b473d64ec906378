// The question reader's two entry points for the application: reading a question in words
// into a computed answer (or the reason it cannot be), and the word search over the
// capabilities as the user types. Both run on the caller's thread over the model's cached
// question index and never fail.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/model.h"
#include "json/json.h"

namespace ov::ask {

// The AskOutcome object: "outcome" and "message", and for a reading "capability", "name",
// "kind", "inputs", "target", "request", "reading", "alternatives", then "needs" or
// "answer". `text` is the question as typed, already trimmed by the caller.
[[nodiscard]] json::Value ask_question(const Model& model, std::string_view text);

// A compact JSON array of at most `limit` hits, best first, each
// {"key", "name", "kind", "topic", "score" (3 decimals), "snippet"}; "[]" for no hit.
[[nodiscard]] std::string search_question_index(const Model& model, std::string_view query,
                                                std::size_t limit);

}  // namespace ov::ask
