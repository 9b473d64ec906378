#include "math/font_atlas_image.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include <imgui.h>

namespace orvane::math {

namespace {

// Bumped whenever what is stored changes; the sizes below catch a toolkit built otherwise.
constexpr std::uint32_t kFormatVersion = 1;
constexpr std::uint32_t kLineUvCount = IM_DRAWLIST_TEX_LINES_WIDTH_MAX + 1;

struct LayoutStamp {
  char magic[8] = {'O', 'V', 'A', 'T', 'L', 'A', 'S', '\0'};
  std::uint32_t version = kFormatVersion;
  std::uint32_t glyph_size = sizeof(ImFontGlyph);
  std::uint32_t char_size = sizeof(ImWchar);
  std::uint32_t line_uvs = kLineUvCount;
  bool operator==(const LayoutStamp&) const = default;
};

// The atlas-wide results of a build.
struct AtlasHeader {
  int flags = 0;
  int glyph_padding = 0;
  int width = 0;
  int height = 0;
  int pack_id_mouse_cursors = -1;
  int pack_id_lines = -1;
  ImVec2 white_pixel_uv;
  ImVec4 line_uvs[kLineUvCount];
  std::uint32_t custom_rects = 0;
  std::uint32_t fonts = 0;
};

// A custom rectangle without its font pointer (the atlas's own rectangles have none).
struct CustomRect {
  unsigned short width, height, x, y;
  unsigned int glyph_id;
  float glyph_advance_x;
  ImVec2 glyph_offset;
};

// One font's results; its source configurations and glyphs follow it.
struct FontHeader {
  float size = 0, ascent = 0, descent = 0;
  ImWchar fallback_char = 0, ellipsis_char = 0, dot_char = 0;
  short config_count = 0;
  int metrics_total_surface = 0;
  std::uint32_t glyphs = 0;
};

// What a font keeps of each face merged into it: its name, size and merge flag.
struct SourceConfig {
  char name[40] = {};
  float size_pixels = 0;
  std::uint32_t merge_mode = 0;  // a whole word: the record has no padding bytes
};

static_assert(std::is_trivially_copyable_v<ImFontGlyph>);
static_assert(sizeof(SourceConfig::name) == sizeof(ImFontConfig::Name));

// The fields an image keeps of the atlas, of each font and of each custom rectangle, each
// paired with its place in the record. `move(field, record_field)` copies one way or the
// other, so saving and loading cannot disagree on what goes where.
template <typename Atlas, typename Header, typename Move>
void pair_atlas_fields(Atlas& atlas, Header& header, Move move) {
  move(atlas.Flags, header.flags);
  move(atlas.TexGlyphPadding, header.glyph_padding);
  move(atlas.TexWidth, header.width);
  move(atlas.TexHeight, header.height);
  move(atlas.PackIdMouseCursors, header.pack_id_mouse_cursors);
  move(atlas.PackIdLines, header.pack_id_lines);
  move(atlas.TexUvWhitePixel, header.white_pixel_uv);
  for (std::uint32_t i = 0; i < kLineUvCount; ++i) move(atlas.TexUvLines[i], header.line_uvs[i]);
}

template <typename Font, typename Header, typename Move>
void pair_font_fields(Font& font, Header& header, Move move) {
  move(font.FontSize, header.size);
  move(font.Ascent, header.ascent);
  move(font.Descent, header.descent);
  move(font.FallbackChar, header.fallback_char);
  move(font.EllipsisChar, header.ellipsis_char);
  move(font.DotChar, header.dot_char);
  move(font.ConfigDataCount, header.config_count);
  move(font.MetricsTotalSurface, header.metrics_total_surface);
}

template <typename Rect, typename Record, typename Move>
void pair_rect_fields(Rect& rect, Record& record, Move move) {
  move(rect.Width, record.width);
  move(rect.Height, record.height);
  move(rect.X, record.x);
  move(rect.Y, record.y);
  move(rect.GlyphID, record.glyph_id);
  move(rect.GlyphAdvanceX, record.glyph_advance_x);
  move(rect.GlyphOffset, record.glyph_offset);
}

constexpr auto kToRecord = [](const auto& field, auto& record_field) { record_field = field; };
constexpr auto kFromRecord = [](auto& field, const auto& record_field) { field = record_field; };

class Writer {
 public:
  template <typename T>
  void put(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    put_bytes(&value, sizeof value);
  }
  void put_bytes(const void* data, std::size_t size) {
    out_.append(static_cast<const char*>(data), size);
  }
  std::string take() { return std::move(out_); }

