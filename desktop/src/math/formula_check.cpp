#include "math/formula_check.h"

#include <charconv>
#include <cmath>
#include <string>

#include "math/formula_layout.h"
#include "math/formula_tree.h"

namespace orvane::math {

namespace {

// Shortest text that reads back to the same float: "3.57", "0", "NaN", "inf", "-inf".
std::string float_text(float x) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x);
  return ec == std::errc{} ? std::string(buf, end) : std::string("?");
}

}  // namespace

ov::MessageResult<BoxExtent> check_formula_typeset(const TextMeasurer& fonts,
                                                   const ov::json::Value& node, float size) {
  if (auto problem = validate_formula_tree(node)) return ov::MessageFailure{std::move(*problem)};
  const FormulaContext ctx{fonts, 0xFFFFFFFF, 0xFFFFFFFF};
  const FormulaBox box = layout_formula(ctx, node, {size, size, true});
  const float w = box.width;
  const float h = box.height;
  const float d = box.depth;
  if (!std::isfinite(w) || !std::isfinite(h) || !std::isfinite(d) || w <= 0) {
    return ov::MessageFailure{"empty or not finite: " + float_text(w) + " x " + float_text(h) +
                              "+" + float_text(d)};
  }
  return BoxExtent{w, h, d};
}

}  // namespace orvane::math
