/*
 * Runs economics procedures by key with named inputs and compares what comes back with fixed
 * doubles and fixed outcome texts. Small builders turn plain numbers into a call to run, and each
 * table row stores the finished result, so a whole table is computed before a helper loops over
 * it. Rows that must succeed go to expect_exact_answers, which demands the same names, order and
 * values; rows that must not go to expect_refusals, which looks at the outcome text alone. One
 * test bypasses run and calls the basket kernels directly. The only state the tests share is a
 * pair of constants.
 */
#include <cmath>
#include <string>
#include <vector>

#include "procedure_test_support.h"
#include "procedures/price_baskets.h"
#include "procedures/script.h"

namespace ef {
namespace {

using namespace ef::testing;

// NaN compares false with every number, so a check written as "x <= 0 is refused" would let it
// through. The rows that use it expect the "finite number" message, not the "positive" one.
const double kNaN = NAN;
// Positive infinity would pass a plain positivity check. Its negative fails both checks, and the
// price_y row expects the finite message for it, which fixes the finite check ahead of the sign
// check.
const double kInf = INFINITY;

// Each answer verified with residual 0, with exactly these outputs in this order
// (so an optional output is present exactly when listed) and these exact doubles,
// and the same numbers through solve.
void expect_exact_answers(std::span<const WorkedExample> examples) {
  for (const WorkedExample& c : examples) {
    // Every row fails at the same source lines, so the label is what tells a reader which row
    // broke.
    SCOPED_TRACE(c.label);
    // Must stay fatal: std::get below throws when the result holds another alternative. A failure
    // here also returns from the helper, so the rows after it are not examined.
    ASSERT_EQ(outcome_of(c.result), "solved");
    EXPECT_EQ(residual_of(c.result), 0.0);
    // Names are collected apart from values: values are looked up by name, which would not notice
    // a changed order or an extra output.
    std::vector<std::string> names, expected_names;
    for (const auto& [name, value] : std::get<ov::ProcedureSolved>(c.result).outputs) {
      names.push_back(name);
    }
    for (const Expected& e : c.expected) {
      expected_names.push_back(e.output);
      // Plain equality with no tolerance, so a change in the order of operations that moves the
      // last bit fails here. Recompute the expected digits when a formula is rearranged.
      EXPECT_EQ(output(c.result, e.output), e.value) << e.output;
    }
    // Comparing the whole vectors catches additions as well as omissions: an inflation_adjustment
    // run without an amount fails if it lists real_value.
    EXPECT_EQ(names, expected_names);
    expect_through_solve(c.result, c.expected);
  }
}

// One call that must not be solved. The result is already computed when the table is built, so a
// crash inside a procedure happens before any label has been traced.
struct Refusal {
  const char* label;
  ov::ProcedureResult result;
  // The full text is compared, so rewording a message breaks its rows. The overflow row expects a
  // further text, "an output beyond the doubles".
  std::string outcome;  // outcome_of: "invalid: <message>" or "no answer"
};

void expect_refusals(std::span<const Refusal> cases) {
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.label);
    // Non-fatal, so one mismatch does not hide the rows that follow.
    EXPECT_EQ(outcome_of(c.result), c.outcome);
  }
}

// The five arguments are all doubles, so the compiler won't notice two of them swapped; the order
// is exponents, income, prices. Rows that need an input of another kind, such as text, call run
// themselves.
RunResult cobb_douglas(double alpha, double beta, double income, double px, double py) {
  return run("cobb_douglas_demand", {{"alpha", num(alpha)},
                                     {"beta", num(beta)},
                                     {"income", num(income)},
                                     {"price_x", num(px)},
                                     {"price_y", num(py)}});
}

// price_indices and gdp_deflator take the same four inputs, so the key alone picks the procedure.
// The arguments are already coerced inputs, not vectors, which lets a row pass a single number
// where a list belongs.
RunResult basket(const char* key, ov::CoercedInput p0, ov::CoercedInput q0, ov::CoercedInput p1,
                 ov::CoercedInput q1) {
  return run(key, {{"base_prices", p0},
                   {"base_quantities", q0},
                   {"current_prices", p1},
                   {"current_quantities", q1}});
}