 private:
  std::string out_;
};

class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}
  template <typename T>
  bool get(T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    return get_bytes(&value, sizeof value);
  }
  bool get_bytes(void* data, std::size_t size) {
    if (size > in_.size() - at_) return false;
    std::memcpy(data, in_.data() + at_, size);
    at_ += size;
    return true;
  }
  // The next `size` bytes in place, or an empty view when fewer are left.
  bool view(std::size_t size, std::string_view& bytes) {
    if (size > in_.size() - at_) return false;
    bytes = in_.substr(at_, size);
    at_ += size;
    return true;
  }
  [[nodiscard]] std::size_t remaining() const { return in_.size() - at_; }
  [[nodiscard]] bool at_end() const { return at_ == in_.size(); }

 private:
  std::string_view in_;
  std::size_t at_ = 0;
};

// The image taken apart and checked before anything of the atlas is touched; the glyphs
// and pixels stay in the image until they are copied into the atlas.
struct LoadedFont {
  FontHeader header;
  std::vector<SourceConfig> configs;
  std::string_view glyphs;
};

struct LoadedAtlas {
  AtlasHeader header;
  std::vector<CustomRect> custom_rects;
  std::vector<LoadedFont> fonts;
  std::string_view pixels;
};

template <typename T>
bool read_sized(Reader& in, std::uint32_t count, std::vector<T>& items) {
  // A count is checked against the bytes left before anything is allocated.
  if (count > in.remaining() / sizeof(T)) return false;
  items.resize(count);
  return in.get_bytes(items.data(), count * sizeof(T));
}

std::optional<LoadedAtlas> read_image(std::string_view image) {
  Reader in(image);
  LayoutStamp stamp;
  if (!in.get(stamp) || !(stamp == LayoutStamp{})) return std::nullopt;
  LoadedAtlas atlas;
  AtlasHeader& h = atlas.header;
  if (!in.get(h) || h.width <= 0 || h.height <= 0 || h.width > 16384 || h.height > 16384 || h.fonts == 0) {
    return std::nullopt;
  }
  if (!read_sized(in, h.custom_rects, atlas.custom_rects)) return std::nullopt;
  for (std::uint32_t f = 0; f < h.fonts; ++f) {
    LoadedFont& font = atlas.fonts.emplace_back();
    if (!in.get(font.header) || font.header.config_count <= 0 || font.header.glyphs == 0) return std::nullopt;
    if (!read_sized(in, static_cast<std::uint32_t>(font.header.config_count), font.configs)) return std::nullopt;
    if (font.header.glyphs > in.remaining() / sizeof(ImFontGlyph) ||
        !in.view(font.header.glyphs * sizeof(ImFontGlyph), font.glyphs)) {
      return std::nullopt;
    }
  }
  const std::size_t pixels = static_cast<std::size_t>(h.width) * static_cast<std::size_t>(h.height);
  if (!in.view(pixels, atlas.pixels) || !in.at_end()) return std::nullopt;
  return atlas;
}

// The fonts' source configurations: names and sizes only, their face data not kept.
void install_configs(const LoadedAtlas& loaded, ImFontAtlas& atlas) {
  for (const LoadedFont& font : loaded.fonts) {
    for (const SourceConfig& source : font.configs) {
      ImFontConfig config;
      std::memcpy(config.Name, source.name, sizeof config.Name);
      config.Name[sizeof config.Name - 1] = '\0';
      config.SizePixels = source.size_pixels;
      config.MergeMode = source.merge_mode != 0;
      config.FontDataOwnedByAtlas = false;
      atlas.ConfigData.push_back(config);
    }
  }
}

