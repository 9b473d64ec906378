// Index: capability_page_ui (the page body), capability_header_ui, capability_inputs_ui
// with its editors, compute_row_ui.
#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <string>
#include <utility>

#include "app/app_actions.h"
#include "app/keyboard_ui.h"
#include "app/layout_rules.h"
#include "app/panels.h"
#include "app/theme.h"
#include "app/ui_colour.h"
#include "app/ui_widgets.h"
#include "data/family_catalogue.h"
#include "math/formula_paint.h"
#include "search/capability_search.h"
#include "unicode/unicode.h"

namespace orvane {

namespace {

// Both placeholders are only shown: the stored value stays empty, and picking the first one clears
// the field.
constexpr const char* kDefaultChoice = "\u2014 default \u2014";
constexpr const char* kChooseChoice = "\u2014 choose \u2014";

// What the user asked for while the page was drawn; carried out afterwards.
struct PageRequests {
  // These flags are only ever set to true while drawing, so a click, a key press and an Enter in a
  // field can all ask for the same thing and it is still carried out once.
  bool compute = false;
  bool back_to_example = false;
  std::optional<CapabilityRef> other_reading;
};

// An id that the family index does not know is shown as it stands, so the heading is never left
// without a model name.
std::string model_display(std::string_view model_id) {
  const IndexModel* model = find_index_model(family_index(), model_id);
  return model != nullptr ? model->display : std::string(model_id);
}

// The header draws from whatever data the capability has: without cap_data only the topic line and
// the title appear, and an empty purpose or condition list leaves no gap behind.
void capability_header_ui(const CapabilityPage& page, const Palette& p) {
  styled_text(FontFamily::Bold, 11.5f, p.muted,
              ov::unicode::to_upper(model_display(page.descriptor->id) + " \u00b7 " + page.topic));
  styled_text(FontFamily::Bold, 24.0f, std::nullopt, page.title);
  const CapData* data = page.cap_data;
  if (data == nullptr) return;
  if (!data->eq.empty() || data->math) {
    space(4.0f);
    Frame box(p.formula_fill, p.border, 8.0f, ImVec2(14.0f, 10.0f));
    math::main_formula_ui(installed_fonts(), *data, u32(p.text));
  }
  if (!data->purpose.empty()) {
    space(4.0f);
    styled_text(FontFamily::Proportional, text_size::kBody, std::nullopt, data->purpose);
  }
  if (!data->conditions.empty()) {
    space(4.0f);
    bold_label(p.muted, "Holds when");
    for (std::size_t i = 0; i < data->conditions.size(); ++i) {
      // The index i selects the formula tree and the text together, so both must describe the same
      // condition.
      math::formula_paint_ui(installed_fonts(), u32(p.text), u32(p.accent),
                             math::condition_tree(*data, i), data->conditions[i]);
    }
  }
}

float frame_padding_for_fields() { return frame_padding_y(text_size::kMonospace, 4.0f); }

// Moves a choice field `step` (1 or -1) along its choices, round the ends; "— default —"
// (the empty value) comes first for an optional field.
void step_choice(InputField& field, const std::vector<std::string>& choices, int step) {
  // The walk runs over a temporary list in which the empty string stands for the default. With
  // choices a and b, an optional field steps through "", a, b and then back to "".
  std::vector<std::string> options;
  if (!field.required) options.emplace_back();
  options.insert(options.end(), choices.begin(), choices.end());
  if (options.empty()) return;
  const auto at = std::find(options.begin(), options.end(), field.value);
  const std::size_t n = options.size();
  // A value that is not among the options, such as the empty one of a required field, starts just
  // outside the list. With choices a and b, a step forward counts from index 1 and lands on a, and
  // a step back counts from 0 and lands on b.
  const std::size_t from = at == options.end() ? (step > 0 ? n - 1 : 0) : static_cast<std::size_t>(at - options.begin());
  // Adding n before taking one away keeps the unsigned index from wrapping below zero: from 0 with
  // n = 3, a step back gives (0 + 3 - 1) % 3 = 2.
  field.value = options[step > 0 ? (from + 1) % n : (from + n - 1) % n];
}

// A drop-down of `choices`; an optional field starts with "— default —" (empty value). From
// the keyboard, the focus ring's Tab reaches it, and Enter, Space or Down step to the next
// choice, Up to the one before.
void choice_editor_ui(InputField& field, std::size_t position, const std::vector<std::string>& choices,
                      float width, FrameContext& frame) {
  const std::string shown = !field.value.empty() ? field.value : field.required ? kChooseChoice : kDefaultChoice;
  ImGui::SetNextItemWidth(width);
  // The "##" prefix keeps the label off the screen while still forming the ImGui id; the position
  // keeps two fields apart even if their names match.
  const std::string id = "##choice" + std::to_string(position) + field.name;
  if (!ImGui::BeginCombo(id.c_str(), shown.c_str())) {
    // The keyboard path runs only while the list is closed. Both the stop and GetItemID refer to
    // the item drawn last, so no other widget may come between BeginCombo and these calls.
    const bool pressed = button_stop(frame.app.focus_ring, frame.keys);
    if (frame.app.focus_ring.button_focused(ImGui::GetItemID())) {
      if (pressed || frame.keys.down) step_choice(field, choices, 1);
      if (frame.keys.up) step_choice(field, choices, -1);
    }
    return;
  }
  if (!field.required && ImGui::Selectable(kDefaultChoice, field.value.empty())) field.value.clear();
  for (const std::string& choice : choices) {
    if (ImGui::Selectable(choice.c_str(), field.value == choice) && field.value != choice) field.value = choice;
  }
  // EndCombo belongs only to a BeginCombo that returned true, which is why the closed case returns
  // earlier.
  ImGui::EndCombo();
}

// The hint appears only while the box is empty. The format example for vectors and matrices takes
// precedence over the note on defaults, so an optional vector shows the example.
const char* value_hint(const InputField& field) {
  if (field.kind == "vector") return "e.g. 1, 2, 3";
  if (field.kind == "matrix") return "e.g. [[1, 2], [3, 4]]";
  return field.required ? "" : "leave empty for the default";
}

// How a paste into the field is taken: a list's line breaks and tabs separate its items.
FieldShape paste_shape(const InputField& field) {
  if (field.kind == "vector") return FieldShape::List;
  if (field.kind == "matrix") return FieldShape::Matrix;
  if (field.kind == "number" || field.kind == "integer") return FieldShape::Number;
  return FieldShape::Words;
}

// `mark`: the outline of a field the last computation refused.
void input_editor_ui(CapabilityPage& page, InputField& field, std::size_t position,
                     const std::optional<std::string>& focus, FrameContext& frame, std::optional<Rgba> mark,
                     bool& compute) {
  const FrameInput& keys = frame.keys;
  // A unit of "1" marks a plain number, so such a field gets no unit box and the value takes the
  // full width.
  const bool unit_box = !field.kind_unit.empty() && field.kind_unit != "1";
  const float unit_width = unit_box ? 96.0f : 0.0f;
  // With 400 pixels available, a field with a unit gets 400 - 96 - 8 = 296 for its value and one
  // without gets 392; the floor of 60 keeps the box usable in a very narrow column.
  const float value_width = std::max(ImGui::GetContentRegionAvail().x - unit_width - 8.0f, 60.0f);
  bool left_with_enter = false;

  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(6.0f, frame_padding_for_fields()));
  // The same test guards the pops further down. `mark` must not change in between, or ImGui's
  // style stacks would be left unbalanced.
  if (mark) {
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 1.5f);
    ImGui::PushStyleColor(ImGuiCol_Border, vec4(*mark));
  }
  if (field.kind == "boolean") {
    choice_editor_ui(field, position, {"true", "false"}, value_width, frame);
  } else if (field.kind == "choice") {
    choice_editor_ui(field, position, field.choices, value_width, frame);
  } else {
    ImGui::PushFont(font(FontFamily::Monospace, text_size::kMonospace));
    // This call gives the focus to the next widget submitted, so it has to stand before the text
    // box with nothing drawn in between.
    if (focus && *focus == field.name) ImGui::SetKeyboardFocusHere();
    ImGui::SetNextItemWidth(value_width);
    bool edited = false;
    std::optional<std::string> refused;
    {
      // The block limits the paste rules to this one text box. The refusal is copied out before
      // the scope object ends, and the names are views into the field, which outlives them.
      const std::string_view names[] = {field.name, field.words};
      PasteShapeScope shape(paste_shape(field), names);
      edited = ImGui::InputTextWithHint(("##value" + std::to_string(position)).c_str(), value_hint(field),
                                        &field.value);
      refused = shape.refusal();
    }
    // Losing the focus alone is not enough, since a click elsewhere or Tab also does that; an
    // Enter in the same frame marks it as a request to compute. The question concerns the last
    // item, so it must directly follow the text box.
    left_with_enter |= ImGui::IsItemDeactivated() && keys.enter_presses > 0;
    text_field_stop(frame.app.focus_ring);
    ImGui::PopFont();
    // A new refusal replaces the page's single message, whichever field it belonged to. An
    // accepted edit clears the message only if it is this field's own.
    if (refused) {
      page.refused_paste = std::pair{field.name, *refused};
    } else if (edited && page.refused_paste && page.refused_paste->first == field.name) {
      page.refused_paste.reset();
    }
  }
  if (unit_box) {
    ImGui::SameLine();
    ImGui::PushFont(font(FontFamily::Monospace, text_size::kMonospace));
    ImGui::SetNextItemWidth(unit_width - 12.0f);
    ImGui::InputText(("##unit" + std::to_string(position)).c_str(), &field.unit);
    left_with_enter |= ImGui::IsItemDeactivated() && keys.enter_presses > 0;
    ImGui::PopFont();
    hover_text("Unit (any unit of the same kind, e.g. " + field.kind_unit + ")");
  }
  if (mark) {
    ImGui::PopStyleColor();
    ImGui::PopStyleVar();
  }
  ImGui::PopStyleVar();
  // The message is kept on the page, not in this frame, so it stays under its field until an edit
  // there clears it or another refusal replaces it.
  if (page.refused_paste && page.refused_paste->first == field.name) {
    styled_text(FontFamily::Proportional, text_size::kSmall, frame.palette.error, page.refused_paste->second);
  }
  // The flag is shared by all editors of the form, so it is only raised here and never set to
  // false.
  if (left_with_enter) compute = true;
}