// Both optional inputs are sent even when the caller leaves them out, so this helper can't show
// what the procedure does without them. The "defaults" row calls run directly for that reason.
// Note that g comes before A.
RunResult solow(double s, double n, double delta, double alpha, double g = 0.0, double A = 1.0) {
  return run("solow_steady_state", {{"saving_rate", num(s)},
                                    {"population_growth", num(n)},
                                    {"depreciation", num(delta)},
                                    {"alpha", num(alpha)},
                                    {"technology_growth", num(g)},
                                    {"productivity", num(A)}});
}

// Expected values: python3 following each formula in its order of operations, e.g.
// x=((a/(a+b))*M)/px; math.fsum([p*q for p, q in zip(p1, q0)]); (1+i)/(1+pi)-1.

TEST(MacroDemand, WorkedExamples) {
  // In the first row the share is 0.3 / (0.3 + 0.7) = 0.3, so x = 0.3 * 1000 / 10 = 30, y = 0.7 *
  // 1000 / 20 = 35 and utility = 30^0.3 * 35^0.7. The second row shows that the exponents are
  // normalised for the shares but not for utility: the share is 1 / 2, giving x = 25 and y = 10,
  // while utility is 25 * 10 = 250 and not its square root.
  const WorkedExample cases[] = {
      {"exponents add to 1",
       cobb_douglas(0.3, 0.7, 1000, 10, 20),
       {{"x", 30.0}, {"y", 35.0}, {"utility", 33.41827337938254}, {"share_x", 0.3}}},
      {"exponents add to 2",
       cobb_douglas(1, 1, 100, 2, 5),
       {{"x", 25.0}, {"y", 10.0}, {"utility", 250.0}, {"share_x", 0.5}}},
  };
  expect_exact_answers(cases);
}

TEST(MacroDemand, RefusedInputs) {
  // The order of the checks is part of what is tested: with alpha and price_x both 0, the message
  // must name alpha. Text is refused even when it reads as a number, as "0.7" does. In the last
  // row each input is acceptable by itself, but x is about 999 and 999^1000 is far above the
  // largest double, near 1.8e308.
  const Refusal cases[] = {
      {"alpha NaN", cobb_douglas(kNaN, 0.7, 1000, 10, 20),
       "invalid: alpha must be a finite number"},
      {"alpha wins over price_x", cobb_douglas(0, 0.7, 1000, 0, 20),
       "invalid: alpha must be positive"},
      {"beta text",
       run("cobb_douglas_demand", {{"alpha", num(0.3)},
                                   {"beta", text("0.7")},
                                   {"income", num(1000)},
                                   {"price_x", num(10)},
                                   {"price_y", num(20)}}),
       "invalid: beta must be a finite number"},
      {"beta negative", cobb_douglas(0.3, -0.7, 1000, 10, 20), "invalid: beta must be positive"},
      {"income inf", cobb_douglas(0.3, 0.7, kInf, 10, 20),
       "invalid: income must be a finite number"},
      {"income 0", cobb_douglas(0.3, 0.7, 0, 10, 20), "invalid: income must be positive"},
      {"price_x NaN", cobb_douglas(0.3, 0.7, 1000, kNaN, 20),
       "invalid: price_x must be a finite number"},
      {"price_x 0", cobb_douglas(0.3, 0.7, 1000, 0, 20), "invalid: price_x must be positive"},
      {"price_y -inf", cobb_douglas(0.3, 0.7, 1000, 10, -kInf),
       "invalid: price_y must be a finite number"},
      {"price_y negative", cobb_douglas(0.3, 0.7, 1000, 10, -2),
       "invalid: price_y must be positive"},
      {"utility overflows", cobb_douglas(1000, 1, 1000, 1, 1), "an output beyond the doubles"},
  };
  expect_refusals(cases);
}

