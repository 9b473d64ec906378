/*
 * Rewrites calculator notation into operator syntax purely as text, each step taking a string and
 * returning a new one with no state kept between them. Special characters go first, since the
 * later patterns look for "**" and round parentheses. Function powers are then moved behind their
 * calls, runs of variable letters are split, and products are inserted last, when a digit or ")"
 * directly before an operand can only mean multiplication. Text that fits no rule passes through
 * unchanged and is left for the tokenizer and parser to judge.
 */
#include "symparse/rewrite.h"

#include <algorithm>
#include <utility>

#include "py/value.h"
#include "pyre/re_match.h"
#include "pyre/re_module.h"
#include "pyre/re_sub.h"

namespace ov::symparse {

namespace {

void replace_all(std::string& text, std::string_view from, std::string_view to) {
  std::size_t pos = 0;
  while ((pos = text.find(from, pos)) != std::string::npos) {
    text.replace(pos, from.size(), to);
    // Skips what was just inserted, so a replacement is not searched again.
    pos += to.size();
  }
}

// Every match of a fixed pattern replaced by the template; the text unchanged if the
// regular-expression engine gives up.
std::string regex_replace_all(std::string_view pattern, std::string_view replacement,
                              std::string text) {
  py::PyResult<py::PyValue> out =
      pyre::re::sub(pattern, py::make_str(replacement), py::make_str(text));
  if (!out.ok() || !out.value().is(py::PyValueTag::Str)) return text;
  return py::str_text(out.value());
}

// Builds a pattern with group 1 the function name and group 2 the digits of the power, ending on
// the "(" that opens the argument. The leading \b keeps "sin" from matching inside "arcsin".
std::string function_power_pattern() {
  std::string names;
  for (std::string_view n : kFunctionNames) {
    if (!names.empty()) names += "|";
    names += n;
  }
  return "\\b(" + names + ")\\s*\\*\\*\\s*(\\d+)\\s*\\(";
}

bool is_variable_letter(char c) {
  return c == 'x' || c == 'y' || c == 'z' || c == 't' || c == 'e';
}

}  // namespace

bool is_function_name(std::string_view name) {
  for (std::string_view n : kFunctionNames) {
    if (n == name) return true;
  }
  return false;
}

// The parentheses around pi and theta also separate them from a neighbouring letter: "xπ" becomes
// "x(pi)", which the run splitter turns into "x*(pi)". Theta is no variable here, so it ends as an
// unknown name in the message.
std::string replace_special_characters(std::string text) {
  static constexpr std::pair<std::string_view, std::string_view> kReplacements[] = {
      {"^", "**"},       {"\u2212", "-"},    {"\u00b7", "*"}, {"\u00d7", "*"},
      {"\u03c0", "(pi)"}, {"\u00b2", "**2"}, {"\u00b3", "**3"}, {"\u03b8", "(theta)"},
      {"{", "("},        {"[", "("},         {"}", ")"},      {"]", ")"}};
  for (const auto& [from, to] : kReplacements) replace_all(text, from, to);
  return text;
}

std::string rewrite_function_powers(std::string text) {
  const std::string pattern = function_power_pattern();
  // Each round moves one power, and the next search starts afresh on the new text.
  // "sin**2(cos**2(x))" takes two rounds: first "(sin(cos**2(x)))**2", then the inner cosine.
  for (int round = 0; round < 4; ++round) {
    py::PyResult<py::PyValue> found = pyre::re::search(pattern, py::make_str(text));
    if (!found.ok() || !found.value().is(py::PyValueTag::Match)) break;
    const pyre::ReMatch& m = pyre::match_record(found.value());
    const std::size_t open = m.groups[0].end - 1;  // the argument's "("
    // Finds the ")" that balances the argument's "(", counting nested pairs. If there is none, the
    // text is left as it stands.
    std::size_t close = open;
    int depth = 0;
    for (; close < text.size(); ++close) {
      if (text[close] == '(') ++depth;
      if (text[close] == ')' && --depth == 0) break;
    }
    if (close >= text.size()) break;
    const std::string name = text.substr(m.groups[1].start, m.groups[1].end - m.groups[1].start);
    const std::string digits = text.substr(m.groups[2].start, m.groups[2].end - m.groups[2].start);
    // For "sin**2(x+1)y" the argument runs from index 6 to 10, giving "(sin(x+1))**2y"; the
    // product step later separates the 2 from the y.
    text = text.substr(0, m.groups[0].start) + "(" + name + text.substr(open, close - open + 1) +
           ")**" + digits + text.substr(close + 1);
  }
  return text;
}

std::string split_variable_runs(const std::string& text) {
  std::string out;
  std::size_t pos = 0;
  auto is_run_char = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
  };
  while (pos < text.size()) {
    if (!is_run_char(text[pos])) {
      out.push_back(text[pos++]);
      continue;
    }
    std::size_t end = pos;
    while (end < text.size() && is_run_char(text[end])) ++end;
    const std::string run = text.substr(pos, end - pos);
    // Only a "(" that touches the run counts. After a function name it opens the argument, but
    // after a variable or constant it means a product, so "x(" gains a "*".
    const bool call_follows = end < text.size() && text[end] == '(';
    if (is_function_name(run)) {
      out += run;
    } else if (run == "x" || run == "y" || run == "z" || run == "t" || run == "e" || run == "E" ||
               run == "pi") {
      out += run;
      if (call_follows) out += "*";
    } else if (std::all_of(run.begin(), run.end(), is_variable_letter)) {
      for (std::size_t i = 0; i < run.size(); ++i) {
        if (i) out += "*";
        out += run[i];
      }
      if (call_follows) out += "*";
    } else {
      // A run with any other letter stays whole, so "foo" or "pix" is later reported as one
      // unknown name, not as a product of letters.
      out += run;
    }
    pos = end;
  }
  return out;
}

std::string insert_implicit_products(std::string text) {
  // The lookahead keeps an exponent inside its number: "2e-3" is untouched, while "2e" becomes
  // "2*e" and "3(x" becomes "3*(x".
  text = regex_replace_all(R"((\d)\s*(?![eE][-+]?\d)([A-Za-z(]))", R"(\1*\2)", std::move(text));
  return regex_replace_all(R"(\)\s*([A-Za-z0-9(]))", R"()*\1)", std::move(text));
}

}  // namespace ov::symparse
