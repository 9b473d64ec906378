// Repaint requests from worker threads: an SDL user event that wakes the blocked loop.
#pragma once

#include <cstdint>

namespace orvane {

// Registers the event type once; called by the window shell after SDL_Init.
void register_repaint_event();

// The registered type, or 0 before registration.
std::uint32_t repaint_event_type();

// Safe from any thread; does nothing before registration (no window, e.g. in tests).
void request_repaint();

}  // namespace orvane
