// The program's names: product title, application identifier and version.
#pragma once

#include <string>

#include "search/capability_search.h"  // kModelId: the one model this program carries

namespace orvane {

inline constexpr const char* kAppVersion = "1.2.0";  // the desktop program's own version

// "ORVANE " and the display name of this program's model in the family catalogue, e.g.
// "ORVANE Economics and Finance"; "ORVANE" alone when the catalogue does not list it.
std::string product_title();

// "orvane-economics-finance": the window's application identifier.
std::string app_id();

}  // namespace orvane
