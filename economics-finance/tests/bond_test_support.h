// Running the coupon-bond capabilities, whose inputs are mostly the same five.
#pragma once

#include <cmath>
#include <vector>

#include "procedure_test_support.h"

namespace ef::testing {

// face, coupon_rate, ytm, years and frequency: NaN leaves the frequency out.
struct CouponBond {
  double face, coupon_rate, ytm, years;
  double frequency = NAN;
};

// A frequency as a request gives it: a whole one as an integer, 2.5 as a number.
inline void add_frequency(std::vector<Given>& given, double frequency) {
  if (std::isnan(frequency)) return;
  double whole = std::trunc(frequency);
  given.push_back({"frequency", whole == frequency ? integer(static_cast<int64_t>(whole)) : num(frequency)});
}

inline RunResult run_given(const char* key, const std::vector<Given>& given) {
  ov::CoercedInputs inputs;
  for (const Given& g : given) inputs.insert_or_assign(g.name, g.value);
  RunResult r{model_runner(key, inputs), key, {}};
  for (const Given& g : given) r.given.push_back({g.name, as_given(g.value)});
  return r;
}

// The bond's inputs followed by `extra` (yield_change, or price in place of ytm).
inline std::vector<Given> given_bond(const CouponBond& b, std::vector<Given> extra = {}) {
  std::vector<Given> given = {{"face", num(b.face)},
                              {"coupon_rate", num(b.coupon_rate)},
                              {"ytm", num(b.ytm)},
                              {"years", num(b.years)}};
  add_frequency(given, b.frequency);
  given.insert(given.end(), extra.begin(), extra.end());
  return given;
}

inline RunResult run_bond(const char* key, const CouponBond& b) {
  return run_given(key, given_bond(b));
}

inline RunResult run_price_change(const CouponBond& b, double yield_change) {
  return run_given("bond_price_change", given_bond(b, {{"yield_change", num(yield_change)}}));
}

// bond_ytm takes the price in place of the yield.
inline RunResult run_ytm(double price, double face, double coupon_rate, double years,
                         double frequency = NAN) {
  std::vector<Given> given = {{"price", num(price)},
                              {"face", num(face)},
                              {"coupon_rate", num(coupon_rate)},
                              {"years", num(years)}};
  add_frequency(given, frequency);
  return run_given("bond_ytm", given);
}

}  // namespace ef::testing
