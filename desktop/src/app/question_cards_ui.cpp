// Index: ask_message_ui (a question no capability reads), question_echo_ui (the page a
// question opened) with its other readings, question_reading_ui (the words each value was
// read from, under the answer or on the form).
#include <imgui.h>

#include <string>
#include <vector>

#include "app/layout_rules.h"
#include "app/panels.h"
#include "app/ui_widgets.h"

namespace orvane {

namespace {

// Meant in italics; no oblique face of the body's DejaVu Sans is embedded, so it is drawn
// upright in the body face (which also has every script a question may be typed in).
void your_question_ui(const App& app, Rgba muted) {
  styled_text(FontFamily::Proportional, text_size::kBody, muted, "Your question: " + app.question);
}

std::string read_value_text(const ReadValue& value) {
  std::string text = value.name + " = " + value.value;
  if (!value.unit.empty()) text += " " + value.unit;
  if (!value.how.empty()) text += " (" + value.how + ")";
  return text;
}

// "Or read as:" and one link per other reading.
void other_readings_ui(const std::vector<const SearchHit*>& readings, Rgba colour,
                       std::string_view current_model_id, std::optional<CapabilityRef>& chosen) {
  WrapRow row;
  const std::string caption = "Or read as:";
  row.next(text_width(FontFamily::Proportional, text_size::kBody, caption));
  styled_text(FontFamily::Proportional, text_size::kBody, colour, caption, false);
  for (std::size_t i = 0; i < readings.size(); ++i) {
    const SearchHit& hit = *readings[i];
    const std::string text = hit.model_id == current_model_id ? hit.name : hit.name + " (" + hit.model + ")";
    row.next(text_width(FontFamily::Proportional, text_size::kBody, text));
    ImGui::PushID(static_cast<int>(i));
    if (link("reading", text)) chosen = CapabilityRef{hit.model_id, hit.key};
    ImGui::PopID();
  }
}

}  // namespace

void ask_message_ui(const App& app, const Palette& p, std::optional<CapabilityRef>& chosen) {
  styled_text(FontFamily::Bold, text_size::kBody, std::nullopt, "Not read");
  your_question_ui(app, p.muted);
  styled_text(FontFamily::Proportional, text_size::kBody, p.error, app.ask_message->message);
  if (!app.ask_message->suggestions.empty()) search_results_ui(p.muted, app.ask_message->suggestions, chosen);
}

bool shows_question_echo(const App& app, const CapabilityPage& page, const QuestionReading& reading) {
  const std::string_view model_id = page.descriptor->id;
  if (!app.question_target || app.question_target->model_id != model_id ||
      app.question_target->key != page.key) {
    return false;
  }
  auto is_page = [&](const SearchHit& hit) { return hit.model_id == model_id && hit.key == page.key; };
  if (is_page(reading.hit)) return true;
  for (const SearchHit& hit : reading.alternatives) {
    if (is_page(hit)) return true;
  }
  return false;
}

void question_echo_ui(const App& app, const CapabilityPage& page, const QuestionReading& reading,
                      const Palette& p, std::optional<CapabilityRef>& chosen) {
  const std::string_view model_id = page.descriptor->id;
  const bool own = reading.hit.model_id == model_id && reading.hit.key == page.key;
  {
    WrapRow row;
    row.next(text_width(FontFamily::Bold, text_size::kBody, "Read as:"));
    styled_text(FontFamily::Bold, text_size::kBody, std::nullopt, "Read as:", false);
    row.next(text_width(FontFamily::Bold, text_size::kBody, page.title));
    styled_text(FontFamily::Bold, text_size::kBody, p.accent, page.title, false);
    if (!own) {
      row.next(text_width(FontFamily::Proportional, text_size::kSmall, "(your choice)"));
      styled_text(FontFamily::Proportional, text_size::kSmall, p.muted, "(your choice)", false);
    }
  }
  your_question_ui(app, p.muted);
  if (own && !reading.answered && !reading.message.empty()) {
    const bool fault = reading_message_is_error(reading.outcome);
    styled_text(FontFamily::Proportional, text_size::kBody, fault ? std::optional(p.error) : std::nullopt,
                reading.message);
  }
  // What the question gives this capability: the reading's values, or those the reader
  // found when it read the question as this other capability.
  const AlternativeReading* other = own ? nullptr : find_alternative_reading(reading, page.key);
  const std::vector<ReadValue>* read = own ? &reading.values : other != nullptr ? &other->values : nullptr;
  if (read != nullptr && !read->empty()) {
    std::string line;
    for (const ReadValue& value : *read) {
      if (!line.empty()) line += ", ";
      line += read_value_text(value);
    }
    styled_text(FontFamily::Proportional, text_size::kSmall, p.muted, "Read from the question: " + line + ".");
  }
  std::vector<const SearchHit*> others;
  for (std::size_t position = 0;;) {
    std::optional<OtherReading> next = next_other_reading(reading, model_id, page.key, position);
    if (!next) break;
    others.push_back(next->hit);
    position = next->next_position;
  }
  if (!others.empty()) other_readings_ui(others, p.muted, model_id, chosen);
}

void question_reading_ui(const ReadingShown& shown, const Palette& p) {
  if (shown.values.empty() && shown.defaults.empty()) return;
  bold_label(p.muted, "Read from your question");
  constexpr float kSize = text_size::kSmall;
  for (const ReadingLine& line : shown.values) {
    // The question's own words stand out in the text colour between the input's name and
    // what they were read as, so that words read as the wrong thing catch the eye.
    std::vector<TextRun> runs = {{FontFamily::Proportional, kSize, p.accent, line.name}};
    const std::string arrow = " \u2192 " + line.value, equals = " = " + line.value;
    if (line.words.empty()) {
      runs.push_back({FontFamily::Proportional, kSize, p.muted, equals});
    } else {
      runs.push_back({FontFamily::Proportional, kSize, p.muted, ": "});
      runs.push_back({FontFamily::Proportional, kSize, p.text, line.words});
      if (line.words != line.value) runs.push_back({FontFamily::Proportional, kSize, p.muted, arrow});
    }
    float width = 0;
    for (const TextRun& run : runs) width += text_width(run.family, run.size, run.text);
    if (width <= ImGui::GetContentRegionAvail().x) {
      text_runs(runs);
    } else {
      styled_text(FontFamily::Proportional, kSize, p.muted, line.text());  // wrapped
    }
  }
  if (!shown.defaults.empty()) styled_text(FontFamily::Proportional, kSize, p.muted, shown.defaults);
}

}  // namespace orvane
