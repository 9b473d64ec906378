// The keyboard's part in drawing: the stops of the focus ring (focus_ring.h) as each text
// field and button is drawn, and the shape a paste takes in the field drawn (pasted_text.h).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/focus_ring.h"
#include "app/frame_input.h"
#include "app/pasted_text.h"

namespace orvane {

// The id of the text field that holds the keys, 0 for none.
[[nodiscard]] std::uint32_t text_field_holding_keys();

// Gives the text field drawn next the keys.
void focus_next_text_field(OnTakingKeys how);

// After a text field was drawn: adds it to the ring and gives it the keys when the ring
// moved onto it (its text selected), or when focus_next_text_field asked for it.
void text_field_stop(FocusRing& ring);

// After a button was drawn (enabled): adds it to the ring, outlines it while the ring
// focuses it, and brings it into view when the focus has just moved there. True when Enter
// or Space presses it.
bool button_stop(FocusRing& ring, const FrameInput& keys);

// While it lives, what the clipboard gives the text field drawn is shaped for `shape`; a
// refused paste pastes nothing and leaves its reason here. `names` (the field's name and
// words, as paste_into takes them) must outlive the scope.
class PasteShapeScope {
 public:
  explicit PasteShapeScope(FieldShape shape, std::span<const std::string_view> names = {});
  ~PasteShapeScope();
  PasteShapeScope(const PasteShapeScope&) = delete;
  PasteShapeScope& operator=(const PasteShapeScope&) = delete;

  [[nodiscard]] const std::optional<std::string>& refusal() const { return refusal_; }

 private:
  friend const char* shaped_clipboard_text(void* user_data);
  FieldShape shape_;
  std::span<const std::string_view> names_;
  std::optional<std::string> refusal_;
  PasteShapeScope* outer_;
};

}  // namespace orvane
