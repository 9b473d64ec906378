/*
 * Forwards to the ask library with the model from ef::get_model(); CapabilitySearch::search and
 * ask_in_words call init_model_once before they get here.
 */
#include "search/question_services.h"

#include "ask/ask.h"
#include "lib/model_instance.h"

namespace orvane {

bool question_reader_available() { return true; }

std::string search_question_index(std::string_view query, std::size_t limit) {
  return ov::ask::search_question_index(ef::get_model(), query, limit);
}

ov::json::Value ask_question(std::string_view question) {
  return ov::ask::ask_question(ef::get_model(), question);
}

}  // namespace orvane
