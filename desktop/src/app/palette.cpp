/*
 * Supplies the interface colours of the dark and the light theme and scales a colour's alpha.
 */
#include "app/palette.h"

#include <algorithm>
#include <cmath>

namespace orvane {

Palette palette_for(bool dark) {
  if (dark) {
    // Matched by position to the fields of Palette, so both lists follow their order.
    return {hex(0x121117), hex(0x17161d), hex(0x1d1c25), hex(0x302e3b), hex(0xe8e6ef),
            hex(0xa09dac), hex(0xff5c93), hex(0x3dd69b), hex(0xff8a7a), hex(0x14131a)};
  }
  return {hex(0xf5f4f8), hex(0xeeecf3), hex(0xffffff), hex(0xe0dee8), hex(0x1d1b26),
          hex(0x6b6878), hex(0xe0306f), hex(0x128a5e), hex(0xb43a2a), hex(0xfaf9fc)};
}

Rgba with_opacity(Rgba colour, float opacity) {
  // 255 at 0.5 gives 127.5, rounded to 128; the clamp keeps opacities above 1 from wrapping round.
  colour.a = static_cast<std::uint8_t>(std::clamp(std::lround(colour.a * opacity), 0L, 255L));
  return colour;
}

}  // namespace orvane
