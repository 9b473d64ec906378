/*
 * Adds up the advances of single characters from font metric tables to tell how wide a text is
 * drawn, and scales a face's ascent and descent in the same way. A character is looked up in the
 * style's own face, then in Sans, and failing both takes the widest advance of its own face.
 * Dividing by units_per_em turns font units into ems, and multiplying by the style's size turns
 * ems into canvas units. The style comes from the caller, who can get it from a class name through
 * a small fixed table.
 */
#include "figures/text_measure.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "unicode/unicode.h"

namespace ov::figures {
namespace {

struct GlyphAdvance {
  char32_t code;
  std::uint16_t advance;  // font units
};

struct FaceMetrics {
  double units_per_em;
  double ascent;   // font units above the baseline that printable ASCII reaches
  double descent;  // and below it
  double widest;   // the advance taken for a character no face has
  std::span<const GlyphAdvance> advances;
};

#include "figures/text_metrics.inc"

const FaceMetrics& metrics_of(TextFace face) {
  switch (face) {
    case TextFace::SansBold: return kSansBold;
    case TextFace::Mono: return kMono;
    case TextFace::Sans: break;
  }
  return kSans;
}

std::optional<double> advance_in(const FaceMetrics& face, char32_t c) {
  // The binary search needs the advances sorted by ascending code. It stops at the first entry not
  // below c, which may be a later character, so the code is compared again before its advance is
  // used.
  const auto it = std::lower_bound(face.advances.begin(), face.advances.end(), c,
                                   [](const GlyphAdvance& g, char32_t code) { return g.code < code; });
  if (it == face.advances.end() || it->code != c) return std::nullopt;
  return it->advance / face.units_per_em;
}

// In ems. A character the face lacks is drawn from DejaVu Sans, as fontconfig falls back.
double advance_of(TextFace face, char32_t c) {
  const FaceMetrics& metrics = metrics_of(face);
  if (const auto own = advance_in(metrics, c)) return *own;
  if (const auto fallback = advance_in(kSans, c)) return *fallback;
  return metrics.widest / metrics.units_per_em;
}

}  // namespace

TextStyle text_style_of_class(std::string_view css_class, std::optional<double> attribute_size,
                              std::optional<double> inline_size) {
  struct ClassStyle {
    std::string_view css_class;
    TextFace face;
    std::optional<double> size;  // none: the element's or the document's
  };
  static constexpr ClassStyle kClassStyles[] = {
      {"ovp-t", TextFace::Mono, 14},      {"ovp-l", TextFace::SansBold, 15},
      {"ovp-mt", TextFace::Mono, 15},     {"ovp-bt", TextFace::SansBold, 13},
      {"ovp-lt", TextFace::Sans, 13},     {"ovp-vt", TextFace::Mono, 13},
      {"ovp-ht", TextFace::Mono, std::nullopt},
  };
  TextStyle style;
  std::optional<double> class_size;
  for (const ClassStyle& known : kClassStyles) {
    if (known.css_class != css_class) continue;
    style.face = known.face;
    class_size = known.size;
  }
  // With an attribute size of 10 and no inline size, "ovp-lt" gives its own 13, while "ovp-ht",
  // which has no size in the table, gives 10. With no size from any source the result is 12.
  style.size = inline_size.value_or(class_size.value_or(attribute_size.value_or(12)));
  return style;
}

double text_width(std::string_view text, TextStyle style) {
  double ems = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    // decode_next moves pos past the character it reads; the loop has no other step.
    ems += advance_of(style.face, unicode::decode_next(text, pos));
  }
  return ems * style.size;
}

double text_ascent(TextStyle style) {
  const FaceMetrics& metrics = metrics_of(style.face);
  return metrics.ascent / metrics.units_per_em * style.size;
}

double text_descent(TextStyle style) {
  const FaceMetrics& metrics = metrics_of(style.face);
  return metrics.descent / metrics.units_per_em * style.size;
}

}  // namespace ov::figures