// Calls the kernels without the procedure around them, to pin conversions and summation that the
// rounded outputs of a full run could hide.
TEST(MacroPrices, BasketKernels) {
  // Ints and tuples come back as lists of floats.
  PyResult<PriceBasket> b =
      price_quantity_baskets(make_tuple({I(2), I(5)}), make_list({I(1), F(0.0)}),
                             make_list({F(3.0), I(6)}), make_tuple({F(0.0), I(4)}));
  // Fatal because value() is read straight afterwards.
  ASSERT_TRUE(b.ok());
  // Two of the arguments were tuples and two were lists, with ints and floats mixed, so all four
  // fields are checked.
  for (const PyValue* list : {&b.value().base_prices, &b.value().base_quantities,
                              &b.value().current_prices, &b.value().current_quantities}) {
    // Fatal because list_cell below reads the value as a list.
    ASSERT_TRUE(list->is(PyValueTag::List));
    for (const PyValue& item : list_cell(*list).items) EXPECT_TRUE(item.is(PyValueTag::Float));
  }
  // The cost is the exact sum of the products (a plain sum gives 0.0 here), and
  // pairs beyond the shorter list are ignored.
  PyResult<PyValue> cost = basket_cost(make_float_list(std::vector{1.0, 1.0, 1.0, 7.0}),
                                       make_float_list(std::vector{1e16, 1.0, -1e16}));
  ASSERT_TRUE(cost.ok());
  // The products are 1e16, 1 and -1e16. Neighbouring doubles near 1e16 are 2 apart, so adding 1 to
  // 1e16 from left to right loses it, while exact summation keeps it. The fourth price, 7, has no
  // quantity and adds nothing.
  EXPECT_EQ(cost.value().as_float(), 1.0);
}

// Laspeyres weighs the prices with base quantities and Paasche with current ones. In the first row
// that gives (3*100 + 6*50) / (2*100 + 5*50) = 600 / 450, or 133.33, and (3*150 + 6*40) / (2*150 +
// 5*40) = 690 / 500, or 138. Fisher is the square root of their product, about 135.65. When
// quantities grow in proportion, or there is one good, the weights cancel and all three agree.
TEST(MacroPrices, WorkedExamples) {
  // In the tiny row, products near 1e-400 would become 0.0 and leave 0 / 0. The first good
  // dominates the base weights, so Laspeyres is 200; the current quantities are equal, so Paasche
  // is (2 + 4) / (1 + 4), or 120. In the first deflator row nominal GDP is 3*120 + 6*60 = 720 and
  // real GDP is 2*120 + 5*60 = 540. Real growth compares that 540 with the base year's 450, so it
  // is about 0.2 and does not depend on current prices.
  const WorkedExample cases[] = {
      {"indices",
       basket("price_indices", numbers({2, 5}), numbers({100, 50}), numbers({3, 6}),
              numbers({150, 40})),
       {{"laspeyres", 133.33333333333334}, {"paasche", 138.0}, {"fisher", 135.64659966250537}}},
      {"indices, proportional quantities",
       basket("price_indices", numbers({2, 5}), numbers({100, 50}), numbers({3, 6}),
              numbers({120, 60})),
       {{"laspeyres", 133.33333333333334},
        {"paasche", 133.33333333333334},
        {"fisher", 133.33333333333334}}},
      {"indices, unchanged prices",
       basket("price_indices", numbers({2, 5}), numbers({100, 50}), numbers({2, 5}),
              numbers({120, 60})),
       {{"laspeyres", 100.0}, {"paasche", 100.0}, {"fisher", 100.0}}},
      {"indices, one good",
       basket("price_indices", numbers({4}), numbers({10}), numbers({5}), numbers({12})),
       {{"laspeyres", 125.0}, {"paasche", 125.0}, {"fisher", 125.0}}},
      // Products that would underflow: the indices depend on neither the quantities'
      // scale nor the prices' but through their ratio.
      {"indices, tiny prices and quantities",
       basket("price_indices", numbers({1e-200, 4e-200}), numbers({1e-200, 2e-320}), numbers({2e-200, 4e-200}),
              numbers({5e-324, 5e-324})),
       {{"laspeyres", 200.0}, {"paasche", 120.0}, {"fisher", 154.91933384829667}}},
      {"indices, zero quantities allowed",
       basket("price_indices", numbers({2, 5}), numbers({100, 0}), numbers({3, 6}),
              numbers({0, 60})),
       {{"laspeyres", 150.0}, {"paasche", 120.0}, {"fisher", 134.16407864998737}}},
      {"deflator",
       basket("gdp_deflator", numbers({2, 5}), numbers({100, 50}), numbers({3, 6}),
              numbers({120, 60})),
       {{"nominal_gdp", 720.0},
        {"real_gdp", 540.0},
        {"deflator", 133.33333333333334},
        {"inflation", 0.3333333333333335},
        {"real_growth", 0.19999999999999996}}},
      {"deflator, unchanged prices",
       basket("gdp_deflator", numbers({2, 5}), numbers({100, 50}), numbers({2, 5}),
              numbers({120, 60})),
       {{"nominal_gdp", 540.0},
        {"real_gdp", 540.0},
        {"deflator", 100.0},
        {"inflation", 0.0},
        {"real_growth", 0.19999999999999996}}},
      {"deflator, one good",
       basket("gdp_deflator", numbers({4}), numbers({10}), numbers({5}), numbers({12})),
       {{"nominal_gdp", 60.0},
        {"real_gdp", 48.0},
        {"deflator", 125.0},
        {"inflation", 0.25},
        {"real_growth", 0.19999999999999996}}},
  };
  expect_exact_answers(cases);
}

