#include "ask/written_amounts.h"

#include <array>
#include <cmath>

#include "json/json.h"

namespace ov::ask {
namespace {

bool is_currency_sign(const QuestionToken& t) {
  return t.kind == TokenKind::Symbol &&
         (t.source == "$" || t.source == "€" || t.source == "£" || t.source == "¥");
}

bool all_digits(std::string_view s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// "1" to "999", signed or not, with no fraction or exponent: may start a grouped number,
// whose sign then belongs to the whole number ("-2,500" is -2500, not -2 and 500).
bool leads_group(const QuestionToken& t) {
  if (t.kind != TokenKind::Number) return false;
  std::string_view digits = t.source;
  if (digits.starts_with('-') || digits.starts_with('+')) digits.remove_prefix(1);
  return all_digits(digits) && digits.size() <= 3;
}

// Three digits, optionally with a fraction: "234", "567.89".
bool is_group(const QuestionToken& t) {
  if (t.kind != TokenKind::Number || t.space_before) return false;
  const std::string_view s = t.source;
  const std::size_t dot = s.find('.');
  const std::string_view whole = s.substr(0, dot);
  return whole.size() == 3 && all_digits(whole) &&
         (dot == std::string_view::npos || all_digits(s.substr(dot + 1)));
}

bool attached_comma(const QuestionToken& t) {
  return t.kind == TokenKind::Symbol && t.source == "," && !t.space_before;
}

// The factor of a magnitude written after a number; letters must touch the number.
double magnitude(const QuestionToken& t) {
  if (t.kind != TokenKind::Word) return 0;
  static constexpr std::array<std::pair<std::string_view, double>, 6> kWords = {
      {{"thousand", 1e3}, {"million", 1e6}, {"mn", 1e6}, {"billion", 1e9}, {"bn", 1e9},
       {"trillion", 1e12}}};
  for (const auto& [word, factor] : kWords) {
    if (t.text == word) return factor;
  }
  if (t.space_before) return 0;
  if (t.source == "k" || t.source == "K") return 1e3;
  if (t.source == "M") return 1e6;
  return 0;
}

std::string number_text(double x) {
  if (std::fabs(x) < 1e15 && x == std::trunc(x)) {
    return std::to_string(static_cast<long long>(x));
  }
  std::string text(*json::Value::from_double(x).number_text());
  return text;
}

}  // namespace

std::vector<QuestionToken> fold_written_amounts(std::span<const QuestionToken> tokens) {
  std::vector<QuestionToken> out;
  out.reserve(tokens.size());
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const QuestionToken& t = tokens[i];
    if (is_currency_sign(t) && i + 1 < tokens.size() && tokens[i + 1].kind == TokenKind::Number) {
      continue;
    }
    if (t.kind != TokenKind::Number) {
      out.push_back(t);
      continue;
    }
    QuestionToken number = t;
    if (i > 0 && is_currency_sign(tokens[i - 1])) number.space_before = tokens[i - 1].space_before;
    bool changed = false;
    if (leads_group(t)) {
      std::string digits = t.source.starts_with('+') ? t.source.substr(1) : t.source;
      std::size_t j = i;
      while (j + 2 < tokens.size() && attached_comma(tokens[j + 1]) && is_group(tokens[j + 2]) &&
             digits.find('.') == std::string::npos) {
        digits += tokens[j + 2].source;
        j += 2;
      }
      if (j > i) {
        number.number = *json::literal_to_double(digits);
        i = j;
        changed = true;
      }
    }
    if (i + 1 < tokens.size()) {
      if (const double factor = magnitude(tokens[i + 1]); factor != 0) {
        number.number *= factor;
        ++i;
        changed = true;
      }
    }
    if (changed) number.source = number.text = number_text(number.number);
    out.push_back(std::move(number));
  }
  return out;
}

}  // namespace ov::ask
