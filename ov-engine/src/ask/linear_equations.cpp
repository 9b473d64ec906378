#include "ask/linear_equations.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "unicode/unicode.h"

namespace ov::ask {
namespace {

bool is_letters(std::string_view text, std::size_t most) {
  const std::size_t n = unicode::count_code_points(text);
  return n > 0 && n <= most && std::ranges::all_of(unicode::code_points(text), unicode::is_alphabetic);
}

// A side of a curve: "P", "Q", "Qd", "Qs".
bool is_side(const QuestionToken& t) { return t.kind == TokenKind::Word && is_letters(t.source, 3); }

// The power "^2" or "^3" at token j as a suffix, with the tokens it takes; none for a first power.
std::pair<std::string, std::size_t> power_after(std::span<const QuestionToken> tokens, std::size_t j) {
  if (j + 1 < tokens.size() && is_symbol(tokens[j], "^") && tokens[j + 1].kind == TokenKind::Number &&
      tokens[j + 1].number >= 2 && tokens[j + 1].number <= 3 && tokens[j + 1].number == std::trunc(tokens[j + 1].number)) {
    return {"^" + tokens[j + 1].source, 2};
  }
  return {"", 0};
}

// The variable at token j with its power ("Q^2", "Q²" both name "Q^2") and the tokens it takes.
std::optional<std::pair<std::string, std::size_t>> variable_at(std::span<const QuestionToken> tokens, std::size_t j) {
  if (j >= tokens.size() || tokens[j].kind != TokenKind::Word) return std::nullopt;
  std::string letters = tokens[j].source;
  std::string power;
  for (const auto& [superscript, written] : {std::pair{"²", "^2"}, std::pair{"³", "^3"}}) {
    if (letters.size() > std::string_view(superscript).size() && letters.ends_with(superscript)) {
      letters.resize(letters.size() - std::string_view(superscript).size());
      power = written;
    }
  }
  if (!is_letters(letters, 2)) return std::nullopt;
  if (!power.empty()) return std::pair{letters + power, std::size_t{1}};
  const auto [suffix, taken] = power_after(tokens, j + 1);
  return std::pair{letters + suffix, 1 + taken};
}

// The end of the signed terms of a right side from token j, or nothing; read_term(j, sign)
// reads one, giving the token after it. Terms are joined by "+", "-" or a signed number.
template <typename ReadTerm>
std::optional<std::size_t> read_terms(std::span<const QuestionToken> tokens, std::size_t j, ReadTerm read_term) {
  bool first_term = true;
  while (j < tokens.size()) {
    const QuestionToken& joint = tokens[j];
    const bool signed_number = joint.kind == TokenKind::Number && (joint.source.starts_with('+') || joint.source.starts_with('-'));
    const bool sign_symbol = is_symbol(joint, "+") || is_symbol(joint, "-");
    if (!first_term && !sign_symbol && !signed_number) break;
    const double sign = is_symbol(joint, "-") ? -1 : 1;
    if (sign_symbol) ++j;
    if (j >= tokens.size()) return std::nullopt;
    const std::optional<std::size_t> next = read_term(j, sign);
    if (!next) break;
    j = *next;
    first_term = false;
  }
  return first_term ? std::nullopt : std::optional<std::size_t>(j);
}

}  // namespace

std::vector<StatedEquation> read_stated_equations(std::span<const QuestionToken> tokens) {
  std::vector<StatedEquation> out;
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    StatedEquation eq;
    eq.first = i;
    std::size_t right = i;
    if (i + 2 < tokens.size() && is_side(tokens[i]) && is_symbol(tokens[i + 1], "=")) {
      eq.left = tokens[i].source;
      right = i + 2;
    } else if (i == 0 || tokens[i - 1].kind != TokenKind::Word || tokens[i].kind != TokenKind::Number) {
      // A right side alone follows a word: "demand 80 - P".
      continue;
    }
    // One term: a number, a variable, or both ("3P", "3*P", "3·P").
    const auto read_term = [&](std::size_t j, double sign) -> std::optional<std::size_t> {
      const bool number = tokens[j].kind == TokenKind::Number;
      const double value = number ? sign * tokens[j].number : sign;
      const bool times = number && j + 1 < tokens.size() &&
                         (is_symbol(tokens[j + 1], "*") || is_symbol(tokens[j + 1], "·") ||
                          is_symbol(tokens[j + 1], "×") || is_symbol(tokens[j + 1], "⋅"));
      const std::size_t at = j + (number ? 1 : 0) + (times ? 1 : 0);
      if (const auto variable = variable_at(tokens, at)) {
        eq.coefficients[variable->first] += value;
        return at + variable->second;
      }
      if (!number) return std::nullopt;
      eq.constant += value;
      return j + 1;
    };
    const std::optional<std::size_t> end = read_terms(tokens, right, read_term);
    // A curve has a variable on its right side other than its left side: "Q = 80" is a value.
    const bool curve =
        std::ranges::any_of(eq.coefficients, [&](const auto& c) { return c.first != eq.left; });
    if (!end || !curve) continue;
    eq.end = *end;
    out.push_back(std::move(eq));
    i = *end - 1;
  }
  return out;
}

std::optional<std::string> letter_of_meaning(std::string_view meaning) {
  const std::vector<QuestionToken> tokens = scan_question(meaning);
  for (std::size_t i = 0; i + 2 < tokens.size(); ++i) {
    const bool letter = tokens[i + 1].kind == TokenKind::Word && is_letters(tokens[i + 1].source, 2);
    const bool named = is_symbol(tokens[i + 2], ")") || tokens[i + 2].text == "in";
    if (is_symbol(tokens[i], "(") && letter && named) return tokens[i + 1].source;
  }
  return std::nullopt;
}

std::optional<EquationTemplate> equation_of_meaning(std::string_view meaning,
                                                    const std::vector<std::string>& letters) {
  const std::vector<QuestionToken> tokens = scan_question(meaning);
  for (std::size_t i = 0; i + 5 < tokens.size(); ++i) {
    if (!is_symbol(tokens[i], "(") || tokens[i + 2].text != "in" || !is_side(tokens[i + 3]) ||
        !is_symbol(tokens[i + 4], "=")) {
      continue;
    }
    EquationTemplate eq;
    eq.left = tokens[i + 3].source;
    // A letter alone is the constant ("a"); one before a variable its coefficient ("bP", "eQ^2").
    const auto read_term = [&](std::size_t j, double sign) -> std::optional<std::size_t> {
      const std::string& word = tokens[j].source;
      if (tokens[j].kind != TokenKind::Word) return std::nullopt;
      if (std::ranges::find(letters, word) != letters.end()) {
        eq.constant = TermLetter{word, sign};
        return j + 1;
      }
      const auto letter = std::find_if(letters.begin(), letters.end(), [&](const std::string& l) {
        return word.size() > l.size() && word.starts_with(l);
      });
      if (letter == letters.end()) return std::nullopt;
      const auto [power, taken] = power_after(tokens, j + 1);
      eq.coefficients[word.substr(letter->size()) + power] = TermLetter{*letter, sign};
      return j + 1 + taken;
    };
    const std::optional<std::size_t> end = read_terms(tokens, i + 5, read_term);
    if (!end || *end >= tokens.size() || !is_symbol(tokens[*end], ")") || eq.coefficients.empty()) return std::nullopt;
    return eq;
  }
  return std::nullopt;
}

}  // namespace ov::ask
