/*
 * Builds the title from the catalogue, falling back to the bare name, and gives the fixed
 * identifier.
 */
#include "app/identity.h"

#include "data/family_catalogue.h"

namespace orvane {

std::string product_title() {
  const IndexModel* model = find_index_model(family_index(), kModelId);
  if (model == nullptr) return "ORVANE";
  return "ORVANE " + model->display;
}

std::string app_id() { return "orvane-economics-finance"; }

}  // namespace orvane
