/*
 * Ranks a model's capabilities against a typed query and returns the best hits as JSON. The query
 * is cut to a fixed length and split into words, and each word kept becomes a group of weighted
 * index words it may stand for. These groups give the first ranking; the same weights, gathered
 * into one map, then serve the score for the name and the choice of snippet. Further bonuses
 * compare the query as a whole with naming phrases, key and name, so they must all be added before
 * the sort.
 */
#include "ask/word_search.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "ask/ask.h"
#include "ask/naming_phrases.h"
#include "ask/question_index.h"
#include "ask/ranking.h"
#include "ask/reading.h"
#include "unicode/unicode.h"

namespace ov::ask {
namespace {

constexpr std::size_t kQueryChars = 200;
constexpr std::size_t kQueryWords = 12;
constexpr std::size_t kAlternativesPerWord = 40;
constexpr std::size_t kComparedChars = 40;
constexpr float kNameCoverage = 3.0f;
constexpr float kKeyBonus = 10.0f;
constexpr float kNameBonus = 3.0f;
// Up to 20.0 for a query that says the capability's name or a keyword (naming_strength): more
// than the words many capabilities' names share give any other, so the one named comes first.
constexpr float kNamingBonus = 20.0f;
// Up to 10.0, by the square of gathered_naming_strength: words one keyword holds name its
// capability more surely than words spread over phrases; the square keeps "most" apart from "all".
constexpr float kGatheredNamingBonus = 10.0f;
constexpr std::size_t kSnippetChars = 160;

// Decodes to code points so that one edit is one character, whatever its length in bytes.
std::u32string chars_of(std::string_view text, std::size_t limit) {
  const auto chars = unicode::code_points(text.substr(0, unicode::byte_offset_of(text, limit)));
  return {chars.begin(), chars.end()};
}

// Edit distance of a and b when it is at most `most`; most + 1 otherwise.
std::size_t bounded_edit_distance(const std::u32string& a, const std::u32string& b,
                                  std::size_t most) {
  // Two rows of the edit table are enough: `row` holds the distances from the first i - 1
  // characters of a to each prefix of b, and `next` those from the first i.
  std::vector<std::size_t> row(b.size() + 1), next(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    next[0] = i;
    std::size_t row_least = next[0];
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t substitute = row[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      next[j] = std::min({row[j] + 1, next[j - 1] + 1, substitute});
      row_least = std::min(row_least, next[j]);
    }
    // Values in later rows are never below the least of this one, so the distance is already known
    // to exceed `most`.
    if (row_least > most) return most + 1;
    std::swap(row, next);
  }
  return row[b.size()];
}

// The first n characters of the text, or all of it.
std::string first_chars(std::string_view text, std::size_t n) {
  return std::string(text.substr(0, unicode::byte_offset_of(text, n)));
}

}  // namespace

WordGroup word_alternatives(const std::vector<std::string>& vocabulary, std::string_view word,
                            bool typing) {
  const std::size_t k = unicode::count_code_points(word);
  // Words under 4 characters never reach the misspelling test below, so one edit is for 4 to 6
  // characters and two for 7 or more.
  const std::size_t allowed = k >= 7 ? 2 : 1;
  const std::u32string a = chars_of(word, kComparedChars);
  WordGroup found;
  for (const std::string& v : vocabulary) {
    const bool begins = v.size() > word.size() && v.starts_with(word);
    if (v == word) {
      found.push_back({v, 1.0f});
    } else if (begins && (k >= 3 || (k == 2 && typing))) {
      found.push_back({v, typing ? 0.85f : 0.7f});
    } else if (k >= 4) {
      const std::size_t v_chars = std::min(unicode::count_code_points(v), kComparedChars);
      // The distance is at least the difference in length, so this skips the costly comparison
      // without losing a match.
      if (std::max(v_chars, a.size()) - std::min(v_chars, a.size()) > allowed) continue;
      const std::size_t distance = bounded_edit_distance(a, chars_of(v, kComparedChars), allowed);
      // A distance of 0 arises here when two words differ only past kComparedChars; they are not
      // taken as misspellings.
      if (distance > 0 && distance <= allowed) found.push_back({v, distance == 1 ? 0.65f : 0.5f});
    }
  }
  std::stable_sort(found.begin(), found.end(), [](const WeightedWord& x, const WeightedWord& y) {
    return x.weight != y.weight ? x.weight > y.weight : x.word < y.word;
  });
  if (found.size() > kAlternativesPerWord) found.resize(kAlternativesPerWord);
  return found;
}

std::string search_question_index(const Model& model, std::string_view query, std::size_t limit) {
  // Holding the shared pointer keeps the index alive for as long as the reference below is used.
  const std::shared_ptr<const QuestionIndex> held = current_question_index(model);
  const QuestionIndex& index = *held;
  const std::string q = first_chars(query, kQueryChars);
  std::size_t end = q.size();
  // A query that does not end in white space is taken as still being typed. This is judged after
  // the cut, so a long query goes by its last kept character.
  const bool typing = q.empty() || !unicode::is_white_space(unicode::decode_prev(q, end));

  std::vector<std::string> raw;
  for (const QuestionToken& token : scan_question(q)) {
    if (token.kind != TokenKind::Word) continue;
    if (raw.size() >= kQueryWords) break;
    raw.push_back(without_apostrophes(token.text));
  }
  std::vector<WordGroup> groups;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const std::string& w = raw[i];
    const bool typed_last = typing && i + 1 == raw.size();
    // A stop word at the end may be the start of a longer word, so it is kept while typing.
    if (is_stop_word(w) && !typed_last) continue;
    groups.push_back(word_alternatives(index.vocabulary, normalize_word(w), typed_last));
    // A hyphenated word counts whole and by its pieces: "two-stage" adds groups for "two-stage",
    // "two" and "stage". Pieces of one byte are dropped.
    if (w.find('-') == std::string::npos) continue;
    for (const std::string& piece : split_pieces(w, '-')) {
      if (piece.size() >= 2) groups.push_back(word_alternatives(index.vocabulary, normalize_word(piece), false));
    }
  }