TEST(MacroPrices, RefusedBaskets) {
  // Comes after the checks on each list's own contents but before the signs: a one-item list
  // holding NaN reports the NaN, while a one-item list holding -3 reports the length.
  const char* kLengths = "invalid: one price and quantity per good in each year";
  // Zero is treated differently on the two sides: a price of 0 is refused, a quantity of 0 is
  // accepted.
  const char* kSigns = "invalid: prices must be positive and quantities non-negative";
  // Single zeros are fine, as in {100, 0} above, but a year of nothing but zeros would cost 0 and
  // leave an index with a zero divisor.
  const char* kNoQuantity = "invalid: each year needs a positive quantity";
  // A valid two-good list that serves as prices or quantities, so a row differs from an accepted
  // call only in the argument it spells out.
  const auto two = [] { return numbers({2, 5}); };
  // A bare number where a list belongs gets the same message as an empty list. The last row passes
  // every input check and fails only in the arithmetic; price_indices, by contrast, solves
  // products just as small in the table above.
  const Refusal cases[] = {
      {"empty base prices", basket("price_indices", numbers({}), two(), two(), two()),
       "invalid: base_prices needs at least 1 values"},
      {"a number for a list", basket("gdp_deflator", two(), num(5), two(), two()),
       "invalid: base_quantities needs at least 1 values"},
      {"NaN price before the length test",
       basket("price_indices", two(), two(), numbers({kNaN}), two()),
       "invalid: current_prices must be a finite number"},
      {"infinite quantity", basket("price_indices", two(), two(), two(), numbers({1, kInf})),
       "invalid: current_quantities must be a finite number"},
      {"short list", basket("price_indices", two(), two(), numbers({3}), two()), kLengths},
      {"short list before signs", basket("gdp_deflator", two(), two(), numbers({-3}), two()),
       kLengths},
      {"zero price", basket("price_indices", numbers({0, 5}), two(), two(), two()), kSigns},
      {"negative quantity", basket("gdp_deflator", two(), two(), two(), numbers({1, -1})), kSigns},
      {"no base quantity", basket("price_indices", two(), numbers({0, 0}), two(), two()),
       kNoQuantity},
      {"no current quantity", basket("gdp_deflator", two(), two(), two(), numbers({0, 0})),
       kNoQuantity},
      // Every product underflows to 0.0: the division fails with ZeroDivision.
      {"zero real gdp",
       basket("gdp_deflator", numbers({1e-200}), numbers({1e-200}), numbers({1e-200}),
              numbers({1e-200})),
       "no answer"},
  };
  expect_refusals(cases);
}

