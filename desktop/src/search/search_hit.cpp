/*
 * Fills a hit by looking up capability and model separately, so a key the catalogue lacks can
 * still show the model's display name.
 */
#include "search/search_hit.h"

#include "data/family_catalogue.h"

namespace orvane {

SearchHit make_search_hit(std::string_view model_id, std::string_view key,
                          std::string_view fallback_name, float score,
                          std::string_view fallback_topic) {
  const std::vector<IndexModel>& catalogue = family_index();
  SearchHit hit;
  hit.key = key;
  // Kept as a view while the other texts are copied, so the caller must pass text that outlives
  // the hit.
  hit.model_id = model_id;
  hit.score = score;
  if (std::optional<CapabilityPlace> place = find_index_capability(catalogue, model_id, key)) {
    hit.name = place->row->name;
    hit.topic = place->topic->name;
  } else {
    hit.name = fallback_name.empty() ? key : fallback_name;
    hit.topic = fallback_topic;
  }
  const IndexModel* model = find_index_model(catalogue, model_id);
  hit.model = model ? model->display : std::string(model_id);
  return hit;
}

}  // namespace orvane
