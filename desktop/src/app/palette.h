// The ten interface colours of a frame, chosen from the theme.
#pragma once

#include <cstdint>

namespace orvane {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

// #rrggbb, opaque.
constexpr Rgba hex(std::uint32_t rgb) {
  return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
          static_cast<std::uint8_t>(rgb), 255};
}

struct Palette {
  Rgba background;    // central panel
  Rgba panel;         // top and side panels
  Rgba card;          // cards on the page
  Rgba border;        // 1-pixel borders of panels and cards
  Rgba text;          // main text
  Rgba muted;         // secondary text
  Rgba accent;
  Rgba success;
  Rgba error;
  Rgba formula_fill;  // formula and value boxes
};

Palette palette_for(bool dark);

// The colour at `opacity` (straight alpha, rounded), e.g. the highlight of the selected
// search result.
Rgba with_opacity(Rgba colour, float opacity);

}  // namespace orvane
