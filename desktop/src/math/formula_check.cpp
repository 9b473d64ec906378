/*
 * Decides whether a formula tree gives a usable box. check_formula_typeset validates the tree,
 * lays it out in display style with the given size as both current and root em, then tests the
 * three extents; the first stage that fails supplies the message. float_text serves that message
 * only, spelling each extent without an exponent.
 */
#include "math/formula_check.h"

#include <charconv>
#include <cmath>
#include <string>

#include "math/formula_layout.h"
#include "math/formula_tree.h"

namespace orvane::math {

namespace {

// The shortest digits that read back to the same float, written without exponent:
// 3.57f -> "3.57", 0 -> "0", -2e20f -> "-200000000000000000000", 1e-7f -> "0.0000001";
// and "NaN", "inf", "-inf".
std::string float_text(float x) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
  if (ec != std::errc{}) return "?";
  const std::string_view sci(buf, static_cast<std::size_t>(end - buf));  // "-d.ddde+XX"
  const std::size_t e = sci.find('e');
  const bool negative = sci.front() == '-';
  std::string digits;
  // Sign and point are left out so that only the digits remain: 3.57e+00 gives "357", with the
  // point put back by position below.
  for (char c : sci.substr(negative ? 1 : 0, e - (negative ? 1 : 0))) {
    if (c != '.') digits += c;
  }
  int exponent = 0;
  std::from_chars(sci.data() + e + (sci[e + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exponent);
  // The decimal point goes after digit number exponent + 1.
  const int point = exponent + 1;
  std::string out = negative ? "-" : "";
  // For 1e-7 the digits are "1" and point is −6, so six zeros go between "0." and the digit.
  if (point <= 0) {
    out += "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
  } else if (static_cast<std::size_t>(point) >= digits.size()) {
    // For −2e20 the single digit is followed by 21 − 1 = 20 zeros. Zero also lands here, with
    // point 1 and nothing to pad.
    out += digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
  } else {
    out += digits.substr(0, static_cast<std::size_t>(point)) + "." +
           digits.substr(static_cast<std::size_t>(point));
  }
  return out;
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
  // Height and depth may be zero, but a width of zero or less counts as empty.
  if (!std::isfinite(w) || !std::isfinite(h) || !std::isfinite(d) || w <= 0) {
    return ov::MessageFailure{"empty or not finite: " + float_text(w) + " x " + float_text(h) +
                              "+" + float_text(d)};
  }
  return BoxExtent{w, h, d};
}

}  // namespace orvane::math
