/*
 * Turns the results of the formula path into text and rows for its messages. For a failed outcome,
 * explain_inconsistent_inputs takes the symbol the outcome names, finds its quantity in the
 * relation, converts the outcome's numbers from base units through ShownUnit and words one
 * sentence for that kind of failure. The other functions build lists of pairs, rows, examples and
 * descriptions in the order of their input. They share no mutable state, and a missing kind or
 * quantity mostly shows up as an empty text, so callers must be ready for one.
 */
#include "formula/formula_texts.h"

#include <cmath>
#include <type_traits>

#include "formula/shown_unit.h"
#include "num/number_text.h"

namespace ov::formula {

using num::format_fixed;
using num::format_sig_digits;

namespace {

// Closes the messages where the inputs contradict each other. It brings no blank of its own, so
// the text before it must end in one.
constexpr const char* kHint =
    "These inputs cannot all hold at once: check each value and its unit.";

// The words are the ones breaks_sign tests in the solver; a new sign word has to be added in both
// places. Any other word reads as "must be valid".
std::string sign_phrase(std::string_view word) {
  if (word == "positive") return "greater than zero";
  if (word == "nonnegative") return "zero or more";
  return "valid";
}

// The symbol whose failure the outcome reports.
const std::string& outcome_symbol(const FormulaOutcome& outcome) {
  // The lambda spells out its return type so that the visit hands back a reference into the
  // outcome, not a copy. The outcome must therefore outlive the result.
  return std::visit(
      [](const auto& o) -> const std::string& {
        // This alternative calls its symbol quantity, while the ones in the last branch call it
        // target.
        if constexpr (std::is_same_v<std::decay_t<decltype(o)>, InputSignViolation>) {
          return o.quantity;
        } else if constexpr (std::is_same_v<std::decay_t<decltype(o)>, Solved>) {
          // Solved reports no failed symbol. The empty string is static because a reference to a
          // local would dangle after the return.
          static const std::string none;
          return none;
        } else {
          return o.target;
        }
      },
      outcome);
}

// Exponents from here on are written by their first digits: nobody reads a million digits.
constexpr double kLongExponent = 1e6;

// The exponent's three leading digits in exponent form: 3.0103e299 -> "3.01e299".
std::string leading_digits(double exponent) {
  std::string text = format_sig_digits(exponent, 3);  // "3.01e+299"
  const std::size_t e = text.find('e');
  // Without an exponent in the text there is nothing to shorten, so it is returned as formatted.
  if (e == std::string::npos) return text;
  std::string power = text.substr(e + 1);
  const bool negative = power.front() == '-';
  // Drops the sign and the padding zeros: "+299" becomes "299", "-07" becomes "7". The minus was
  // noted beforehand and is put back below. power_of_ten comes here for exponents of at least 1e6
  // in size, so a nonzero digit remains.
  power.erase(0, power.find_first_not_of("+-0"));
  return text.substr(0, e + 1) + (negative ? "-" : "") + power;
}

// "1e434", "1e-401"; a long exponent keeps its leading digits: "10^(3.01e299)".
std::string power_of_ten(double exponent) {
  // Rounds down for both signs, giving the power of ten at or below the value: 434.7 becomes 434,
  // but -400.3 becomes -401.
  const double whole = std::floor(exponent);
  if (std::fabs(whole) < kLongExponent) return "1e" + format_fixed(whole, 0, false);
  // Passes the exponent as it came, since its fraction is far below the three digits shown.
  return "10^(" + leading_digits(exponent) + ")";
}

}  // namespace

std::string kind_words(std::string_view kind) {
  std::string words(kind);
  for (char& c : words) {
    if (c == '_') c = ' ';
  }
  return words;
}

std::string quantity_phrase(const QuantitySpec& quantity) {
  return quantity.desc.empty() ? kind_words(quantity.kind) : quantity.desc;
}

// A kind the package lacks is no error here: the text is empty and the caller's message simply has
// no unit.
std::string kind_unit(const Kinds& kinds, std::string_view kind) {
  auto found = kinds.find(kind);
  return found == kinds.end() ? "" : found->second.unit;
}

// The separator goes before every text but the first, so no texts give an empty string and a
// single text stands alone.
std::string join(std::span<const std::string> texts, std::string_view separator) {
  std::string joined;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) joined += separator;
    joined += texts[i];
  }
  return joined;
}

