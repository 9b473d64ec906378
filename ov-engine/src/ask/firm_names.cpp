/*
 * Finds each run of capitalised words that a known name suffix closes, and gives the runs in the
 * order of their suffixes.
 */
#include "ask/firm_names.h"

#include <cctype>

namespace ov::ask {

std::vector<TokenSpan> firm_names(const ReaderTerms& terms, std::span<const QuestionToken> tokens) {
  const auto capitalised = [&](std::size_t k) {
    return tokens[k].kind == TokenKind::Word && !tokens[k].source.empty() &&
           std::isupper(static_cast<unsigned char>(tokens[k].source[0]));
  };
  std::vector<TokenSpan> out;
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    if (!capitalised(i) || !terms.name_suffixes.contains(tokens[i].text) || !capitalised(i - 1)) continue;
    std::size_t first = i - 1;
    while (first > 0 && capitalised(first - 1)) --first;
    // The end is exclusive. Two suffixes in a row give two spans that overlap.
    out.push_back({first, i + 1});
  }
  return out;
}

}  // namespace ov::ask
