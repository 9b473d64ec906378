/*
 * Builds the application object that the window shell drives frame by frame. Fonts and theme are
 * set up first, then the state gets its services, and only then are the launch options applied to
 * it. The finished state moves into the object, which owns it from then on.
 */
#include "app/create_app.h"

#include <imgui.h>

#include <cstdio>

#include "app/app_update.h"
#include "app/fonts.h"
#include "app/launch_actions.h"
#include "app/theme.h"
#include "lib/model_instance.h"
#include "search/question_services.h"

namespace orvane {

namespace {

class OrvaneApp final : public WindowApp {
 public:
  explicit OrvaneApp(App app) : app_(std::move(app)) {}
  void update(const FrameInput& input) override { app_update(app_, input); }
  // The spinner turns while a computation runs.
  bool animating() const override {
    const auto* page = std::get_if<CapabilityPage>(&app_.page);
    return page != nullptr && page->busy;
  }

 private:
  App app_;
};

}  // namespace

void warm_up() {
  ef::init_model_once();
  (void)search_question_index("energy", 1);
}

std::unique_ptr<WindowApp> create_app(const LaunchOptions& options, const WindowTraits& window) {
  install_fonts(*ImGui::GetIO().Fonts, window.pixel_density);
  const bool dark = launch_theme_is_dark(options.theme, window.system_dark);
  apply_theme(ImGui::GetStyle(), dark);

  App app;
  app.dark = dark;
  app.services = default_app_services();
  spawn_detached(warm_up);  // a thread that cannot start is not needed
  apply_launch_options(app, options);
  // The notice is also written to stderr, so a launch from a terminal shows it.
  if (app.notice) std::fprintf(stderr, "ORVANE: %s\n", app.notice->c_str());
  return std::make_unique<OrvaneApp>(std::move(app));
}

}  // namespace orvane
