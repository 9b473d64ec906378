// Ranges, sample values and names of a swept input, and the coarse-to-fine order in which
// samples are computed.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "figures/figure_types.h"

namespace ov::figures {

// (low, high): 8 steps either side, a decade either side, a wide band, whole numbers
// around the entered value, or 0.25 to 1.75 times it; clamped to the bounds.
[[nodiscard]] std::pair<double, double> sweep_range(const SweepInput& sweep);

// Increasing sample values over the range, the entered value always among them; preset
// values when the sweep has them.
[[nodiscard]] std::vector<double> sweep_sample_values(const SweepInput& sweep, std::uint64_t count);

// 0, count - 1, then midpoints breadth first: 9 gives 0 8 4 2 6 1 3 5 7.
[[nodiscard]] std::vector<std::uint64_t> evaluation_order(std::uint64_t count);

// "rate", "weights[2]", "cov[2,3]" or "the number in name".
[[nodiscard]] std::string input_label(const SweepInput& sweep);
// The description, capitalised and shortened to 52 characters, with " (unit)".
[[nodiscard]] std::string input_axis_title(const SweepInput& sweep);

}  // namespace ov::figures
