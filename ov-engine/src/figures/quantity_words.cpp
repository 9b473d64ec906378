#include "figures/quantity_words.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "figures/figure_text.h"

namespace ov::figures {
namespace {

bool opens(char c) { return c == '(' || c == '['; }
bool closes(char c) { return c == ')' || c == ']'; }
bool blank(char c) { return c == ' ' || c == '\t'; }
bool letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The pieces of a text split at `separator` where no bracket is open.
std::vector<std::string_view> split_outside_brackets(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> pieces;
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (opens(text[i])) ++depth;
    if (closes(text[i]) && depth > 0) --depth;
    if (depth == 0 && text.substr(i).starts_with(separator)) {
      pieces.push_back(text.substr(start, i - start));
      start = i + separator.size();
      i = start - 1;
    }
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

// Blank-separated tokens; a bracketed group belongs to the token it is written against
// ("sqrt(x)", "NPV(A)") or stands as a token of its own ("(per year)").
std::vector<std::string_view> tokens_of(std::string_view text) {
  std::vector<std::string_view> tokens;
  int depth = 0;
  std::size_t start = std::string_view::npos;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const bool end = i == text.size() || (depth == 0 && blank(text[i]));
    if (end) {
      if (start != std::string_view::npos) tokens.push_back(text.substr(start, i - start));
      start = std::string_view::npos;
      continue;
    }
    if (start == std::string_view::npos) start = i;
    if (opens(text[i])) ++depth;
    if (closes(text[i]) && depth > 0) --depth;
  }
  return tokens;
}

std::string_view without_trailing_stops(std::string_view token) {
  while (!token.empty() && (token.back() == ',' || token.back() == ';' || token.back() == ':' || token.back() == '.')) {
    token.remove_suffix(1);
  }
  return token;
}

bool is_group(std::string_view token) {
  token = without_trailing_stops(token);
  if (token.size() < 2 || !opens(token.front()) || !closes(token.back())) return false;
  int depth = 0;
  for (std::size_t i = 0; i < token.size(); ++i) {
    if (opens(token[i])) ++depth;
    if (closes(token[i]) && --depth == 0 && i + 1 < token.size()) return false;  // "(a)(b)", "(1 + r)^n"
  }
  return true;
}

bool has_formula(std::string_view text);

// "=", "y/m", "S_xy", "x^alpha", "sqrt(...)", a lone "-"; a group of words such as
// "(per year)" is no formula.
bool is_formula_token(std::string_view token) {
  token = without_trailing_stops(token);
  if (is_group(token)) return has_formula(token.substr(1, token.size() - 2));
  static constexpr std::string_view kOperators[] = {"-", "+", "−", "×", "·", "~", "<", ">"};
  if (std::find(std::begin(kOperators), std::end(kOperators), token) != std::end(kOperators)) return true;
  if (token.find_first_of("=_^*/|\\()[]") != std::string_view::npos) return true;
  return token.size() > 1 && (token.front() == '-' || token.front() == '+') && letter(token[1]);
}

bool has_formula(std::string_view text) {
  const std::vector<std::string_view> tokens = tokens_of(text);
  return std::any_of(tokens.begin(), tokens.end(), is_formula_token);
}

// A letter standing for a quantity ("x", "K"), or letters and digits run together ("D0",
// "CR4", "d2P"); "a" and "I" are words.
bool is_symbol_token(std::string_view token) {
  token = without_trailing_stops(token);
  if (token.size() == 1) return letter(token[0]) && token != "a" && token != "A" && token != "I";
  for (std::size_t i = 0; i + 1 < token.size(); ++i) {
    if ((letter(token[i]) && digit(token[i + 1])) || (digit(token[i]) && letter(token[i + 1]))) return true;
  }
  return false;
}

// A word has two small letters or more ("yield", "ln") or is written in capitals ("NPV",
// "PMT"); "CFn" and "Qd" are symbols.
bool is_word_token(std::string_view token) {
  token = without_trailing_stops(token);
  const auto small = std::count_if(token.begin(), token.end(), [](char c) { return std::islower(static_cast<unsigned char>(c)) != 0; });
  const auto capitals = std::count_if(token.begin(), token.end(), [](char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; });
  const bool worded = small >= 2 || (small == 0 && capitals >= 2);
  return worded && !is_symbol_token(token) && !is_formula_token(token);
}

std::string joined(const std::vector<std::string_view>& tokens) {
  std::string text;
  for (std::string_view token : tokens) text += (text.empty() ? "" : " ") + std::string(token);
  return text;
}

// A bracketed group that says nothing in words: a formula ("(1 + y/m)") or symbols alone
// ("[CF0, CF1, ..., CFn]", "(B)").
bool is_group_without_words(std::string_view token) {
  if (!is_group(token)) return false;
  token = without_trailing_stops(token);
  const std::vector<std::string_view> inside = tokens_of(token.substr(1, token.size() - 2));
  return is_formula_token(token) || std::none_of(inside.begin(), inside.end(), is_word_token);
}

// The words of one clause: its groups without words left out; a formula in it ends the
// words before it, or, for "modified duration = ...", leaves the words named, and the
// symbols, numbers and linking words the formula leaves at their end go too ("deposit
// multiplier 1", "exponent of good x in the utility U"). A clause of symbols alone ("D0")
// has no words. Empty when no word is left.
std::string clause_words(std::string_view clause, bool first) {
  std::vector<std::string_view> kept;
  bool cut = false;
  for (std::string_view token : tokens_of(clause)) {
    if (is_group_without_words(token)) continue;
    if (is_formula_token(token)) {
      if (!first) return {};  // a later clause with a formula says nothing more in words
      cut = true;
      break;
    }
    kept.push_back(token);
  }
  while (cut && !kept.empty() &&
         (is_linking_word(without_trailing_stops(kept.back())) || (!is_word_token(kept.back()) && !is_group(kept.back())))) {
    kept.pop_back();
  }
  if (std::none_of(kept.begin(), kept.end(), is_word_token)) return {};
  return joined(kept);
}

// "[b0 (intercept), b1, ..., bk]" names its quantity by symbols alone.
bool has_word_outside_brackets(std::string_view text) {
  const std::vector<std::string_view> tokens = tokens_of(text);
  return std::any_of(tokens.begin(), tokens.end(), [](std::string_view t) { return !is_group(t) && is_word_token(t); });
}

}  // namespace

std::string quantity_wording(std::string_view meaning) {
  // Everyday words after ": " and the textbook's letter after ", written" name the
  // quantity again.
  for (const std::string_view gloss : {std::string_view(": "), std::string_view(", written ")}) {
    const std::vector<std::string_view> pieces = split_outside_brackets(meaning, gloss);
    if (pieces.size() > 1 && !pieces.front().empty()) meaning = pieces.front();
  }
  if (!has_word_outside_brackets(meaning)) return {};
  std::string words;
  const std::vector<std::string_view> clauses = split_outside_brackets(meaning, ", ");
  for (std::size_t i = 0; i < clauses.size(); ++i) {
    const std::string clause = clause_words(clauses[i], i == 0);
    if (clause.empty()) break;
    words += (words.empty() ? "" : ", ") + clause;
  }
  return words;
}

std::string quantity_name(std::string_view meaning, std::string_view symbol) {
  std::string words = quantity_wording(meaning);
  if (!words.empty()) return words;
  words = symbol;
  std::replace(words.begin(), words.end(), '_', ' ');
  return words;
}

std::string declared_quantity_name(std::string_view label, std::string_view meaning, std::string_view symbol) {
  return label.empty() ? quantity_name(meaning, symbol) : std::string(label);
}

std::optional<std::string> wording_fault(std::string_view label) {
  if (leaves_bracket_open(label)) return std::nullopt;  // a fault of its own
  // A unit in brackets at the end may hold a "/".
  if (const std::size_t unit = label.rfind(" ("); unit != std::string_view::npos && label.ends_with(')')) {
    label = label.substr(0, unit);
  }
  if (has_formula(label)) return "a formula";
  const std::vector<std::string_view> tokens = tokens_of(label);
  if (tokens.empty()) return std::nullopt;
  // A word opens a label with a capital; a symbol keeps its own case ("x, entry 4", "hhi").
  // A capital letter alone is a symbol only when no word follows: "R squared" is words.
  const std::string_view first = without_trailing_stops(tokens.front());
  const bool lone_capital = first.size() == 1 && tokens.size() == 1;
  const bool letters_and_digits = first.size() > 1 && is_symbol_token(first);
  if (lone_capital || letters_and_digits || (!first.empty() && std::islower(static_cast<unsigned char>(first.front())))) {
    return "a symbol";
  }
  return std::nullopt;
}

bool leaves_bracket_open(std::string_view text) {
  int depth = 0;
  for (char c : text) {
    if (opens(c)) ++depth;
    if (closes(c) && depth > 0) --depth;
  }
  return depth > 0;
}

}  // namespace ov::figures
