#include "app/app_actions.h"

#include <algorithm>
#include <cmath>

#include "data/family_catalogue.h"
#include "search/capability_search.h"
#include "unicode/unicode.h"

namespace orvane {

namespace {

// Figures are drawn again when the size they are shown at moves by more than this share.
constexpr float kRedrawnScaleChange = 0.15f;

// How the open page's figures are to be drawn now: in the theme in use, at the size and on
// the canvas their cards last asked for.
FigureLook wanted_look(const App& app) { return {app.dark, app.figure_scale, app.figure_canvas_width}; }

std::string title_from_key(std::string_view key) {
  std::string title(key);
  std::replace(title.begin(), title.end(), '_', ' ');
  return title;
}

std::string topic_of(std::string_view key) {
  auto place = find_index_capability(family_index(), kModelId, key);
  return place ? place->topic->name : std::string();
}

const InputField* find_field(const CapabilityInputs& inputs, const std::optional<std::string>& name) {
  if (!name) return nullptr;
  for (const InputField& field : inputs.fields) {
    if (field.name == *name) return &field;
  }
  return nullptr;
}

const ReadValue* find_read_value(const std::vector<ReadValue>& values, std::string_view name) {
  for (const ReadValue& value : values) {
    if (value.name == name) return &value;
  }
  return nullptr;
}

bool has_unit(const InputField& field) { return !field.kind_unit.empty() && field.kind_unit != "1"; }

// Starts drawing the open page's figures again in the look wanted now.
void redraw_figures(App& app, CapabilityPage& page) {
  std::vector<RenderedFigure> figures;
  for (const FigureTexture& texture : page.figure_textures) figures.push_back(texture.figure);
  FigureRedraw redraw{app.result_tx,
                      std::move(figures),
                      page.request_text.value_or(""),
                      page.descriptor != nullptr ? page.descriptor->get_model : nullptr,
                      app.services.repaint,
                      app.generation,
                      wanted_look(app)};
  if (app.services.start_redraw) page.redraw_pending = app.services.start_redraw(std::move(redraw));
}

void show_figures(App& app, CapabilityPage& page, std::vector<RenderedFigure> figures, const FigureLook& look) {
  page.figure_textures = app.services.upload ? app.services.upload(std::move(figures))
                                             : std::vector<FigureTexture>{};
  page.textures_look = look;
  page.redraw_pending = false;
}

// Figures drawn in the theme no longer in use, at a size far from the one they are shown
// at, or on a canvas of another width than their cards ask for (the window or the layout
// changed) are drawn once more; one redraw at a time.
bool figures_need_redrawing(const App& app, const CapabilityPage& page) {
  if (page.figure_textures.empty() || page.redraw_pending) return false;
  const FigureLook want = wanted_look(app), have = page.textures_look;
  const bool resized = std::fabs(have.scale - want.scale) > kRedrawnScaleChange * want.scale;
  return have.dark != want.dark || resized || have.canvas_width != want.canvas_width;
}

}  // namespace

void replace_page(App& app, Page page) {
  app.page = std::move(page);
  app.notice.reset();
  ++app.generation;
}

bool open_capability(App& app, std::string_view model_id, std::string_view key, bool launch) {
  std::optional<std::size_t> position = find_model(model_id);
  if (model_id != kModelId || !position) return false;
  std::optional<CapabilityInputs> inputs = capability_input_fields(key);
  if (!inputs) return false;

  const ModelDescriptor& descriptor = model_descriptors()[*position];
  const CapData* cap_data = model_document(*position).find_cap(key);
  CapabilityPage page;
  page.key = std::string(key);
  page.title = cap_data != nullptr ? cap_data->name : title_from_key(key);
  page.topic = topic_of(key);
  page.inputs = std::move(*inputs);
  page.descriptor = &descriptor;
  page.cap_data = cap_data;
  page.textures_look = wanted_look(app);
  replace_page(app, std::move(page));

  app.reveal_capability = CapabilityRef{descriptor.id, std::string(key)};
  app.question_target.reset();
  app.scroll_to_top = true;
  if (launch) launch_compute(app);
  return true;
}

void launch_compute(App& app) {
  CapabilityPage* page = capability_page(app);
  if (page == nullptr) return;
  ++app.generation;
  page->busy = true;
  page->answer_as_read = false;
  ComputeRequest request{app.result_tx, page->inputs, page->descriptor, app.services.repaint,
                         app.generation, wanted_look(app)};
  // A worker that cannot start leaves the page busy until the next start or page.
  if (app.services.start_compute) app.services.start_compute(std::move(request));
}

void reopen_capability(App& app, std::string_view model_id, std::string_view key) {
  if (!app.reading) {
    open_capability(app, model_id, key, true);
    return;
  }
  const QuestionReading reading = clone_question_reading(*app.reading);
  const bool own_reading = reading.hit.model_id == model_id && reading.hit.key == key;
  if (!open_capability(app, model_id, key, false)) return;  // nothing opened: nothing to fill
  CapabilityPage& page = std::get<CapabilityPage>(app.page);
  app.question_target = CapabilityRef{page.descriptor->id, std::string(key)};

  CapabilityInputs& inputs = page.inputs;
  if (inputs.is_formula && reading.target && find_field(inputs, reading.target) != nullptr) {
    inputs.target = reading.target;
  }
  const InputField* target_field = find_field(inputs, inputs.target);
  const std::string target_name = target_field != nullptr ? target_field->name : std::string();
  auto is_target = [&](const InputField& field) {
    return target_field != nullptr && field.name == target_name;
  };

  // Another reading takes the values the reader found for that capability, never the
  // worked example: the page shows the question above whatever it computes.
  const AlternativeReading* other = own_reading ? nullptr : find_alternative_reading(reading, key);
  const std::vector<ReadValue> no_values;
  const std::vector<ReadValue>& values = own_reading ? reading.values : other != nullptr ? other->values : no_values;
  page.filled_from_question = true;
  for (InputField& field : inputs.fields) {
    if (is_target(field)) continue;
    if (const ReadValue* value = find_read_value(values, field.name)) {
      field.value = value->value;
      if (has_unit(field)) field.unit = value->unit;
    } else {
      field.value.clear();
    }
  }
  std::optional<std::string> missing;
  for (const InputField& field : inputs.fields) {
    if (field.required && !is_target(field) && ov::unicode::trim_white_space(field.value).empty()) {
      missing = field.name;
      break;
    }
  }

  if (own_reading) {
    if (reading.answered) {
      launch_compute(app);
      page.answer_as_read = true;
    } else {
      app.focus_input = !reading.needs.empty() ? std::optional(reading.needs.front()) : missing;
    }
  } else if (other != nullptr && other->complete && !missing) {
    launch_compute(app);
  } else if (missing) {
    app.focus_input = missing;
  } else if (!inputs.fields.empty()) {
    app.focus_input = inputs.fields.front().name;  // read, but with doubts: checked by the user
  }
}

void route_question(App& app) {
  std::string_view trimmed = ov::unicode::trim_white_space(app.question);
  if (trimmed.empty() || !app.services.ask) return;
  AskResult result = app.services.ask(std::string(trimmed));
  if (AskMessage* message = std::get_if<AskMessage>(&result)) {
    app.reading.reset();
    app.ask_message = std::move(*message);
    return;
  }
  QuestionReading& reading = std::get<QuestionReading>(result);
  app.ask_message.reset();
  const std::string_view model_id = reading.hit.model_id;
  const std::string key = reading.hit.key;
  app.reading = std::move(reading);
  reopen_capability(app, model_id, key);
}

void apply_results(App& app) {
  const std::uint64_t generation = app.generation;
  while (std::optional<ComputeMessage> message = app.channel->try_receive()) {
    CapabilityPage* page = capability_page(app);
    if (page == nullptr) continue;
    if (auto* result = std::get_if<ComputedResult>(&*message)) {
      if (result->generation != generation) continue;
      page->busy = false;
      page->request_text = std::move(result->outcome.request_json);
      result->outcome.request_json.clear();
      page->outcome = std::move(result->outcome);
      // A paste refused into a field said why its text was not taken; once the page
      // computes with what the field holds, that reason is old news.
      if (page->outcome->solved) page->refused_paste.reset();
      page->reveal_outcome = true;
      show_figures(app, *page, std::move(result->figures), result->look);
      if (app.services.on_result) app.services.on_result(*page);
    } else {
      auto& figures = std::get<FiguresOnly>(*message);
      if (figures.generation != generation) continue;
      show_figures(app, *page, std::move(figures.figures), figures.look);
    }
  }
  CapabilityPage* page = capability_page(app);
  if (page != nullptr && figures_need_redrawing(app, *page)) redraw_figures(app, *page);
}

void switch_theme(App& app) {
  app.dark = !app.dark;
  CapabilityPage* page = capability_page(app);
  if (page != nullptr && figures_need_redrawing(app, *page)) redraw_figures(app, *page);
}

void go_home(App& app) {
  replace_page(app, HomePage{});
  app.reading.reset();
}

void open_model_page(App& app, std::string_view model_id) {
  replace_page(app, ModelPage{model_id});
  app.scroll_to_top = true;
}

void reset_to_example(CapabilityInputs& inputs) {
  for (InputField& field : inputs.fields) {
    field.value = field.example_value;
    field.unit = field.example_unit;
  }
  inputs.target = inputs.initial_target;
}

}  // namespace orvane
