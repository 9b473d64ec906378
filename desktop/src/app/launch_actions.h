// Applying --ask and --open to a fresh application state.
#pragma once

#include "app/app_state.h"
#include "app/command_line.h"

namespace orvane {

// --ask routes its question (and --open is then ignored); otherwise --open names
// "<model>/<capability>": this model with a capability opens and computes it, this
// model alone (or with an empty capability) shows the model page, anything else stays
// on Home, with a notice that says why.
void apply_launch_options(App& app, const LaunchOptions& options);

// The theme a --theme value asks for: "dark" and "light" exactly; otherwise the system's.
bool launch_theme_is_dark(const std::optional<std::string>& theme, bool system_dark);

}  // namespace orvane
