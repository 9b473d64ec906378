// Index: window creation, the frame loop (numbered steps), teardown.
#include "app/window_shell.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_opengl3_loader.h>
#include <imgui_impl_sdl.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <string_view>
#include <vector>

#include "app/event_batch.h"
#include "app/frame_feed.h"
#include "app/repaint.h"
#include "app/system_theme.h"
#include "app/window_handles.h"
#include "app/window_placement.h"
#include "compute/threads.h"

namespace orvane {

namespace {

// Frames drawn after the last event: ImGui settles sizes and hover states a frame late.
constexpr int kSettleFrames = 3;
constexpr int kAnimationMs = 33;
constexpr int kCaretBlinkMs = 500;
constexpr int kFrameWatchMs = 100;  // how often the window's frame is looked at while unknown

void set_icon(SDL_Window* window, std::string_view png) {
  if (png.empty()) return;
  int width = 0, height = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()),
                                          static_cast<int>(png.size()), &width, &height, &channels, 4);
  if (pixels == nullptr) return;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
  if (surface != nullptr) {
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
  }
  stbi_image_free(pixels);
}

std::string sdl_error() {
  std::string text = SDL_GetError();
  return text.empty() ? "unknown SDL error" : text;
}

// SDL falls back to drivers that draw nowhere when no display server answers; a window
// nobody can see is a failure unless the user chose such a driver.
bool draws_nowhere(const char* driver) {
  if (driver == nullptr) return true;
  const std::string_view name(driver);
  if (name != "offscreen" && name != "dummy" && name != "evdev") return false;
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  return chosen == nullptr || name != chosen;
}

// With ORVANE_REPORT_FIRST_FRAME set, the wall clock at the first frame's swap goes to
// stderr, for measuring the time from exec to a visible window.
void report_first_frame() {
  if (std::getenv("ORVANE_REPORT_FIRST_FRAME") == nullptr) return;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::fprintf(stderr, "first frame at %lld.%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
}

// libwayland prints "error: XDG_RUNTIME_DIR is invalid or not set in the environment." when
// it is asked to connect without the directory that holds a compositor's socket. Such a
// connection cannot succeed, so SDL is kept from trying it.
bool wayland_may_answer() {
  if (std::getenv("WAYLAND_SOCKET") != nullptr) return true;
  const char* display = std::getenv("WAYLAND_DISPLAY");
  if (display != nullptr && display[0] == '/') return true;
  const char* runtime_dir = std::getenv("XDG_RUNTIME_DIR");
  return runtime_dir != nullptr && runtime_dir[0] == '/';
}

ScreenRect usable_area(int display) {
  SDL_Rect area{};
  if (SDL_GetDisplayUsableBounds(display, &area) != 0) return {};
  return {area.x, area.y, area.w, area.h};
}

// Keeps the window's frame on the screen once the window manager has told its size (a
// moment after the window is shown, or never when there is no window manager): a frame
// that sticks out of the usable area makes the window shrink and move inside it.
class FrameKeeper {
 public:
  FrameKeeper(SDL_Window* window, const WindowSizes& sizes) : window_(window), sizes_(sizes) {
    start_ms_ = SDL_GetTicks();
  }

  // Whether the frame is still to be checked; the event loop then does not sleep long.
  bool pending() const { return !done_; }

  void check() {
    if (done_) return;
    if (SDL_GetTicks() - start_ms_ > kWatchMs) {
      done_ = true;
      return;
    }
    FrameBorders borders;
    if (SDL_GetWindowBordersSize(window_, &borders.top, &borders.left, &borders.bottom, &borders.right) != 0) return;
    if (borders.top == 0 && borders.left == 0 && borders.bottom == 0 && borders.right == 0) return;
    done_ = true;
    const ScreenRect usable = usable_area(std::max(SDL_GetWindowDisplayIndex(window_), 0));
    if (usable.width <= 0 || usable.height <= 0) return;
    ScreenRect now;
    SDL_GetWindowPosition(window_, &now.x, &now.y);
    SDL_GetWindowSize(window_, &now.width, &now.height);
    const bool inside = now.x - borders.left >= usable.x && now.y - borders.top >= usable.y &&
                        now.x + now.width + borders.right <= usable.x + usable.width &&
                        now.y + now.height + borders.bottom <= usable.y + usable.height;
    if (inside) return;
    const ScreenRect placed = place_window(sizes_, usable, borders);
    SDL_SetWindowSize(window_, placed.width, placed.height);
    SDL_SetWindowPosition(window_, placed.x, placed.y);
  }

 private:
  static constexpr Uint32 kWatchMs = 3000;
  SDL_Window* window_;
  WindowSizes sizes_;
  Uint32 start_ms_ = 0;
  bool done_ = false;
};

}  // namespace

