// Where the window opens: its wished size where the screen has room, else the room the
// screen's usable area leaves once the window manager's frame is counted, and never with
// the frame's top-left corner (the title bar) off the screen.
#pragma once

namespace orvane {

struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// The frame a window manager draws around the window's inner area (0 before it is known).
struct FrameBorders {
  int top = 0, left = 0, bottom = 0, right = 0;
};

struct WindowSizes {
  int width, height;          // wished inner size
  int min_width, min_height;  // the inner size never goes below this
};

// The inner rectangle of the window: the wished size, shrunk to fit the usable area with
// the borders around it (never below the minimum), centred in that area, and moved right
// and down where its frame would start left of or above the area.
ScreenRect place_window(const WindowSizes& sizes, const ScreenRect& usable, const FrameBorders& borders);

}  // namespace orvane
