// One frame of the application: results applied, palette chosen, global keys handled,
// then the top panel, the side panel, the central page and the About window drawn.
#pragma once

#include "app/app_state.h"
#include "app/frame_input.h"

namespace orvane {

void app_update(App& app, const FrameInput& keys);

// The global keys: Ctrl+K asks for the search box's focus; Ctrl+Enter computes wherever
// the focus is; plain Enter computes on a capability page when no text field had the
// keyboard focus at the start of the frame.
void handle_global_keys(App& app, const FrameInput& keys, bool text_field_focused);

// The keyboard's focus before anything is drawn: Tab moves it along the focus ring, a click
// ends a button's focus, and characters typed while no text field holds the keys (and no
// list is open) go to the question box, which takes the keys, unless a button has the
// focus: they are then dropped. Needs the frame begun.
void move_keyboard_focus(App& app, const FrameInput& keys);

}  // namespace orvane
