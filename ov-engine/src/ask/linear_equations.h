// Linear equations as questions write curves ("Qd = 120 - 3P") and as input meanings name
// their coefficients ("quantity demanded at a price of zero (a in Qd = a - bP)").
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ask/question_tokens.h"

namespace ov::ask {

// "Qd = 120 - 3P": the side on the left, the constant and the coefficient of each variable.
struct StatedEquation {
  std::size_t first = 0;  // the token of the left side
  std::size_t end = 0;    // the token after the last term
  std::string left;       // as written: "Qd"; empty for a right side alone ("demand 80 - P")
  double constant = 0;    // 120
  std::map<std::string, double> coefficients;  // "P" -> -3
};

// The equations written in a question, in order: "Qd = 120 - 3P", "demand 80 - P".
[[nodiscard]] std::vector<StatedEquation> read_stated_equations(std::span<const QuestionToken> tokens);

// "Qd = a - bP" in an input's meaning: its left side and the signed letters of its terms.
struct TermLetter {
  std::string letter;
  double sign = 1;
  bool operator==(const TermLetter&) const = default;
};
struct EquationTemplate {
  std::string left;
  std::optional<TermLetter> constant;
  std::map<std::string, TermLetter> coefficients;  // variable -> letter
  bool operator==(const EquationTemplate&) const = default;
};

// The letter that names an input in its meaning, "(a in ...)" or "(c)"; nothing without.
[[nodiscard]] std::optional<std::string> letter_of_meaning(std::string_view meaning);

// The equation of "(a in Qd = a - bP)" in a meaning, read with the inputs' letters; nothing without.
[[nodiscard]] std::optional<EquationTemplate> equation_of_meaning(std::string_view meaning,
                                                                  const std::vector<std::string>& letters);

}  // namespace ov::ask
