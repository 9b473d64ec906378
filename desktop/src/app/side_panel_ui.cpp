// Index: search_box_ui (the box and its keys), the result cards, the topic list,
// search_results_ui (the closest-capabilities row of an unread question).
#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <string>

#include "app/app_actions.h"
#include "app/keyboard_ui.h"
#include "app/panels.h"
#include "app/theme.h"
#include "app/ui_colour.h"
#include "app/ui_widgets.h"
#include "data/family_catalogue.h"
#include "math/wrapped_text.h"
#include "search/capability_search.h"
#include "unicode/unicode.h"

namespace orvane {

namespace {

constexpr std::size_t kSearchLimit = 60;
constexpr float kEntrySize = 13.5f;

// The search results as cards; the highlighted one is tinted and kept in view.
void result_cards_ui(FrameContext& frame, const std::vector<SearchHit>& hits) {
  App& app = frame.app;
  const Palette& p = frame.palette;
  if (hits.empty()) {
    styled_text(FontFamily::Proportional, text_size::kBody, p.muted,
                "Nothing matches. Try fewer or shorter words.");
    return;
  }
  std::optional<CapabilityRef> chosen;
  for (std::size_t i = 0; i < hits.size(); ++i) {
    const SearchHit& hit = hits[i];
    const bool highlighted = i == app.selected_hit;
    // A card without the highlight still gets a Frame, at zero opacity, so its padding and size
    // stay the same as the highlight moves.
    const Rgba fill = highlighted ? with_opacity(p.accent, app.dark ? 0.22f : 0.10f)
                                  : with_opacity(p.card, 0.0f);
    {
      Frame card(fill, std::nullopt, 6.0f, ImVec2(8.0f, 5.0f));
      styled_text(FontFamily::Proportional, text_size::kBody, p.text, hit.name);
      styled_text(FontFamily::Proportional, text_size::kSmall, p.muted, hit.model + " \u00b7 " + hit.topic);
    }
    // The inner scope has ended the card, so the last item is the card as a whole. Its rectangle
    // must be read before another item is submitted; the cursor then goes back to its corner and
    // an invisible button of the same size makes the card clickable all over.
    const ImRect rect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    ImGui::SetCursorScreenPos(rect.Min);
    ImGui::PushID(static_cast<int>(i));
    if (ImGui::InvisibleButton("hit", rect.GetSize())) chosen = CapabilityRef{hit.model_id, hit.key};
    ImGui::PopID();
    // Only when the highlight moved: forced every frame, the list could not be scrolled.
    if (hits.size() > 1 && highlighted && (frame.keys.up || frame.keys.down)) {
      ImGui::ScrollToRect(ImGui::GetCurrentWindow(), rect, ImGuiScrollFlags_KeepVisibleEdgeY);
    }
  }
  // A click is only noted inside the loop and acted on here, after the cards are drawn, so the
  // page does not change halfway through the list.
  if (chosen) open_capability(app, chosen->model_id, chosen->key, true);
}

// A capability of the topic list: its whole name, wrapped when the panel is narrower (a
// selectable alone cuts it off without a mark). True when clicked.
bool capability_entry_ui(const CapabilityRow& row, bool selected) {
  ImFont* font = ImGui::GetFont();
  const float size = ImGui::GetFontSize();
  // The width is measured with the font and size in force at the call, so the caller must push the
  // list's font first. The floor of 1 keeps the wrap width positive in a panel squeezed to
  // nothing.
  const std::vector<std::string_view> lines =
      math::wrap_lines(row.name, std::max(ImGui::GetContentRegionAvail().x, 1.0f), [&](std::string_view s) {
        return font->CalcTextSizeA(size, FLT_MAX, 0.0f, s.data(), s.data() + s.size()).x;
      });
  // Taken before the selectable moves the cursor; the name is painted from this point afterwards.
  const ImVec2 top = ImGui::GetCursorScreenPos();
  const float line_height = ImGui::GetTextLineHeight();
  // The "##" prefix hides the label and leaves the key as the ID. The height covers the wrapped
  // lines: three lines of 16 pixels make one clickable area 48 high. The text goes straight to the
  // draw list, so it adds no item of its own and the selectable stays the last item.
  const bool clicked = ImGui::Selectable(("##" + row.key).c_str(), selected, ImGuiSelectableFlags_None,
                                         ImVec2(0.0f, line_height * static_cast<float>(lines.size())));
  ImDrawList* draw = ImGui::GetWindowDrawList();
  const ImU32 colour = ImGui::GetColorU32(ImGuiCol_Text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    draw->AddText(font, size, ImVec2(top.x, top.y + line_height * static_cast<float>(i)), colour, lines[i].data(),
                  lines[i].data() + lines[i].size());
  }
  return clicked;
}

// The overview link and one collapsible section per topic of the model.
void topic_list_ui(FrameContext& frame) {
  App& app = frame.app;
  const Palette& p = frame.palette;
  // Taken and emptied at once, so a request opens its topic and scrolls for one frame only. Left
  // set, it would reopen the topic and pull the list back each frame, against the user.
  const std::optional<CapabilityRef> reveal = std::exchange(app.reveal_capability, std::nullopt);
  std::optional<CapabilityRef> current;
  if (const CapabilityPage* page = capability_page(app)) current = CapabilityRef{page->descriptor->id, page->key};

  std::optional<CapabilityRef> chosen;
  std::optional<std::string_view> model_page;
  const std::vector<IndexModel>& models = family_index();
  std::vector<std::string_view> fields;
  for (const IndexModel& model : models) {
    // Fields are kept in the order of their first appearance, without duplicates: models with
    // fields A, B, A give A, B.
    if (std::find(fields.begin(), fields.end(), model.field) == fields.end()) fields.push_back(model.field);
  }
  for (std::string_view field : fields) {
    for (const IndexModel& model : models) {
      // Models other than kModelId are skipped, which is why the links below can name kModelId
      // directly.
      if (model.field != field || model.id != kModelId) continue;
      std::size_t total = 0;
      for (const IndexTopic& topic : model.topics) total += topic.caps.size();
      ImGui::PushID(model.id.c_str());
      if (link("overview", "Overview \u00b7 " + std::to_string(total) + " capabilities", text_size::kSmall)) {
        model_page = kModelId;
      }
      for (const IndexTopic& topic : model.topics) {
        const bool holds_reveal =
            reveal && reveal->model_id == model.id &&
            std::any_of(topic.caps.begin(), topic.caps.end(),
                        [&](const CapabilityRow& row) { return row.key == reveal->key; });
        // Applies to the next tree node only, so it has to come just before TreeNodeEx. Other
        // topics keep the open or closed state the user gave them.
        if (holds_reveal) ImGui::SetNextItemOpen(true);
        ImGui::PushFont(font(FontFamily::Proportional, kEntrySize));
        // The muted colour covers the topic's heading alone and is popped before the entries. The
        // font stays pushed until after TreePop, because capability_entry_ui measures and draws
        // with the current font.
        ImGui::PushStyleColor(ImGuiCol_Text, vec4(p.muted));
        const bool open = ImGui::TreeNodeEx(topic.name.c_str(), ImGuiTreeNodeFlags_SpanAvailWidth, "%s",
                                            topic.name.c_str());
        ImGui::PopStyleColor();
        if (open) {
          for (const CapabilityRow& row : topic.caps) {
            const bool selected = current && current->model_id == model.id && current->key == row.key;
            if (capability_entry_ui(row, selected)) chosen = CapabilityRef{kModelId, row.key};
            // Called right after the entry is drawn, since it scrolls to the current position; 0.5
            // puts the entry in the middle of the list.
            if (selected && reveal) ImGui::SetScrollHereY(0.5f);
          }
          ImGui::TreePop();
        }
        ImGui::PopFont();
      }
      ImGui::PopID();
    }
  }
  if (chosen) {
    open_capability(app, chosen->model_id, chosen->key, true);
    app.reveal_capability.reset();  // the entry is in view already
  }
  if (model_page) open_model_page(app, *model_page);
}

}  // namespace

void search_box_ui(FrameContext& frame) {
  App& app = frame.app;
  ImGui::SetNextItemWidth(-FLT_MIN);
  // The request is for the next widget, so it must come before the input field, and it is cleared
  // so that the focus is taken once rather than every frame.
  if (app.focus_search) {
    ImGui::SetKeyboardFocusHere();
    app.focus_search = false;
  }
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                      ImVec2(8.0f, frame_padding_y(text_size::kBody, 5.0f)));
  bool changed = false;
  {
    PasteShapeScope words(FieldShape::Words);
    changed = ImGui::InputTextWithHint("##search", "Search this model  (Ctrl+K)", &app.query);
  }
  ImGui::PopStyleVar();
  // These two queries refer to the last item, the input field, so they are read before anything
  // else can submit one. IsItemDeactivated is true only in the frame the field loses focus, which
  // includes the frame where Enter or Escape ends the editing.
  const bool active = ImGui::IsItemActive();
  const bool left = ImGui::IsItemDeactivated();
  text_field_stop(app.focus_ring);
  // New text gives a new list, so the highlight returns to the first hit.
  if (changed) app.selected_hit = 0;

