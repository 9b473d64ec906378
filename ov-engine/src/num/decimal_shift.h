// Moving the decimal point of a number a person wrote, as they would with a pencil.
#pragma once

namespace ov::num {

// The double nearest to x's decimal text with its point moved `places` to the left: x is
// taken as the shortest text that reads back as it (the number as written), so a percent
// becomes its fraction without the rounding of a division: 7.2 -> 0.072, where 7.2 / 100
// gives 0.07200000000000001. Infinities and NaN are returned as they are; a result below
// the smallest double is 0 of x's sign.
[[nodiscard]] double shift_point_left(double x, int places);

// The double nearest to x's decimal text divided by a whole number, rounded once: 0.036 / 12
// is 0.003, where the division of doubles gives 0.0029999999999999996, and 0.199 / 12 the
// double nearest 199/12000, where the division gives one step above it.
[[nodiscard]] double divide_as_written(double x, long long divisor);

// The double nearest to x's decimal text times `times` over `per`, each taken exactly and
// rounded once: 7 months in years (7 x 1 / 12) is the double nearest 7/12.
[[nodiscard]] double scale_as_written(double x, double times, double per);

}  // namespace ov::num
