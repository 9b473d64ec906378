// The figure rasteriser: librsvg on cairo, text through Pango and a private fontconfig
// configuration holding only the faces the program hands over, so figures look the same on
// every machine and need no installed fonts. Built as a module of its own and loaded on the
// first figure; nothing here may throw across the C boundary.
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <librsvg/rsvg.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <new>
#include <type_traits>

#include "compute/figure_raster_abi.h"

struct OvSvgDocument {
  RsvgHandle* handle;
  double width;
  double height;
};

namespace {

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
void add_face(FcConfig* config, const OvFontFace& face) {
  int fd = memfd_create("figure-font", MFD_CLOEXEC);
  if (fd < 0) return;
  std::size_t written = 0;
  while (written < face.size) {
    ssize_t n = write(fd, face.bytes + written, face.size - written);
    if (n <= 0) {
      close(fd);
      return;
    }
    written += static_cast<std::size_t>(n);
  }
  char path[32];
  std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
  FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(path));
}

// Made current before Pango's first use, which reads the current configuration once.
void use_fonts(const OvFontFace* faces, size_t count) {
  FcConfig* config = FcConfigCreate();
  if (config == nullptr) return;
  for (size_t i = 0; i < count; ++i) add_face(config, faces[i]);
  FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kFontRules), FcTrue);
  FcConfigSetCurrent(config);  // takes a reference
  FcConfigDestroy(config);
}

OvSvgDocument* open_document(const char* text, size_t size, double* width, double* height) {
  GError* error = nullptr;
  RsvgHandle* handle =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text), size, &error);
  if (handle == nullptr) {
    g_clear_error(&error);
    return nullptr;
  }
  auto* document = new (std::nothrow) OvSvgDocument{handle, 0.0, 0.0};
  if (document == nullptr) {
    g_object_unref(handle);
    return nullptr;
  }
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &document->width, &document->height)) {
    gboolean has_viewbox = FALSE;
    RsvgRectangle viewbox{};
    rsvg_handle_get_intrinsic_dimensions(handle, nullptr, nullptr, nullptr, nullptr,
                                         &has_viewbox, &viewbox);
    document->width = has_viewbox ? viewbox.width : 0.0;
    document->height = has_viewbox ? viewbox.height : 0.0;
  }
  *width = document->width;
  *height = document->height;
  return document;
}

int render_document(OvSvgDocument* document, float scale, unsigned char* argb, uint32_t width,
                    uint32_t height) {
  int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, static_cast<int>(width));
  if (stride != static_cast<int>(width) * 4) return 0;  // the caller's rows have no padding
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      argb, CAIRO_FORMAT_ARGB32, static_cast<int>(width), static_cast<int>(height), stride);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, scale, scale);
  RsvgRectangle viewport{0.0, 0.0, document->width, document->height};
  GError* error = nullptr;
  bool drawn = rsvg_handle_render_document(document->handle, cr, &viewport, &error);
  g_clear_error(&error);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  drawn = drawn && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return drawn ? 1 : 0;
}

void close_document(OvSvgDocument* document) {
  if (document == nullptr) return;
  g_object_unref(document->handle);
  delete document;
}

constexpr OvFigureRaster kRaster{OV_FIGURE_RASTER_VERSION, use_fonts, open_document,
                                 render_document, close_document};

}  // namespace

extern "C" __attribute__((visibility("default"))) const OvFigureRaster* ov_figure_raster() {
  return &kRaster;
}
static_assert(std::is_same_v<decltype(&ov_figure_raster), OvFigureRasterEntry>);
