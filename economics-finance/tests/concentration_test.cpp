// Herfindahl-Hirschman index and Gini coefficient. Expected digits: python3,
//   t=math.fsum(xs); s=[x/t for x in xs]; h=math.fsum([v*v for v in s])
//   cr4=100*math.fsum(sorted(s, reverse=True)[:4])
//   x=sorted(xs); n=len(x); math.fsum([(2*i-n-1)*v for i, v in enumerate(x, 1)])/(n*math.fsum(x))
#include "micro_test_support.h"

namespace ef {
namespace {

using namespace ef::testing;

// Shares may be in any unit, percent, fractions or sales, since the results depend only on their
// proportions.
RunResult herfindahl(std::vector<double> shares) {
  return run("herfindahl_index", {{"market_shares", numbers(std::move(shares))}});
}
RunResult gini(std::vector<double> incomes) {
  return run("gini_coefficient", {{"incomes", numbers(std::move(incomes))}});
}

TEST(MicroConcentration, Herfindahl) {
  // Each share is divided by the total before squaring: 40, 30, 20, 10 give 0.16 + 0.09 + 0.04 +
  // 0.01 = 0.3, so hhi is 3000 and equivalent_firms 1 / 0.3. For 40 and 30 the total is 70, giving
  // 2500 / 4900 = 0.5102. With six firms cr4 is 30 + 25 + 20 + 10 = 85, counting just one of the
  // two tens. A zero share adds nothing, so two equal firms remain equivalent to 2.
  const WorkedExample cases[] = {
      {"percent", herfindahl({40, 30, 20, 10}),
       {{"hhi", 3000.0000000000005},
        {"hhi_fraction", 0.30000000000000004},
        {"cr4", 100.0},
        {"equivalent_firms", 3.333333333333333}}},
      {"fractions give the same", herfindahl({0.4, 0.3, 0.2, 0.1}),
       {{"hhi", 3000.0000000000005},
        {"hhi_fraction", 0.30000000000000004},
        {"cr4", 100.0},
        {"equivalent_firms", 3.333333333333333}}},
      {"rescaled when not adding up to 100", herfindahl({40, 30}),
       {{"hhi", 5102.040816326529},
        {"hhi_fraction", 0.510204081632653},
        {"cr4", 100.0},
        {"equivalent_firms", 1.9600000000000004}}},
      {"one firm", herfindahl({100}),
       {{"hhi", 10000.0}, {"hhi_fraction", 1.0}, {"cr4", 100.0}, {"equivalent_firms", 1.0}}},
      {"six firms: cr4 takes the four largest", herfindahl({5, 30, 10, 25, 10, 20}),
       {{"hhi", 2150.0},
        {"hhi_fraction", 0.215},
        {"cr4", 85.0},
        {"equivalent_firms", 4.651162790697675}}},
      {"a zero share", herfindahl({0, 50, 50}), {{"hhi", 5000.0}, {"equivalent_firms", 2.0}}},
      // Proportions only: a total past the float range is scaled back into it.
      {"sales past the float range", herfindahl({1e308, 1e308}),
       {{"hhi", 5000.0}, {"cr4", 100.0}, {"equivalent_firms", 2.0}}},
  };
  expect_exact_examples(cases);
}

TEST(MicroConcentration, Gini) {
  // Sorted incomes get the weights 2i - n - 1, for four households -3, -1, 1 and 3: 315000 / (4 x
  // 225000) = 0.35. When one of n holds everything the result is (n - 1) / n, hence 0.5 and 0.75,
  // not 1. The subnormal incomes are 1, 2 and 3 times the smallest positive double, so they must
  // give the same 4 / 18 as the row 3, 1, 2.
  const WorkedExample cases[] = {
      {"four households", gini({20000, 35000, 50000, 120000}), {{"gini", 0.35}}},
      {"any order", gini({120000, 20000, 50000, 35000}), {{"gini", 0.35}}},
      {"equal", gini({5, 5}), {{"gini", 0.0}}},
      {"one of two holds all", gini({10, 0}), {{"gini", 0.5}}},
      {"one of four holds all", gini({0, 0, 0, 10}), {{"gini", 0.75}}},
      {"1, 2, 3", gini({3, 1, 2}), {{"gini", 0.2222222222222222}}},
      // (1e308 - 1e307) / (2 (1.1e308)) = 9 / 22, with the total past the float range.
      {"incomes past the float range", gini({1e308, 1e307}), {{"gini", 0.4090909090909091}}},
      {"subnormal incomes", gini({5e-324, 1e-323, 1.5e-323}), {{"gini", 0.2222222222222222}}},
  };
  expect_exact_examples(cases);
}

TEST(MicroConcentration, RefusedInputs) {
  // A negative value and a zero total share one text; a zero total would leave nothing to divide
  // by.
  const char* kShares = "invalid: shares (or sales) must be non-negative with a positive total";
  const char* kIncomes = "invalid: incomes must be non-negative with a positive total";
  // Rows with two faults fix the order of the checks: 40, INFINITY, -1 is reported as not finite,
  // not as negative. The values 60, 50, -10 add up to 100, so the sign of the single values must
  // be tested and not just the total. One income of 50000 is refused for the count alone.
  const Outcome cases[] = {
      {herfindahl({}), "invalid: market_shares needs at least 1 values"},
      {herfindahl({40, NAN}), "invalid: market_shares must be a finite number"},
      {herfindahl({40, INFINITY, -1}), "invalid: market_shares must be a finite number"},
      {herfindahl({0, 0, 0}), kShares},
      {herfindahl({60, 50, -10}), kShares},  // negative even with a positive total
      {run("herfindahl_index", {{"market_shares", num(40)}}),
       "invalid: market_shares needs at least 1 values"},  // a bare number
      {gini({50000}), "invalid: incomes needs at least 2 values"},
      {gini({1, -INFINITY}), "invalid: incomes must be a finite number"},
      {gini({0, 0}), kIncomes},
      {gini({10, -1, 5}), kIncomes},
  };
  expect_outcomes(cases);
}

}  // namespace
}  // namespace ef
