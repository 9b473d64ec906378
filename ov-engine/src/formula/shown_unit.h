// The formula path computes in base units and shows every value in its kind's unit: a
// distance of 120000 m is shown as 120 when the kind's unit is km.
#pragma once

#include <string>
#include <string_view>

#include "formula/formula_texts.h"
#include "units/parse_unit.h"

namespace ov::formula {

class ShownUnit {
 public:
  // The unit of `kind` in the package's kinds. A kind the package lacks, or whose unit text
  // does not read as a unit of the kind's dimensions (a defect of the package), shows base
  // units under its text.
  ShownUnit(const Kinds& kinds, std::string_view kind);

  // The unit text as the package gives it; empty when the package lacks the kind.
  [[nodiscard]] const std::string& text() const noexcept { return text_; }
  // A value in base units as it reads in this unit.
  [[nodiscard]] double value(double base) const noexcept;
  // The decimal exponent of a value whose base-unit exponent is `base_exponent`, for values
  // beyond the range of doubles (where an offset no longer counts).
  [[nodiscard]] double exponent(double base_exponent) const noexcept;

 private:
  std::string text_;
  units::ParsedUnit unit_;
  bool difference_ = false;
};

}  // namespace ov::formula
