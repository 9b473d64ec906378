// What solving a formula capability for its target can come to: one verified value, or the
// reason there is none. The texts are written by formula_texts.h, the answer by the formula
// path of solve.
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace ov::formula {

struct Solved {
  double value;
  double error_bound;  // absolute; +infinity when nothing better is known, never NaN
};
// A given quantity breaks its own sign word.
struct InputSignViolation {
  double value;
  std::string quantity;
};
// Values exist, but none has the sign the target's word asks for.
struct NoAdmissibleValue {
  std::string target;
  std::vector<double> rejected;
};
// No solved form for the target, or no real candidate survived.
struct NoRealValue {
  std::string target;
};
// Two or more distinct verified values.
struct SeveralValues {
  std::string target;
  std::vector<double> values;
};
// The value is about 10^exponent: beyond the double range, or effectively zero.
struct OutOfRange {
  double exponent;
  std::string target;
};
// Neither the value nor its decimal order of magnitude can be trusted.
struct Unreliable {
  std::string target;
};
// The value overflows and its sign breaks the target's sign word.
struct HugeWrongSign {
  double sign;
  double exponent;
  std::string target;
};

}  // namespace ov::formula

namespace ov {

using FormulaOutcome =
    std::variant<formula::Solved, formula::InputSignViolation, formula::NoAdmissibleValue,
                 formula::NoRealValue, formula::SeveralValues, formula::OutOfRange,
                 formula::Unreliable, formula::HugeWrongSign>;

}  // namespace ov
