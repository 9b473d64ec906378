/*
 * Chooses the values at which one input is varied around the number entered for it, and the order
 * and wording to go with them. A range is derived from the entered value and cut to the input's
 * limits, then samples are laid over it by the first rule that applies: preset values, lattice,
 * step, whole numbers, logarithmic or even spacing. The entered value is put in afterwards if the
 * samples missed it. Both the range and the samples depend on the order in which the input's
 * options are tested.
 */
#include "figures/sweep.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "figures/figure_text.h"

namespace ov::figures {
namespace {

// Relative, so 50 is matched within 5e-11; the floor keeps the tolerance above zero when v is 0.
double tolerance_of(double v) { return std::max(std::fabs(v), 1e-300) * 1e-12; }

// Converting a double beyond the integer's range is undefined, so large spans are capped first;
// NaN and negative spans give 0.
std::uint64_t saturating_count(double span) {
  if (!(span > 0)) return 0;
  if (span >= 18446744073709551615.0) return UINT64_MAX;
  return static_cast<std::uint64_t>(span);
}

// n values spread over low..high, each moved to the nearest admitted value v + m / per_unit
// inside the range; a value reached twice is taken once. When v is itself a whole number of
// steps from zero, each value is (v * per_unit + m) / per_unit, which multiplies back to a
// whole number exactly.
std::vector<double> lattice_samples(double v, double per_unit, std::uint64_t n, double low, double high) {
  const double steps_from_zero = v * per_unit;
  const bool on_zero_lattice = std::fabs(steps_from_zero - std::round(steps_from_zero)) <= 1e-9 * std::fabs(steps_from_zero);
  // The range in whole steps from v, with a little slack so that rounding does not lose an end.
  // For v = 3, two steps per unit and 0.75..5.25 this is -4..4; four samples then become 1, 2, 4
  // and 5.
  const double first = std::ceil((low - v) * per_unit - 1e-9), last = std::floor((high - v) * per_unit + 1e-9);
  std::vector<double> samples;
  if (!(first <= last)) return samples;
  const double divisor = n <= 1 ? 1 : static_cast<double>(n - 1);
  for (std::uint64_t i = 0; i < n; ++i) {
    const double t = low + static_cast<double>(i) * (high - low) / divisor;
    const double m = std::clamp(std::round((t - v) * per_unit), first, last);
    const double x = on_zero_lattice ? (std::round(steps_from_zero) + m) / per_unit : v + m / per_unit;
    // The targets rise with i, so equal values are neighbours and comparing with the last one is
    // enough.
    if (samples.empty() || x != samples.back()) samples.push_back(x);
  }
  return samples;
}

std::vector<double> raw_samples(const SweepInput& sweep, std::uint64_t n, double low, double high) {
  const double v = sweep.entered;
  std::vector<double> samples;
  // Preset values disregard both n and the range; the first 64 finite ones are taken in their
  // given order.
  if (sweep.preset_values) {
    for (double x : *sweep.preset_values) {
      if (std::isfinite(x) && samples.size() < 64) samples.push_back(x);
    }
  } else if (sweep.lattice) {
    return lattice_samples(v, *sweep.lattice, n, low, high);
  } else if (sweep.step) {
    // Between 1 and 8 steps go to each side: n = 9 gives 4, hence up to nine values, and n = 1
    // still gives up to three.
    const std::int64_t m = static_cast<std::int64_t>(std::max<std::uint64_t>(std::min<std::uint64_t>(n / 2, 8), 1));
    for (std::int64_t k = -m; k <= m; ++k) {
      const double x = v + static_cast<double>(k) * *sweep.step;
      if (low <= x && x <= high) samples.push_back(x);
    }
  } else if (sweep.integer) {
    const std::uint64_t count = saturating_count(high - low) == UINT64_MAX ? UINT64_MAX : saturating_count(high - low) + 1;
    // The stride is the count divided by n, rounded up. For 30..70 and n = 10, 41 whole numbers
    // give stride 5 and the nine values 30, 35, ..., 70.
    const std::uint64_t stride = std::max<std::uint64_t>((count + n - 1) / std::max<std::uint64_t>(n, 1), 1);
    for (std::uint64_t k = 0; k * stride < count && samples.size() < n; ++k) {
      samples.push_back(low + static_cast<double>(k * stride));
    }
  } else if (sweep.log_scale && low > 0) {
    // Equal ratios between neighbours: 1..100 with n = 3 gives 1, 10, 100. A single sample takes
    // divisor 1 to avoid 0 / 0 and lands on low.
    const double divisor = n == 1 ? 1 : static_cast<double>(n - 1);
    for (std::uint64_t i = 0; i < n; ++i) samples.push_back(low * std::pow(high / low, static_cast<double>(i) / divisor));
  } else {
    const double divisor = n == 1 ? 1 : static_cast<double>(n - 1);
    for (std::uint64_t i = 0; i < n; ++i) samples.push_back(low + static_cast<double>(i) * (high - low) / divisor);
  }
  return samples;
}

}  // namespace

std::pair<double, double> sweep_range(const SweepInput& sweep) {
  const double v = sweep.entered;
  double low, high;
  if (sweep.step) {
    low = v - 8 * *sweep.step;
    high = v + 8 * *sweep.step;
  } else if (sweep.log_scale && v > 0) {
    low = v / 10;
    high = v * 10;
  } else if (sweep.wide_range) {
    const double w = v == 0 ? 3 * sweep.zero_scale : 2 * std::fabs(v);
    low = v - w;
    high = v + w;
  } else if (sweep.integer && v >= 10) {
    low = v - 20;
    high = v + 20;
  } else if (sweep.integer) {
    // At least 4 to either side, but a value that is not negative does not reach below zero: 3
    // gives 0..7.
    const double w = std::max(std::ceil(0.75 * std::fabs(v)), 4.0);
    high = v + w;
    low = v < 0 ? v - w : std::max(v - w, 0.0);
  } else if (v != 0) {
    // Min and max keep the ends in order for negative values: 4 gives 1..7 and -4 gives -7..-1.
    low = std::min(0.25 * v, 1.75 * v);
    high = std::max(0.25 * v, 1.75 * v);
  } else {
    low = -sweep.zero_scale;
    high = sweep.zero_scale;
  }
  if (sweep.low && !std::isnan(*sweep.low)) low = std::max(low, *sweep.low);
  if (sweep.high && !std::isnan(*sweep.high)) high = std::min(high, *sweep.high);
  // Limits that leave no span get one reopened upwards from low: 5..5 becomes 5..9 for a
  // whole-number input.
  if (!(low < high)) high = low + (sweep.integer ? 4 : sweep.zero_scale);
  return {low, high};
}

std::vector<double> sweep_sample_values(const SweepInput& sweep, std::uint64_t count) {
  const auto [low, high] = sweep_range(sweep);
  std::vector<double> samples = raw_samples(sweep, count, low, high);
  const double v = sweep.entered;
  const double tolerance = tolerance_of(v);
  const bool has_entered = std::any_of(samples.begin(), samples.end(),
                                       [&](double x) { return std::fabs(x - v) <= tolerance; });
  // Adding the entered value can make the result one longer than `count`. Sorting happens only
  // then, so preset values that already contain it keep their order.
  if (!has_entered) {
    samples.push_back(v);
    std::stable_sort(samples.begin(), samples.end());
  }
  return samples;
}

// The ends come first, then midpoints of ever smaller intervals, so the early entries already span
// the whole range: five samples are visited as 0, 4, 2, 1, 3. Intervals share only ends that are
// already listed, so no index comes twice.
std::vector<std::uint64_t> evaluation_order(std::uint64_t count) {
  std::vector<std::uint64_t> order;
  if (count == 0) return order;
  order.push_back(0);
  if (count > 1) order.push_back(count - 1);
  std::deque<std::pair<std::uint64_t, std::uint64_t>> queue{{0, count - 1}};
  while (!queue.empty()) {
    const auto [a, b] = queue.front();
    queue.pop_front();
    const std::uint64_t m = a + (b - a) / 2;
    // Neighbouring or equal ends have no index between them, which is what ends the halving.
    if (m == a || m == b) continue;
    order.push_back(m);
    queue.emplace_back(a, m);
    queue.emplace_back(m, b);
  }
  return order;
}

std::string input_label(const SweepInput& sweep) {
  if (sweep.text_number) return "the number in " + sweep.name;
  if (!sweep.is_element) return sweep.name;
  if (!sweep.is_matrix) return sweep.name + "[" + std::to_string(sweep.element_index + 1) + "]";
  // Elements are counted row by row from zero and shown from one: index 5 with 3 columns is [2,3].
  // Zero columns count as one so that the division is defined.
  const std::uint64_t columns = sweep.columns == 0 ? 1 : sweep.columns;
  return sweep.name + "[" + std::to_string(sweep.element_index / columns + 1) + "," +
         std::to_string(sweep.element_index % columns + 1) + "]";
}

std::string input_axis_title(const SweepInput& sweep) {
  // The description is shortened before the unit is added, so the unit is not cut off.
  std::string title = shorten_at_words(capitalize_first(sweep.description), 52);
  if (!sweep.display_unit.empty() && sweep.display_unit != "1") title += " (" + sweep.display_unit + ")";
  return title;
}

}  // namespace ov::figures