// The name and the label are measured before each is drawn, so the row can move the label to a new
// line when the two do not fit side by side.
void input_label_ui(const InputField& field, const Palette& p) {
  WrapRow row;
  row.next(text_width(FontFamily::Monospace, text_size::kMonospace, field.name));
  styled_text(FontFamily::Monospace, text_size::kMonospace, p.accent, field.name, false);
  const std::string label = field.required ? field.label : field.label + " (optional)";
  row.next(text_width(FontFamily::Proportional, text_size::kSmall, label));
  styled_text(FontFamily::Proportional, text_size::kSmall, p.muted, label);
}

void compute_row_ui(const CapabilityPage& page, FrameContext& frame, PageRequests& requests) {
  const Palette& p = frame.palette;
  FocusRing& ring = frame.app.focus_ring;
  // The four colours apply to the Compute button alone and are popped before Reset is drawn; the
  // count passed to PopStyleColor must match the pushes.
  ImGui::PushStyleColor(ImGuiCol_Text, vec4(hex(0xffffff)));
  ImGui::PushStyleColor(ImGuiCol_Button, vec4(hex(0xe0306f)));
  ImGui::PushStyleColor(ImGuiCol_ButtonHovered, vec4(hex(0xea4a83)));
  ImGui::PushStyleColor(ImGuiCol_ButtonActive, vec4(hex(0xc82560)));
  // The row wraps: in a narrow window the note goes under the buttons instead of being cut.
  WrapRow row;
  row.next(110.0f);
  if (button("Compute", ImVec2(110.0f, 30.0f), !page.busy, FontFamily::Bold)) requests.compute = true;
  // While a computation runs the button does not join the focus ring, so Tab passes over it and
  // the keyboard cannot start a second one.
  if (!page.busy && button_stop(ring, frame.keys)) requests.compute = true;
  ImGui::PopStyleColor(4);
  hover_text("Enter");
  row.next(80.0f);
  if (button("Reset", ImVec2(80.0f, 30.0f))) requests.back_to_example = true;
  if (button_stop(ring, frame.keys)) requests.back_to_example = true;
  hover_text("Back to the worked example");
  if (page.busy) {
    row.next(ImGui::GetFrameHeight());
    spinner(p.accent);
  }
  const char* note = "Runs on this computer, offline.";
  const float buttons_top = ImGui::GetItemRectMin().y;
  row.next(text_width(FontFamily::Proportional, text_size::kSmall, note));
  // Centred on the buttons' line when it stays on it.
  if (ImGui::GetCursorScreenPos().y < buttons_top + 1.0f) {
    // This moves the smaller note down to the middle of the 30 pixel buttons. A text size of 12,
    // for instance, would give (30 - 12) * 0.5 - 1 = 8 pixels.
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() + (30.0f - text_size::kSmall) * 0.5f - 1.0f);
  }
  styled_text(FontFamily::Proportional, text_size::kSmall, p.muted, note, false);
}

