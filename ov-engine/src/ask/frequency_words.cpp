// Counts per year that a question states with a word: "compounded monthly", "quarterly
// payments", "a semiannual coupon". An input lists the words it takes with their counts
// in its meaning ("payments per year (12 monthly, 4 quarterly, 1 annual)"), so the words
// are the package's, not the reader's.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ask/question_tokens.h"
#include "ask/reader_state.h"
#include "unicode/unicode.h"

namespace ov::ask {
namespace {

// A word written with its hyphens dropped, so "semi-annual" is "semiannual" and never
// the "annual" of one payment a year.
std::string joined_word(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != '-') out += c;
  }
  return normalize_word(out);
}

// The (word, count) pairs an input's meaning lists: "12 monthly", "2 = semiannual",
// "12 for monthly returns".
std::vector<std::pair<std::string, double>> counted_words(const InputSpec& input) {
  const std::vector<QuestionToken> tokens = scan_question(unicode::to_lower(input.meaning));
  std::vector<std::pair<std::string, double>> out;
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Number) continue;
    std::size_t w = i + 1;
    if (tokens[w].source == "=" || tokens[w].text == "for") ++w;
    // "a whole number from 1 to 100000" lists no count word.
    if (w < tokens.size() && tokens[w].kind == TokenKind::Word && !is_stop_word(tokens[w].text)) {
      out.emplace_back(joined_word(tokens[w].text), tokens[i].number);
    }
  }
  return out;
}

}  // namespace

void read_frequency_words(ReaderState& state) {
  const WordSet& question = state.view.joined_words();
  for (const InputSpec& input : state.procedure.inputs) {
    if (input_class(input) != InputClass::Scalar || state.has(input.symbol)) continue;
    std::vector<double> stated;
    for (const auto& [word, count] : counted_words(input)) {
      if (question.contains(word) && std::find(stated.begin(), stated.end(), count) == stated.end()) {
        stated.push_back(count);
      }
    }
    // Two different counts ("monthly payments at an annual rate") say nothing sure.
    if (stated.size() != 1) continue;
    if (input.type == "integer") {
      state.assign(input.symbol, InputValue(static_cast<std::int64_t>(stated[0])));
    } else {
      state.assign(input.symbol, InputValue(stated[0]));
    }
  }
}

}  // namespace ov::ask
