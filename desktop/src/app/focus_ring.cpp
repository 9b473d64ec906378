/*
 * Keeps the keyboard focus moving over the stops drawn in the previous frame. start_frame must run
 * before any widget adds itself, since it sets the finished list aside and starts a new one.
 */
#include "app/focus_ring.h"

#include <algorithm>
#include <optional>

namespace orvane {

void FocusRing::start_frame(std::uint32_t text_field, const std::vector<bool>& tabs) {
  last_ = std::move(drawn_);
  drawn_.clear();
  releases_text_field_ = false;
  if (text_field != 0) button_ = 0;
  if (tabs.empty() || last_.empty()) return;

  const auto is = [](std::uint32_t id) { return [id](const TabStop& stop) { return id != 0 && stop.id == id; }; };
  auto at = std::find_if(last_.begin(), last_.end(), is(text_field != 0 ? text_field : button_));
  std::optional<std::size_t> position;
  if (at != last_.end()) position = static_cast<std::size_t>(at - last_.begin());
  const std::size_t n = last_.size();
  for (const bool back : tabs) {
    if (!position) {
      position = back ? n - 1 : 0;
    } else {
      // With four stops, Shift+Tab from the first gives (0 + 3) % 4 = 3, the last.
      position = (*position + (back ? n - 1 : 1)) % n;
    }
  }
  const TabStop& target = last_[*position];
  if (target.takes_text) {
    pending_ = target.id;
    button_ = 0;
  } else {
    pending_ = 0;
    button_ = target.id;
    releases_text_field_ = text_field != 0;
  }
}

bool FocusRing::take_focus_request(std::uint32_t id) {
  // The request stays pending until the matching field asks.
  if (id == 0 || pending_ != id) return false;
  pending_ = 0;
  return true;
}

}  // namespace orvane