void capability_inputs_ui(CapabilityPage& page, FrameContext& frame, const std::optional<std::string>& focus,
                          PageRequests& requests) {
  const Palette& p = frame.palette;
  CapabilityInputs& inputs = page.inputs;
  styled_text(FontFamily::Bold, 17.0f, std::nullopt, "Compute");
  styled_text(FontFamily::Proportional, text_size::kSmall, p.muted,
              inputs_instruction(inputs.is_formula, page.filled_from_question));
  // The dereference below relies on reading_place answering `form` only when app.reading holds a
  // value.
  if (reading_place(frame.app, page) == ReadingPlace::form) {
    space(4.0f);
    question_reading_ui(reading_shown(*frame.app.reading, inputs), p);
  }
  space(6.0f);
  if (inputs.is_formula) {
    styled_text(FontFamily::Bold, text_size::kBody, std::nullopt, "Find", false);
    ImGui::SameLine();
    // The preview stays empty without a target, and shows the bare target name if no field carries
    // it.
    std::string selected;
    if (inputs.target) {
      selected = *inputs.target;
      for (const InputField& field : inputs.fields) {
        if (field.name == *inputs.target) selected = field.name + " \u2014 " + field.label;
      }
    }
    ImGui::SetNextItemWidth(std::min(ImGui::GetContentRegionAvail().x - 8.0f, 460.0f));
    if (ImGui::BeginCombo(("##target" + page.key).c_str(), selected.c_str())) {
      for (const InputField& field : inputs.fields) {
        const bool is_target = inputs.target && *inputs.target == field.name;
        // Picking the entry that is already the target changes nothing.
        if (ImGui::Selectable((field.name + " \u2014 " + field.label).c_str(), is_target) && !is_target) {
          inputs.target = field.name;
        }
      }
      ImGui::EndCombo();
    }
    space(4.0f);
  }

  // The target's field is left out because it is the unknown; its value is kept, just not drawn.
  // The list is built after the drop-down, so a new target takes effect in this same frame. It
  // holds original indices: with fields a, b, c and target b it is {0, 2}, and c keeps the id
  // "##value2" whichever field is hidden.
  std::vector<std::size_t> shown;
  for (std::size_t i = 0; i < inputs.fields.size(); ++i) {
    if (!(inputs.target && inputs.fields[i].name == *inputs.target)) shown.push_back(i);
  }
  // Marks come only from an outcome that exists and was not solved, so a solved result clears all
  // outlines at once.
  auto mark_of = [&](const InputField& field) -> std::optional<Rgba> {
    const std::optional<ComputeOutcome>& outcome = page.outcome;
    if (!outcome || outcome->solved) return std::nullopt;
    const auto& refused = outcome->invalid_fields;
    if (std::find(refused.begin(), refused.end(), field.name) == refused.end()) return std::nullopt;
    return p.error;
  };
  // Labels may wrap to different heights; the fields of one row still share their top.
  grid_ui("inputs", shown.size(), input_columns(ImGui::GetContentRegionAvail().x), 4.0f,
          {[&](std::size_t i) { input_label_ui(inputs.fields[shown[i]], p); },
           [&](std::size_t i) {
             InputField& field = inputs.fields[shown[i]];
             input_editor_ui(page, field, shown[i], focus, frame, mark_of(field), requests.compute);
           }});
  space(6.0f);
  compute_row_ui(page, frame, requests);
}

