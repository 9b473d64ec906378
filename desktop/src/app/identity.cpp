#include "app/identity.h"

namespace orvane {

namespace {
// The display name of this program's model in the family catalogue.
constexpr const char* kModelDisplayName = "Economics and Finance";
}  // namespace

std::string product_title() { return std::string("ORVANE ") + kModelDisplayName; }

std::string app_id() { return "orvane-economics-finance"; }

}  // namespace orvane
