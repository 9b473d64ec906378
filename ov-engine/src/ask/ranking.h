// Ranking the capabilities of the question index by how well their texts cover the words
// of a question: each word counts at its heaviest phrase, scaled by its rarity, then up to
// 4.0 for the share of the name the question covers, all of it for an abbreviation ("NPV").
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

#include "ask/question_index.h"

namespace ov::ask {

struct RankedCandidate {
  std::size_t entry;  // position in the index's entries
  float score;
};

// Score descending, then by `key_of` (a function or a member) ascending; stable.
template <class Scored, class KeyOf>
void sort_best_first(std::vector<Scored>& items, const KeyOf& key_of) {
  std::ranges::stable_sort(items, [&](const Scored& a, const Scored& b) {
    return a.score != b.score ? a.score > b.score : std::invoke(key_of, a) < std::invoke(key_of, b);
  });
}

// One candidate per entry with a positive word coverage, best first.
[[nodiscard]] std::vector<RankedCandidate> rank_capabilities(const QuestionIndex& index,
                                                             const std::vector<WordGroup>& groups);

}  // namespace ov::ask