TEST(MacroInflation, WorkedExamples) {
  // Three levels span two periods, so 100 to 107.12 is 0.0712 in total and sqrt(1.0712) - 1, about
  // 0.035, on average. The real value divides by the same growth: 1000 / 1.0712 is about 933.53.
  // The amount may be negative, and real_value appears only when an amount is given. For the
  // Fisher rows, (0.08 - 0.03) / 1.03 is about 0.0485 against the plain difference 0.05; near the
  // bounds the two drift apart, since (0.999 + 0.5) / 0.5 = 2.998 against 1.499.
  const WorkedExample cases[] = {
      {"series with amount",
       run("inflation_adjustment",
           {{"price_levels", numbers({100, 103, 107.12})}, {"amount", num(1000)}}),
       {{"total_inflation", 0.07120000000000015},
        {"average_inflation", 0.03498792263484907},
        {"real_value", 933.5324869305451}}},
      {"no amount",
       run("inflation_adjustment", {{"price_levels", numbers({100, 103, 107.12})}}),
       {{"total_inflation", 0.07120000000000015}, {"average_inflation", 0.03498792263484907}}},
      {"only the ends count",
       run("inflation_adjustment", {{"price_levels", numbers({100, 50, 100})}}),
       {{"total_inflation", 0.0}, {"average_inflation", 0.0}}},
      {"deflation",
       run("inflation_adjustment", {{"price_levels", numbers({200, 100})}, {"amount", num(1000)}}),
       {{"total_inflation", -0.5}, {"average_inflation", -0.5}, {"real_value", 2000.0}}},
      {"negative amount",
       run("inflation_adjustment", {{"price_levels", numbers({100, 110})}, {"amount", num(-50)}}),
       {{"total_inflation", 0.10000000000000009},
        {"average_inflation", 0.10000000000000009},
        {"real_value", -45.45454545454545}}},
      {"fisher",
       run("fisher_real_rate", {{"nominal_rate", num(0.08)}, {"inflation_rate", num(0.03)}}),
       // (i - pi) / (1 + pi): within an ulp of 0.048543689320388356, where 1.08 / 1.03 - 1
       // was three off
       {{"real_rate", 0.04854368932038835}, {"approximate_real_rate", 0.05}}},
      {"fisher near the bounds",
       run("fisher_real_rate", {{"nominal_rate", num(0.999)}, {"inflation_rate", num(-0.5)}}),
       {{"real_rate", 2.998}, {"approximate_real_rate", 1.499}}},
  };
  expect_exact_answers(cases);
}

TEST(MacroInflation, RefusedInputs) {
  // Both ends are excluded: -1 and 1 are refused, while 0.999 is solved above. The limit catches a
  // percentage typed as a whole number, such as 8 for 8%.
  const char* kNominal =
      "invalid: nominal_rate must be a decimal rate between -1 and 1 (write 5% or 0.05)";
  // Sends both rates by name. The nominal rate comes first, and a swap would still compile.
  const auto fisher = [](double i, double pi) {
    return run("fisher_real_rate", {{"nominal_rate", num(i)}, {"inflation_rate", num(pi)}});
  };
  // One level is refused because it spans no period to average over. Levels are checked before the
  // amount, so the row with NaN in both names price_levels. Each level must be above 0, wherever
  // it stands in the series.
  const Refusal cases[] = {
      {"one level", run("inflation_adjustment", {{"price_levels", numbers({100})}}),
       "invalid: price_levels needs at least 2 values"},
      {"a number for the series", run("inflation_adjustment", {{"price_levels", num(100)}}),
       "invalid: price_levels needs at least 2 values"},
      {"NaN level",
       run("inflation_adjustment", {{"price_levels", numbers({100, kNaN})}, {"amount", num(kNaN)}}),
       "invalid: price_levels must be a finite number"},
      {"zero level", run("inflation_adjustment", {{"price_levels", numbers({100, 0})}}),
       "invalid: price levels must be positive"},
      {"negative first level", run("inflation_adjustment", {{"price_levels", numbers({-1, 100})}}),
       "invalid: price levels must be positive"},
      {"infinite amount",
       run("inflation_adjustment", {{"price_levels", numbers({100, 110})}, {"amount", num(kInf)}}),
       "invalid: amount must be a finite number"},
      {"text amount",
       run("inflation_adjustment", {{"price_levels", numbers({100, 110})}, {"amount", text("5")}}),
       "invalid: amount must be a finite number"},
      {"percent typed as 8", fisher(8, 0.03), kNominal},
      {"nominal -1", fisher(-1, 0.03), kNominal},
      {"nominal 1", fisher(1, 0.03), kNominal},
      {"nominal NaN", fisher(kNaN, 0.03), "invalid: nominal_rate must be a finite number"},
      {"inflation 1", fisher(0.08, 1),
       "invalid: inflation_rate must be a decimal rate between -1 and 1 (write 5% or 0.05)"},
      {"inflation inf", fisher(0.08, kInf), "invalid: inflation_rate must be a finite number"},
  };
  expect_refusals(cases);
}

