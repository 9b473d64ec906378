// The application's state transitions: navigation, compute launch, applying results
// under the generation rule, question routing and the theme switch. None draws.
#pragma once

#include <string_view>

#include "app/app_state.h"

namespace orvane {

// Replaces the page. The generation moves on too, so that a result still on its way for
// the page that was left can never land on the new one.
void replace_page(App& app, Page page);

// Opens the capability page prefilled with the worked example and, with `launch`,
// computes it. False (and nothing changed) for another model or an unknown key.
bool open_capability(App& app, std::string_view model_id, std::string_view key, bool launch);

// Opens the capability that the question's reading names, filled with the values read
// from the question; computes when nothing required is missing.
void reopen_capability(App& app, std::string_view model_id, std::string_view key);

// Reads the question box: opens the capability it reads, or keeps the message with
// suggestions. A blank question does nothing.
void route_question(App& app);

// Starts one computation of the open capability page; nothing on other pages.
void launch_compute(App& app);

// Drains the result channel without blocking and applies each message of the current
// generation to the open capability page; every other message is dropped.
void apply_results(App& app);

// Inverts the theme and re-renders the page's figures when they were drawn in the other
// theme. The caller restyles the interface.
void switch_theme(App& app);

// The brand word: Home, and the reading forgotten.
void go_home(App& app);

// The side panel's overview link.
void open_model_page(App& app, std::string_view model_id);

// Every value and unit back to the worked example, the target to its first value.
void reset_to_example(CapabilityInputs& inputs);

}  // namespace orvane
