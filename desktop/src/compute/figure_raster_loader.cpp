/*
 * Looks for the rasteriser module in a short list of places, checks its version, gives it the
 * embedded fonts and keeps the result for the whole process. Callers go through figure_raster(),
 * which runs the search once.
 */
#include "compute/figure_raster_loader.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "font_data.h"

namespace orvane {

namespace {

std::atomic<const char*> g_path_for_tests{nullptr};

std::vector<std::string> candidate_paths() {
  // A path set for tests is the only candidate, so a missing module there is not masked by an
  // installed one.
  if (const char* path = g_path_for_tests.load()) return {path};
  std::vector<std::string> paths;
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) paths.push_back((program.parent_path() / OV_FIGURE_RASTER_FILE).string());
#ifdef OV_FIGURE_RASTER_BUILD_PATH
  // A program running from the build tree finds both paths equal, and the module is then tried
  // only once.
  if (paths.empty() || paths.front() != OV_FIGURE_RASTER_BUILD_PATH) {
    paths.push_back(OV_FIGURE_RASTER_BUILD_PATH);
  }
#endif
  return paths;
}

// The embedded bytes live as long as the process; the table only for the call.
void install_figure_fonts(const OvFigureRaster& raster) {
  const OvFontFace faces[] = {
      {ov::data::font_sans().data(), ov::data::font_sans().size()},
      {ov::data::font_sans_bold().data(), ov::data::font_sans_bold().size()},
      {ov::data::font_sans_mono().data(), ov::data::font_sans_mono().size()},
  };
  raster.use_fonts(faces, std::size(faces));
}

const OvFigureRaster* load_first_candidate() {
  std::string reasons;
  for (const std::string& path : candidate_paths()) {
    LoadedFigureRaster loaded = load_figure_raster(path);
    if (loaded.raster != nullptr) {
      // Fonts go in before the table is handed out, since they must be set before the first
      // document is opened.
      install_figure_fonts(*loaded.raster);
      return loaded.raster;
    }
    reasons += reasons.empty() ? loaded.error : "; " + loaded.error;
  }
  if (reasons.empty()) reasons = "no place to look for " OV_FIGURE_RASTER_FILE;
  std::fprintf(stderr, "ORVANE: figures are not drawn: %s\n", reasons.c_str());
  return nullptr;
}

}  // namespace

LoadedFigureRaster load_figure_raster(const std::string& path) {
  // RTLD_NOW makes an unresolved function fail here, with a reason, instead of in the middle of a
  // drawing.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* why = dlerror();
    return {nullptr, why != nullptr ? why : path + ": cannot be opened"};
  }
  // A module that is not the one wanted is closed again: it serves nothing.
  const auto refuse = [module](std::string why) {
    dlclose(module);
    return LoadedFigureRaster{nullptr, std::move(why)};
  };
  auto entry = reinterpret_cast<OvFigureRasterEntry>(dlsym(module, OV_FIGURE_RASTER_ENTRY));
  if (entry == nullptr) return refuse(path + ": no " OV_FIGURE_RASTER_ENTRY " in it");
  const OvFigureRaster* raster = entry();
  // The version is read before any function of the table is called, as another version may give
  // them other signatures.
  if (raster == nullptr || raster->version != OV_FIGURE_RASTER_VERSION) {
    return refuse(path + ": version " + std::to_string(raster ? raster->version : 0) +
                  ", the program needs " + std::to_string(OV_FIGURE_RASTER_VERSION));
  }
  return {raster, {}};
}

const OvFigureRaster* figure_raster() {
  // Initialising a local static is thread-safe: concurrent first callers wait for one search. A
  // null result is kept as well, so a failed search is not repeated.
  static const OvFigureRaster* const raster = load_first_candidate();
  return raster;
}

void use_figure_raster_path(const char* path) { g_path_for_tests.store(path); }

}  // namespace orvane
