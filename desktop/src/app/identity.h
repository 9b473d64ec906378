// The program's names: product title, application identifier and version.
#pragma once

#include <string>

namespace orvane {

inline constexpr const char* kAppVersion = "1.2.0";          // the desktop program's own version
inline constexpr const char* kModelId = "economics_finance";  // the one model this program carries

// "ORVANE " and the model's display name, e.g. "ORVANE Economics and Finance".
std::string product_title();

// "orvane-economics-finance": the window's application identifier.
std::string app_id();

}  // namespace orvane
