#include "app/run_main.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/create_app.h"
#include "app/fonts.h"
#include "app/identity.h"
#include "app/window_shell.h"
#include "icon_data.h"
#include "selftest/selftest.h"

namespace orvane {

namespace {

int run_windowed(LaunchOptions options) {
  WindowOptions window;
  window.title = product_title();
  window.app_id = app_id();
  window.icon_png = ov::data::window_icon();
  window.bake_fonts = [](ImFontAtlas& atlas) { bake_fonts(atlas); };
  std::optional<std::string> error =
      run_window(window, [&options](const WindowTraits& traits) { return create_app(options, traits); });
  if (!error) {
    // Computations may still run on their detached threads; ending here, without the
    // static destructors, keeps them from touching a model being torn down. Nothing is
    // left to write.
    std::fflush(nullptr);
    std::_Exit(0);
  }
  std::fprintf(stderr, "ORVANE could not open its window: %s\n", error->c_str());
  return 1;
}

}  // namespace

int run_main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  CommandLine command = parse_command_line(args);
  switch (command.mode) {
    case LaunchMode::Version:
      std::fputs(version_line().c_str(), stdout);
      return 0;
    case LaunchMode::Usage:
      std::fputs(usage_line().c_str(), stdout);
      return 0;
    case LaunchMode::Selftest:
      return run_selftest();
    case LaunchMode::Window:
      return run_windowed(std::move(command.options));
  }
  return 1;
}

}  // namespace orvane
