// Moving the decimal point of a number a person wrote, as they would with a pencil.
#pragma once

namespace ov::num {

// The double nearest to x's decimal text with its point moved `places` to the left: x is
// taken as the shortest text that reads back as it (the number as written), so a percent
// becomes its fraction without the rounding of a division: 7.2 -> 0.072, where 7.2 / 100
// gives 0.07200000000000001. Infinities and NaN are returned as they are; a result below
// the smallest double is 0 of x's sign.
[[nodiscard]] double shift_point_left(double x, int places);

// x's decimal text divided by a whole number, where the quotient's decimals end: 0.036 / 12
// is 0.003, where the division of doubles gives 0.0029999999999999996. A quotient without
// an end (0.05 / 12) is the division of doubles.
[[nodiscard]] double divide_as_written(double x, long long divisor);

}  // namespace ov::num