TEST(MacroMultipliers, WorkedExamples) {
  // The spending multiplier is 1 / (1 - r) with r = mpc * (1 - t) - m. In the first row r = 0.8 *
  // 0.75 - 0.1 = 0.5, giving 2, and the tax multiplier is -0.8 * 2 = -1.6. The money multiplier is
  // (1 + c) / (rr + c) = 1.2 / 0.3 = 4, while the simple one is 1 / 0.1 = 10; with c left out the
  // two agree. The stray last digits are rounding and belong to the expected values. output_change
  // and money_supply appear only when their optional amount is given.
  const WorkedExample cases[] = {
      {"spending, all inputs",
       run("spending_multiplier", {{"mpc", num(0.8)},
                                   {"tax_rate", num(0.25)},
                                   {"import_propensity", num(0.1)},
                                   {"spending_change", num(100)}}),
       {{"spending_multiplier", 2.0000000000000004},
        {"tax_multiplier", -1.6000000000000005},
        {"output_change", 200.00000000000006}}},
      {"spending, mpc alone",
       run("spending_multiplier", {{"mpc", num(0.8)}}),
       {{"spending_multiplier", 5.000000000000001}, {"tax_multiplier", -4.000000000000001}}},
      {"induced ratio exactly 0",
       run("spending_multiplier", {{"mpc", num(0.5)}, {"import_propensity", num(0.5)}}),
       {{"spending_multiplier", 1.0}, {"tax_multiplier", -0.5}}},
      {"top tax rate",
       run("spending_multiplier",
           {{"mpc", num(0.9)}, {"tax_rate", num(0.99)}, {"spending_change", num(-10)}}),
       {{"spending_multiplier", 1.0090817356205852},
        {"tax_multiplier", -0.9081735620585267},
        {"output_change", -10.090817356205852}}},
      {"money, all inputs",
       run("money_multiplier", {{"reserve_ratio", num(0.1)},
                                {"currency_ratio", num(0.2)},
                                {"monetary_base", num(1000)}}),
       {{"simple_multiplier", 10.0},
        {"money_multiplier", 3.999999999999999},
        {"money_supply", 3999.999999999999}}},
      {"money, reserve ratio alone",
       run("money_multiplier", {{"reserve_ratio", num(0.1)}}),
       {{"simple_multiplier", 10.0}, {"money_multiplier", 10.0}}},
      {"full reserves",
       run("money_multiplier", {{"reserve_ratio", num(1)}}),
       {{"simple_multiplier", 1.0}, {"money_multiplier", 1.0}}},
  };
  expect_exact_answers(cases);
}

