/*
 * Decides from a value's error bound whether its digits can be shown, and words the message when
 * too few are certain. The bound is first related to the value, then turned into a digit count
 * that picks between two messages.
 */
#include "formula/reliability.h"

#include <cmath>
#include <limits>

#include "num/number_text.h"

namespace ov::formula {

using num::format_sig_digits;

double relative_uncertainty(double value, double error_bound) {
  if (value == 0) return 0.0;
  if (std::isnan(error_bound)) return std::numeric_limits<double>::infinity();
  return error_bound / std::fabs(value);
}

// An uncertainty of 3e-4 has -log10 of about 3.5 and leaves 3 digits; 1 or more, infinity
// included, leaves 0.
int certain_digits(double u) {
  double d = std::floor(-std::log10(u));
  // A double holds no more than 17 digits; the cap also keeps u = 0 from casting infinity.
  return d > 0 ? static_cast<int>(std::fmin(d, 17)) : 0;
}

std::optional<std::string> unreliable_value_message(std::string_view relation_name,
                                                    std::string_view phrase,
                                                    std::string_view target, double value,
                                                    double error_bound, const ShownUnit& unit) {
  const double u = relative_uncertainty(value, error_bound);
  if (!(u > 1e-5)) return std::nullopt;
  // Since u is above 1e-5 here, d is at most 4.
  const int d = certain_digits(u);
  const std::string n(relation_name);
  const std::string named = std::string(phrase) + " (" + std::string(target) + ")";
  const std::string advice =
      " Give the inputs with more significant digits, or check that they are not almost equal "
      "by mistake.";
  // With 0 or 1 certain digits no number is shown: u = 0.02 gives 1, u = 0.003 gives 2.
  if (d < 2) {
    return n + ": with these inputs " + named +
           " cannot be computed reliably: nearly equal quantities cancel in the formula." + advice;
  }
  const std::string& text = unit.text();
  const std::string unit_part = text.empty() || text == "1" ? "" : " " + text;
  // Rounding to d digits keeps uncertain ones out of the text.
  return n + ": with these inputs only about " + std::to_string(d) + " significant digits of " +
         named +
         " are certain (nearly equal quantities cancel in the formula): " + std::string(phrase) +
         " ≈ " + format_sig_digits(unit.value(value), static_cast<unsigned>(d)) + unit_part + "." + advice;
}

}  // namespace ov::formula
