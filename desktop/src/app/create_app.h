// The application creator the window shell calls once its window exists.
#pragma once

#include <memory>

#include "app/command_line.h"
#include "app/window_shell.h"

namespace orvane {

// Installs the fonts, chooses and applies the theme (--theme "dark" or "light" exactly,
// else the system's), builds the state, starts the warm-up thread and applies --ask or
// else --open.
std::unique_ptr<WindowApp> create_app(const LaunchOptions& options, const WindowTraits& window);

// The warm-up thread's body: builds the model instance and the question reader's index
// before the user's first search or computation needs them.
void warm_up();

}  // namespace orvane