void capability_view_ui(FrameContext& frame, CapabilityPage& page) {
  App& app = frame.app;
  const Palette& p = frame.palette;
  // The echo is drawn from a copy, because question_echo_ui is also given the app that owns the
  // original.
  const std::optional<QuestionReading> reading =
      app.reading ? std::optional(clone_question_reading(*app.reading)) : std::nullopt;
  // Taking the request also clears it, so the focus is moved in one frame only and the user can
  // leave the field afterwards.
  const std::optional<std::string> focus = std::exchange(app.focus_input, std::nullopt);
  PageRequests requests;

  if (reading && shows_question_echo(app, page, *reading)) {
    {
      Card card(p);
      question_echo_ui(app, page, *reading, p, requests.other_reading);
    }
    space(10.0f);
  }
  {
    Card card(p);
    capability_header_ui(page, p);
  }
  space(10.0f);
  {
    Card card(p);
    capability_inputs_ui(page, frame, focus, requests);
  }
  space(10.0f);
  // A result that came in is brought into view once the page no longer holds its top. The
  // figures are drawn again at the size they are shown, in device pixels, and planned again
  // on the canvas their cards ask for.
  const bool reveal = page.reveal_outcome && app.top_held_frames == 0;
  // A scale of zero leaves the stored figure size and canvas width as they were. A scale of 1.5 on
  // a display with a framebuffer scale of 2 is stored as 3.
  if (const FiguresShown shown = outcome_sections_ui(page, frame, reveal); shown.scale > 0.0f) {
    app.figure_scale = shown.scale * ImGui::GetIO().DisplayFramebufferScale.x;
    app.figure_canvas_width = shown.canvas_width;
  }
  // While the page still holds its top the flag stays set, so the reveal is postponed and not
  // lost.
  if (reveal) page.reveal_outcome = false;

  // The page may be replaced below: nothing of it is touched after these.
  if (requests.back_to_example) {
    reset_to_example(page.inputs);
    page.filled_from_question = false;
  }
  // The reset comes first so that the computation runs on the example's values. Asking for both in
  // one frame still launches it once.
  if (requests.compute || requests.back_to_example) launch_compute(app);
  // Reopening comes last, and it reads the chosen reference from the local requests, which do not
  // depend on the page being replaced.
  if (requests.other_reading) reopen_capability(app, requests.other_reading->model_id, requests.other_reading->key);
}

}  // namespace