// The value must already be in the given unit; nothing is converted here. An empty unit adds no
// trailing blank.
std::string value_text(double value, std::string_view unit) {
  std::string text = format_sig_digits(value, 4);
  if (!unit.empty()) text += " " + std::string(unit);
  return text;
}

std::vector<std::string> value_texts(std::span<const double> values) {
  std::vector<std::string> texts;
  texts.reserve(values.size());
  for (double v : values) texts.push_back(format_sig_digits(v, 6));
  return texts;
}

// Every name needs an entry in values, because the result of the lookup is read without a test.
// The numbers pass through unconverted, unlike those of inputs_used_rows.
std::vector<std::pair<std::string, double>> si_pairs(std::span<const std::string> names,
                                                     const expr::QuantityValues& values) {
  std::vector<std::pair<std::string, double>> pairs;
  pairs.reserve(names.size());
  for (const std::string& name : names) pairs.emplace_back(name, values.find(name)->second);
  return pairs;
}

// Returns a pointer into the caller's span, so it is valid only as long as those quantities are.
// With duplicate names the first one wins.
const QuantitySpec* find_quantity(std::span<const QuantitySpec> quantities, std::string_view name) {
  for (const QuantitySpec& q : quantities) {
    if (q.name == name) return &q;
  }
  return nullptr;
}

std::vector<InputUsed> inputs_used_rows(std::span<const std::string> names,
                                        const FormulaSpec& relation, const Kinds& kinds,
                                        const expr::QuantityValues& values,
                                        const GivenTexts& given) {
  std::vector<InputUsed> rows;
  rows.reserve(names.size());
  for (const std::string& name : names) {
    const QuantitySpec* q = find_quantity(relation.quantities, name);
    auto text = given.find(name);
    // A name the relation lacks is looked up under an empty kind. If the package has no such kind,
    // the row has no unit text and keeps the base-unit value.
    const ShownUnit shown(kinds, q ? q->kind : "");
    // The value is required for each name, whereas the given text may be absent and is then left
    // empty.
    rows.push_back({name, shown.text(), shown.value(values.find(name)->second),
                    text == given.end() ? "" : text->second});
  }
  return rows;
}

std::vector<std::string> quantity_examples(const FormulaSpec& relation, std::string_view left_out,
                                           const Kinds& kinds) {
  std::vector<std::string> examples;
  for (const QuantitySpec& q : relation.quantities) {
    if (q.name == left_out) continue;
    examples.push_back(q.name + "='... " + kind_unit(kinds, q.kind) + "'");
  }
  return examples;
}

std::vector<std::string> quantity_descriptions(std::span<const std::string> names,
                                               const FormulaSpec& relation, const Kinds& kinds) {
  std::vector<std::string> texts;
  texts.reserve(names.size());
  for (const std::string& name : names) {
    const QuantitySpec* q = find_quantity(relation.quantities, name);
    // Unknown names are skipped, so the result can be shorter than names and must not be matched
    // to it by index.
    if (q == nullptr) continue;
    // Falls back to the raw kind name, underscores included, where quantity_phrase would write it
    // as words.
    texts.push_back(name + " (" + (q->desc.empty() ? q->kind : q->desc) + ", " +
                    kind_unit(kinds, q->kind) + ")");
  }
  return texts;
}

