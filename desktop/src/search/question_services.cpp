#include "search/question_services.h"

// The engine of this build has no question reader yet: no hits, no reading.

namespace orvane {

bool question_reader_available() { return false; }

std::string search_question_index(std::string_view, std::size_t) { return "[]"; }

ov::json::Value ask_question(std::string_view) { return ov::json::Value(); }

}  // namespace orvane
