// Index: outcome_sections_ui (outcome card, explanation card, figures), value rows with
// their Copy buttons, figure cards.
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "app/keyboard_ui.h"
#include "app/layout_rules.h"
#include "app/panels.h"
#include "app/ui_colour.h"
#include "app/ui_widgets.h"

namespace orvane {

namespace {

// Each row's button has an id of its own (the row's name): buttons of one id share their
// clicks, and only the first of them would copy.
void copy_button_ui(const DisplayRow& row, FrameContext& frame) {
  ImGui::PushID(row.name.c_str());
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(6.0f, 0.0f));
  bool pressed = ImGui::SmallButton("Copy");
  pressed |= button_stop(frame.app.focus_ring, frame.keys);
  if (pressed) ImGui::SetClipboardText(copy_text(row).c_str());
  ImGui::PopStyleVar();
  hover_text("Copy every digit");
  ImGui::PopID();
}

void value_row_ui(const DisplayRow& row, FrameContext& frame) {
  const Palette& p = frame.palette;
  const std::string value = shown_value_text(row.text);
  const std::string unit = row.unit.empty() ? std::string() : " " + row.unit;
  std::vector<TextRun> runs = {
      {FontFamily::Monospace, 17.0f, p.accent, row.name},
      {FontFamily::Monospace, 17.0f, p.muted, " = "},
      {FontFamily::Bold, 19.0f, p.text, value},
  };
  if (!unit.empty()) runs.push_back({FontFamily::Proportional, 16.0f, p.text, unit});

  const float copy_width = ImGui::CalcTextSize("Copy").x + 12.0f;
  const float line_start = ImGui::GetCursorScreenPos().x;
  const float available = ImGui::GetContentRegionAvail().x;
  float width = 0;
  for (const TextRun& run : runs) width += text_width(run.family, run.size, run.text);
  const float top = ImGui::GetCursorScreenPos().y;
  if (width <= available - 60.0f) {
    text_runs(runs);
  } else {
    // Too long for one line (long lists, matrices): name first, the value wrapped below.
    text_runs({runs[0], runs[1]});
    styled_text(FontFamily::Bold, 19.0f, p.text, value + unit);
  }
  // The line's rectangle runs under the Copy button, which has a hover text of its own.
  const float copy_left = line_start + available - copy_width;
  if (ImGui::GetIO().MousePos.x < copy_left) hover_text(row.exact);
  const ImVec2 after = ImGui::GetCursorScreenPos();
  ImGui::SetCursorScreenPos(ImVec2(copy_left, top));
  copy_button_ui(row, frame);
  ImGui::SetCursorScreenPos(after);
  ImGui::Dummy(ImVec2(0, 0));
  if (!row.label.empty()) styled_text(FontFamily::Proportional, text_size::kSmall, p.muted, row.label);
}

// The question's reading under the answer computed from it (null: none to show).
void reading_under_answer_ui(const ReadingShown* reading, const Palette& p) {
  if (reading == nullptr) return;
  space(4.0f);
  question_reading_ui(*reading, p);
}

void outcome_panel_ui(const ComputeOutcome& outcome, const ReadingShown* reading, FrameContext& frame) {
  const Palette& p = frame.palette;
  styled_text(FontFamily::Bold, 17.0f, outcome.solved ? p.success : p.error, outcome_heading(outcome.outcome));
  if (!outcome.solved) {
    styled_text(FontFamily::Proportional, text_size::kBody, std::nullopt, outcome.message);
    reading_under_answer_ui(reading, p);
    return;
  }
  for (const DisplayRow& row : outcome.rows) {
    {
      Frame box(p.formula_fill, std::nullopt, 8.0f, ImVec2(12.0f, 8.0f));
      value_row_ui(row, frame);
    }
    space(2.0f);
  }
  if (!outcome.line.empty()) styled_text(FontFamily::Proportional, text_size::kSmall, p.muted, outcome.line);
  if (!outcome.assumptions.empty()) {
    std::string joined;
    for (const std::string& assumption : outcome.assumptions) {
      if (!joined.empty()) joined += "; ";
      joined += assumption;
    }
    styled_text(FontFamily::Proportional, text_size::kSmall, p.muted, "Assumes: " + joined);
  }
  reading_under_answer_ui(reading, p);
  styled_text(FontFamily::Proportional, text_size::kSmall, p.muted, computed_in_line(outcome.elapsed_ms));
}

// The figure's canvas in its own units: the pixels over the scale they were drawn at.
ImVec2 canvas_size(const FigureImage& image) {
  return ImVec2(static_cast<float>(image.width) / image.scale, static_cast<float>(image.height) / image.scale);
}

// The title, the image and the caption; returns the pixels a canvas unit takes as shown
// (0 without an image).
float figure_card_ui(const FigureTexture& entry, const Palette& p) {
  styled_text(FontFamily::Bold, 15.0f, std::nullopt, entry.figure.title);
  float shown_scale = 0.0f;
  if (entry.texture == nullptr || entry.figure.image == nullptr) {
    styled_text(FontFamily::Proportional, text_size::kBody, p.error, "This figure could not be drawn.");
  } else {
    const ImVec2 canvas = canvas_size(*entry.figure.image);
    const float available = ImGui::GetContentRegionAvail().x;
    const float shown_width = shown_figure_width(available, canvas.x, entry.figure.least_text_size);
    const float shown_height = shown_width * canvas.y / canvas.x;
    const ImTextureID texture = reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(entry.texture->id));
    if (shown_width <= available) {
      ImGui::SetCursorPosX(ImGui::GetCursorPosX() + (available - shown_width) * 0.5f);
      ImGui::Image(texture, ImVec2(shown_width, shown_height));
    } else {
      // Too wide for the card at a readable size: shown readable, scrolled sideways. The
      // page still scrolls over it, the figure having nothing to scroll up or down.
      const float height = shown_height + ImGui::GetStyle().ScrollbarSize;
      ImGui::BeginChild("figure-scroll", ImVec2(available, height), false, ImGuiWindowFlags_HorizontalScrollbar);
      ImGui::Image(texture, ImVec2(shown_width, shown_height));
      ImGui::EndChild();
    }
    shown_scale = shown_width / canvas.x;
  }
  if (!entry.figure.caption.empty()) {
    styled_text(FontFamily::Proportional, text_size::kSmall, p.muted, entry.figure.caption);
  }
  return shown_scale;
}

