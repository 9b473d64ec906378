// One frame's share of the pending input, handed to ImGui: what the window shell does
// with its event queue before each frame, kept apart so that it runs without a window.
#pragma once

#include <SDL.h>

#include <deque>

#include "app/event_batch.h"
#include "app/frame_input.h"

namespace orvane {

// Takes this frame's events from the front of `pending` as `batcher` shares them out,
// hands each to ImGui's SDL backend with the modifiers it was pressed with (Tab apart, which
// the application's focus ring takes), and gathers the frame's shortcuts. The rest stay
// queued for the next frame.
FrameInput feed_frame(std::deque<SDL_Event>& pending, FrameBatcher& batcher);

}  // namespace orvane
