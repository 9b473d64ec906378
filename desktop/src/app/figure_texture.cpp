/*
 * Turns rendered figures into OpenGL textures that ImGui can draw. Each image is checked and
 * uploaded, and the resulting handle travels with its figure; the last handle to go deletes the
 * texture. A current OpenGL context is needed for both steps.
 */
#include "app/figure_texture.h"

#include <imgui_impl_opengl3_loader.h>

// The loader ImGui ships declares only the names its renderer uses.
#ifndef GL_TEXTURE_WRAP_S
#define GL_TEXTURE_WRAP_S 0x2802
#define GL_TEXTURE_WRAP_T 0x2803
#endif
#ifndef GL_CLAMP_TO_EDGE
#define GL_CLAMP_TO_EDGE 0x812F
#endif

namespace orvane {

Texture::~Texture() {
  // Zero is never a real texture name, so an unfilled object deletes nothing.
  if (id != 0) {
    GLuint name = id;
    glDeleteTextures(1, &name);
  }
}

namespace {

std::shared_ptr<const Texture> make_texture(const FigureImage& image) {
  // The pixels must be exactly four bytes each: a 3 by 2 image needs 24. A shorter buffer would
  // make the upload read past its end.
  if (image.width == 0 || image.height == 0 ||
      image.pixels.size() != std::size_t{image.width} * image.height * 4) {
    return nullptr;
  }
  GLuint name = 0;
  glGenTextures(1, &name);
  if (name == 0) return nullptr;
  auto texture = std::make_shared<Texture>();
  texture->id = name;
  texture->width = static_cast<int>(image.width);
  texture->height = static_cast<int>(image.height);
  GLint previous = 0;
  // The current binding is saved here and put back at the end, so the caller's OpenGL state
  // survives.
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  // Straight alpha, which is what ImGui's blending (SRC_ALPHA, ONE_MINUS_SRC_ALPHA) expects.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture->width, texture->height, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, image.pixels.data());
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
  return texture;
}

}  // namespace

std::vector<FigureTexture> upload_figure_textures(std::vector<RenderedFigure> figures) {
  std::vector<FigureTexture> result;
  result.reserve(figures.size());
  for (RenderedFigure& figure : figures) {
    // The texture is made before the figure is moved from.
    std::shared_ptr<const Texture> texture = figure.image ? make_texture(*figure.image) : nullptr;
    result.push_back({std::move(texture), std::move(figure)});
  }
  return result;
}

}  // namespace orvane
