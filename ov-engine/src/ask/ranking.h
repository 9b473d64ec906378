// Ranking the capabilities of the question index by how well their texts cover the words
// of a question: each word counts at its heaviest phrase, scaled by its rarity, then up to
// 4.0 for the share of the name the question covers, all of it for an abbreviation ("NPV").
#pragma once

#include <cstddef>
#include <vector>

#include "ask/question_index.h"

namespace ov::ask {

struct RankedCandidate {
  std::size_t entry;  // position in the index's entries
  float score;
};

// Score descending, then key ascending; stable.
void sort_candidates(const QuestionIndex& index, std::vector<RankedCandidate>& candidates);

// One candidate per entry with a positive word coverage, best first.
[[nodiscard]] std::vector<RankedCandidate> rank_capabilities(const QuestionIndex& index,
                                                             const std::vector<WordGroup>& groups);

}  // namespace ov::ask
