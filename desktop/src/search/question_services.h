// The question reader's word search and question reading as the desktop calls them.
// Each reports whether this build's engine has it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "json/json.h"

namespace orvane {

bool question_reader_available();

// A JSON array text of at most `limit` ranked hits.
std::string search_question_index(std::string_view query, std::size_t limit);

// The reader's outcome object for a trimmed question.
ov::json::Value ask_question(std::string_view question);

}  // namespace orvane