void install_fonts_from(const LoadedAtlas& loaded, ImFontAtlas& atlas) {
  int config_index = 0;
  for (const LoadedFont& source : loaded.fonts) {
    ImFont* font = IM_NEW(ImFont);
    atlas.Fonts.push_back(font);
    const FontHeader& h = source.header;
    pair_font_fields(*font, h, kFromRecord);
    font->ContainerAtlas = &atlas;
    font->ConfigData = &atlas.ConfigData[config_index];
    for (int c = 0; c < h.config_count; ++c) atlas.ConfigData[config_index + c].DstFont = font;
    config_index += h.config_count;
    font->Glyphs.resize(static_cast<int>(h.glyphs));
    std::memcpy(font->Glyphs.Data, source.glyphs.data(), source.glyphs.size());
    font->BuildLookupTable();
  }
}

void install_texture(const LoadedAtlas& loaded, ImFontAtlas& atlas) {
  const AtlasHeader& h = loaded.header;
  pair_atlas_fields(atlas, h, kFromRecord);
  atlas.TexUvScale = ImVec2(1.0f / static_cast<float>(h.width), 1.0f / static_cast<float>(h.height));
  for (const CustomRect& record : loaded.custom_rects) {
    atlas.CustomRects.push_back(ImFontAtlasCustomRect());
    pair_rect_fields(atlas.CustomRects.back(), record, kFromRecord);
  }
  atlas.TexPixelsAlpha8 = static_cast<unsigned char*>(IM_ALLOC(loaded.pixels.size()));
  std::memcpy(atlas.TexPixelsAlpha8, loaded.pixels.data(), loaded.pixels.size());
  atlas.TexReady = true;
}

}  // namespace

std::string save_font_atlas_image(const ImFontAtlas& atlas) {
  if (!atlas.IsBuilt() || atlas.TexPixelsAlpha8 == nullptr) {
    throw std::invalid_argument("the font atlas is not built");
  }
  Writer out;
  out.put(LayoutStamp{});
  AtlasHeader h;
  pair_atlas_fields(atlas, h, kToRecord);
  h.custom_rects = static_cast<std::uint32_t>(atlas.CustomRects.Size);
  h.fonts = static_cast<std::uint32_t>(atlas.Fonts.Size);
  out.put(h);
  for (const ImFontAtlasCustomRect& r : atlas.CustomRects) {
    if (r.Font != nullptr) throw std::invalid_argument("the font atlas holds custom glyphs");
    CustomRect record{};
    pair_rect_fields(r, record, kToRecord);
    out.put(record);
  }
  for (const ImFont* font : atlas.Fonts) {
    FontHeader f;
    pair_font_fields(*font, f, kToRecord);
    f.glyphs = static_cast<std::uint32_t>(font->Glyphs.Size);
    out.put(f);
    for (int c = 0; c < font->ConfigDataCount; ++c) {
      const ImFontConfig& config = font->ConfigData[c];
      SourceConfig source;
      std::memcpy(source.name, config.Name, sizeof source.name);
      source.size_pixels = config.SizePixels;
      source.merge_mode = config.MergeMode;
      out.put(source);
    }
    out.put_bytes(font->Glyphs.Data, static_cast<std::size_t>(font->Glyphs.Size) * sizeof(ImFontGlyph));
  }
  out.put_bytes(atlas.TexPixelsAlpha8, static_cast<std::size_t>(atlas.TexWidth) * static_cast<std::size_t>(atlas.TexHeight));
  return out.take();
}

bool load_font_atlas_image(std::string_view image, ImFontAtlas& atlas) {
  atlas.Clear();
  const std::optional<LoadedAtlas> loaded = read_image(image);
  if (!loaded) return false;
  // Fonts point into the configurations: all of them are in place before the first font.
  install_configs(*loaded, atlas);
  install_fonts_from(*loaded, atlas);
  install_texture(*loaded, atlas);
  return true;
}

}  // namespace orvane::math
