// Index: capability_grid_ui (the model overview), model_summary_ui, topic cards.
#include <imgui.h>

#include <string>

#include "app/app_actions.h"
#include "app/layout_rules.h"
#include "app/panels.h"
#include "app/ui_widgets.h"
#include "data/family_catalogue.h"
#include "search/capability_search.h"
#include "unicode/unicode.h"

namespace orvane {

namespace {

// The count adds up the rows of each topic, so a capability listed under two topics counts twice.
void model_summary_ui(const IndexModel& model, const Palette& p) {
  std::size_t capabilities = 0;
  for (const IndexTopic& topic : model.topics) capabilities += topic.caps.size();
  styled_text(FontFamily::Bold, 11.5f, p.muted, ov::unicode::to_upper(model.field));
  styled_text(FontFamily::Bold, 26.0f, std::nullopt, model.display);
  styled_text(FontFamily::Proportional, text_size::kBody, p.muted, model.summary);
  styled_text(FontFamily::Proportional, text_size::kSmall, p.accent,
              std::to_string(capabilities) + " capabilities in " + std::to_string(model.topics.size()) +
                  " topics \u00b7 version " + model.version);
}

// A click only writes `chosen`, which the cards of the grid share. Without a click it is left as
// it was, so a card drawn later does not erase the choice of an earlier one.
void topic_card_ui(const IndexTopic& topic, std::optional<std::string>& chosen) {
  styled_text(FontFamily::Bold, 15.0f, std::nullopt, topic.name);
  space(2.0f);
  for (const CapabilityRow& row : topic.caps) {
    if (link(row.key.c_str(), row.name)) chosen = row.key;
  }
}

}  // namespace

void capability_grid_ui(FrameContext& frame, std::string_view model_id) {
  const IndexModel* model = find_index_model(family_index(), model_id);
  // An id the index does not hold draws nothing.
  if (model == nullptr) return;
  const Palette& p = frame.palette;
  {
    // The inner block ends this card's lifetime before the space and the grid are drawn.
    Card card(p);
    model_summary_ui(*model, p);
  }
  space(10.0f);
  std::optional<std::string> chosen;
  grid_ui("topics", model->topics.size(), topic_columns(ImGui::GetContentRegionAvail().x), 6.0f,
          [&](std::size_t i) {
            Card card(p);
            topic_card_ui(model->topics[i], chosen);
          });
  // The page is opened once the whole grid is drawn, not from inside its loop over the topics.
  // `chosen` holds its own string, so it outlasts the card that wrote it.
  if (chosen) open_capability(frame.app, model_id, *chosen, true);
}

}  // namespace orvane