TEST(MacroMultipliers, RefusedInputs) {
  // Both ends are refused despite the word "between": rows below expect this message for 0 and for
  // 1.
  const char* kMpc = "invalid: the marginal propensity to consume is between 0 and 1";
  // The upper end is included: a tax rate of 0.99 is solved in the worked examples, and 0.995 is
  // refused here.
  const char* kTax = "invalid: tax_rate must lie between 0 and 0.99";
  // A ratio of exactly 0 passes this check and is refused later with a message of its own, after
  // the currency ratio has been examined. That is why the pair (0, -0.1) reports the currency
  // ratio.
  const char* kReserveBounds = "invalid: reserve_ratio must lie between 0 and 1";
  // Sends three inputs every time and never a spending change, so the row about that input calls
  // run itself.
  const auto spending = [](double mpc, double t, double m) {
    return run("spending_multiplier",
               {{"mpc", num(mpc)}, {"tax_rate", num(t)}, {"import_propensity", num(m)}});
  };
  const auto money = [](double rr, double c) {
    return run("money_multiplier", {{"reserve_ratio", num(rr)}, {"currency_ratio", num(c)}});
  };
  // Inputs are judged in turn: an mpc of 1.2 hides a tax rate of 5, and a NaN tax rate hides NaN
  // imports. The induced-spending rule needs all three: 0.1 * (1 - 0) - 0.5 = -0.4 is below 0
  // although each input is in range. At the other end, a ratio of 1 would make the divisor 1 - r
  // zero.
  const Refusal cases[] = {
      {"mpc NaN", spending(kNaN, 0, 0), "invalid: mpc must be a finite number"},
      {"mpc 1.2 before the tax rate", spending(1.2, 5, 0), kMpc},
      {"mpc 0", spending(0, 0, 0), kMpc},
      {"mpc 1", spending(1, 0, 0), kMpc},
      {"tax 0.995", spending(0.8, 0.995, 0), kTax},
      {"tax negative", spending(0.8, -0.1, 0), kTax},
      {"tax NaN", spending(0.8, kNaN, kNaN), "invalid: tax_rate must be a finite number"},
      {"imports inf", spending(0.8, 0, kInf), "invalid: import_propensity must be a finite number"},
      {"imports 1", spending(0.8, 0, 1), "invalid: import_propensity must lie between 0 and 0.99"},
      {"imports exceed consumption", spending(0.1, 0, 0.5),
       "invalid: the induced-spending ratio mpc(1 - t) - m must lie in [0, 1)"},
      {"spending change NaN",
       run("spending_multiplier", {{"mpc", num(0.8)}, {"spending_change", num(kNaN)}}),
       "invalid: spending_change must be a finite number"},
      {"reserve NaN", money(kNaN, 0), "invalid: reserve_ratio must be a finite number"},
      {"reserve 1.5", money(1.5, 0), kReserveBounds},
      {"reserve negative", money(-0.1, 0), kReserveBounds},
      {"currency NaN", money(0.1, kNaN), "invalid: currency_ratio must be a finite number"},
      {"currency before the zero reserve", money(0, -0.1),
       "invalid: currency_ratio must not be negative"},
      {"zero reserve", money(0, 0.2), "invalid: the reserve ratio must be positive"},
      {"base inf",
       run("money_multiplier", {{"reserve_ratio", num(0.1)}, {"monetary_base", num(kInf)}}),
       "invalid: monetary_base must be a finite number"},
      {"base 0", run("money_multiplier", {{"reserve_ratio", num(0.1)}, {"monetary_base", num(0)}}),
       "invalid: monetary_base must be positive"},
  };
  expect_refusals(cases);
}

