/*
 * Turns a model's formulas and procedures into searchable entries and derives from them the word
 * weights, stems, input signatures and capability words that question reading looks up.
 * current_question_index is the cached way in: it fingerprints the model, looks for a record under
 * a lock and otherwise calls build_question_index. The build runs in stages that depend on each
 * other: entries give the word weights, the weights give the name norms, and the signatures must
 * be complete before describe looks for look-alikes. The finished index is shared as const, so its
 * readers need no lock.
 */
#include "ask/question_index.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "ask/naming_phrases.h"
#include "ask/reading.h"
#include "ask/reading_tools.h"
#include "ask/siphash.h"
#include "ask/word_stems.h"
#include "unicode/unicode.h"

namespace ov::ask {
namespace {

// The most indexes kept at once; a further one pushes out the record added first, however recently
// it was used.
constexpr std::size_t kCacheRecords = 64;

// Merges all the texts into one word set, so a word repeated across them counts once in the
// phrase. Empty texts still add a phrase, one without words.
void add_weighted_phrase(std::vector<WeightedPhrase>& phrases,
                         const std::vector<std::string>& texts, float weight) {
  WeightedPhrase phrase{weight, {}};
  for (const std::string& text : texts) {
    for (std::string& word : text_to_words(text)) phrase.words.insert(std::move(word));
  }
  phrases.push_back(std::move(phrase));
}

// An entry with its texts (its questions and detail) and its weighted phrases.
IndexEntry named_entry(const std::string& key, const std::string& name, const std::string& topic,
                       const std::vector<std::string>& descriptions,
                       const std::vector<std::string>& questions, const std::vector<std::string>& notes,
                       const std::string& detail, std::string kind) {
  IndexEntry entry;
  entry.key = key;
  entry.name = name;
  entry.topic = blanks_for_underscores(topic);
  entry.texts = questions;
  entry.texts.push_back(detail);
  entry.detail = detail;
  entry.kind = std::move(kind);
  add_weighted_phrase(entry.phrases, {name}, 4.0f);
  add_weighted_phrase(entry.phrases, {blanks_for_underscores(key)}, 3.5f);
  // Only the name and key phrases are in the list at this point. Run after the calls below, this
  // loop would also take in stems of the topic, descriptions, questions and notes.
  for (const WeightedPhrase& phrase : entry.phrases) entry.name_stems.merge(stems_of(phrase.words));
  add_weighted_phrase(entry.phrases, {entry.topic}, 2.0f);
  add_weighted_phrase(entry.phrases, descriptions, 1.5f);
  add_weighted_phrase(entry.phrases, questions, 1.0f);
  add_weighted_phrase(entry.phrases, notes, 0.7f);
  entry.naming_phrases = {naming_words(name)};
  return entry;
}

IndexEntry formula_entry(const FormulaSpec& formula) {
  std::vector<std::string> quantities;
  for (const QuantitySpec& q : formula.quantities) {
    quantities.push_back(q.desc + " " + blanks_for_underscores(q.kind));
  }
  IndexEntry entry = named_entry(formula.key, formula.name, formula.family, quantities, formula.examples,
                                 formula.assumptions, formula.equation, "formula");
  if (formula.family.empty()) entry.topic = "formulas";
  return entry;
}

// The meanings of inputs and outputs serve as descriptions, and templates come before questions in
// the entry's texts. The method is passed twice: as a note it is weighted at 0.7, as the detail it
// becomes the last text.
IndexEntry procedure_entry(const ProcedureSpec& procedure) {
  std::vector<std::string> questions = procedure.templates;
  questions.insert(questions.end(), procedure.questions.begin(), procedure.questions.end());
  std::vector<std::string> meanings;
  for (const InputSpec& input : procedure.inputs) meanings.push_back(input.meaning);
  for (const OutputSpec& output : procedure.outputs) meanings.push_back(output.meaning);
  IndexEntry entry = named_entry(procedure.key, procedure.name, procedure.topic, meanings, questions,
                                 {procedure.method}, procedure.method, "procedure");
  if (procedure.topic.empty()) entry.topic = "other";
  add_weighted_phrase(entry.phrases, procedure.keywords, 3.0f);
  if (procedure.key.find('_') == std::string::npos) entry.abbreviations.insert(unicode::to_lower(procedure.key));
  for (const std::string& keyword : procedure.keywords) {
    entry.naming_phrases.push_back(naming_words(keyword));
    // The test needs the keyword as written, since lower-casing removes the capitals it looks for:
    // "NPV" passes and is stored as "npv".
    if (is_acronym(keyword)) entry.abbreviations.insert(normalize_word(unicode::to_lower(keyword)));
    // A number the keyword closes names ("rule of 72"); one with a percent or a period after
    // it states a value ("the 10-day VaR").
    std::vector<QuestionToken> scanned = scan_question(unicode::to_lower(keyword));
    if (!scanned.empty() && scanned.back().kind == TokenKind::Number &&
        std::ranges::count(scanned, TokenKind::Number, &QuestionToken::kind) == 1) {
      entry.numbered_keywords.push_back(std::move(scanned));
    }
    std::vector<std::string> words = phrase_words(keyword);
    for (std::string& w : words) w = normalize_word(w);
    // An empty word list also satisfies all_of, so a keyword without words stops here too. Its
    // naming phrase, and any abbreviation or numbered form, have already been kept.
    if (std::ranges::all_of(words, is_stop_word)) continue;  // "to have" names nothing
    constexpr std::size_t kLongName = 3;
    // The words are copied here because the next line moves them away.
    if (words.size() >= kLongName && std::ranges::none_of(words, is_stop_word)) entry.long_names.push_back(words);
    entry.keyword_phrases.push_back(std::move(words));
  }
  return entry;
}

// The byte 0xFF never occurs in valid UTF-8, so it marks where a text ends: "ab", "c" and "a",
// "bc" give different messages.
void add_text(std::string& message, std::string_view text) { message.append(text).push_back('\xFF'); }
// Writes eight bytes, lowest first, so the message does not depend on the machine's byte order.
void add_count(std::string& message, std::uint64_t n) {
  for (int i = 0; i < 8; ++i) message += static_cast<char>((n >> (8 * i)) & 0xFF);
}

// The SipHash-1-3 fingerprint by which the cache recognises a model.
std::uint64_t fingerprint_of(const Model& model) {
  const ModelPackage& package = model.package;
  std::string message;
  // Only what is added below tells two states of a model apart. A change to keywords, methods or
  // meanings alone leaves the fingerprint as it was, and a model at the same address then gets the
  // cached index.
  add_text(message, package.model);
  add_text(message, package.version);
  add_count(message, package.forms.size());
  for (const FormulaSpec& formula : package.relations) add_text(message, formula.key);
  for (const ProcedureSpec& procedure : package.procedures) {
    add_text(message, procedure.key);
    add_text(message, procedure.name);
    add_count(message, procedure.templates.size());
    add_count(message, procedure.inputs.size());
  }
  return siphash13(0, 0, message);
}

// The model pointer is only compared, never followed, so a record may outlive its model. The
// fingerprint tells apart a different model later placed at the same address.
struct CacheRecord {
  const Model* model;
  std::uint64_t fingerprint;
  std::shared_ptr<const QuestionIndex> index;
};

// The lock guards the records, not the indexes they point to, which are const.
struct IndexCache {
  std::mutex lock;
  std::vector<CacheRecord> records;  // oldest first
};

}  // namespace

InputSignature input_signature(const std::vector<InputSpec>& inputs, bool required_only) {
  InputSignature signature;
  for (const InputSpec& input : inputs) {
    if (required_only && !input.required) continue;
    signature.emplace_back(input.type.empty() ? "number" : input.type, input.kind);
  }
  // Sorting makes the order of the inputs irrelevant, while two inputs of the same type and kind
  // still give two pairs. The marker goes on after the sort so that it stays last; it keeps a list
  // of all inputs from matching another procedure's list of required ones.
  std::sort(signature.begin(), signature.end());
  if (!required_only) signature.emplace_back("*", "all");
  return signature;
}

std::string blanks_for_underscores(std::string text) {
  std::replace(text.begin(), text.end(), '_', ' ');
  return text;
}

bool is_acronym(std::string_view text) {
  const auto points = unicode::code_points(text);
  const auto capital_or_digit = [](char32_t c) {
    return unicode::is_uppercase(c) || unicode::is_ascii_digit(c);
  };
  // At least one capital is required, so "72" fails although it is all digits; "Npv" fails on its
  // small letters and "A" on its length.
  return unicode::count_code_points(text) >= 2 && std::ranges::any_of(points, unicode::is_uppercase) &&
         std::ranges::all_of(points, capital_or_digit);
}

bool IndexEntry::has_word(const std::string& word) const {
  return std::ranges::any_of(phrases, [&](const WeightedPhrase& p) { return p.words.contains(word); });
}

std::vector<WordGroup> QuestionIndex::with_inflections(std::vector<WordGroup> groups) const {
  constexpr float kInflectedWordWeight = 0.8f;
  for (WordGroup& group : groups) {
    // Groups that already hold alternatives, and words the model's texts use, stay as they are. A
    // lone unknown word of weight 1 gains each vocabulary word of its stem at 0.8 and keeps its
    // own place in front.
    if (group.size() != 1 || word_weight.contains(group.front().word)) continue;
    const std::string word = group.front().word;
    const auto same_stem = vocabulary_by_stem.find(word_stem(word));
    if (same_stem == vocabulary_by_stem.end()) continue;
    for (const std::string& inflected : same_stem->second) {
      group.push_back({inflected, group.front().weight * kInflectedWordWeight});
    }
  }
  return groups;
}

float QuestionIndex::weight_of(const std::string& word) const {
  const auto found = word_weight.find(word);
  return found == word_weight.end() ? 0.0f : found->second;
}

// Searches in order and returns the first match, so a formula comes before a procedure of the same
// key. The pointer leads into entries and holds only as long as they do.
const IndexEntry* QuestionIndex::entry_of(std::string_view key) const {
  const auto found = std::ranges::find(entries, key, &IndexEntry::key);
  return found == entries.end() ? nullptr : &*found;
}

const CapabilityWords* QuestionIndex::capability_of(std::string_view key) const {
  const auto found = capability_position.find(key);
  return found == capability_position.end() ? nullptr : &capabilities[found->second];
}

const CapabilityWords* QuestionIndex::words_of(const ProcedureSpec& procedure) const {
  const CapabilityWords* words = capability_of(procedure.key);
  // Only the numbers of inputs and outputs are compared, which is what keeps positions in the two
  // lists in step; their contents are not checked.
  const bool fits = words != nullptr && words->inputs.size() == procedure.inputs.size() &&
                    words->outputs.size() == procedure.outputs.size();
  return fits ? words : nullptr;
}

// The result refers either into this index or into `afresh`, so both must outlive its use.
// `afresh` is filled only when the stored words do not fit.
const CapabilityWords& QuestionIndex::words_for(const ModelPackage& package, const ProcedureSpec& procedure,
                                                std::optional<CapabilityWords>& afresh) const {
  if (const CapabilityWords* words = words_of(procedure)) return *words;
  return afresh.emplace(describe(package, procedure));
}

CapabilityWords QuestionIndex::describe(const ModelPackage& package, const ProcedureSpec& procedure) const {
  CapabilityWords words = build_capability_words(terms, package, procedure);
  // Matches on all inputs come first, then those on required inputs alone, and a key found both
  // ways is listed once. A procedure the index was built from finds its own key here as well.
  for (const bool required_only : {false, true}) {
    const auto found = signatures.find(input_signature(procedure.inputs, required_only));
    if (found == signatures.end()) continue;
    for (const std::string& key : found->second) {
      if (std::ranges::find(words.look_alikes, key) == words.look_alikes.end()) {
        words.look_alikes.push_back(key);
      }
    }
  }
  return words;
}

QuestionIndex build_question_index(const Model& model) {
  const ModelPackage& package = model.package;
  QuestionIndex index;
  index.terms = ReaderTerms::from_json(package.terms);
  for (const FormulaSpec& formula : package.relations) index.entries.push_back(formula_entry(formula));
  for (const ProcedureSpec& procedure : package.procedures) index.entries.push_back(procedure_entry(procedure));

  // Counts entries, not occurrences: the phrases of an entry are merged into one set first, so a
  // word in both its name and its questions adds 1.
  std::unordered_map<std::string, std::uint32_t> document_frequency;
  for (const IndexEntry& entry : index.entries) {
    WordSet all;
    for (const WeightedPhrase& phrase : entry.phrases) all.insert(phrase.words.begin(), phrase.words.end());
    for (const std::string& word : all) ++document_frequency[word];
  }
  const float n = static_cast<float>(std::max<std::size_t>(index.entries.size(), 1));
  for (const auto& [word, df] : document_frequency) {
    // Rare words weigh more: among 100 entries a word found in one gets ln 101, about 4.62, and a
    // word found in all gets ln 2, about 0.69. Adding 1 keeps that last weight above zero.
    index.word_weight.emplace(word, std::log(n / static_cast<float>(df) + 1.0f));
    index.vocabulary.push_back(word);
    index.vocabulary_stems.insert(word_stem(word));
  }
  // The map above yields its words in no fixed order. Sorting before the stem lists are filled
  // puts each of those lists in byte order too.
  std::sort(index.vocabulary.begin(), index.vocabulary.end());
  for (const std::string& word : index.vocabulary) index.vocabulary_by_stem[word_stem(word)].push_back(word);

  for (const json::Value& form : package.forms) {
    // A form that gives no documented question is skipped, so positions in `documented` need not
    // match those in the package's forms.
    if (auto documented = build_documented_question(model, form)) {
      index.documented.push_back(std::move(*documented));
    }
  }

  // Formula quantities add whole names only; the pieces in input_words come from procedure symbols
  // alone.
  for (const FormulaSpec& formula : package.relations) {
    for (const QuantitySpec& q : formula.quantities) index.input_names.insert(unicode::to_lower(q.name));
  }
  for (const ProcedureSpec& procedure : package.procedures) {
    for (const InputSpec& input : procedure.inputs) {
      const std::string symbol = unicode::to_lower(input.symbol);
      for (const std::string& piece : split_pieces(symbol, '_')) index.input_words.insert(normalize_word(piece));
      index.input_names.insert(symbol);
    }
    // Each procedure is filed under both forms of its signature, the keys in package order.
    // describe reads these lists, so this loop has to finish before the capabilities are built.
    index.signatures[input_signature(procedure.inputs, true)].push_back(procedure.key);
    index.signatures[input_signature(procedure.inputs, false)].push_back(procedure.key);
  }

  for (const IndexEntry& entry : index.entries) {
    NameWords name{text_to_words(entry.name)};
    // Duplicates are removed before the sum, so a word repeated in a name counts once in its norm.
    // The weights must exist by now, or every norm would be 0.
    std::sort(name.words.begin(), name.words.end());
    name.words.erase(std::unique(name.words.begin(), name.words.end()), name.words.end());
    for (const std::string& word : name.words) name.norm += index.weight_of(word);
    index.name_words.push_back(std::move(name));
  }

  for (const ProcedureSpec& procedure : package.procedures) {
    // The position is taken before the push, so it is the slot the next line fills. emplace leaves
    // an existing key alone: with a repeated key both procedures are stored, but lookup by key
    // finds the first.
    index.capability_position.emplace(procedure.key, index.capabilities.size());
    index.capabilities.push_back(index.describe(package, procedure));
  }
  return index;
}

std::shared_ptr<const QuestionIndex> current_question_index(const Model& model) {
  const std::uint64_t fingerprint = fingerprint_of(model);
  static IndexCache cache;
  {
    const std::lock_guard guard(cache.lock);
    for (const CacheRecord& record : cache.records) {
      if (record.model == &model && record.fingerprint == fingerprint) return record.index;
    }
  }
  // Built without the lock, so other threads can use the cache meanwhile. Two threads that miss
  // together each build and add a record, and later lookups return the earlier one.
  auto built = std::make_shared<const QuestionIndex>(build_question_index(model));
  const std::lock_guard guard(cache.lock);
  // Dropping a record releases only the cache's share; callers that still hold the index keep it
  // alive.
  if (cache.records.size() >= kCacheRecords) cache.records.erase(cache.records.begin());
  cache.records.push_back({&model, fingerprint, built});
  return built;
}

}  // namespace ov::ask