// The figure cards, two abreast where a card still takes the widest canvas; returns how
// large they are shown and the canvas their cards ask for.
FiguresShown figures_ui(const CapabilityPage& page, const Palette& p) {
  const auto& figures = page.figure_textures;
  FiguresShown shown;
  if (figures.empty()) {
    if (page.outcome && page.outcome->solved && !page.busy) {
      styled_text(FontFamily::Proportional, text_size::kSmall, p.muted, "No figure is drawn for these inputs.");
    }
    return shown;
  }
  bold_label(p.muted, "Figures for these inputs");
  grid_ui("figures", figures.size(), figure_columns(ImGui::GetContentRegionAvail().x), kFigureGap,
          [&](std::size_t i) {
            Card card(p);
            ImGui::PushID(static_cast<int>(i));
            shown.canvas_width = figure_canvas_width(ImGui::GetContentRegionAvail().x);
            shown.scale = std::max(shown.scale, figure_card_ui(figures[i], p));
            ImGui::PopID();
          });
  return shown;
}

// Scrolls the page until the head of the card just drawn (the whole card, or as much of
// it as half the view holds) is visible; a card in sight already stays where it is.
void bring_card_head_into_view() {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  ImRect head(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
  head.Max.y = std::min(head.Max.y, head.Min.y + window->InnerRect.GetHeight() * 0.5f);
  ImGui::ScrollToRect(window, head, ImGuiScrollFlags_KeepVisibleEdgeY);
}

}  // namespace

FiguresShown outcome_sections_ui(const CapabilityPage& page, FrameContext& frame, bool bring_into_view) {
  const Palette& p = frame.palette;
  if (page.outcome) {
    std::optional<ReadingShown> reading;
    if (reading_place(frame.app, page) == ReadingPlace::answer) {
      reading = reading_shown(*frame.app.reading, page.inputs);
    }
    {
      Card card(p);
      outcome_panel_ui(*page.outcome, reading ? &*reading : nullptr, frame);
    }
    if (bring_into_view) bring_card_head_into_view();
    space(10.0f);
    if (page.outcome->explanation && page.outcome->solved) {
      {
        Card card(p);
        styled_text(FontFamily::Bold, 17.0f, std::nullopt, "What this means");
        styled_text(FontFamily::Proportional, text_size::kBody, std::nullopt, *page.outcome->explanation);
      }
      space(10.0f);
    }
  }
  return figures_ui(page, p);
}

}  // namespace orvane