TEST(MacroSolow, WorkedExamples) {
  // Steady-state capital is (s * A / (n + g + delta))^(1 / (1 - alpha)). In the second row that is
  // (0.3 * 2 / 0.08)^2 = 7.5^2 = 56.25, so output is 2 * sqrt(56.25) = 15 and consumption 0.7 * 15
  // = 10.5. Golden-rule saving equals alpha, so its capital is 12.5^2 = 156.25; when s equals
  // alpha the two capitals coincide. The last row depends on grouping: (0.1 + 0.2) + 0.3 gives
  // 0.6000000000000001 in doubles, but 0.1 + (0.2 + 0.3) gives 0.6.
  const WorkedExample cases[] = {
      {"defaults",
       run("solow_steady_state", {{"saving_rate", num(0.2)},
                                  {"population_growth", num(0.01)},
                                  {"depreciation", num(0.05)},
                                  {"alpha", num(0.3)}}),
       {{"capital", 5.5843115041821845},
        {"output", 1.6752934512546553},
        {"consumption", 1.3402347610037244},
        {"golden_rule_saving", 0.3},
        {"golden_rule_capital", 9.966176578193439}}},
      {"technology and productivity",
       solow(0.3, 0.02, 0.04, 0.5, 0.02, 2),
       {{"capital", 56.25},
        {"output", 15.0},
        {"consumption", 10.5},
        {"golden_rule_saving", 0.5},
        {"golden_rule_capital", 156.25}}},
      {"saving at the golden rule, shrinking population",
       solow(0.25, -0.02, 0.05, 0.25),
       {{"capital", 16.89500554325944},
        {"output", 2.0274006651911334},
        {"consumption", 1.52055049889335},
        {"golden_rule_saving", 0.25},
        {"golden_rule_capital", 16.89500554325944}}},
      {"(n + g) + delta, not n + (g + delta)",
       solow(0.4, 0.1, 0.3, 0.5, 0.2),
       {{"capital", 0.4444444444444444},
        {"output", 0.6666666666666666},
        {"consumption", 0.39999999999999997},
        {"golden_rule_saving", 0.5},
        {"golden_rule_capital", 0.6944444444444443}}},
  };
  expect_exact_answers(cases);
}

TEST(MacroSolow, RefusedInputs) {
  // One message covers both inputs, so it doesn't say which of them is out of range.
  const char* kDecimals = "invalid: saving_rate and alpha are decimals between 0 and 1";
  // saving_rate and alpha are settled before the growth rates, so an infinite alpha is reported
  // ahead of a NaN population growth. Growth rates may be negative but depreciation must be above
  // 0. The final row has valid inputs that sum to -0.05 + 0 + 0.05 = 0, which would be the divisor
  // in the capital formula.
  const Refusal cases[] = {
      {"saving NaN", solow(kNaN, 0.01, 0.05, 0.3), "invalid: saving_rate must be a finite number"},
      {"alpha checked before population growth", solow(0.2, kNaN, 0.05, kInf),
       "invalid: alpha must be a finite number"},
      {"alpha 1.3", solow(0.2, 0.01, 0.05, 1.3), kDecimals},
      {"saving 20 for 20%", solow(20, 0.01, 0.05, 0.3), kDecimals},
      {"population NaN", solow(0.2, kNaN, 0.05, 0.3),
       "invalid: population_growth must be a finite number"},
      {"population -1", solow(0.2, -1, 0.05, 0.3),
       "invalid: population_growth must be a decimal rate between -1 and 1 (write 5% or 0.05)"},
      {"depreciation inf", solow(0.2, 0.01, kInf, 0.3),
       "invalid: depreciation must be a finite number"},
      {"depreciation 0", solow(0.2, 0.01, 0, 0.3),
       "invalid: depreciation must be a decimal rate between 0 and 1 (write 5% or 0.05)"},
      {"technology NaN", solow(0.2, 0.01, 0.05, 0.3, kNaN),
       "invalid: technology_growth must be a finite number"},
      {"technology 1", solow(0.2, 0.01, 0.05, 0.3, 1),
       "invalid: technology_growth must be a decimal rate between -1 and 1 (write 5% or 0.05)"},
      {"productivity inf", solow(0.2, 0.01, 0.05, 0.3, 0, kInf),
       "invalid: productivity must be a finite number"},
      {"productivity 0", solow(0.2, 0.01, 0.05, 0.3, 0, 0),
       "invalid: productivity must be positive"},
      {"growth and depreciation cancel", solow(0.2, -0.05, 0.05, 0.3),
       "invalid: population growth + technology growth + depreciation must be positive"},
  };
  expect_refusals(cases);
}

}  // namespace
}  // namespace ef
