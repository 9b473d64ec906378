#include "ask/ask.h"

#include <algorithm>
#include <iterator>
#include <set>

#include "ask/capability_reader.h"
#include "ask/documented_question.h"
#include "ask/formula_reader.h"
#include "ask/naming.h"
#include "ask/outcome.h"
#include "ask/question_index.h"
#include "ask/ranking.h"
#include "ask/question_view.h"
#include "ask/spelled_numbers.h"
#include "engine/answer.h"
#include "unicode/unicode.h"

namespace ov::ask {
namespace {

constexpr std::size_t kLongestQuestion = 2000;
constexpr std::size_t kDocumentedMatchesKept = 17;
constexpr float kReadingThreshold = 0.3f;
// A word the question implies without writing it counts for less than one it writes.
constexpr float kImpliedWordWeight = 0.9f;
constexpr std::size_t kCandidatesRead = 12;

struct DocumentedMatch {
  const DocumentedQuestion* documented;
  std::vector<GivenInput> values;
  std::vector<std::pair<std::string, std::string>> words;  // each slot's words, as written
};

bool same_values(const DocumentedMatch& a, const DocumentedMatch& b) {
  const auto same = [](const GivenInput& x, const GivenInput& y) {
    return x.name == y.name && json_values_equal(input_value_to_json(x.value), input_value_to_json(y.value));
  };
  return a.documented->target == b.documented->target && std::ranges::equal(a.values, b.values, same);
}

json::Value answer_documented(const Model& model, const QuestionIndex& index, const QuestionView& view,
                              const std::vector<DocumentedMatch>& matches) {
  std::set<std::string> keys;
  for (const DocumentedMatch& m : matches) {
    keys.insert(m.documented->key.empty() ? "!" + m.documented->outcome : m.documented->key);
  }
  const auto like_first = [&](const DocumentedMatch& m) { return same_values(matches[0], m); };
  const bool agree = keys.size() == 1 && std::ranges::all_of(matches, like_first);
  if (!agree) {
    std::vector<std::string> capability_keys;
    std::copy_if(keys.begin(), keys.end(), std::back_inserter(capability_keys),
                 [](const std::string& k) { return !k.starts_with('!'); });
    return with_members(
        error_outcome(outcome::kAmbiguous,
                      "This question matches documented questions of different capabilities, or "
                      "reads its values differently: choose one."),
        {{"alternatives", json::Value::array(alternative_items(model, capability_keys))},
         {"reading", json::Value::from_string("form")}});
  }
  const DocumentedQuestion& first = *matches[0].documented;
  if (first.key.empty()) {
    return with_members(
        error_outcome(first.outcome.empty() ? outcome::kUnrecognizedFormat : first.outcome,
                      "This documented question is not answered by the package: see the "
                      "capability's guide for what it computes."),
        {{"reading", json::Value::from_string("form")}});
  }
  CapabilityReading reading;
  reading.key = first.key;
  reading.inputs = matches[0].values;
  for (const auto& [input, words] : matches[0].words) reading.read_from.push_back({input, words});
  reading.target = first.target;
  if (const ProcedureSpec* procedure = find_procedure(model.package, first.key)) {
    std::optional<CapabilityWords> afresh;
    reading.target = read_asked_output(*procedure, index.words_for(model.package, *procedure, afresh), view.asked());
  }
  return build_reading_outcome(model, reading, "form", {});
}

// The tokens as the words rank them: a word of a numeral read as a number ("three" of "three
// thousand", "four" of "four percent") says how much, never which capability, whatever
// counts the capability's own names write ("four-firm concentration"); so do an ordinal of
// occasions ("first time") and the unit of money after an amount ("25,000 dollars"), whatever
// "today's dollars" names.
std::vector<QuestionToken> words_that_rank(std::span<const QuestionToken> tokens, const QuestionView& view) {
  const ReaderTerms& terms = view.terms();
  std::vector<QuestionToken> out(tokens.begin(), tokens.end());
  // The words written within what a token of the view was read from ("three" of "three
  // thousand"); compared as written, since words read as others ("rf") may be several.
  const auto written_within = [&](const QuestionToken& read, auto&& visit) {
    if (read.written_end == 0) return;
    for (QuestionToken& word : out) {
      if (word.written_end != 0 && word.written_first >= read.written_first && word.written_first < read.written_end) {
        visit(word);
      }
    }
  };
  for (const QuestionToken& read : view.tokens()) {
    if (read.kind != TokenKind::Number) continue;
    written_within(read, [&](QuestionToken& word) {
      const bool numeral_word = terms.count_words.value_of(word.text) || terms.count_words.group_of(word.text) ||
                                terms.scales.contains(word.text) || parts_named(terms, word.text) != 0;
      if (word.kind == TokenKind::Word && numeral_word) word.kind = TokenKind::Number;
    });
  }
  // "I reckon ... is that right?": the words of the asker's own working name nothing of the model.
  for (std::size_t v = 0; v < view.size(); ++v) {
    if (!view.claimed().is_claim_word(v)) continue;
    written_within(view[v], [](QuestionToken& word) {
      if (word.kind == TokenKind::Word) word.kind = TokenKind::Number;
    });
  }
  // "first time": an ordinal of occasions places nothing either.
  for (std::size_t k = 0; k + 1 < out.size(); ++k) {
    if (out[k].kind == TokenKind::Word && terms.ordinal_of(out[k].text) != 0 &&
        terms.occasion_nouns.contains(out[k + 1].text)) {
      out[k].kind = TokenKind::Number;
    }
  }
  for (std::size_t k = 1; k < out.size(); ++k) {
    if (out[k - 1].kind == TokenKind::Number && money_named_at(terms, out, k, &ReaderTerms::MoneyPart::wholes)) {
      out[k].kind = TokenKind::Number;
    }
  }
  // "put away 300 a month" and "put 300 away" save: the verb with its particle ranks as the
  // verb it makes, and "a put in" stays the option.
  for (std::size_t k = 0; k + 1 < out.size(); ++k) {
    std::size_t particle = k + 1;
    if (const ReaderTerms::PhrasalVerb* phrasal = terms.phrasal_verb_at(out, k, &particle)) {
      out[k].text = phrasal->as;
      out[particle].kind = TokenKind::Number;
    }
  }
  return out;
}

// Whether the question states a number or a list.
bool states_a_value(const QuestionView& view) {
  return std::ranges::any_of(view.tokens(), [](const QuestionToken& t) {
    return t.kind == TokenKind::Number || t.kind == TokenKind::List;
  });
}

// Whether the question writes a phrase some capability names itself by: one of its keywords,
// an abbreviation, or a word of the head of its name ("a loan", "the price of a bond").
bool writes_a_capability_phrase(const QuestionIndex& index, const QuestionView& view) {
  const WordSet stems(view.word_stems().begin(), view.word_stems().end());
  const auto named = [&](const CapabilityWords& words) {
    return std::ranges::any_of(words.name_head_stems, [&](const std::string& s) { return stems.contains(s); });
  };
  return std::ranges::any_of(index.capabilities, named) ||
         std::ranges::any_of(index.entries, [&](const IndexEntry& entry) {
           return writes_a_keyword(entry, view) || std::ranges::any_of(entry.abbreviations, [&](const std::string& a) {
             return view.word_set().contains(a);
           });
         });
}

}  // namespace

json::Value ask_question(const Model& model, std::string_view text) {
  if (unicode::count_code_points(text) > kLongestQuestion) {
    return error_outcome(outcome::kInvalidInput, "The question is longer than " +
                                                     std::to_string(kLongestQuestion) + " characters.");
  }
  std::vector<QuestionToken> scanned = scan_question(text);
  if (scanned.size() >= kMaxTokens) {
    return error_outcome(outcome::kInvalidInput, "The question is too long to read.");
  }
  if (scanned.empty()) {
    return error_outcome(outcome::kUnrecognizedFormat,
                         "Type a question, e.g. one of the documented examples.");
  }
  const std::shared_ptr<const QuestionIndex> held = current_question_index(model);
  const QuestionIndex& index = *held;
  const std::vector<QuestionToken> tokens = index.terms.with_words_read_as(std::move(scanned));
  const QuestionView view(tokens, index.terms);
  const auto [start, end] = trim_question_tokens(tokens);
  const std::span<const QuestionToken> trimmed(tokens.data() + start, end - start);

  std::vector<DocumentedMatch> matches;
  for (const DocumentedQuestion& documented : index.documented) {
    if (auto values = match_documented_question(trimmed, documented)) {
      matches.push_back({&documented, std::move(*values), documented_words(trimmed, documented)});
      if (matches.size() >= kDocumentedMatchesKept) break;
    }
  }
  if (!matches.empty()) return answer_documented(model, index, view, matches);

  std::vector<WordGroup> content = index.with_inflections(content_words(words_that_rank(trimmed, view)));
  // "What will 12,000 be worth", "how much will the account hold": a value later, asked as
  // plainly as the words that name one ("future", "final").
  if (view.asked().asks_later) {
    WordGroup& later = content.emplace_back();
    for (const std::string& word : index.terms.later) later.push_back({word, kImpliedWordWeight});
  }
  const std::vector<RankedCandidate> ranked = rank_capabilities(index, content);
  // A word that only happens to occur in a capability's texts ("today", "move") does not
  // make a question about the weather one of this model's.
  // A question that states no value and writes no phrase of the model ("should I buy gold
  // or shares next year?") is no reading of any capability, whatever words it shares.
  if (ranked.empty() || !is_about_the_model(index, view, content) ||
      (!states_a_value(view) && !writes_a_capability_phrase(index, view))) {
    return error_outcome(outcome::kUnrecognizedFormat,
                         "No capability of this model matches these words. Search the "
                         "capabilities or use one of the documented examples.");
  }
  const bool has_formulas = !model.package.relations.empty();
  FormulaReadings formula;
  if (has_formulas) formula = read_formula_capabilities(model, index, view.tokens(), ranked);
  std::vector<CapabilityReading> readings = std::move(formula.readings);

  const float threshold = kReadingThreshold * ranked[0].score;
  for (std::size_t i = 0; i < std::min(ranked.size(), kCandidatesRead); ++i) {
    if (ranked[i].score < threshold) break;
    const ProcedureSpec* procedure = find_procedure(model.package, index.entries[ranked[i].entry].key);
    if (procedure == nullptr) continue;
    CapabilityReading reading = read_for_capability(model, index, *procedure, view);
    reading.score = ranked[i].score + reading.bonus;
    std::ranges::copy_if(formula.notes, std::back_inserter(reading.doubts), is_about_the_wording);
    readings.push_back(std::move(reading));
  }
  settle_doubts(readings, [&](const std::string& key, const std::string& word) {
    const IndexEntry* entry = index.entry_of(key);
    return entry != nullptr && entry->has_word(word);
  });
  doubt_words_of_other_capabilities(readings, model, index, view);
  // A numeral not read whole doubts every reading: whatever it says entered none of them.
  for (CapabilityReading& reading : readings) {
    for (const std::string& numeral : view.unread_numerals()) {
      reading.doubts.push_back({DoubtKind::NumeralNotWhole, {numeral}});
    }
  }
  sort_best_first(readings, &CapabilityReading::key);
  // Where nothing is computed, the form opened is the one nearest to right.
  if (std::ranges::none_of(readings, &CapabilityReading::complete)) order_by_use(readings);

  const auto is_formula = [&](const CapabilityReading& r) {
    return find_relation(model.package, r.key) != nullptr;
  };
  const auto complete_formula = [&](const CapabilityReading& r) { return r.complete() && is_formula(r); };
  if (has_formulas && std::ranges::any_of(readings, complete_formula)) {
    std::erase_if(readings, [&](const CapabilityReading& r) { return !is_formula(r); });
  }
  write_debug_lines(readings);
  return decide_readings(model, readings, ranked, index, formula.notes);
}

}  // namespace ov::ask