void capability_page_ui(FrameContext& frame) {
  App& app = frame.app;
  if (app.notice) {
    {
      Card card(frame.palette);
      styled_text(FontFamily::Bold, text_size::kBody, std::nullopt, "Not opened");
      styled_text(FontFamily::Proportional, text_size::kBody, frame.palette.error, *app.notice);
    }
    space(10.0f);
  }
  if (app.ask_message) {
    // The suggestion is filled in while the card is drawn but opened only after the card has
    // closed. Being a local value, it survives the reset of the message.
    std::optional<CapabilityRef> suggestion;
    {
      Card card(frame.palette);
      ask_message_ui(app, frame.palette, suggestion);
    }
    space(10.0f);
    if (suggestion) {
      app.ask_message.reset();
      open_capability(app, suggestion->model_id, suggestion->key, true);
    }
  }
  // The page is looked up only now, since opening a suggestion above may have put another page in
  // its place.
  if (auto* model = std::get_if<ModelPage>(&app.page)) {
    capability_grid_ui(frame, model->model_id);
  } else if (auto* page = std::get_if<CapabilityPage>(&app.page)) {
    capability_view_ui(frame, *page);
  } else {
    // Any other kind of page falls back to the grid of the built-in model.
    capability_grid_ui(frame, kModelId);
  }
  space(24.0f);
}

}  // namespace orvane
