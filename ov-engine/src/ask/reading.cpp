#include "ask/reading.h"

#include <algorithm>

namespace ov::ask {
namespace {

// How much higher a reading must score than its look-alike to be told apart by its score.
constexpr float kClearlyBetter = 1.1f;

}  // namespace

void sort_readings(std::vector<CapabilityReading>& readings) {
  std::stable_sort(readings.begin(), readings.end(),
                   [](const CapabilityReading& a, const CapabilityReading& b) {
                     if (a.score != b.score) return a.score > b.score;
                     return a.key < b.key;
                   });
}

void settle_doubts(std::vector<CapabilityReading>& readings, const WordTest& speaks_of) {
  // A reading competes when it has a value for every input and no doubt but those settled
  // here: one that doubts what is asked ("the asked 'worth' is not a word of this
  // capability") takes no question from another.
  const auto undoubted = [](const CapabilityReading& other) {
    return other.doubts.empty() || (other.doubts.size() == 1 && other.doubts[0].kind == DoubtKind::LookAlike);
  };
  // Two readings that each doubt a word the other speaks of ("what should I pay for the
  // stock": a stock's value does not say "pay", payments growing forever do not say
  // "stock") take no question from each other by those words: their scores decide.
  const auto doubts_a_word_of = [&](const CapabilityReading& other, const CapabilityReading& r) {
    return std::any_of(other.word_doubts.begin(), other.word_doubts.end(),
                       [&](const WordDoubt& d) { return speaks_of(r.key, d.word); });
  };
  const auto competes = [&](const CapabilityReading& r, auto&& with) {
    return std::any_of(readings.begin(), readings.end(), [&](const CapabilityReading& other) {
      return other.key != r.key && other.needs.empty() && other.unread == 0 && undoubted(other) &&
             !doubts_a_word_of(other, r) && with(other);
    });
  };
  // Decided over the readings as they stand, then applied, the words' doubts first: a
  // look-alike doubted for a word ("deposit" of a loan) takes no question, and of those the
  // asked words first: a reading that does not know what is asked ("what is the stock worth"
  // of the CAPM) takes no question from one that knows it.
  std::vector<std::pair<CapabilityReading*, Doubt>> added;
  for (const bool asked : {true, false}) {
    for (CapabilityReading& r : readings) {
      for (const WordDoubt& d : r.word_doubts) {
        if (d.asked != asked) continue;
        if (competes(r, [&](const CapabilityReading& other) { return speaks_of(other.key, d.word); })) {
          added.emplace_back(&r, d.doubt);
        }
      }
    }
    for (const auto& [reading, doubt] : added) reading->doubts.push_back(doubt);
    added.clear();
  }
  // Two capabilities that each take the other for a look-alike are told apart by their
  // scores where one reads the question clearly better.
  const auto outscores_its_look_alike = [](const CapabilityReading& r, const CapabilityReading& other) {
    const bool mutual = std::any_of(other.look_alikes.begin(), other.look_alikes.end(),
                                    [&](const LookAlikeDoubt& d) { return d.key == r.key; });
    return mutual && r.score >= kClearlyBetter * other.score;
  };
  for (CapabilityReading& r : readings) {
    for (const LookAlikeDoubt& d : r.look_alikes) {
      if (competes(r, [&](const CapabilityReading& other) {
            return other.key == d.key && !outscores_its_look_alike(r, other);
          })) {
        added.emplace_back(&r, d.doubt);
        break;
      }
    }
  }
  // A reading's look-alike doubt goes, or is replaced by the one that stands.
  for (CapabilityReading& r : readings) {
    if (!r.look_alikes.empty()) {
      std::erase_if(r.doubts, [](const Doubt& d) { return d.kind == DoubtKind::LookAlike; });
    }
    r.word_doubts.clear();
    r.look_alikes.clear();
  }
  for (const auto& [reading, doubt] : added) reading->doubts.push_back(doubt);
}

std::vector<std::string> split_pieces(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  std::size_t from = 0;
  while (from <= text.size()) {
    const std::size_t end = std::min(text.find(separator, from), text.size());
    if (end > from) pieces.emplace_back(text.substr(from, end - from));
    from = end + 1;
  }
  return pieces;
}

std::vector<std::string> hyphen_split_words(std::span<const QuestionToken> tokens) {
  std::vector<std::string> words;
  for (const QuestionToken& token : tokens) {
    if (token.kind != TokenKind::Word) continue;
    for (const std::string& piece : split_pieces(token.text, '-')) {
      std::string word = without_apostrophes(piece);
      if (!word.empty()) words.push_back(std::move(word));
    }
  }
  return words;
}

}  // namespace ov::ask
