// The question index of one model: every capability's texts as weighted word sets, the word
// weights, the vocabulary, the documented questions, the input names and the capabilities
// that take the same kinds of inputs. Built once per model, cached and shared read-only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "ask/capability_words.h"
#include "ask/documented_question.h"
#include "ask/question_tokens.h"
#include "ask/reader_terms.h"
#include "engine/model.h"

namespace ov::ask {

struct WeightedPhrase {
  float weight;
  WordSet words;
};

struct IndexEntry {
  std::string key;
  std::string name;
  std::string topic;
  std::vector<WeightedPhrase> phrases;  // name, key, keywords, topic, meanings, questions, method
  std::vector<std::string> texts;       // snippet sources: templates, questions, method
  std::string detail;                   // the method (a formula's equation)
  std::string kind;                     // "procedure" or "formula"
  WordSet name_stems;  // word_stem of the words of its name and key
  // Words that stand for the whole capability, lower-cased: a one-word key ("npv"), acronym keywords.
  WordSet abbreviations;
  // The keywords as normalised words in order, but those of stop words alone ("to have").
  std::vector<std::vector<std::string>> keyword_phrases;
  // Those of three words or more and no stop word: "equivalent annual cost".
  std::vector<std::vector<std::string>> long_names;
  // The keywords that end in a number, as scanned: "rule of 72" names, it states no value.
  std::vector<std::vector<QuestionToken>> numbered_keywords;
  // Its name and keywords as the word search compares them with a query (naming_words).
  std::vector<std::vector<std::string>> naming_phrases;

  [[nodiscard]] bool has_word(const std::string& word) const;
};

struct NameWords {
  std::vector<std::string> words;  // sorted, distinct
  float norm = 0.0f;               // sum of their weights
};

// (type, kind) of each input taken, sorted; the all-inputs form ends with ("*", "all").
using InputSignature = std::vector<std::pair<std::string, std::string>>;

struct QuestionIndex {
  std::vector<IndexEntry> entries;  // formula capabilities, then procedures, package order
  std::vector<std::string> vocabulary;  // sorted by bytes
  WordSet vocabulary_stems;             // word_stem of every word of the vocabulary
  // The words of the vocabulary by their stem: "correlated" finds "correlation".
  TextMap<std::vector<std::string>> vocabulary_by_stem;
  std::vector<DocumentedQuestion> documented;
  std::vector<NameWords> name_words;  // one per entry
  std::unordered_map<std::string, float> word_weight;
  std::unordered_set<std::string> input_names;  // lower-cased
  WordSet input_words;  // the normalised pieces of every input symbol: coupon_rate gives coupon, rate
  std::map<InputSignature, std::vector<std::string>> signatures;
  std::vector<CapabilityWords> capabilities;  // one per procedure, package order
  TextMap<std::size_t> capability_position;  // by key, the first procedure of each
  ReaderTerms terms;  // the words the model's questions are read with

  [[nodiscard]] float weight_of(const std::string& word) const;  // 0 without a weight
  // Each word of the groups that no text of the model writes with, a little lighter, the words
  // of the vocabulary that share its stem: "correlated" ranks as "correlation" does.
  [[nodiscard]] std::vector<WordGroup> with_inflections(std::vector<WordGroup> groups) const;
  [[nodiscard]] const IndexEntry* entry_of(std::string_view key) const;
  // The words of the procedure of that key built with the index; null when it holds none.
  [[nodiscard]] const CapabilityWords* capability_of(std::string_view key) const;
  // The same, null also when they do not fit the procedure's inputs and results (left in the
  // cache by a model of the same fingerprint).
  [[nodiscard]] const CapabilityWords* words_of(const ProcedureSpec& procedure) const;
  // The procedure's words with its look-alikes in this index.
  [[nodiscard]] CapabilityWords describe(const ModelPackage& package, const ProcedureSpec& procedure) const;
  // words_of the procedure, or where they do not fit it, words read afresh into `afresh`.
  [[nodiscard]] const CapabilityWords& words_for(const ModelPackage& package, const ProcedureSpec& procedure,
                                                 std::optional<CapabilityWords>& afresh) const;
};

// The cached index of this model, built on first use; never fails.
[[nodiscard]] std::shared_ptr<const QuestionIndex> current_question_index(const Model& model);

[[nodiscard]] QuestionIndex build_question_index(const Model& model);

// Whether a word is written in capitals and digits only, two or more, one a letter: "NPV", "R2".
[[nodiscard]] bool is_acronym(std::string_view text);

// The text with every '_' written as a blank: "straight_line" -> "straight line".
[[nodiscard]] std::string blanks_for_underscores(std::string text);

[[nodiscard]] InputSignature input_signature(const std::vector<InputSpec>& inputs, bool required_only);

}  // namespace ov::ask