  const std::vector<SearchHit> hits = search_capabilities(app.query, kSearchLimit);
  // The frame in which the field is left counts too: by the time Escape is handled here, the field
  // may already be inactive.
  if (active || left) {
    // Adding 1 to the index, rather than subtracting it from the size, avoids unsigned wrap-around
    // on an empty list. With three hits the highlight stops at 2.
    if (frame.keys.down && app.selected_hit + 1 < hits.size()) ++app.selected_hit;
    if (frame.keys.up && app.selected_hit > 0) --app.selected_hit;
    if (frame.keys.escape) {
      // ImGui lets go of a field on Escape; the search box takes the focus back.
      app.query.clear();
      app.focus_search = true;
    }
  }
  // Enter opens the highlighted hit in the frame the field is left. The range check covers an
  // empty list and one that has become shorter than the highlight's position.
  if (left && frame.keys.enter_presses > 0 && app.selected_hit < hits.size()) {
    open_capability(app, hits[app.selected_hit].model_id, hits[app.selected_hit].key, true);
  }

  space(6.0f);
  ImGui::BeginChild("side-list");
  // The query is read again here, so after Escape the topic list is back in the same frame,
  // although hits still comes from the old text. A query of white space alone also shows the
  // topics.
  if (ov::unicode::trim_white_space(app.query).empty()) {
    topic_list_ui(frame);
  } else {
    result_cards_ui(frame, hits);
  }
  ImGui::EndChild();
}

// Each piece tells the WrapRow its width before it is drawn, and the index pushed as ID keeps
// links with the same label apart. chosen is written only on a click, so the caller's value stands
// otherwise. An empty list would leave the caption on its own; ask_message_ui checks for that
// before calling.
void search_results_ui(Rgba colour, const std::vector<SearchHit>& hits,
                       std::optional<CapabilityRef>& chosen) {
  WrapRow row;
  const std::string caption = "Closest capabilities:";
  row.next(text_width(FontFamily::Proportional, text_size::kSmall, caption));
  styled_text(FontFamily::Proportional, text_size::kSmall, colour, caption, false);
  for (std::size_t i = 0; i < hits.size(); ++i) {
    const std::string text = hits[i].name + " (" + hits[i].topic + ")";
    row.next(text_width(FontFamily::Proportional, text_size::kSmall, text));
    ImGui::PushID(static_cast<int>(i));
    if (link("suggestion", text, text_size::kSmall)) chosen = CapabilityRef{hits[i].model_id, hits[i].key};
    ImGui::PopID();
  }
}

}  // namespace orvane
