#include "ask/naming_phrases.h"

#include <algorithm>

#include "ask/question_tokens.h"
#include "ask/reading_tools.h"
#include "unicode/unicode.h"

namespace ov::ask {
namespace {

// Whether the query word `asked` is the phrase word `named` or, being typed, its beginning.
bool same_word(const std::string& asked, const std::string& named, bool typed_last) {
  return asked == named || (typed_last && unicode::count_code_points(asked) >= 2 && named.size() > asked.size() &&
                            named.starts_with(asked));
}

// Whether query[first...] and phrase[at...] are the same `count` words, one no stop word.
bool run_matches(const std::vector<std::string>& query, std::size_t first, const std::vector<std::string>& phrase,
                 std::size_t at, std::size_t count, bool typing) {
  bool content = false;
  for (std::size_t i = 0; i < count; ++i) {
    if (!same_word(query[first + i], phrase[at + i], typing && first + i + 1 == query.size())) return false;
    content = content || !is_stop_word(phrase[at + i]);
  }
  return content;
}

// The shorter of the query and the phrase as a run of the longer, as a share of the longer.
float phrase_strength(const std::vector<std::string>& phrase, const std::vector<std::string>& query, bool typing) {
  const std::size_t n = query.size(), m = phrase.size(), run = std::min(n, m), longer = std::max(n, m);
  if (run == 0) return 0.0f;
  for (std::size_t k = 0; k + run <= longer; ++k) {
    if (run_matches(query, n <= m ? 0 : k, phrase, n <= m ? k : 0, run, typing)) {
      return static_cast<float>(run) / static_cast<float>(longer);
    }
  }
  return 0.0f;
}

// gathered_naming_strength of one phrase. Stop words count in the share: "value", a stop word
// of questions, tells a stock's value from its forward price all the same.
float gathered_strength(const std::vector<std::string>& phrase, const std::vector<std::string>& query, bool typing) {
  std::size_t distinct = 0, held = 0, held_content = 0;
  for (std::size_t i = 0; i < query.size(); ++i) {
    if (std::find(query.begin(), query.begin() + i, query[i]) != query.begin() + i) continue;
    ++distinct;
    const bool typed_last = typing && i + 1 == query.size();
    const auto same = [&](const std::string& named) { return same_word(query[i], named, typed_last); };
    if (!std::ranges::any_of(phrase, same)) continue;
    ++held;
    if (!is_stop_word(query[i])) ++held_content;
  }
  return held_content >= 2 ? static_cast<float>(held) / static_cast<float>(distinct) : 0.0f;
}

}  // namespace

std::vector<std::string> naming_words(std::string_view text) {
  std::vector<std::string> words = phrase_words(text);
  for (std::string& word : words) word = normalize_word(word);
  return words;
}

float naming_strength(const std::vector<std::vector<std::string>>& phrases, const std::vector<std::string>& query,
                      bool typing) {
  float best = 0.0f;
  for (const std::vector<std::string>& phrase : phrases) best = std::max(best, phrase_strength(phrase, query, typing));
  return best;
}

float gathered_naming_strength(const std::vector<std::vector<std::string>>& phrases,
                               const std::vector<std::string>& query, bool typing) {
  float best = 0.0f;
  for (const std::vector<std::string>& phrase : phrases) best = std::max(best, gathered_strength(phrase, query, typing));
  return best;
}

}  // namespace ov::ask
