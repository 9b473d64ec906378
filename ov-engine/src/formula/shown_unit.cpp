/*
 * Looks up a kind's unit once and converts base-unit values, or their exponents, for display.
 */
#include "formula/shown_unit.h"

#include <cmath>

namespace ov::formula {

ShownUnit::ShownUnit(const Kinds& kinds, std::string_view kind) {
  auto found = kinds.find(kind);
  if (found == kinds.end()) return;
  const KindSpec& spec = found->second;
  text_ = spec.unit;
  difference_ = spec.difference;
  units::UnitResult read = units::parse_unit_for_quantity(spec.unit);
  if (read && read.unit().fits(spec.dim)) unit_ = read.unit();
}

double ShownUnit::value(double base) const noexcept {
  return units::from_base_units(base, unit_, difference_);
}

double ShownUnit::exponent(double base_exponent) const noexcept {
  // Dividing by the factor subtracts its logarithm: with a factor of 1000, exponent 434 becomes
  // 431.
  return base_exponent - std::log10(unit_.factor);
}

}  // namespace ov::formula
