// One figure of a capability page with the interface texture made from its pixels.
#pragma once

#include <memory>
#include <vector>

#include "compute/figure_image.h"

namespace orvane {

// An OpenGL texture, deleted with its last handle (on the interface thread).
struct Texture {
  unsigned id = 0;
  int width = 0;
  int height = 0;
  ~Texture();
};

struct FigureTexture {
  std::shared_ptr<const Texture> texture;  // null when the figure has no image
  RenderedFigure figure;
};

// Makes one texture per figure with an image (linear filtering, clamped edges, no
// mipmaps); the figures move into the result, in order. Interface thread only.
std::vector<FigureTexture> upload_figure_textures(std::vector<RenderedFigure> figures);

}  // namespace orvane