std::optional<std::string> run_window(const WindowOptions& options, const AppCreator& create) {
  // Desktops match the launcher and the icon to the window by its class (X11) or app id
  // (Wayland), which SDL 2.26 reads from the environment only (a user's setting stands).
  setenv("SDL_VIDEO_X11_WMCLASS", options.app_id.c_str(), /*overwrite=*/0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.app_id.c_str(), /*overwrite=*/0);
  SDL_SetHint(SDL_HINT_APP_NAME, options.title.c_str());
  const bool x11_only = std::getenv("SDL_VIDEODRIVER") == nullptr && !wayland_may_answer();
  if (x11_only) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  // The program writes no files: keep Mesa from storing compiled shaders in the user's
  // cache (the user can still ask for it by setting the variable).
  setenv("MESA_SHADER_CACHE_DISABLE", "true", /*overwrite=*/0);
  // Opening the display, the window and the GL driver is most of the start-up; the fonts
  // and the desktop's theme (a round trip to its settings portal) are made ready beside it.
  // The threads start once the environment is set (no other thread may see it change) and
  // are joined before what they fill is read, and before the atlas goes.
  ImFontAtlas font_atlas;
  ScopedThread baking;
  if (options.bake_fonts) {
    baking = ScopedThread::run_aside([&options, &font_atlas] { options.bake_fonts(font_atlas); });
  }
  std::optional<bool> system_dark;
  ScopedThread theme_query = ScopedThread::run_aside([&system_dark] { system_dark = system_prefers_dark(); });

  const std::string no_display = "no display is available (neither X11 nor Wayland answered)";
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) return x11_only ? no_display : sdl_error();
  WindowHandles w;
  if (draws_nowhere(SDL_GetCurrentVideoDriver())) return no_display;

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The wished size where it fits the screen; the frame is counted once the window
  // manager has drawn it (FrameKeeper below).
  const WindowSizes sizes{options.width, options.height, options.min_width, options.min_height};
  const ScreenRect usable = usable_area(0);
  const ScreenRect placed = usable.width > 0 && usable.height > 0
                                ? place_window(sizes, usable, FrameBorders{})
                                : ScreenRect{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                             options.height};
  w.window = SDL_CreateWindow(options.title.c_str(), placed.x, placed.y, placed.width, placed.height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (w.window == nullptr) return sdl_error();
  SDL_SetWindowMinimumSize(w.window, options.min_width, options.min_height);
  set_icon(w.window, options.icon_png);
  w.gl = SDL_GL_CreateContext(w.window);
  if (w.gl == nullptr) return sdl_error();
  SDL_GL_MakeCurrent(w.window, w.gl);
  SDL_GL_SetSwapInterval(1);
  register_repaint_event();

  IMGUI_CHECKVERSION();
  baking.join();
  ImGui::CreateContext(&font_atlas);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // the program writes no files
  io.LogFilename = nullptr;
  io.ConfigInputTextCursorBlink = true;
  ImGui_ImplSDL2_InitForOpenGL(w.window, w.gl);
  ImGui_ImplOpenGL3_Init("#version 150");

  WindowTraits traits;
  theme_query.join();
  traits.system_dark = system_dark.value_or(true);
  int logical_width = 0, logical_height = 0, pixel_width = 0, pixel_height = 0;
  SDL_GetWindowSize(w.window, &logical_width, &logical_height);
  SDL_GL_GetDrawableSize(w.window, &pixel_width, &pixel_height);
  if (logical_width > 0 && pixel_width > 0) traits.pixel_density = static_cast<float>(pixel_width) / logical_width;
  std::unique_ptr<WindowApp> app = create(traits);

  FrameKeeper frame_keeper(w.window, sizes);
  std::deque<SDL_Event> pending;
  FrameBatcher batcher;
  const Uint32 window_id = SDL_GetWindowID(w.window);
  int settle_frames = kSettleFrames;
  bool first_frame = true;
  while (true) {
    // 1. Sleep until something happens, unless events wait or the view is settling.
    SDL_Event event;
    if (pending.empty() && settle_frames == 0) {
      const bool redraw = app->animating() || io.WantTextInput;  // a spinner or a caret
      int timeout = app->animating()     ? kAnimationMs
                    : io.WantTextInput   ? kCaretBlinkMs
                    : frame_keeper.pending() ? kFrameWatchMs
                                         : -1;
      bool got = timeout < 0 ? SDL_WaitEvent(&event) != 0 : SDL_WaitEventTimeout(&event, timeout) != 0;
      if (got) {
        pending.push_back(event);
      } else if (!redraw) {
        frame_keeper.check();  // only the frame's watch woke the loop: nothing to draw
        continue;
      }
    }
    while (SDL_PollEvent(&event)) pending.push_back(event);
    frame_keeper.check();

    // 2. A close request ends the program now, not behind the input queued before it.
    const std::vector<SDL_Event> batch(pending.begin(), pending.end());
    if (holds_close_request(batch, window_id)) break;

    // 3. Feed this frame's share of the events to ImGui and to the shortcuts.
    const std::size_t queued = pending.size();
    const FrameInput input = feed_frame(pending, batcher);
    if (pending.size() < queued) settle_frames = kSettleFrames;

    // 4. Build and draw the frame.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    app->update(input);
    ImGui::Render();
    glViewport(0, 0, static_cast<int>(io.DisplaySize.x * io.DisplayFramebufferScale.x),
               static_cast<int>(io.DisplaySize.y * io.DisplayFramebufferScale.y));
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    SDL_GL_SwapWindow(w.window);
    if (first_frame) report_first_frame();
    first_frame = false;
    if (settle_frames > 0) --settle_frames;
  }

  // 5. The application's textures go before the GL context.
  app.reset();
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  return std::nullopt;
}

}  // namespace orvane
