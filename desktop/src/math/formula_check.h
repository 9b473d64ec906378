// The typeset check of a formula tree: validated, laid out and measured, nothing drawn.
#pragma once

#include "json/json.h"
#include "math/formula_box.h"
#include "support/message_result.h"

namespace orvane::math {

struct BoxExtent {
  float width = 0;
  float height = 0;
  float depth = 0;
};

// The extent of the tree laid out in display style at `size`, or a message: the validation
// message, or "empty or not finite: {w} x {h}+{d}" when the width is not positive or a
// measure is not finite.
[[nodiscard]] ov::MessageResult<BoxExtent> check_formula_typeset(const TextMeasurer& fonts,
                                                                 const ov::json::Value& node,
                                                                 float size);

}  // namespace orvane::math
