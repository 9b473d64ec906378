// Finding and loading the figure rasteriser module, once, on the first figure.
#pragma once

#include <string>

#include "compute/figure_raster_abi.h"

namespace orvane {

struct LoadedFigureRaster {
  const OvFigureRaster* raster = nullptr;  // null when it could not be loaded
  std::string error;                       // why not, naming the file
};

// Opens the module at `path` and checks its version. A module that opened but is refused
// stays mapped: librsvg and GLib do not support being unloaded.
LoadedFigureRaster load_figure_raster(const std::string& path);

// The process's rasteriser with the embedded Sans faces installed, loaded by the first caller
// on any thread. It is looked for beside the running program (/proc/self/exe), then where
// the build tree put it, which serves test and benchmark programs in other directories.
// Null when neither loads; the reasons are then written to stderr, once.
const OvFigureRaster* figure_raster();

// Makes figure_raster() look only at `path`, which must outlive the process. For tests of a
// missing module; it has effect only before the first figure_raster().
void use_figure_raster_path(const char* path);

}  // namespace orvane
