/*
 * Decides whether and where a page shows the reading of its question, and turns that reading into
 * display strings. reading_place looks only at app and page state, reading_shown flattens the
 * values and defaults, and ReadingLine::text joins one line's parts when a single plain string is
 * wanted.
 */
#include "app/reading_shown.h"

#include <string_view>

namespace orvane {

std::string ReadingLine::text() const {
  if (words.empty()) return name + " = " + value;
  if (words == value) return name + ": " + words;
  return name + ": " + words + " \u2192 " + value;
}

ReadingPlace reading_place(const App& app, const CapabilityPage& page) {
  if (!app.reading || !app.question_target || !page.filled_from_question || page.descriptor == nullptr) {
    return ReadingPlace::none;
  }
  const std::string_view model_id = page.descriptor->id;
  const auto is_page = [&](std::string_view id, std::string_view key) { return id == model_id && key == page.key; };
  // Both must match: when the user opens another reading of the question, question_target names
  // this page but reading->hit does not, and the values belong to a different capability.
  if (!is_page(app.question_target->model_id, app.question_target->key) ||
      !is_page(app.reading->hit.model_id, app.reading->hit.key)) {
    return ReadingPlace::none;
  }
  if (!app.reading->answered) return ReadingPlace::form;
  return page.answer_as_read && page.outcome ? ReadingPlace::answer : ReadingPlace::none;
}

ReadingShown reading_shown(const QuestionReading& reading, const CapabilityInputs& inputs) {
  ReadingShown shown;
  for (const ReadValue& read : reading.values) {
    std::string value = read.value;
    if (!read.unit.empty()) value += " " + read.unit;
    if (!read.how.empty()) value += " (" + read.how + ")";
    shown.values.push_back({read.name, read.words, std::move(value)});
  }
  for (const DefaultTaken& taken : reading.defaults) {
    // The name is the fallback, used when no input field matches or the matching field has no
    // words.
    std::string words = taken.name;
    for (const InputField& field : inputs.fields) {
      if (field.name == taken.name && !field.words.empty()) words = field.words;
    }
    if (!shown.defaults.empty()) shown.defaults += "; ";
    shown.defaults += words + " " + taken.text;
  }
  return shown;
}

}  // namespace orvane
