// Index: outcome_sections_ui (outcome card, explanation card, figures), value rows with
// their Copy buttons, figure cards.
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <string>

#include "app/layout_rules.h"
#include "app/panels.h"
#include "app/ui_colour.h"
#include "app/ui_widgets.h"

namespace orvane {

namespace {

void copy_button_ui(const DisplayRow& row) {
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(6.0f, 0.0f));
  if (ImGui::SmallButton("Copy")) ImGui::SetClipboardText(copy_text(row).c_str());
  ImGui::PopStyleVar();
  hover_text("Copy every digit");
}

void value_row_ui(const DisplayRow& row, const Palette& p) {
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
  hover_text(row.exact);
  const ImVec2 after = ImGui::GetCursorScreenPos();
  ImGui::SetCursorScreenPos(ImVec2(line_start + available - copy_width, top));
  copy_button_ui(row);
  ImGui::SetCursorScreenPos(after);
  ImGui::Dummy(ImVec2(0, 0));
  if (!row.label.empty()) styled_text(FontFamily::Proportional, text_size::kSmall, p.muted, row.label);
}

void outcome_panel_ui(const ComputeOutcome& outcome, const Palette& p) {
  styled_text(FontFamily::Bold, 17.0f, outcome.solved ? p.success : p.error, outcome_heading(outcome.outcome));
  if (!outcome.solved) {
    styled_text(FontFamily::Proportional, text_size::kBody, std::nullopt, outcome.message);
    return;
  }
  for (const DisplayRow& row : outcome.rows) {
    {
      Frame box(p.formula_fill, std::nullopt, 8.0f, ImVec2(12.0f, 8.0f));
      value_row_ui(row, p);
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
  styled_text(FontFamily::Proportional, text_size::kSmall, p.muted, computed_in_line(outcome.elapsed_ms));
}

void figure_card_ui(const FigureTexture& entry, const Palette& p) {
  styled_text(FontFamily::Bold, 15.0f, std::nullopt, entry.figure.title);
  if (entry.texture == nullptr) {
    styled_text(FontFamily::Proportional, text_size::kBody, p.error, "This figure could not be drawn.");
  } else {
    const float w = static_cast<float>(entry.texture->width);
    const float h = static_cast<float>(entry.texture->height);
    const float available = ImGui::GetContentRegionAvail().x;
    const float shown_width = std::min(available, 0.5f * w * 1.6f);
    const float shown_height = shown_width * h / w;
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max((available - shown_width) * 0.5f, 0.0f));
    ImGui::Image(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(entry.texture->id)),
                 ImVec2(shown_width, shown_height));
  }
  if (!entry.figure.caption.empty()) {
    styled_text(FontFamily::Proportional, text_size::kSmall, p.muted, entry.figure.caption);
  }
}

void figures_ui(const CapabilityPage& page, const Palette& p) {
  const auto& figures = page.figure_textures;
  if (figures.empty()) {
    if (page.outcome && page.outcome->solved && !page.busy) {
      styled_text(FontFamily::Proportional, text_size::kSmall, p.muted, "No figure is drawn for these inputs.");
    }
    return;
  }
  bold_label(p.muted, "Figures for these inputs");
  grid_ui("figures", figures.size(), figure_columns(ImGui::GetContentRegionAvail().x), 8.0f,
          [&](std::size_t i) {
            Card card(p);
            figure_card_ui(figures[i], p);
          });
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

void outcome_sections_ui(const CapabilityPage& page, const Palette& p, bool bring_into_view) {
  if (page.outcome) {
    {
      Card card(p);
      outcome_panel_ui(*page.outcome, p);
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
  figures_ui(page, p);
}

}  // namespace orvane
