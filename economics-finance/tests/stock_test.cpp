/*
 * Runs the stock procedures by key (forwards, dividend discount models, CAPM and WACC) and
 * compares what comes back with recorded numbers or with the exact refusal text. Accepted inputs
 * go into arrays of worked examples. Refused inputs go through small builder functions that turn
 * positional arguments into named inputs, then to expect_refusals, which compares outcome strings.
 * The rows call the procedures while their array is being initialised, so the comparison loops
 * work on finished results and the tests share no mutable state. Some refused requests carry two
 * faults at once, which pins the order of the checks as well as their wording.
 */
#include <limits>
#include <optional>
#include <string>

#include "procedure_test_support.h"

namespace ef {
namespace {

using namespace ef::testing;

// Stands for a value that is not a number. Comparisons such as x <= 0 are false for NaN, so a
// range check alone could let it through; the rows using it expect the finite-number message
// instead.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Serves both as a bad input, refused with the same message as NaN, and as the expected residual
// of a forward too large for a double.
constexpr double kInf = std::numeric_limits<double>::infinity();

// Expected values from python3 following each formula step by step, e.g.
//   100 * math.exp(((0.05 + 0.0) - 0.02) * 0.5)
//   PV = math.fsum(d * math.exp(-r * t) for d, t in zip(D, T)); (S - PV) * math.exp(r * T)
//   math.fsum((D0 * (1 + g1) ** k) / (1 + r) ** k for k in range(1, n + 1))
TEST(StockForward, WorkedExamples) {
  // The first row gives a carry of 0.05 + 0 - 0.02 = 0.03 and a forward of 100 * e^(0.03 * 0.5) =
  // 101.511. In the fourth, the dividends are worth 0.75 * e^-0.0125 + 0.75 * e^-0.0375 = 1.46308
  // today, so the forward is (50 - 1.46308) * e^0.05 = 51.0255. Leaving out storage_cost or
  // dividend_yield counts as 0 in these rows.
  const WorkedExample examples[] = {
      {"cost of carry, storage cost absent",
       run("forward_price",
           {{"spot", num(100)}, {"rate", num(0.05)}, {"time", num(0.5)}, {"dividend_yield", num(0.02)}}),
       {{"forward", 101.51130646157189}, {"cost_of_carry", 0.030000000000000002}}},
      {"delivery now: the forward is the spot",
       run("forward_price",
           {{"spot", num(100)}, {"rate", num(0.05)}, {"time", num(0)}, {"dividend_yield", num(0.02)}}),
       {{"forward", 100}, {"cost_of_carry", 0.030000000000000002}}},
      {"negative storage cost",
       run("forward_price",
           {{"spot", num(100)}, {"rate", num(0.05)}, {"time", num(1)}, {"storage_cost", num(-0.5)}}),
       {{"forward", 63.76281516217733}, {"cost_of_carry", -0.45}}},
      {"two known dividends",
       run("forward_price_dividends", {{"spot", num(50)},
                                       {"rate", num(0.05)},
                                       {"time", num(1)},
                                       {"dividends", numbers({0.75, 0.75})},
                                       {"dividend_times", numbers({0.25, 0.75})}}),
       {{"forward", 51.02546198233436}, {"pv_dividends", 1.4630791636610274}}},
      {"a dividend at delivery and a negative one, times unsorted",
       run("forward_price_dividends", {{"spot", num(50)},
                                       {"rate", num(0.05)},
                                       {"time", num(1)},
                                       {"dividends", numbers({1.0, -0.5})},
                                       {"dividend_times", numbers({1.0, 0.5})}}),
       {{"forward", 52.07621237906342}, {"pv_dividends", 0.4635744684865477}}},
  };
  expect_worked_examples(examples);
}

// The present values are summed exactly, so the listing order cannot change PV; a
// running sum, compensated or not, gives 1e16 for the first order.
TEST(StockForward, DividendsSummedExactly) {
  // Doubles near 1e16 are 2 apart, so 1e16 + 1 lies exactly halfway between two of them and would
  // round to the even one, 1e16. The extra 1e-16 puts the exact sum just above halfway, so the
  // correctly rounded result is 1e16 + 2. Dropping that tiny term at any stage loses the
  // difference, which is why it is listed both first and third.
  const std::vector<double> orders[] = {{1e-16, 0.5, 0.5, 1e16}, {1e16, 0.5, 1e-16, 0.5}};
  for (const std::vector<double>& dividends : orders) {
    // The first dividend differs between the two orders (1e-16 and 1e16), so it is enough to tell
    // which one failed.
    SCOPED_TRACE(dividends.front());
    // A rate of 0 makes every discount factor exactly 1, so PV is the plain sum of the dividends
    // and discounting adds no rounding of its own. The spot must exceed that sum, or the request
    // would be refused.
    RunResult r = run("forward_price_dividends", {{"spot", num(1e17)},
                                                  {"rate", num(0)},
                                                  {"time", num(1)},
                                                  {"dividends", numbers(dividends)},
                                                  {"dividend_times", numbers({0.5, 0.5, 0.5, 0.5})}});
    // Compared for exact equality, because a tolerance wide enough for ordinary rounding would
    // also accept 1e16, the wrong sum.
    EXPECT_EQ(output(r, "pv_dividends"), 1.0000000000000002e16);  // math.fsum
    // Doubles near 9e16 are 16 apart, so 1e17 - (1e16 + 2) rounds to 9e16. The forward would be
    // the same with the wrong sum; the PV check above is the one that tells them apart.
    EXPECT_EQ(output(r, "forward"), 9e16);
  }
}

TEST(StockDividendDiscount, WorkedExamples) {
  // Gordon's price is the next dividend over the gap between return and growth: 2 * 1.04 / (0.1 -
  // 0.04) = 34.667. The implied return turns this round: 2.08 / 50 + 0.04 = 0.0816. With one year
  // of high growth, the dividend is 2 * 1.15 = 2.3, the terminal value 2.3 * 1.04 / 0.06 = 39.867,
  // and both are discounted by 1.1 and added to give 38.333. High growth may exceed the required
  // return because that stage ends; 200 years is the largest count accepted.
  const WorkedExample examples[] = {
      {"Gordon from the dividend just paid",
       run("gordon_growth", {{"required_return", num(0.1)}, {"growth", num(0.04)}, {"dividend", num(2)}}),
       {{"price", 34.666666666666664}, {"next_dividend", 2.08}, {"dividend_yield", 0.060000000000000005}}},
      {"Gordon from the next dividend, reported as given",
       run("gordon_growth",
           {{"required_return", num(0.1)}, {"growth", num(0.04)}, {"next_dividend", num(2.08)}}),
       {{"price", 34.666666666666664}, {"next_dividend", 2.08}, {"dividend_yield", 0.060000000000000005}}},
      {"a dividend of 0 counts as given",
       run("gordon_growth", {{"required_return", num(0.1)}, {"growth", num(0.04)}, {"dividend", num(0)}}),
       {{"price", 0}, {"next_dividend", 0}, {"dividend_yield", 0.060000000000000005}}},
      {"implied return",
       run("gordon_implied_return", {{"price", num(50)}, {"growth", num(0.04)}, {"dividend", num(2)}}),
       {{"required_return", 0.0816}, {"dividend_yield", 0.0416}, {"next_dividend", 2.08}}},
      {"two stages, five years",
       run("two_stage_ddm", {{"dividend", num(2)},
                             {"high_growth", num(0.15)},
                             {"high_growth_years", integer(5)},
                             {"stable_growth", num(0.04)},
                             {"required_return", num(0.1)}}),
       {{"price", 54.74416165790129},
        {"terminal_value", 69.72704916666663},
        {"pv_terminal", 43.295011621577395},
        {"pv_high_growth_dividends", 11.449150036323893}}},
      {"one year of high growth",
       run("two_stage_ddm", {{"dividend", num(2)},
                             {"high_growth", num(0.15)},
                             {"high_growth_years", integer(1)},
                             {"stable_growth", num(0.04)},
                             {"required_return", num(0.1)}}),
       {{"price", 38.33333333333333},
        {"terminal_value", 39.86666666666666},
        {"pv_terminal", 36.242424242424235},
        {"pv_high_growth_dividends", 2.0909090909090904}}},
      {"the longest first stage",
       run("two_stage_ddm", {{"dividend", num(2)},
                             {"high_growth", num(0.15)},
                             {"high_growth_years", integer(200)},
                             {"stable_growth", num(0.04)},
                             {"required_return", num(0.1)}}),
       {{"price", 585721.3356948745},
        {"terminal_value", 47805752123847.375},
        {"pv_terminal", 251734.72277796207},
        {"pv_high_growth_dividends", 333986.6129169124}}},
      {"first-stage growth above the required return",
       run("two_stage_ddm", {{"dividend", num(1)},
                             {"high_growth", num(0.25)},
                             {"high_growth_years", integer(3)},
                             {"stable_growth", num(0.02)},
                             {"required_return", num(0.08)}}),
       {{"price", 30.40516403749428},
        {"terminal_value", 33.203125},
        {"pv_terminal", 26.357711127622817},
        {"pv_high_growth_dividends", 4.0474529098714624}}},
  };
  expect_worked_examples(examples);
}

TEST(StockCostOfCapital, WorkedExamples) {
  // Holds the market premium at 0.09 - 0.03 = 0.06 so that beta alone varies. Beta 1.2 gives a
  // risk premium of 0.072 and an expected return of 0.102.
  auto capm = [](double beta) {
    return run("capm", {{"risk_free", num(0.03)}, {"beta", num(beta)}, {"market_return", num(0.09)}});
  };
  // Keeps the two costs fixed and varies the capital mix and the tax. For 600 of equity, 400 of
  // debt and 25% tax, the debt costs 0.06 * 0.75 = 0.045 after tax, so the result is 0.6 * 0.12 +
  // 0.4 * 0.045 = 0.09.
  auto wacc = [](double equity, double debt, double tax) {
    return run("wacc", {{"equity_value", num(equity)},
                        {"debt_value", num(debt)},
                        {"cost_of_equity", num(0.12)},
                        {"cost_of_debt", num(0.06)},
                        {"tax_rate", num(tax)}});
  };
  // One of the two values may be 0, which gives weights of 0 and 1. At the top tax rate the debt
  // costs 0.06 * 0.01 = 0.0006, which leaves 0.072 + 0.4 * 0.0006 = 0.07224. The last two rows
  // list no weights, since they use the same 600 and 400 mix as the WACC row.
  const WorkedExample examples[] = {
      {"CAPM", capm(1.2), {{"expected_return", 0.102}, {"market_risk_premium", 0.06}, {"risk_premium", 0.072}}},
      {"beta 0 earns the risk-free rate",
       capm(0),
       {{"expected_return", 0.03}, {"market_risk_premium", 0.06}, {"risk_premium", 0}}},
      {"negative beta",
       capm(-0.8),
       {{"expected_return", -0.018000000000000002}, {"market_risk_premium", 0.06}, {"risk_premium", -0.048}}},
      {"WACC",
       wacc(600, 400, 0.25),
       {{"wacc", 0.09}, {"after_tax_cost_of_debt", 0.045}, {"equity_weight", 0.6}, {"debt_weight", 0.4}}},
      {"all debt",
       wacc(0, 400, 0.25),
       {{"wacc", 0.045}, {"after_tax_cost_of_debt", 0.045}, {"equity_weight", 0}, {"debt_weight", 1}}},
      {"all equity",
       wacc(600, 0, 0.25),
       {{"wacc", 0.12}, {"after_tax_cost_of_debt", 0.045}, {"equity_weight", 1}, {"debt_weight", 0}}},
      {"no tax", wacc(600, 400, 0), {{"wacc", 0.096}, {"after_tax_cost_of_debt", 0.06}}},
      {"the highest tax rate, bound included",
       wacc(600, 400, 0.99),
       {{"wacc", 0.07224}, {"after_tax_cost_of_debt", 0.0006000000000000005}}},
  };
  expect_worked_examples(examples);
}

// Pairs a run that has already taken place with the outcome it should have had; building a row is
// what calls the procedure.
struct Refusal {
  RunResult result;
  // Holds the full outcome text: "invalid: " followed by the message for a bad input, or "no
  // answer" where the inputs pass the checks but the calculation overflows.
  std::string expected;
};

// Taking a span lets the tests pass local arrays of different lengths without a copy or a separate
// count.
void expect_refusals(std::span<const Refusal> cases) {
  for (size_t i = 0; i < cases.size(); ++i) {
    // Rows have no names, so a failure is located by procedure key and position. The position
    // counts from 0 within the array passed in, across procedures: it does not restart when the
    // key changes.
    SCOPED_TRACE(cases[i].result.key + " case " + std::to_string(i));
    // A mismatch does not stop the loop, so one run reports the other wrong rows too.
    EXPECT_EQ(outcome_of(cases[i].result), cases[i].expected);
  }
}

// Passes both optional costs explicitly, so a row can spoil either one; a plain 0 stands in for
// leaving it out.
RunResult forward(double spot, double rate, double time, double yield, double storage) {
  return run("forward_price", {{"spot", num(spot)},
                               {"rate", num(rate)},
                               {"time", num(time)},
                               {"dividend_yield", num(yield)},
                               {"storage_cost", num(storage)}});
}

// The spot and the two lists are passed as coerced inputs so that rows can supply the wrong kind,
// such as a boolean spot or a single number in place of a list. Rate and time are plain doubles
// because their rows vary just the value.
RunResult forward_dividends(ov::CoercedInput spot, double rate, double time,
                            ov::CoercedInput dividends, ov::CoercedInput times) {
  return run("forward_price_dividends", {{"spot", spot},
                                         {"rate", num(rate)},
                                         {"time", num(time)},
                                         {"dividends", dividends},
                                         {"dividend_times", times}});
}

TEST(StockForward, RefusedInputs) {
  // The rate limits are open: exactly 1 and exactly -1 are refused. A time of 0 is allowed here,
  // so the sign row needs -1. In the last row the exponent is 0.9 * 1000 = 900, beyond the roughly
  // 709.8 at which exp leaves the range of a double.
  const Refusal cases[] = {
      {forward(kNaN, 0.05, 1, 0, 0), "invalid: spot must be a finite number"},
      {forward(0, 0.05, 1, 0, 0), "invalid: spot must be positive"},
      {forward(100, 0.05, kInf, 0, 0), "invalid: time must be a finite number"},
      // The time is checked before the rate that precedes it.
      {forward(100, 5, -1, 0, 0), "invalid: time must not be negative"},
      {forward(100, 1, 1, 0, 0), "invalid: rate must be a decimal rate between -1 and 1 (write 5% or 0.05)"},
      {forward(100, 0.05, 1, -1, 0),
       "invalid: dividend_yield must be a decimal rate between -1 and 1 (write 5% or 0.05)"},
      {forward(100, 0.05, 1, 0, kNaN), "invalid: storage_cost must be a finite number"},
      {forward(100, 0.05, 1, 0, 1),
       "invalid: storage_cost must be a decimal rate between -1 and 1 (write 5% or 0.05)"},
      {forward(100, 0.9, 1000, 0, 0), "no answer"},  // exp overflows
  };
  expect_refusals(cases);
  // A forward beyond the largest double is no error of the procedure: the check
  // refuses it through its residual.
  EXPECT_EQ(residual_of(forward(1.7e308, 0.5, 1, 0, 0)), kInf);

  // Unlike the plain forward, a time of 0 is refused here, since no dividend time could lie in (0,
  // 0]. That interval includes the delivery date but not today, hence the row with a time of 0. In
  // the 30 and 30 row the PV is 30 * e^-0.025 + 30 * e^-0.05 = 57.80, above the spot of 50. The
  // last row would exceed the spot as well, but e^900 overflows and "no answer" is the outcome.
  const Refusal dividend_cases[] = {
      {forward_dividends(ov::CoercedBoolean{true}, 0.05, 1, numbers({1}), numbers({0.5})),
       "invalid: spot must be a finite number"},
      {forward_dividends(num(50), 0.05, 0, numbers({1}), numbers({0.5})), "invalid: time must be positive"},
      {forward_dividends(num(50), -1, 1, numbers({1}), numbers({0.5})),
       "invalid: rate must be a decimal rate between -1 and 1 (write 5% or 0.05)"},
      {forward_dividends(num(50), 0.05, 1, numbers({}), numbers({0.5})),
       "invalid: dividends needs at least 1 values"},
      {forward_dividends(num(50), 0.05, 1, num(1), numbers({0.5})), "invalid: dividends needs at least 1 values"},
      {forward_dividends(num(50), 0.05, 1, numbers({1}), numbers({})),
       "invalid: dividend_times needs at least 1 values"},
      {forward_dividends(num(50), 0.05, 1, numbers({1, kNaN}), numbers({0.5, 0.6})),
       "invalid: dividends must be a finite number"},
      {forward_dividends(num(50), 0.05, 1, numbers({1}), numbers({kInf})),
       "invalid: dividend_times must be a finite number"},
      {forward_dividends(num(50), 0.05, 1, numbers({1, 2}), numbers({0.5})), "invalid: one time per dividend"},
      {forward_dividends(num(50), 0.05, 1, numbers({0.75}), numbers({1.5})),
       "invalid: each dividend time must lie in (0, time]"},
      {forward_dividends(num(50), 0.05, 1, numbers({0.75, 0.75}), numbers({0.5, 0})),
       "invalid: each dividend time must lie in (0, time]"},
      // A PV equal to the spot is refused too.
      {forward_dividends(num(1), 0, 1, numbers({1}), numbers({1})),
       "invalid: the dividends are worth more than the asset"},
      {forward_dividends(num(50), 0.05, 1, numbers({30, 30}), numbers({0.5, 1})),
       "invalid: the dividends are worth more than the asset"},
      {forward_dividends(num(50), -0.9, 1000, numbers({1}), numbers({1000})), "no answer"},  // e^(0.9 t)
  };
  expect_refusals(dividend_cases);
}

// A Gordon request with the dividends given or left out.
RunResult gordon_request(const char* key, const char* first_name, double first, double growth,
                         std::optional<double> dividend, std::optional<double> next_dividend) {
  // Starts with the two inputs that both Gordon procedures need. The optional ones are added below
  // when present, so the procedure can tell a missing dividend from a dividend of 0.
  ov::CoercedInputs inputs = inputs_of({{first_name, num(first)}, {"growth", num(growth)}});
  if (dividend) inputs.insert_or_assign("dividend", num(*dividend));
  if (next_dividend) inputs.insert_or_assign("next_dividend", num(*next_dividend));
  // The key is kept in the result because expect_refusals prints it in its trace.
  return RunResult{model_runner(key, inputs), key, {}};
}

// Solves for the price, so the first figure is the required return. Passing both dividends or
// neither is allowed here on purpose: those are two of the refusals under test.
RunResult gordon(double required_return, double growth, std::optional<double> dividend,
                 std::optional<double> next_dividend) {
  return gordon_request("gordon_growth", "required_return", required_return, growth, dividend, next_dividend);
}

// Solves for the return, so the first figure is the price; the dividend arguments work as in
// gordon.
RunResult implied(double price, double growth, std::optional<double> dividend,
                  std::optional<double> next_dividend) {
  return gordon_request("gordon_implied_return", "price", price, growth, dividend, next_dividend);
}

// The year count is a coerced input so that a row can pass the fraction 2.5 as well as whole
// numbers; the other figures are plain doubles.
RunResult two_stage(double dividend, double high_growth, ov::CoercedInput years, double stable_growth,
                    double required_return) {
  return run("two_stage_ddm", {{"dividend", num(dividend)},
                               {"high_growth", num(high_growth)},
                               {"high_growth_years", years},
                               {"stable_growth", num(stable_growth)},
                               {"required_return", num(required_return)}});
}

TEST(StockDividendDiscount, RefusedInputs) {
  // Shared by the price and the implied-return rows, which must refuse a doubled dividend in the
  // same words.
  const std::string one_dividend =
      "invalid: give either the dividend just paid (D0) or the next dividend (D1), not both";
  // The counterpart for requests that give neither dividend, also shared by both procedures.
  const std::string no_dividend =
      "invalid: give the dividend just paid (dividend, D0) or the next dividend (next_dividend, D1)";
  // A short name that keeps the rows readable; it means the input is left out, not that it is 0.
  const std::nullopt_t none = std::nullopt;
  // A return equal to the growth is refused because the price divides by their difference. A
  // dividend of 0 is refused for the implied return, though the Gordon price accepts it and
  // answers 0. The row with price 1 and next dividend 5 implies 5 / 1 + 0 = 500%, outside the
  // permitted range. Year counts 0 and 201 sit just outside the limits of 1 and 200.
  const Refusal cases[] = {
      {gordon(kNaN, 0.04, 2, none), "invalid: required_return must be a finite number"},
      // The rates are checked before the dividends.
      {gordon(1, 0.04, none, none),
       "invalid: required_return must be a decimal rate between 0 and 1 (write 5% or 0.05)"},
      {gordon(0.1, -1, 2, none), "invalid: growth must be a decimal rate between -1 and 1 (write 5% or 0.05)"},
      {gordon(0.1, 0.1, 2, none),
       "invalid: the required return must exceed the growth rate (otherwise the value is infinite)"},
      {gordon(0.1, 0.04, 2, 2.08), one_dividend},
      {gordon(0.1, 0.04, none, none), no_dividend},
      {gordon(0.1, 0.04, kInf, none), "invalid: dividend must be a finite number"},
      {gordon(0.1, 0.04, none, kNaN), "invalid: next_dividend must be a finite number"},

      {implied(0, 0.04, 2, none), "invalid: price must be positive"},
      {implied(50, 1, 2, none), "invalid: growth must be a decimal rate between -1 and 1 (write 5% or 0.05)"},
      {implied(50, 0.04, 2, 2.08), one_dividend},
      {implied(50, 0.04, none, none), no_dividend},
      {implied(50, 0.04, 0, none), "invalid: the dividend must be positive"},
      {implied(50, 0.04, none, -1), "invalid: the dividend must be positive"},
      {implied(1, 0, none, 5), "invalid: the implied required return is outside -100%..100%"},

      {two_stage(0, 0.15, integer(5), 0.04, 0.1), "invalid: dividend must be positive"},
      {two_stage(2, 1, integer(5), 0.04, 0.1),
       "invalid: high_growth must be a decimal rate between -1 and 1 (write 5% or 0.05)"},
      // The stable growth is checked before the year count that precedes it.
      {two_stage(2, 0.15, integer(0), -1, 0.1),
       "invalid: stable_growth must be a decimal rate between -1 and 1 (write 5% or 0.05)"},
      {two_stage(2, 0.15, num(2.5), 0.04, 0.1), "invalid: high_growth_years must be a whole number"},
      {two_stage(2, 0.15, integer(0), 0.04, 0.1), "invalid: high_growth_years must be at least 1"},
      {two_stage(2, 0.15, integer(201), 0.04, 0.1), "invalid: high_growth_years must be at most 200"},
      {two_stage(2, 0.15, integer(5), 0.04, 0),
       "invalid: required_return must be a decimal rate between 0 and 1 (write 5% or 0.05)"},
      {two_stage(2, 0.15, integer(5), 0.1, 0.1), "invalid: the required return must exceed the stable growth rate"},
  };
  expect_refusals(cases);
}

// Exposes the two rates that the worked examples hold fixed, so that each can be pushed out of
// range.
RunResult capm(double risk_free, double beta, double market_return) {
  return run("capm", {{"risk_free", num(risk_free)}, {"beta", num(beta)}, {"market_return", num(market_return)}});
}

// Exposes the costs of equity and debt as well, which the worked examples hold fixed.
RunResult wacc(double equity, double debt, double cost_of_equity, double cost_of_debt, double tax) {
  return run("wacc", {{"equity_value", num(equity)},
                      {"debt_value", num(debt)},
                      {"cost_of_equity", num(cost_of_equity)},
                      {"cost_of_debt", num(cost_of_debt)},
                      {"tax_rate", num(tax)}});
}

TEST(StockCostOfCapital, RefusedInputs) {
  // In the row with equity 0 and debt -1 the total is negative too, so the expected text shows
  // which rule speaks first. With both at 0 neither sign rule applies, and the total-value rule
  // catches what would be a division by zero in the weights. The tax limits include 0 and 0.99, as
  // the worked examples show, so the rows use -0.01 and 0.995; an infinite tax gets the
  // finite-number message rather than the range one.
  const Refusal cases[] = {
      {capm(1, 1.2, 0.09), "invalid: risk_free must be a decimal rate between -1 and 1 (write 5% or 0.05)"},
      {capm(0.03, kInf, 0.09), "invalid: beta must be a finite number"},
      {capm(0.03, 1.2, -1), "invalid: market_return must be a decimal rate between -1 and 1 (write 5% or 0.05)"},
      {capm(0.03, 1.2, kNaN), "invalid: market_return must be a finite number"},

      {wacc(kNaN, 400, 0.12, 0.06, 0.25), "invalid: equity_value must be a finite number"},
      {wacc(-1, 400, 0.12, 0.06, 0.25), "invalid: equity_value must not be negative"},
      // Negative debt is reported before the total-value rule.
      {wacc(0, -1, 0.12, 0.06, 0.25), "invalid: debt_value must not be negative"},
      {wacc(0, 0, 0.12, 0.06, 0.25), "invalid: the firm needs a positive total value"},
      {wacc(600, 400, 1, 0.06, 0.25),
       "invalid: cost_of_equity must be a decimal rate between -1 and 1 (write 5% or 0.05)"},
      {wacc(600, 400, 0.12, -1, 0.25),
       "invalid: cost_of_debt must be a decimal rate between -1 and 1 (write 5% or 0.05)"},
      {wacc(600, 400, 0.12, 0.06, 0.995), "invalid: tax_rate must lie between 0 and 0.99"},
      {wacc(600, 400, 0.12, 0.06, -0.01), "invalid: tax_rate must lie between 0 and 0.99"},
      {wacc(600, 400, 0.12, 0.06, kInf), "invalid: tax_rate must be a finite number"},
  };
  expect_refusals(cases);
}

}  // namespace
}  // namespace ef
