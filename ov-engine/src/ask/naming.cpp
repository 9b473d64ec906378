#include "ask/naming.h"

#include <algorithm>

#include "ask/reading_tools.h"
#include "ask/word_stems.h"

namespace ov::ask {
bool writes_a_keyword(const IndexEntry& entry, const QuestionView& view) {
  return std::ranges::any_of(entry.keyword_phrases, [&](const std::vector<std::string>& phrase) {
    return phrase_occurs(phrase, view.normalised_words());
  });
}

bool names_another_capability(const QuestionIndex& index, const std::string& word,
                              std::string_view own_key) {
  const std::string stem = word_stem(word);
  return std::any_of(index.entries.begin(), index.entries.end(), [&](const IndexEntry& entry) {
    return entry.key != own_key && (entry.name_stems.contains(stem) || entry.abbreviations.contains(word));
  });
}

bool is_about_the_model(const QuestionIndex& index, const QuestionView& view,
                        const std::vector<WordGroup>& content) {
  // The verbs the terms give meaning to are the model's words too: "withdraw", "borrow", "save".
  const ReaderTerms& terms = index.terms;
  const auto a_verb_of_money = [&](const std::string& stem) {
    return terms.withdrawals.contains(stem) || terms.saving_verbs.contains(stem) || terms.borrowings.contains(stem) ||
           terms.payment_verbs.contains(stem);
  };
  const auto known = std::count_if(content.begin(), content.end(), [&](const WordGroup& group) {
    if (group.empty()) return false;
    const std::string stem = word_stem(group[0].word);
    return index.vocabulary_stems.contains(stem) || a_verb_of_money(stem);
  });
  // A greeting or another function word says nothing of what the question is about.
  const auto said = std::count_if(content.begin(), content.end(), [&](const WordGroup& group) {
    return !group.empty() && !index.terms.is_function_word(group[0].word);
  });
  if (2 * known > said) return true;
  // A word of a name or key, compared by stem ("correlated" names Correlation), or a keyword.
  const std::vector<std::string>& stems = view.word_stems();
  return std::any_of(index.entries.begin(), index.entries.end(), [&](const IndexEntry& entry) {
    const auto named = [&](const std::string& s) { return entry.name_stems.contains(s); };
    return std::any_of(stems.begin(), stems.end(), named) || writes_a_keyword(entry, view);
  });
}

}  // namespace ov::ask
