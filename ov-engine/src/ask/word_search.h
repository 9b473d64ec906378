// The word search's own pieces: the index words a typed word may stand for.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ask/question_tokens.h"

namespace ov::ask {

// The vocabulary words that `word` (normalised) may stand for, at most 40, heaviest first:
// the word itself (1.0), words it begins (0.85 while typed, else 0.7; two-letter words
// only while typed), and from 4 letters near misspellings (0.65 one edit away, 0.5 two
// edits away for words of 7 letters or more).
[[nodiscard]] WordGroup word_alternatives(const std::vector<std::string>& vocabulary,
                                          std::string_view word, bool typing);

}  // namespace ov::ask
