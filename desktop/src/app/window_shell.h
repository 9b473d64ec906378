// The window shell: SDL window, OpenGL 3.2 context and ImGui, with an event loop that
// sleeps while nothing happens and draws when input or a worker's repaint arrives.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/frame_input.h"

struct ImFontAtlas;

namespace orvane {

struct WindowOptions {
  std::string title;
  std::string app_id;
  int width = 1320;
  int height = 860;
  int min_width = 760;
  int min_height = 520;
  std::string_view icon_png;  // empty or undecodable: no icon
  // Bakes the application's fonts into the window's atlas at one pixel per logical pixel,
  // on a thread of its own while the window and its graphics context come up; the atlas
  // is the ImGui context's from then on. Empty: ImGui's default font.
  std::function<void(ImFontAtlas& atlas)> bake_fonts;
};

// What the shell runs each frame once the window exists.
class WindowApp {
 public:
  virtual ~WindowApp() = default;
  virtual void update(const FrameInput& input) = 0;  // between NewFrame and Render
  virtual bool animating() const { return false; }   // keep drawing without input
};

// What the window knows when the application is created.
struct WindowTraits {
  bool system_dark = true;     // the system's preference; dark when it names none
  float pixel_density = 1.0f;  // framebuffer pixels per logical pixel
};

// Called once after the ImGui context exists and before the first frame.
using AppCreator = std::function<std::unique_ptr<WindowApp>(const WindowTraits& traits)>;

// Runs until the window is closed or the process gets SIGTERM. Returns the error text
// when the window or its graphics context could not be created.
std::optional<std::string> run_window(const WindowOptions& options, const AppCreator& create);

}  // namespace orvane
