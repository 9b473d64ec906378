// Frame building of the window without a display: the first frame (fonts baked, state
// built, everything drawn once) and one later frame of the Home page, of a solved
// capability page and of the solved page with the most figures. Drawing to the screen
// (OpenGL) is not measured.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <string>

#include "app/app_actions.h"
#include "app/app_update.h"
#include "app/fonts.h"
#include "app/theme.h"
#include "data/model_document.h"

namespace orvane {
namespace {

// An ImGui context of the window's size with the interface fonts and theme.
class HeadlessWindow {
 public:
  HeadlessWindow() {
    context_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(1320, 860);
    io.DeltaTime = 1.0f / 60.0f;
    install_fonts(*io.Fonts);
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    apply_theme(ImGui::GetStyle(), true);
  }
  ~HeadlessWindow() { ImGui::DestroyContext(context_); }

  void frame(App& app) {
    ImGui::NewFrame();
    app_update(app, FrameInput{});
    ImGui::Render();
  }

 private:
  ImGuiContext* context_;
};

// Computations run at once on the calling thread; figures get no textures.
App app_without_threads() {
  App app;
  app.services.start_compute = [](ComputeRequest request) {
    compute_worker(std::move(request));
    return true;
  };
  app.services.upload = [](std::vector<RenderedFigure> figures) {
    std::vector<FigureTexture> textures;
    for (RenderedFigure& figure : figures) textures.push_back({nullptr, std::move(figure)});
    return textures;
  };
  return app;
}

void BM_FirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    HeadlessWindow window;
    App app = app_without_threads();
    window.frame(app);
  }
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond);

void BM_FrameHome(benchmark::State& state) {
  HeadlessWindow window;
  App app = app_without_threads();
  for (auto _ : state) window.frame(app);
}
BENCHMARK(BM_FrameHome)->Unit(benchmark::kMicrosecond);

void BM_FrameSolvedCapabilityPage(benchmark::State& state) {
  HeadlessWindow window;
  App app = app_without_threads();
  open_capability(app, "economics_finance", "loan_payment", true);
  apply_results(app);
  window.frame(app);
  if (auto* page = capability_page(app); page == nullptr || !page->outcome) {
    state.SkipWithError("the page has no answer");
    return;
  }
  for (auto _ : state) window.frame(app);
}
BENCHMARK(BM_FrameSolvedCapabilityPage)->Unit(benchmark::kMicrosecond);

// The capability whose worked example draws the most figures (three in this model; a
// page shows at most four), solved.
bool open_page_with_most_figures(App& app) {
  std::string best;
  std::size_t most = 0;
  for (const auto& [key, cap] : model_document(0).caps) {
    open_capability(app, "economics_finance", key, true);
    apply_results(app);
    const auto* page = capability_page(app);
    if (page != nullptr && page->figure_textures.size() > most) {
      most = page->figure_textures.size();
      best = key;
    }
  }
  if (best.empty()) return false;
  open_capability(app, "economics_finance", best, true);
  apply_results(app);
  return true;
}

void BM_FrameCapabilityPageWithMostFigures(benchmark::State& state) {
  HeadlessWindow window;
  App app = app_without_threads();
  if (!open_page_with_most_figures(app)) {
    state.SkipWithError("no capability draws a figure");
    return;
  }
  const CapabilityPage& page = *capability_page(app);
  state.SetLabel(page.key + ", " + std::to_string(page.figure_textures.size()) + " figures");
  window.frame(app);
  for (auto _ : state) window.frame(app);
}
BENCHMARK(BM_FrameCapabilityPageWithMostFigures)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvane
