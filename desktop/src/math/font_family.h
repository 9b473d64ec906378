// The named font families of the interface and the formulas.
#pragma once

#include <cstdint>

namespace orvane {

enum class FontFamily : std::uint8_t {
  Proportional,  // the interface's text ("prose" in formulas): sans
  Monospace,     // mono, then sans
  Bold,          // bold, then sans
  Math,          // upright serif, then sans
  MathIt,        // italic serif, then upright serif and sans
  MathBf,        // bold serif, then upright serif and sans
};

}  // namespace orvane
