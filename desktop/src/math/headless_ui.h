// A toolkit instance without a window: its own context with the interface fonts installed
// and one frame begun. The self-test typesets with it, and tests paint into it; it needs no
// display server.
#pragma once

#include <memory>

#include "math/font_install.h"

struct ImGuiContext;

namespace orvane::math {

class HeadlessUi {
 public:
  HeadlessUi();  // makes its context current
  ~HeadlessUi();  // ends the frame, restores the previously current context
  HeadlessUi(const HeadlessUi&) = delete;
  HeadlessUi& operator=(const HeadlessUi&) = delete;

  // The installed fonts, or null when the atlas could not be built.
  [[nodiscard]] const FontSet* fonts() const { return built_ ? &fonts_ : nullptr; }

 private:
  ImGuiContext* previous_ = nullptr;
  ImGuiContext* context_ = nullptr;
  FontSet fonts_;
  bool built_ = false;
};

}  // namespace orvane::math