  const std::string lowered = unicode::to_lower(unicode::trim_white_space(q));
  // Lets a query written with spaces equal a key written with underscores.
  std::string lowered_as_key = lowered;
  std::replace(lowered_as_key.begin(), lowered_as_key.end(), ' ', '_');
  // The heaviest alternative of every word the groups hold, for the name coverage and the snippet.
  std::unordered_map<std::string, float> matched;
  for (const WordGroup& group : groups) {
    for (const WeightedWord& alternative : group) {
      matched[alternative.word] = std::max(matched[alternative.word], alternative.weight);
    }
  }
  std::vector<RankedCandidate> candidates = rank_capabilities(index, groups);
  const std::vector<std::string> query_words = naming_words(q);
  for (RankedCandidate& candidate : candidates) {
    const IndexEntry& entry = index.entries[candidate.entry];
    const std::vector<std::string>& name = index.name_words[candidate.entry].words;
    if (!name.empty()) {
      // The mean weight over the name's words: a two-word name matched at 1.0 and 0.7 gains 3.0 *
      // 1.7 / 2 = 2.55. Dividing by the length keeps long names from gaining by size alone.
      float sum = 0.0f;
      for (const std::string& x : name) {
        if (const auto found = matched.find(x); found != matched.end()) sum += found->second;
      }
      candidate.score += kNameCoverage * sum / static_cast<float>(name.size());
    }
    candidate.score += kNamingBonus * naming_strength(entry.naming_phrases, query_words, typing);
    const float gathered = gathered_naming_strength(entry.naming_phrases, query_words, typing);
    // A strength of 0.5 adds 2.5, where a full 1.0 adds 10.
    candidate.score += kGatheredNamingBonus * gathered * gathered;
    if (lowered.empty()) continue;
    // The key must match whole, while a name need only contain the query, from 3 characters on. A
    // candidate gets one of these bonuses, not both.
    if (lowered_as_key == unicode::to_lower(entry.key)) {
      candidate.score += kKeyBonus;
    } else if (unicode::count_code_points(lowered) >= 3 &&
               unicode::to_lower(entry.name).find(lowered) != std::string::npos) {
      candidate.score += kNameBonus;
    }
  }
  sort_best_first(candidates,
                  [&](const RankedCandidate& c) -> const std::string& { return index.entries[c.entry].key; });

  json::Value hits = json::Value::array();
  for (std::size_t i = 0; i < std::min(limit, candidates.size()); ++i) {
    const IndexEntry& entry = index.entries[candidates[i].entry];
    // The first text that holds a word of the query, else the detail.
    const auto shown = std::ranges::find_if(entry.texts, [&](const std::string& text) {
      // The map holds index words, not the typed ones, so a misspelled or half-typed query still
      // finds its text.
      return std::ranges::any_of(text_to_words(text), [&](const auto& w) { return matched.contains(w); });
    });
    const std::string& source = shown == entry.texts.end() ? entry.detail : *shown;
    std::string snippet = first_chars(source, kSnippetChars);
    if (unicode::count_code_points(source) > kSnippetChars) snippet += "\u2026";
    json::Value hit = json::Value::object();
    hit.set("key", json::Value::from_string(entry.key));
    hit.set("name", json::Value::from_string(entry.name));
    hit.set("kind", json::Value::from_string(entry.kind));
    hit.set("topic", json::Value::from_string(entry.topic));
    // Rounded to three decimals only after sorting, so two hits may show the same score and still
    // be in order.
    hit.set("score", json::Value::from_double(std::round(candidates[i].score * 1000.0) / 1000.0));
    hit.set("snippet", json::Value::from_string(std::move(snippet)));
    hits.push_back(std::move(hit));
  }
  return json::write(hits);
}

}  // namespace ov::ask
