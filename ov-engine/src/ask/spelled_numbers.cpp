#include "ask/spelled_numbers.h"

#include <algorithm>

namespace ov::ask {
namespace {

// "of" joins a count to a number or a noun after it ("a couple of years"); before a determiner
// or a pronoun it names what the count is taken from ("a couple of them") and stays.
bool of_joins_noun(std::span<const QuestionToken> tokens, std::size_t of) {
  return word_at(tokens, of, "of") && of + 1 < tokens.size() &&
         (tokens[of + 1].kind == TokenKind::Number || substance_at(tokens, of + 1));
}

}  // namespace

std::optional<double> CountWords::value_of(std::string_view word) const {
  const auto index_in = [](const std::vector<std::string>& table, std::string_view w) -> std::optional<double> {
    const auto found = std::find(table.begin(), table.end(), w);
    return found == table.end() ? std::nullopt : std::optional<double>(found - table.begin());
  };
  const std::size_t dash = word.find('-');
  const std::optional<double> ten = index_in(tens, word.substr(0, dash));
  if (dash == std::string_view::npos) return ten ? std::optional<double>(20 + 10 * *ten) : index_in(units, word);
  const std::optional<double> unit = index_in(units, word.substr(dash + 1));
  if (!ten || !unit || *unit < 1 || *unit > 9) return std::nullopt;
  return 20 + 10 * *ten + *unit;
}

std::optional<double> CountWords::times_of(std::string_view word) const {
  const auto found = times.find(std::string(word));
  return found == times.end() ? std::nullopt : std::optional<double>(found->second);
}

std::optional<SpelledNumber> spelled_number_at(const CountWords& words, std::span<const QuestionToken> tokens,
                                               std::size_t i) {
  if (i >= tokens.size() || tokens[i].kind != TokenKind::Word) return std::nullopt;
  const auto group_at = [&](std::size_t k) -> std::optional<double> {
    const auto found = words.groups.find(std::string(word_text(tokens, k)));
    return found == words.groups.end() ? std::nullopt : std::optional<double>(found->second);
  };
  // "a dozen", "a couple", "a hundred": the article counts one group.
  const bool article = word_among(tokens, i, {"a", "an"});
  const std::optional<double> count = article ? std::optional<double>(1) : words.value_of(tokens[i].text);
  if (!count) return std::nullopt;
  SpelledNumber out{*count};
  std::size_t k = i + 1;
  if (const std::optional<double> group = group_at(k)) {
    out.value *= *group;
    ++k;
  } else if (article) {
    return std::nullopt;
  }
  // "one hundred twenty", "a hundred and fifty": a smaller count after a group adds to it.
  if (k > i + 1 && out.value >= 100) {
    const std::size_t rest = word_at(tokens, k, "and") ? k + 1 : k;
    const auto more = rest < tokens.size() ? words.value_of(tokens[rest].text) : std::nullopt;
    if (more && *more >= 1 && *more < out.value && !group_at(rest + 1)) {
      out.value += *more;
      k = rest + 1;
    }
  }
  if (k > i + 1 && of_joins_noun(tokens, k)) ++k;  // "a couple of years"
  out.tokens = k - i;
  return out;
}

}  // namespace ov::ask
