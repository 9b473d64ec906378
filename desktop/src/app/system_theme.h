// The desktop's dark or light preference, read from the XDG desktop portal.
#pragma once

#include <optional>

namespace orvane {

// True for dark, false for light; nothing when there is no session bus, no portal or
// no preference. Never starts a bus of its own.
std::optional<bool> system_prefers_dark();

}  // namespace orvane
