// The keyboard's way through the window. ImGui 1.86 moves Tab only between the text fields
// of one of its windows, and never onto a button: the top bar, the side panel and the page
// are windows of their own, so Tab never left the box it started in. The ring walks every
// widget that takes the keys in reading order across the window instead: the question box
// and its button, the theme and About buttons, the search box, then the page's fields and
// buttons. The widgets add themselves as they are drawn; Tab and Shift+Tab at the start of
// the next frame move along the stops of the frame before. A text field gets ImGui's own
// keyboard focus; a button is focused by the ring alone, drawn with an outline, and pressed
// with Enter or Space.
#pragma once

#include <cstdint>
#include <vector>

namespace orvane {

// What a text field does when it takes the keys: Tab and Ctrl+L select its text, so that
// typing replaces it; typing that started elsewhere goes on at its end.
enum class OnTakingKeys { SelectAll, CursorAtEnd };

struct TabStop {
  std::uint32_t id = 0;     // the widget's ImGui id
  bool takes_text = false;  // a text field (else a button)
};

class FocusRing {
 public:
  // The start of a frame: `text_field` is the text field holding the keys (0 for none), and
  // each entry of `tabs` one press of Tab, true with Shift. From the stop that has the focus
  // (none: before the first), each press moves one stop on, or back, round the ring of the
  // stops the last frame drew.
  void start_frame(std::uint32_t text_field, const std::vector<bool>& tabs);

  // Adds the stop just drawn, in reading order.
  void add(const TabStop& stop) { drawn_.push_back(stop); }

  // Whether the text field `id` is to take the keys; true once per move onto it.
  bool take_focus_request(std::uint32_t id);
  // Whether the move of this frame left a text field for a button: the field lets go.
  [[nodiscard]] bool releases_text_field() const { return releases_text_field_; }

  [[nodiscard]] bool button_focused(std::uint32_t id) const { return id != 0 && button_ == id; }
  [[nodiscard]] bool has_button_focus() const { return button_ != 0; }
  // A click, Esc or a text field that takes the keys ends a button's focus.
  void clear_button_focus() { button_ = 0; }

 private:
  std::vector<TabStop> last_, drawn_;
  std::uint32_t button_ = 0;   // the button the ring focuses
  std::uint32_t pending_ = 0;  // the text field to give the keys to
  bool releases_text_field_ = false;
};

}  // namespace orvane
