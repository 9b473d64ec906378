// Repaint requests from worker threads: an SDL user event that wakes the blocked loop.
// The path is open from the window's start to its shutdown; outside that time a request
// does nothing, so a worker that finishes after the window has closed touches no SDL state.
#pragma once

#include <cstdint>

namespace orvane {

// Registers the event type and opens the path; called by the window shell after SDL_Init.
void register_repaint_event();

// Closes the path, after any request under way has pushed its event; called by the window
// shell before SDL_Quit, which frees the event queue.
void close_repaint_events();

// The registered type, or 0 while the path is closed.
std::uint32_t repaint_event_type();

// Safe from any thread; does nothing while the path is closed (no window, e.g. in tests).
void request_repaint();

}  // namespace orvane
