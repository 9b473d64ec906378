// Palette colours in ImGui's two colour forms.
#pragma once

#include <imgui.h>

#include "app/palette.h"

namespace orvane {

inline ImVec4 vec4(Rgba c) { return ImVec4(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f); }
inline ImU32 u32(Rgba c) { return IM_COL32(c.r, c.g, c.b, c.a); }

}  // namespace orvane
