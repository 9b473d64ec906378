#include "ask/asked_output.h"

#include <algorithm>

#include "ask/reading_tools.h"
#include "ask/word_stems.h"
#include "unicode/unicode.h"

namespace ov::ask {
namespace {

// The pieces of a result's symbol that name it in the asked words: every piece of a
// one-word symbol, and those of a longer one only where the asked phrase spells it out
// whole ("the delta of a call" spells call_delta; "endowment" alone is no "pure
// endowment"), each piece by a word of its stem ("annualised"), which then names it too.
WordSet asked_symbol_pieces(const OutputWords& output, const WordSet& phrase) {
  WordSet pieces = output.symbol_words;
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

}  // namespace

std::optional<std::string> read_asked_output(const ProcedureSpec& procedure, const CapabilityWords& words,
                                             const AskedPhrase& phrase) {
  const std::vector<std::string>& asked = phrase.asked;
  const auto& outputs = procedure.outputs;
  std::optional<std::string> key_word;
  const auto longer = std::find_if(asked.rbegin(), asked.rend(),
                                   [](const std::string& w) { return unicode::count_code_points(w) > 1; });
  if (asked.size() == 1) key_word = asked[0];
  else if (longer != asked.rend()) key_word = *longer;

  if (key_word) {
    WordSet named(asked.begin(), asked.end());  // and the pieces of the qualifiers after them
    for (const std::string& w : phrase.window.qualifiers) add_split_words(named, w, '-');
    std::vector<WordSet> pieces;  // of each output's symbol that name it
    std::vector<std::size_t> candidates;
    for (std::size_t o = 0; o < outputs.size(); ++o) {
      const OutputWords& output = words.outputs[o];
      pieces.push_back(asked_symbol_pieces(output, named));
      // A symbol of several words spelled out whole names its result whatever the key
      // word: "the annualized Sharpe ratio" is annualized_sharpe, not the ratio per period.
      if (output.last_head == key_word || pieces[o].contains(*key_word) || pieces[o].size() > 1) {
        candidates.push_back(o);
      }
    }
    // An output's words: those of its meaning, its whole symbol and its naming pieces.
    const auto holds = [&](std::size_t o, const std::string& w) {
      return words.outputs[o].named_words.contains(w) || pieces[o].contains(w);
    };
    // "the delta" names call_delta and put_delta by the last word of their symbols, the
    // noun each result is, though neither is spelled out; a result that only speaks of a
    // delta ("change of delta") is not one, nor "portfolio" of mean_portfolio_return.
    if (candidates.empty()) {
      for (std::size_t o = 0; o < outputs.size(); ++o) {
        if (words.outputs[o].last_symbol_piece == key_word) candidates.push_back(o);
      }
    }
    if (candidates.empty()) {
      for (std::size_t o = 0; o < outputs.size(); ++o) candidates.push_back(o);
    }
    std::optional<std::size_t> best;
    std::size_t best_score = 0;
    bool tied = false;
    for (std::size_t o : candidates) {
      if (!holds(o, *key_word)) continue;
      const auto score = static_cast<std::size_t>(
          std::count_if(asked.begin(), asked.end(), [&](const std::string& w) { return holds(o, w); }));
      if (!best || score > best_score) {
        best = o;
        best_score = score;
        tied = false;
      } else if (score == best_score) {
        tied = true;
      }
    }
    if (best) return tied ? std::nullopt : std::optional<std::string>(outputs[*best].symbol);
    if (words.name_last_head != key_word) return std::nullopt;
    const auto is_primary = [&](const OutputSpec& o) { return o.symbol == procedure.primary; };
    if (std::any_of(outputs.begin(), outputs.end(), is_primary)) return procedure.primary;
    return outputs.size() == 1 ? std::optional<std::string>(outputs[0].symbol) : std::nullopt;
  }

  // The clause path: the words of the asked clause against each output's words. A question
  // that asks whether ("Are they complements?") is answered by a result in words.
  std::vector<std::size_t> shared;
  for (std::size_t o = 0; o < outputs.size(); ++o) {
    const bool answers = !phrase.yes_no || outputs[o].kind == "text";
    shared.push_back(answers ? shared_word_count(phrase.clause, words.outputs[o].named_words) : 0);
  }
  // The first output of the most shared words, where no other shares as many.
  const auto top = std::max_element(shared.begin(), shared.end());
  if (top == shared.end() || *top == 0 || std::count(shared.begin(), shared.end(), *top) > 1) {
    return std::nullopt;
  }
  return outputs[static_cast<std::size_t>(top - shared.begin())].symbol;
}

}  // namespace ov::ask
