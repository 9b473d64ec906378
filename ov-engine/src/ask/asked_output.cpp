#include "ask/asked_output.h"

#include <algorithm>

#include "ask/reading.h"
#include "ask/reading_tools.h"
#include "ask/word_stems.h"
#include "unicode/unicode.h"

namespace ov::ask {
namespace {

// The pieces of a result's symbol that name it in the asked words: every piece of a
// one-word symbol, and those of a longer one only where the asked phrase spells it out
// whole, its qualifiers included ("the delta of a call" spells call_delta). "endowment"
// alone asks for the endowment insurance, not its "pure endowment" part. A piece is
// spelled by a word of its stem ("annualised" for annualized), which then names the
// result as the piece does.
WordSet asked_symbol_pieces(const std::string& symbol, const WordSet& phrase) {
  WordSet pieces;
  for (const std::string& piece : split_pieces(symbol, '_')) pieces.insert(normalize_word(piece));
  if (pieces.size() == 1) return pieces;
  WordSet spelling;
  for (const std::string& piece : pieces) {
    const std::string stem = word_stem(piece);
    const auto written = std::find_if(phrase.begin(), phrase.end(), [&](const std::string& w) { return word_stem(w) == stem; });
    if (written == phrase.end()) return {};
    spelling.insert(*written);
  }
  pieces.insert(spelling.begin(), spelling.end());
  return pieces;
}

// Whether the last piece of the symbol, normalised, is the word: the noun the result is
// ("delta" of call_delta; not "portfolio" of mean_portfolio_return).
bool symbol_ends_with(const std::string& symbol, const std::string& word) {
  const std::vector<std::string> pieces = split_pieces(unicode::to_lower(symbol), '_');
  return !pieces.empty() && normalize_word(pieces.back()) == word;
}

// The asked words and the pieces of the qualifiers after them, normalised.
WordSet phrase_words_of(const AskedPhrase& phrase) {
  WordSet words(phrase.asked.begin(), phrase.asked.end());
  for (const std::string& w : phrase.window.qualifiers) {
    for (const std::string& piece : split_pieces(w, '-')) words.insert(normalize_word(piece));
  }
  return words;
}

}  // namespace

std::optional<std::string> read_asked_output(const ReaderTerms& terms, const ProcedureSpec& procedure,
                                             std::span<const QuestionToken> tokens) {
  return read_asked_output(terms, procedure, read_asked_phrase(terms, tokens));
}

std::optional<std::string> read_asked_output(const ReaderTerms& terms, const ProcedureSpec& procedure,
                                             const AskedPhrase& phrase) {
  const std::vector<std::string>& asked = phrase.asked;
  const auto& outputs = procedure.outputs;
  std::optional<std::string> key_word;
  if (asked.size() == 1) key_word = asked[0];
  for (std::size_t i = asked.size(); asked.size() > 1 && i > 0; --i) {
    if (unicode::count_code_points(asked[i - 1]) > 1) {
      key_word = asked[i - 1];
      break;
    }
  }

  if (key_word) {
    const WordSet named = phrase_words_of(phrase);
    std::vector<WordSet> sets;
    std::vector<std::size_t> candidates;
    for (std::size_t o = 0; o < outputs.size(); ++o) {
      const std::string symbol = unicode::to_lower(outputs[o].symbol);
      const WordSet pieces = asked_symbol_pieces(symbol, named);
      WordSet set = word_set_of(outputs[o].meaning);
      set.insert(pieces.begin(), pieces.end());
      set.insert(normalize_word(symbol));
      // A symbol of several words spelled out whole names its result whatever the key
      // word: "the annualized Sharpe ratio" is annualized_sharpe, not the ratio per period.
      if (last_head_word(terms, outputs[o].meaning) == key_word || pieces.contains(*key_word) || pieces.size() > 1) {
        candidates.push_back(o);
      }
      sets.push_back(std::move(set));
    }
    // "the delta" names call_delta and put_delta by the last word of their symbols, though
    // neither is spelled out; a result that only speaks of a delta ("change of delta") is
    // not one.
    if (candidates.empty()) {
      for (std::size_t o = 0; o < outputs.size(); ++o) {
        if (symbol_ends_with(outputs[o].symbol, *key_word)) candidates.push_back(o);
      }
    }
    if (candidates.empty()) {
      for (std::size_t o = 0; o < outputs.size(); ++o) candidates.push_back(o);
    }
    std::optional<std::size_t> best;
    std::size_t best_score = 0, best_count = 0;
    bool any_scored = false;
    for (std::size_t o : candidates) {
      if (!sets[o].contains(*key_word)) continue;
      const auto score = static_cast<std::size_t>(std::count_if(
          asked.begin(), asked.end(), [&](const std::string& w) { return sets[o].contains(w); }));
      if (!any_scored || score > best_score) {
        best = o;
        best_score = score;
        best_count = 1;
      } else if (score == best_score) {
        ++best_count;
      }
      any_scored = true;
    }
    if (!any_scored) {
      if (last_head_word(terms, procedure.name) != key_word || outputs.empty()) return std::nullopt;
      for (const OutputSpec& output : outputs) {
        if (output.symbol == procedure.primary) return output.symbol;
      }
      if (outputs.size() == 1) return outputs[0].symbol;
      return std::nullopt;
    }
    if (best_count == 1) return outputs[*best].symbol;
    return std::nullopt;
  }

  // The clause path: the words of the asked clause against each output's words. A question
  // that asks whether ("Are they complements?") is answered by a result in words.
  const WordSet& clause = phrase.clause;
  if (outputs.empty()) return std::nullopt;
  std::vector<std::size_t> shared;
  for (const OutputSpec& output : outputs) {
    WordSet set = word_set_of(output.meaning);
    set.insert(normalize_word(unicode::to_lower(output.symbol)));
    shared.push_back(phrase.yes_no && output.kind != "text" ? 0 : shared_word_count(clause, set));
  }
  if (outputs.size() == 1) {
    return shared[0] > 0 ? std::optional<std::string>(outputs[0].symbol) : std::nullopt;
  }
  std::vector<std::size_t> order(outputs.size());
  for (std::size_t o = 0; o < order.size(); ++o) order[o] = o;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return shared[a] > shared[b]; });
  if (shared[order[0]] == 0 || shared[order[0]] == shared[order[1]]) return std::nullopt;
  return outputs[order[0]].symbol;
}

}  // namespace ov::ask
