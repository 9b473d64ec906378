// Midpoint elasticities with their readings, and the point elasticity of linear
// demand. Expected digits and exact values: python3,
//   e = ((q2-q1)/((q1+q2)/2))/((x2-x1)/((x1+x2)/2))
//   F = fractions.Fraction; ((F(q2)-F(q1))/(F(q1)+F(q2)))/((F(x2)-F(x1))/(F(x1)+F(x2)))
#include <string>

#include "micro_test_support.h"

namespace ef {
namespace {

using namespace ef::testing;

// The inputs of a midpoint elasticity in parameter order: x1, q1, x2, q2.
struct Points {
  // Price or income alternates with quantity, so {10, 100, 12, 80} is a move from 100 units at 10
  // to 80 units at 12. Swapping two fields would still compile, as they share one type.
  double x1, q1, x2, q2;
};

// The stem gives the two input names their common part: "price_other" becomes price_other_1 and
// price_other_2, while the quantity names stay the same for the three capabilities.
RunResult midpoint(const char* key, const char* stem, Points p) {
  // Named locals keep the characters behind c_str() alive until run has returned.
  const std::string x1 = std::string(stem) + "_1", x2 = std::string(stem) + "_2";
  return run(key, {{x1.c_str(), num(p.x1)},
                   {"quantity_1", num(p.q1)},
                   {x2.c_str(), num(p.x2)},
                   {"quantity_2", num(p.q2)}});
}
RunResult arc(Points p) { return midpoint("arc_price_elasticity", "price", p); }
RunResult income(Points p) { return midpoint("income_elasticity", "income", p); }
RunResult cross(Points p) { return midpoint("cross_price_elasticity", "price_other", p); }

// Demand is Q = a - b * P, with the slope passed as a positive number.
RunResult point(double a, double b, double P) {
  return run("point_elasticity",
             {{"demand_intercept", num(a)}, {"demand_slope", num(b)}, {"price", num(P)}});
}

TEST(MicroElasticity, MidpointValuesAndReadings) {
  // The reading is a text output whose name differs by capability, "relationship" for the cross
  // elasticity and "classification" for the other two, so each row names it.
  struct Case {
    const char* label;
    RunResult result;
    double elasticity;
    const char* reading_output;
    const char* reading;
  };
  // The first row is (-20 / 90) / (2 / 11) = -11/9. In the unit row 0.6 is exactly twice 0.3 and
  // 0.2 exactly twice 0.1 as doubles, which makes the exact ratio -1 although the float differs.
  // The two unit rows show that the reading can't be taken from the rounded elasticity. In the
  // overflow rows 1e308 + 1.5e308 exceeds the largest double, while the halves add up to 1.25e308.
  // In the subnormal row half of 5e-324 would round to 0.
  const Case cases[] = {
      {"arc, exact -11/9", arc({10, 100, 12, 80}), -1.222222222222222, "classification", "elastic"},
      {"arc, rising with the price: 11/9", arc({10, 80, 12, 100}), 1.222222222222222,
       "classification", "elastic"},
      {"arc, equal quantities", arc({10, 100, 12, 100}), 0.0, "classification",
       "perfectly inelastic"},
      // The float rounds past -1; the exact value is -1.
      {"arc, exactly unit", arc({0.1, 0.6, 0.2, 0.3}), -1.0000000000000002, "classification",
       "unit elastic"},
      // The float rounds to -1; the exact value lies just inside it.
      {"arc, just inside unit", arc({0.3, 3.3, 1.1, 0.9}), -1.0, "classification", "inelastic"},
      {"income, exact 27/23", income({40000, 10, 50000, 13}), 1.173913043478261, "classification",
       "normal good (luxury)"},
      {"income, exactly 1", income({1, 2, 2, 4}), 1.0, "classification",
       "normal good (necessity)"},
      {"income, negative", income({40000, 10, 50000, 8}), -1.0, "classification",
       "inferior good"},
      {"income, equal quantities", income({40000, 10, 50000, 10}), 0.0, "classification",
       "neutral"},
      {"cross, exact 9/11", cross({2, 100, 2.5, 120}), 0.8181818181818182, "relationship",
       "substitutes"},
      {"cross, negative", cross({2, 100, 2.5, 80}), -1.0, "relationship", "complements"},
      {"cross, equal quantities", cross({2, 100, 2.5, 100}), 0.0, "relationship", "independent"},
      // q1 + q2 (or p1 + p2) overflows: the means come from halved operands.
      {"arc, quantities past the float range", arc({1, 1e308, 2, 1.5e308}), 0.6000000000000001,
       "classification", "inelastic"},
      {"arc, prices past the float range", arc({1e308, 100, 1.5e308, 80}), -0.5555555555555555,
       "classification", "inelastic"},
      // p1 + p2 subnormal, where halving rounds: 2 (p2 - p1) / (p1 + p2) instead.
      {"arc, subnormal prices", arc({5e-324, 100, 1e-323, 80}), -0.3333333333333333,
       "classification", "inelastic"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    expect_solved(c.result, {});
    double e = output(c.result, "elasticity");
    // Compared without a tolerance, because -1.0 and -1.0000000000000002 are different expected
    // results in this table.
    EXPECT_EQ(e, c.elasticity) << shortest(e);
    EXPECT_EQ(text_output(c.result, c.reading_output), c.reading);
  }
  // These indices point at the "exact -11/9" and "exactly unit" rows, so a row inserted before
  // either one shifts them.
  EXPECT_EQ(output(cases[0].result, "abs_elasticity"), 1.222222222222222);
  EXPECT_EQ(output(cases[3].result, "abs_elasticity"), 1.0000000000000002);
}

TEST(MicroElasticity, PointOnLinearDemand) {
  // At price 20 the quantity is 100 - 2 * 20 = 60, the elasticity -2 * 20 / 60 = -0.667 and the
  // revenue 20 * 60 = 1200. Revenue peaks at a / (2b) = 25 whatever the price. Near the choke
  // price the quantity in the divisor is close to 0, which drives the elasticity to about -4999.
  const WorkedExample cases[] = {
      {"price 20", point(100, 2, 20),
       {{"quantity", 60.0},
        {"elasticity", -0.6666666666666666},
        {"revenue", 1200.0},
        {"revenue_maximizing_price", 25.0}}},
      {"just below the choke price", point(100, 2, 49.99),
       {{"quantity", 0.01999999999999602},
        {"elasticity", -4999.000000000995},
        {"revenue", 0.9997999999998012},
        {"revenue_maximizing_price", 25.0}}},
  };
  expect_exact_examples(cases);
}

TEST(MicroElasticity, RefusedInputs) {
  const char* kChoke = "invalid: the price is at or above the choke price a/b: nothing is demanded";
  // The inputs are checked in parameter order and the difference last, so equal prices with a
  // quantity of 0 report the quantity. For point the choke price is 100 / 2 = 50, and 50 itself is
  // refused because the quantity there is 0, which the elasticity would divide by.
  const Outcome cases[] = {
      {arc({NAN, 100, 12, 80}), "invalid: price_1 must be a finite number"},
      {arc({0, 100, 12, 80}), "invalid: price_1 must be positive"},
      {arc({10, INFINITY, 12, 80}), "invalid: quantity_1 must be a finite number"},
      {arc({10, -100, 12, 80}), "invalid: quantity_1 must be positive"},
      {arc({10, 100, NAN, 80}), "invalid: price_2 must be a finite number"},
      {arc({10, 100, 0, 80}), "invalid: price_2 must be positive"},
      {arc({10, 100, 12, INFINITY}), "invalid: quantity_2 must be a finite number"},
      {arc({10, 100, 10, 0}), "invalid: quantity_2 must be positive"},  // before the difference
      {arc({10, 100, 10, 80}), "invalid: the two prices must differ"},
      {income({-1, 10, 50000, 13}), "invalid: income_1 must be positive"},
      {income({40000, 10, NAN, 13}), "invalid: income_2 must be a finite number"},
      {income({40000, 10, 40000, 13}), "invalid: the two incomes must differ"},
      {cross({0, 100, 2.5, 120}), "invalid: price_other_1 must be positive"},
      {cross({2, 100, INFINITY, 120}), "invalid: price_other_2 must be a finite number"},
      {cross({2, 100, 2, 120}), "invalid: the two price others must differ"},
      {point(NAN, 2, 20), "invalid: demand_intercept must be a finite number"},
      {point(100, 0, 20), "invalid: demand_slope must be positive"},
      {point(100, 2, -20), "invalid: price must be positive"},
      {point(100, 2, 60), kChoke},
      {point(100, 2, 50), kChoke},  // exactly a/b
  };
  expect_outcomes(cases);
}

}  // namespace
}  // namespace ef
