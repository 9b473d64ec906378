// One capability found by a search or read from a question.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvane {

struct SearchHit {
  std::string key;
  std::string name;
  std::string topic;  // may be empty
  std::string model;  // the model's display name
  std::string_view model_id;  // refers to text that lives for the whole program
  float score = 0.0f;         // higher is better; 0 when unknown
};

// A hit named from the family catalogue when it lists the key, else by the fallbacks (the
// key itself when the fallback name is empty).
SearchHit make_search_hit(std::string_view model_id, std::string_view key,
                          std::string_view fallback_name, float score,
                          std::string_view fallback_topic);

inline SearchHit clone_search_hit(const SearchHit& hit) { return hit; }
inline std::vector<SearchHit> clone_search_hits(const std::vector<SearchHit>& hits) {
  return hits;
}

}  // namespace orvane
