/*
 * Turns the word search's JSON answer into ranked hits and remembers the last result. On a cache
 * miss a search initialises the model, runs the word search, sorts, cuts and stores. The mutex is
 * held for reading and for writing the cache but not in between, so a slow search does not hold up
 * cached answers, and two threads that miss together both search.
 */
#include "search/capability_search.h"

#include <algorithm>
#include <cmath>

#include "json/json.h"
#include "lib/model_instance.h"
#include "search/question_services.h"
#include "unicode/unicode.h"

namespace orvane {

namespace {

std::string_view without_leading_white_space(std::string_view text) {
  ov::unicode::CodePoints points = ov::unicode::code_points(text);
  for (auto it = points.begin(); it != points.end(); ++it) {
    if (!ov::unicode::is_white_space(*it)) return text.substr(it.byte_offset());
  }
  return {};
}

// Score descending; equal scores, or a NaN on either side, by model id, then by key.
bool ranks_before(const SearchHit& a, const SearchHit& b) {
  if (a.score > b.score) return true;
  if (a.score < b.score) return false;
  if (a.model_id != b.model_id) return a.model_id < b.model_id;
  return a.key < b.key;
}

}  // namespace

std::vector<SearchHit> hits_from_word_search(std::string_view answer_json) {
  std::vector<SearchHit> hits;
  ov::json::ParseResult parsed = ov::json::parse(answer_json);
  if (!parsed.ok()) return hits;
  for (const ov::json::Value& element : parsed.value().items()) {
    std::optional<std::string_view> key = element.get("key").as_string();
    if (!key) continue;
    float score = 0.0f;
    // A missing or non-finite score becomes 0. This keeps NaN out of the sort, where ranks_before
    // would not give a consistent order.
    if (std::optional<double> s = element.get("score").as_double(); s && std::isfinite(*s)) {
      score = static_cast<float>(*s);
    }
    hits.push_back(make_search_hit(kModelId, *key, element.get("name").as_string().value_or(""),
                                   score, element.get("topic").as_string().value_or("")));
  }
  std::stable_sort(hits.begin(), hits.end(), ranks_before);
  return hits;
}

std::vector<SearchHit> CapabilitySearch::search(std::string_view query, std::size_t limit) {
  std::string_view text = without_leading_white_space(query);
  if (text.empty()) return {};
  {
    std::lock_guard lock(mutex_);
    if (cache_ && cache_->query == text && cache_->limit == limit) return cache_->hits;
  }
  ef::init_model_once();
  std::vector<SearchHit> hits = hits_from_word_search(word_search_(text, limit));
  // Cut after sorting, so the hits dropped are the lowest ranked.
  if (hits.size() > limit) hits.resize(limit);
  std::lock_guard lock(mutex_);
  // The entry owns a copy because `text` views the caller's query. Trailing white space is part of
  // it: "loan" and "loan " do not share an entry.
  cache_ = Entry{std::string(text), limit, hits};
  return hits;
}

std::vector<SearchHit> search_capabilities(std::string_view query, std::size_t limit) {
  static CapabilitySearch process_search(&search_question_index);
  return process_search.search(query, limit);
}

}  // namespace orvane
