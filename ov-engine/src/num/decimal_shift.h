// Moving the decimal point of a number a person wrote, as they would with a pencil.
#pragma once

namespace ov::num {

// The double nearest to x's decimal text with its point moved `places` to the left: x is
// taken as the shortest text that reads back as it (the number as written), so a percent
// becomes its fraction without the rounding of a division: 7.2 -> 0.072, where 7.2 / 100
// gives 0.07200000000000001. Infinities and NaN are returned as they are; a result below
// the smallest double is 0 of x's sign.
[[nodiscard]] double shift_point_left(double x, int places);

}  // namespace ov::num
