// The boundary between the program and its figure rasteriser, a shared module loaded on
// the first figure so that start-up maps none of librsvg, cairo, fontconfig and what they
// pull in. Plain C on both sides; the program checks `version` before it calls anything,
// so any change of a function's signature or meaning must raise OV_FIGURE_RASTER_VERSION.
#pragma once

#include <stddef.h>
#include <stdint.h>

#define OV_FIGURE_RASTER_VERSION 1u
#define OV_FIGURE_RASTER_ENTRY "ov_figure_raster"     // the one exported symbol
#define OV_FIGURE_RASTER_FILE "orvane-figure-raster.so"  // beside the program

extern "C" {

struct OvFontFace {
  const char* bytes;  // a TrueType file; must live as long as the process
  size_t size;
};

struct OvSvgDocument;  // a parsed document, owned by the module

struct OvFigureRaster {
  uint32_t version;  // OV_FIGURE_RASTER_VERSION of the module's build

  // Makes `faces` the only fonts text is drawn with (every family falls back to the first).
  // Called once, before the first document is opened; not thread-safe. The table may go
  // after the call, the bytes may not.
  void (*use_fonts)(const OvFontFace* faces, size_t count);

  // Parses `size` bytes of SVG text and reports the document's size in user units: its width
  // and height, else its viewBox, else 0 by 0. Null when the text is not an SVG document.
  OvSvgDocument* (*open)(const char* text, size_t size, double* width, double* height);

  // Draws the document scaled by `scale` into `argb`: `height` rows of `width` cairo ARGB32
  // words (premultiplied, native byte order), no padding, cleared by the caller.
  // 0 when drawing failed; the pixels are then undefined.
  int (*render)(OvSvgDocument* document, float scale, unsigned char* argb, uint32_t width,
                uint32_t height);

  void (*close)(OvSvgDocument* document);
};

// The type of the exported entry point: the module's table, valid for the process's life.
typedef const OvFigureRaster* (*OvFigureRasterEntry)(void);

}  // extern "C"
