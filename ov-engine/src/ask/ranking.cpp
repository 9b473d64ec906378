/*
 * Scores index entries against the question's word groups in two passes. Phrase coverage alone
 * decides which entries become candidates; the bonus for a name or abbreviation then only lifts
 * those already in. Because the bonus can change the order, the list is sorted again before it is
 * returned.
 */
#include "ask/ranking.h"

namespace ov::ask {
namespace {

constexpr float kExactWordWeight = 1.0f;
constexpr float kNameBonus = 4.0f;

}  // namespace

std::vector<RankedCandidate> rank_capabilities(const QuestionIndex& index,
                                               const std::vector<WordGroup>& groups) {
  const auto key_of = [&](const RankedCandidate& c) -> const std::string& {
    return index.entries[c.entry].key;
  };
  std::vector<RankedCandidate> candidates;
  for (std::size_t e = 0; e < index.entries.size(); ++e) {
    const IndexEntry& entry = index.entries[e];
    float total = 0.0f;
    for (const WordGroup& group : groups) {
      // Alternatives compete rather than add up: at word weight 3 and phrase weight 2, one of
      // weight 1 gives 6, one of 0.5 gives 3, and the group adds 6.
      float best = 0.0f;
      for (const WeightedWord& alternative : group) {
        const float weight = index.weight_of(alternative.word);
        for (const WeightedPhrase& phrase : entry.phrases) {
          if (!phrase.words.contains(alternative.word)) continue;
          best = std::max(best, (phrase.weight * alternative.weight) * weight);
        }
      }
      total += best;
    }
    if (total > 0.0f) candidates.push_back({e, total});
  }
  sort_best_first(candidates, key_of);

  // Alternatives below full weight count towards coverage but earn no bonus.
  WordSet asked;
  for (const WordGroup& group : groups) {
    for (const WeightedWord& alternative : group) {
      if (alternative.weight >= kExactWordWeight) asked.insert(alternative.word);
    }
  }
  for (RankedCandidate& candidate : candidates) {
    const NameWords& name = index.name_words[candidate.entry];
    if (holds_any(asked, index.entries[candidate.entry].abbreviations)) {
      candidate.score += kNameBonus;  // as if the question wrote the whole name
      continue;
    }
    // Keeps a zero norm out of the division below; matched weights of 3 over a norm of 6 add 4 * 3
    // / 6 = 2.
    if (!(name.norm > 0.0f)) continue;
    float sum = 0.0f;
    for (const std::string& word : name.words) {
      if (asked.contains(word)) sum += index.weight_of(word);
    }
    candidate.score += kNameBonus * sum / name.norm;
  }
  sort_best_first(candidates, key_of);
  return candidates;
}

}  // namespace ov::ask
