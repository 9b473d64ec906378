// The ranked capability search behind the side panel and the question suggestions: the
// question reader's word search, named from the family catalogue, sorted, cut to a limit,
// and the last answer kept in a one-entry cache.
#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/model_document.h"  // kModelId
#include "search/search_hit.h"

namespace orvane {

class CapabilitySearch {
 public:
  // (query, limit) -> the word search's JSON answer.
  using WordSearch = std::string (*)(std::string_view, std::size_t);

  explicit CapabilitySearch(WordSearch word_search) : word_search_(word_search) {}

  // Leading white space is stripped; an empty or blank query gives no hits and leaves the
  // cache alone. The same search text and limit are answered from the cache.
  std::vector<SearchHit> search(std::string_view query, std::size_t limit);

 private:
  struct Entry {
    std::string query;
    std::size_t limit;
    std::vector<SearchHit> hits;
  };
  WordSearch word_search_;
  std::mutex mutex_;
  std::optional<Entry> cache_;
};

// The hits of the word search's JSON answer, named and sorted: score descending, then model
// id, then key. Elements without a string "key" are skipped.
std::vector<SearchHit> hits_from_word_search(std::string_view answer_json);

// The process-wide search with the engine's word search.
std::vector<SearchHit> search_capabilities(std::string_view query, std::size_t limit);

}  // namespace orvane