std::string explain_inconsistent_inputs(std::span<const QuantitySpec> quantities,
                                        const Kinds& kinds, const FormulaOutcome& outcome,
                                        const GivenTexts& given) {
  const std::string& symbol = outcome_symbol(outcome);
  const QuantitySpec* q = find_quantity(quantities, symbol);
  if (q == nullptr) return "";
  const std::string p = quantity_phrase(*q);
  const std::string named = p + " (" + symbol + ")";
  const ShownUnit shown(kinds, q->kind);
  std::string unit = shown.text();
  // A dimensionless kind has the unit text "1"; clearing it shows "0.5" instead of "0.5 1".
  if (unit == "1") unit.clear();
  // Carries its own leading blank for the texts built with power_of_ten. value_text adds that
  // blank itself and takes the bare unit.
  const std::string unit_part = unit.empty() ? "" : " " + unit;
  const std::string w = sign_phrase(q->sign);

  return std::visit(
      [&](const auto& o) -> std::string {
        using T = std::decay_t<decltype(o)>;
        if constexpr (std::is_same_v<T, InputSignViolation>) {
          // Prefers the words the input was given in, so that the user recognizes it; the
          // converted number stands in when there are none.
          auto text = given.find(symbol);
          return named + " must be " + w + ", but it was given as " +
                 (text != given.end() ? text->second : value_text(shown.value(o.value), unit)) +
                 ". Check this input.";
        } else if constexpr (std::is_same_v<T, NoAdmissibleValue>) {
          // Guards the front() below, which is undefined on an empty vector. If several values
          // were rejected, the first one serves as the example.
          if (o.rejected.empty()) return "";
          return "with these inputs, " + named + " would come out as " +
                 value_text(shown.value(o.rejected.front()), unit) + ", which is impossible: it must be " + w +
                 ". " + kHint;
        } else if constexpr (std::is_same_v<T, NoRealValue>) {
          return "with these inputs, no real value of " + named +
                 " satisfies the formula (it would need, for example, the square root or "
                 "logarithm of a negative number, or a division by zero). " +
                 kHint;
        } else if constexpr (std::is_same_v<T, SeveralValues>) {
          if (o.values.empty()) return "";
          std::vector<std::string> listed;
          for (double v : o.values) listed.push_back(value_text(shown.value(v), unit));
          return "these inputs allow " + std::to_string(o.values.size()) + " values of " + named +
                 ": " + join(listed, ", ") +
                 ". The formula alone cannot choose between them; use a capability or a "
                 "condition that tells them apart.";
        } else if constexpr (std::is_same_v<T, OutOfRange>) {
          // Converts the exponent, not the value, which no double could hold: 434 in base units
          // with a unit factor of 1000 gives 431, shown as "1e431".
          std::string about = "with these inputs, " + named + " comes out at about " +
                              power_of_ten(shown.exponent(o.exponent)) + unit_part;
          // Tests the base-unit exponent, because the limits of a double applied to the
          // computation in base units, not to the shown unit.
          if (o.exponent < 0) {
            return about +
                   ", smaller than the smallest number this program can represent (about "
                   "1e-308): it is effectively zero.";
          }
          return about +
                 ", larger than the largest number this program can represent (about 1e308).";
        } else if constexpr (std::is_same_v<T, Unreliable>) {
          return "with these inputs " + named +
                 " cannot be computed reliably: nearly equal quantities cancel in the formula "
                 "and no digit of the result survives in double precision. Check each value "
                 "and its unit.";
        } else if constexpr (std::is_same_v<T, HugeWrongSign>) {
          // The exponent says nothing about the sign, so the minus is written separately: sign -1
          // and exponent 400 give "-1e400".
          return "with these inputs, " + named + " would come out at about " +
                 (o.sign < 0 ? "-" : "") + power_of_ten(shown.exponent(o.exponent)) + unit_part +
                 ", which is impossible: it must be " + w + ". " + kHint;
        } else {
          return "";
        }
      },
      outcome);
}

}  // namespace ov::formula
