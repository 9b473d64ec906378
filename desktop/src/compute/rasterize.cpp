// Rasterising on librsvg and cairo. Text reaches the three embedded Sans faces through a
// private fontconfig configuration made current before Pango's first use, so figures look
// the same on every machine and need no installed fonts.
#include "compute/rasterize.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <librsvg/rsvg.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>

#include "font_data.h"

namespace orvane {

namespace {

constexpr std::uint32_t kMaxSide = 4096;

// serif and sans-serif (and the figures' system-ui) are DejaVu Sans, monospace is DejaVu Sans
// Mono, and every other family falls back to DejaVu Sans.
constexpr const char* kFontRules = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <alias binding="same"><family>serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias binding="same"><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias binding="same"><family>system-ui</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias binding="same"><family>monospace</family><prefer><family>DejaVu Sans Mono</family></prefer></alias>
  <match target="pattern"><edit name="family" mode="append_last"><string>DejaVu Sans</string></edit></match>
</fontconfig>
)";

// Fontconfig only takes file names: each face goes into an anonymous memory file that stays
// open for the life of the process.
void add_embedded_face(FcConfig* config, std::string_view bytes) {
  int fd = memfd_create("figure-font", MFD_CLOEXEC);
  if (fd < 0) return;
  std::size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n <= 0) return;
    written += static_cast<std::size_t>(n);
  }
  std::string path = "/proc/self/fd/" + std::to_string(fd);
  FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(path.c_str()));
}

void install_figure_fonts() {
  FcConfig* config = FcConfigCreate();
  add_embedded_face(config, ov::data::font_sans());
  add_embedded_face(config, ov::data::font_sans_bold());
  add_embedded_face(config, ov::data::font_sans_mono());
  FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kFontRules), FcTrue);
  FcConfigSetCurrent(config);  // takes a reference
  FcConfigDestroy(config);
}

// The figure font database, built once by whichever thread rasterises first.
void figure_font_database() {
  static std::once_flag once;
  std::call_once(once, install_figure_fonts);
}

std::uint32_t pixel_side(double user_units, float scale) {
  float side = std::ceil(static_cast<float>(user_units) * scale);
  std::uint32_t pixels = 0;
  if (!(side > 0.0f)) {
    pixels = 0;  // negative or not a number
  } else if (side >= static_cast<float>(std::numeric_limits<std::uint32_t>::max())) {
    pixels = std::numeric_limits<std::uint32_t>::max();
  } else {
    pixels = static_cast<std::uint32_t>(side);
  }
  return std::clamp<std::uint32_t>(pixels, 1, kMaxSide);
}

// The document's size in user units: its width and height, else its viewBox.
std::pair<double, double> document_size(RsvgHandle* handle) {
  double width = 0.0, height = 0.0;
  if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height)) return {width, height};
  gboolean has_viewbox = FALSE;
  RsvgRectangle viewbox{};
  rsvg_handle_get_intrinsic_dimensions(handle, nullptr, nullptr, nullptr, nullptr, &has_viewbox,
                                       &viewbox);
  return has_viewbox ? std::pair{viewbox.width, viewbox.height} : std::pair{0.0, 0.0};
}

// Cairo's ARGB32 words (premultiplied, native byte order) as RGBA bytes.
std::vector<std::uint8_t> rgba_bytes(cairo_surface_t* surface, std::uint32_t width,
                                     std::uint32_t height) {
  std::vector<std::uint8_t> pixels(std::size_t{width} * height * 4);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  for (std::uint32_t y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
    std::uint8_t* out = pixels.data() + std::size_t{y} * width * 4;
    for (std::uint32_t x = 0; x < width; ++x) {
      std::uint32_t argb = row[x];
      out[4 * x + 0] = static_cast<std::uint8_t>(argb >> 16);
      out[4 * x + 1] = static_cast<std::uint8_t>(argb >> 8);
      out[4 * x + 2] = static_cast<std::uint8_t>(argb);
      out[4 * x + 3] = static_cast<std::uint8_t>(argb >> 24);
    }
  }
  unpremultiply_rgba(pixels.data(), std::size_t{width} * height);
  return pixels;
}

}  // namespace

void unpremultiply_rgba(std::uint8_t* pixels, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    std::uint8_t* p = pixels + 4 * i;
    std::uint8_t alpha = p[3];
    if (alpha == 255) continue;
    if (alpha == 0) {
      p[0] = p[1] = p[2] = 0;
      continue;
    }
    double a = alpha / 255.0;
    for (int c = 0; c < 3; ++c) {
      p[c] = static_cast<std::uint8_t>(std::min(std::max(p[c] / a + 0.5, 0.0), 255.0));
    }
  }
}

std::optional<FigureImage> rasterize_figure(std::string_view svg, bool dark, float scale) {
  if (svg.empty()) return std::nullopt;
  std::string text = prepare_svg_text(svg, dark);
  figure_font_database();

  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()),
                                                 text.size(), &error);
  if (!handle) {
    g_clear_error(&error);
    return std::nullopt;
  }
  auto [doc_width, doc_height] = document_size(handle);
  FigureImage image;
  image.width = pixel_side(doc_width, scale);
  image.height = pixel_side(doc_height, scale);

  cairo_surface_t* surface = cairo_image_surface_create(
      CAIRO_FORMAT_ARGB32, static_cast<int>(image.width), static_cast<int>(image.height));
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, scale, scale);
  RsvgRectangle viewport{0.0, 0.0, doc_width, doc_height};
  bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
  g_clear_error(&error);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  if (drawn && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    image.pixels = rgba_bytes(surface, image.width, image.height);
  }
  cairo_surface_destroy(surface);
  g_object_unref(handle);
  if (!drawn || image.pixels.empty()) return std::nullopt;
  return image;
}

}  // namespace orvane
