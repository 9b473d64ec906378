// Black-Scholes prices and Greeks, binomial trees and put-call parity through the
// model runner. Expected digits: python3 running the same steps on floats
// (math.erfc, math.exp, math.log, math.sqrt), e.g.
//   N = lambda x: 0.5 * math.erfc(-x / math.sqrt(2))
//   d1 = (math.log(S / K) + ((r - q) + (s * s) / 2) * T) / (s * math.sqrt(T))
//   call = (S * math.exp(-q * T)) * N(d1) - (K * math.exp(-r * T)) * N(d1 - s * math.sqrt(T))
#include <string>
#include <vector>

#include "big_float.h"
#include "procedure_test_support.h"

namespace ef {
namespace {

using namespace ef::testing;

// The dividend yield is left out of the request here, not sent as 0, so this form exercises the
// runner's own default. The longer overload sends it, and the number of arguments alone decides
// which form a call gets.
RunResult market(const char* key, double S, double K, double T, double r, double sigma) {
  return run(key, {{"spot", num(S)}, {"strike", num(K)}, {"time", num(T)}, {"rate", num(r)},
                   {"volatility", num(sigma)}});
}
// Passing q, even as 0.0, puts dividend_yield into the request, which is what lets a given zero be
// compared with an absent one.
RunResult market(const char* key, double S, double K, double T, double r, double sigma,
                 double q) {
  return run(key, {{"spot", num(S)}, {"strike", num(K)}, {"time", num(T)}, {"rate", num(r)},
                   {"volatility", num(sigma)}, {"dividend_yield", num(q)}});
}

// Option type and dividend yield are sent even when the caller relies on the C++ defaults, so this
// helper can't test their absence. Cases about an absent option, a step count that isn't whole or
// an option type that isn't text call run directly.
RunResult binomial(double S, double K, double T, double r, double sigma, int64_t steps,
                   const char* type = "call", double q = 0.0) {
  return run("binomial_option",
             {{"spot", num(S)}, {"strike", num(K)}, {"time", num(T)}, {"rate", num(r)},
              {"volatility", num(sigma)}, {"steps", integer(steps)}, {"option_type", text(type)},
              {"dividend_yield", num(q)}});
}

// The dividend yield is sent here too, as 0 when the caller gives none; a case that needs it
// absent calls run itself.
RunResult parity(double C, double S, double K, double T, double r, double q = 0.0) {
  return run("put_call_parity", {{"call_price", num(C)}, {"spot", num(S)}, {"strike", num(K)},
                                 {"time", num(T)}, {"rate", num(r)}, {"dividend_yield", num(q)}});
}

// The rows can be checked by hand. In the one-step tree u = e^0.2 = 1.2214 and d = 1/u = 0.8187,
// so p = (e^0.05 - d) / (u - d) = 0.5775. The payoffs are 22.14 and 0, which gives a price of
// e^-0.05 * 0.5775 * 22.14 = 12.162 and a delta of 22.14 / (122.14 - 81.87) = 0.5498. In the first
// parity row the put is 10.4506 + 95.1229 - 100 = 5.5735.
TEST(Options, WorkedExamples) {
  // The model runs while this array is being built, so every result exists before the first check.
  // A row may list only some of a procedure's outputs, as the second put tree does with price and
  // delta.
  const WorkedExample examples[] = {
      {"black_scholes at the money", market("black_scholes", 100, 100, 1, 0.05, 0.2),
       {{"call", 10.450583572185565}, {"put", 5.573526022256971},
        {"d1", 0.35000000000000003}, {"d2", 0.15000000000000002}}},
      {"black_scholes with dividends", market("black_scholes", 50, 55, 0.5, 0.03, 0.3, 0.02),
       {{"call", 2.428905600137437}, {"put", 7.10757059084748},
        {"d1", -0.3196602531541147}, {"d2", -0.531792287510079}}},
      {"black_scholes volatility just below 5", market("black_scholes", 100, 100, 1, 0.05, 4.999),
       {{"call", 98.7870687010138}, {"put", 93.91001115108519}}},
      {"bs_greeks at the money", market("bs_greeks", 100, 100, 1, 0.05, 0.2),
       {{"call_delta", 0.6368306511756191}, {"put_delta", -0.3631693488243809},
        {"gamma", 0.018762017345846895}, {"vega", 37.52403469169379},
        {"call_theta", -6.414027546438197}, {"put_theta", -1.657880423934626},
        {"call_rho", 53.232481545376345}, {"put_rho", -41.89046090469506}}},
      {"bs_greeks with dividends", market("bs_greeks", 50, 55, 0.5, 0.03, 0.3, 0.02),
       {{"call_delta", 0.37088548560094126}, {"put_delta", -0.6191643481482269},
        {"gamma", 0.035383612747802204}, {"vega", 13.268854780425828},
        {"call_theta", -4.093232008924096}, {"put_theta", -3.45784714232821},
        {"call_rho", 8.057684339954813}, {"put_rho", -19.03289399912941}}},
      {"binomial three steps, defaults",
       run("binomial_option", {{"spot", num(100)}, {"strike", num(100)}, {"time", num(1)},
                               {"rate", num(0.05)}, {"volatility", num(0.2)}, {"steps", integer(3)}}),
       {{"price", 11.043871091951113}, {"delta", 0.6140855606115926},
        {"up_factor", 1.1224009024456676}, {"probability_up", 0.5437765963610321}}},
      {"binomial one step: delta from the payoffs", binomial(100, 100, 1, 0.05, 0.2, 1),
       {{"price", 12.162284964623943}, {"delta", 0.549833997312478},
        {"up_factor", 1.2214027581601699}, {"probability_up", 0.5774931963561243}}},
      {"binomial 1000 steps, put", binomial(100, 100, 1, 0.05, 0.2, 1000, "put"),
       {{"price", 5.57152655383368}, {"delta", -0.36320125220109356},
        {"up_factor", 1.00634459755079}, {"probability_up", 0.5023717859855448}}},
      {"binomial negative dividend yield", binomial(100, 100, 1, 0.05, 0.2, 4, "call", -0.02),
       {{"price", 11.277563689899612}, {"delta", 0.6746264117390028},
        {"up_factor", 1.1051709180756477}, {"probability_up", 0.5631439778791467}}},
      {"binomial 100 steps, put", binomial(50, 55, 0.5, 0.03, 0.3, 100, "put"),
       {{"price", 6.804683337035413}, {"delta", -0.6075923762993998}}},
      {"binomial strike above every node", binomial(100, 1000, 1, 0.05, 0.2, 3),
       {{"price", 0.0}, {"delta", 0.0}}},
      {"parity worked example",
       run("put_call_parity", {{"call_price", num(10.450583572185565)}, {"spot", num(100)},
                               {"strike", num(100)}, {"time", num(1)}, {"rate", num(0.05)}}),
       {{"put_price", 5.573526022256971}, {"pv_strike", 95.1229424500714}, {"pv_spot", 100.0}}},
      {"parity lower bound 0", parity(0.01, 100, 200, 1, 0.05),
       {{"put_price", 90.25588490014282}, {"pv_strike", 190.2458849001428}}},
      {"parity with dividends", parity(90, 100, 100, 1, 0.05, 0.05),
       {{"put_price", 90.0}, {"pv_spot", 95.1229424500714}}},
      {"parity short expiry", parity(4, 50, 52, 0.25, 0.04),
       {{"put_price", 5.482591354956739}, {"pv_strike", 51.48259135495674}}},
  };
  // The exact check after this one reads examples[0] by position, so the at-the-money
  // Black-Scholes row has to stay first.
  expect_worked_examples(examples);
  // The implied-volatility examples take this price as given: it must be exact.
  EXPECT_EQ(output(examples[0].result, "call"), 10.450583572185565);
}

// (name, value) in the result's order; empty unless solved.
std::vector<std::pair<std::string, double>> outputs_of(const ov::ProcedureResult& r) {
  // Names are kept beside values and in order, so comparing two lists also catches an output that
  // is missing, renamed or moved.
  std::vector<std::pair<std::string, double>> named;
  if (const auto* solved = std::get_if<ov::ProcedureSolved>(&r)) {
    for (const auto& [name, value] : solved->outputs) {
      // An output that isn't a number becomes NaN, which is unequal even to itself, so two such
      // outputs fail the comparison and can't pass unnoticed.
      named.emplace_back(name, value.as_double().value_or(NAN));
    }
  }
  return named;
}

// An absent dividend yield or option type is the same as the default given.
TEST(Options, DefaultsMatchTheGivenValues) {
  // Both requests of a case differ only in whether the optional inputs are present.
  struct Case {
    const char* label;
    RunResult absent, given;
  };
  // The tree and parity rows build their absent side with run, because the helpers would send the
  // defaults and make both sides the same request.
  const Case cases[] = {
      {"black_scholes", market("black_scholes", 50, 55, 0.5, 0.03, 0.3),
       market("black_scholes", 50, 55, 0.5, 0.03, 0.3, 0.0)},
      {"bs_greeks", market("bs_greeks", 50, 55, 0.5, 0.03, 0.3),
       market("bs_greeks", 50, 55, 0.5, 0.03, 0.3, 0.0)},
      {"binomial_option",
       run("binomial_option", {{"spot", num(50)}, {"strike", num(55)}, {"time", num(0.5)},
                               {"rate", num(0.03)}, {"volatility", num(0.3)}, {"steps", integer(20)}}),
       binomial(50, 55, 0.5, 0.03, 0.3, 20, "call", 0.0)},
      {"put_call_parity",
       run("put_call_parity", {{"call_price", num(4)}, {"spot", num(50)}, {"strike", num(52)},
                               {"time", num(0.25)}, {"rate", num(0.04)}}),
       parity(4, 50, 52, 0.25, 0.04, 0.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Two unsolved answers would both give an empty list and compare equal, so the absent side
    // must be solved first. If the given side alone fails, its empty list differs from the full
    // one.
    ASSERT_EQ(outcome_of(c.absent), "solved");
    // The doubles are compared exactly, with no tolerance: filling in a default must lead to the
    // same arithmetic as receiving that value.
    EXPECT_EQ(outputs_of(c.absent), outputs_of(c.given));
  }
}

// The Greeks against central differences of the prices: catches a wrong sign,
// factor or per-unit scaling in any formula.
TEST(Options, GreeksAreDerivativesOfThePrices) {
  // The strike differs from the spot and the dividend yield isn't zero, so a term or discount
  // factor that would vanish or equal 1 at q = 0 still changes the result.
  const double S = 50, K = 55, T = 0.5, r = 0.03, sigma = 0.3, q = 0.02;
  // Each call solves Black-Scholes afresh at a shifted point. Only spot, time, rate and volatility
  // move; the strike and dividend yield stay fixed.
  auto price = [&](const char* output_name, double dS, double dT, double dr, double dsigma) {
    return output(market("black_scholes", S + dS, K, T + dT, r + dr, sigma + dsigma, q),
                  output_name);
  };
  // `which` picks the input to shift: 0 spot, 1 time, 2 rate, 3 volatility. These positions must
  // match the order of the shifts that price takes. The central difference cancels the first-order
  // error, leaving one that shrinks with the square of h.
  auto slope = [&](const char* side, double h, int which) {
    double up[4] = {0, 0, 0, 0}, down[4] = {0, 0, 0, 0};
    up[which] = h;
    down[which] = -h;
    return (price(side, up[0], up[1], up[2], up[3]) -
            price(side, down[0], down[1], down[2], down[3])) / (2 * h);
  };
  const RunResult greeks = market("bs_greeks", S, K, T, r, sigma, q);
  ASSERT_EQ(outcome_of(greeks), "solved");
  struct Case {
    const char* greek;
    double numeric;
  };
  const double h = 1e-4;
  // Gamma divides by the step squared, which magnifies rounding in the prices. An error of 1e-14
  // would grow to about 1e-6 with a step of 1e-4, as large as the tolerance, but only to about
  // 1e-10 with 1e-2.
  const double gamma_h = 1e-2;
  // Theta is minus the slope in time, because T is the time left and shrinks as the calendar
  // advances. Vega, rho and theta are compared with unscaled slopes, so they are per 1.00 of
  // volatility or rate and per year. By put-call parity gamma and vega are the same for a call and
  // a put, so the call's price serves for both.
  const Case cases[] = {
      {"call_delta", slope("call", h, 0)},
      {"put_delta", slope("put", h, 0)},
      {"vega", slope("call", h, 3)},
      {"call_theta", -slope("call", h, 1)},
      {"put_theta", -slope("put", h, 1)},
      {"call_rho", slope("call", h, 2)},
      {"put_rho", slope("put", h, 2)},
      {"gamma", (price("call", gamma_h, 0, 0, 0) - 2 * price("call", 0, 0, 0, 0) +
                 price("call", -gamma_h, 0, 0, 0)) / (gamma_h * gamma_h)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.greek);
    double analytic = output(greeks, c.greek);
    // The tolerance is absolute for values up to 1 and relative above: gamma near 0.035 may be off
    // by 1e-6, vega near 13.27 by about 1.3e-5.
    EXPECT_NEAR(analytic, c.numeric, 1e-6 * std::max(1.0, std::fabs(analytic)));
  }
}

// Several rows break two rules at once to pin which is reported. Spot 0 with rate 2 names the
// spot, volatility 0 with dividend yield 1 names the yield, and spot -1 with 0 steps names the
// spot. Reordering the checks in a procedure therefore fails here even if each check still works.
TEST(Options, RefusedInputs) {
  struct Case {
    const char* label;
    ov::ProcedureResult result;
    std::string expected;
  };
  // The same ending serves the rate and the dividend yield; each row puts the input's name in
  // front.
  const std::string rate_rule = " must be a decimal rate between -1 and 1 (write 5% or 0.05)";
  // "invalid" rows break a stated rule, while "no answer" rows pass the rules and fail in the
  // arithmetic. For the tree's probability to stay below 1, the growth (r - q) dt must be less
  // than sigma sqrt(dt), so the steps must exceed ((r - q) / sigma)^2 T. With r = 0.5 and sigma =
  // 0.1 that is 25, so more steps help; with sigma = 0.01 it is 2500, beyond the limit of 1000,
  // and the message asks for other inputs instead.
  const Case cases[] = {
      // option_inputs: spot, strike, time, rate, dividend_yield, then volatility
      {"spot before rate", market("black_scholes", 0, 100, 1, 2, 0.2),
       "invalid: spot must be positive"},
      {"strike not finite", market("black_scholes", 100, NAN, 1, 0.05, 0.2),
       "invalid: strike must be a finite number"},
      {"time 0", market("bs_greeks", 100, 100, 0, 0.05, 0.2), "invalid: time must be positive"},
      {"rate 1", market("black_scholes", 100, 100, 1, 1, 0.2), "invalid: rate" + rate_rule},
      {"dividend yield -1", market("bs_greeks", 100, 100, 1, 0.05, 0.2, -1),
       "invalid: dividend_yield" + rate_rule},
      {"rates before volatility", market("black_scholes", 100, 100, 1, 0.05, 0, 1),
       "invalid: dividend_yield" + rate_rule},
      {"volatility 0", market("black_scholes", 100, 100, 1, 0.05, 0),
       "invalid: volatility must be positive"},
      {"volatility infinite", market("black_scholes", 100, 100, 1, 0.05, INFINITY),
       "invalid: volatility must be a finite number"},
      {"volatility 5", market("bs_greeks", 100, 100, 1, 0.05, 5),
       "invalid: volatility is a decimal (20% = 0.2)"},
      {"sigma sqrt T underflows", market("black_scholes", 100, 100, 1e-300, 0.05, 1e-300),
       "no answer"},
      {"exp(-rT) overflows", market("black_scholes", 100, 100, 1000, -0.9, 0.2), "no answer"},
      {"gamma divisor underflows", market("bs_greeks", 1e-300, 100, 1, 0.05, 1e-30), "no answer"},

      {"steps above 1000", binomial(100, 100, 1, 0.05, 0.2, 1001),
       "invalid: steps must be at most 1000"},
      {"steps 0", binomial(100, 100, 1, 0.05, 0.2, 0), "invalid: steps must be at least 1"},
      {"steps not whole",
       run("binomial_option", {{"spot", num(100)}, {"strike", num(100)}, {"time", num(1)},
                               {"rate", num(0.05)}, {"volatility", num(0.2)}, {"steps", num(2.5)}}),
       "invalid: steps must be a whole number"},
      {"binomial spot first", binomial(-1, 100, 1, 0.05, 0.2, 0), "invalid: spot must be positive"},
      {"option type in capitals", binomial(100, 100, 1, 0.05, 0.2, 3, "Call"),
       "invalid: option_type is call or put"},
      {"option type a number",
       run("binomial_option", {{"spot", num(100)}, {"strike", num(100)}, {"time", num(1)},
                               {"rate", num(0.05)}, {"volatility", num(0.2)}, {"steps", integer(3)},
                               {"option_type", num(1)}}),
       "invalid: option_type is call or put"},
      {"probability above 1", binomial(100, 100, 1, 0.5, 0.01, 1),
       "invalid: the risk-neutral probability is outside 0..1 even with 1000 steps, the most this tree "
       "takes: the volatility is too small beside the rate less the dividend yield; make volatility "
       "larger or time shorter"},
      {"probability above 1 at the most steps", binomial(100, 100, 1, 0.5, 0.01, 1000),
       "invalid: the risk-neutral probability is outside 0..1 even with 1000 steps, the most this tree "
       "takes: the volatility is too small beside the rate less the dividend yield; make volatility "
       "larger or time shorter"},
      {"probability above 1, cured by more steps", binomial(100, 100, 1, 0.5, 0.1, 1),
       "invalid: the risk-neutral probability is outside 0..1: use more steps"},
      {"u rounds to 1", binomial(100, 100, 1, 0.05, 1e-20, 1), "no answer"},
      {"exp of the up move overflows", binomial(100, 100, 1e6, 0.05, 4.9, 1), "no answer"},
      {"node price overflows", binomial(100, 100, 1e4, 0.05, 4, 1000), "no answer"},

      {"call at the upper bound", parity(150, 100, 100, 1, 0.05),
       "invalid: the call price violates the no-arbitrage bounds "
       "max(0, S e^-qT - K e^-rT) < C < S e^-qT"},
      // On a bound, within the rounding of the prices, is inside (ranges_test.cpp).
      {"call just above pv_spot", parity(100.00001, 100, 100, 1, 0.05),
       "invalid: the call price violates the no-arbitrage bounds "
       "max(0, S e^-qT - K e^-rT) < C < S e^-qT"},
      {"call just below the lower bound", parity(4.87705, 100, 100, 1, 0.05),
       "invalid: the call price violates the no-arbitrage bounds "
       "max(0, S e^-qT - K e^-rT) < C < S e^-qT"},
      {"dividends lower the upper bound", parity(96, 100, 100, 1, 0.05, 0.05),
       "invalid: the call price violates the no-arbitrage bounds "
       "max(0, S e^-qT - K e^-rT) < C < S e^-qT"},
      {"call price 0", parity(0, 100, 100, 1, 0.05), "invalid: call_price must be positive"},
      {"call price not finite", parity(NAN, 100, 100, 1, 0.05),
       "invalid: call_price must be a finite number"},
      {"option inputs before the call price", parity(0, 0, 100, 1, 0.05),
       "invalid: spot must be positive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The whole text is compared, so rewording a message in a procedure means changing its row
    // here.
    EXPECT_EQ(outcome_of(c.result), c.expected);
  }
  // The rules are strict on each side: the next double inside passes.
  expect_solved(parity(4.877057549928595, 100, 100, 1, 0.05), {{"put_price", 0.0}});
  // One double below the spot of 100, the put comes to 99.99999999999999 + 95.1229424500714 - 100,
  // just under the present value of the strike.
  expect_solved(parity(99.99999999999999, 100, 100, 1, 0.05), {{"put_price", 95.12294245007139}});
}

// Where volatility x sqrt(time / steps) is below about 1.1e-16, e to that power is 1, the
// up and down moves coincide and no tree can be built: still no answer, but one that
// names the input too small, the smaller factor of the product.
TEST(Options, ATreeWithoutMovesNamesTheInputTooSmall) {
  struct Case {
    const char* label;
    RunResult result;
    const char* input;
  };
  // The last two rows make both factors small. With time 1e-30 over 3 steps, sqrt(dt) is about
  // 5.8e-16, far below the volatility of 1e-10, so time is named. With time 1e-10 it is about
  // 5.8e-6, far above 1e-20, so volatility is named.
  const Case cases[] = {
      {"time 1e-300", binomial(100, 100, 1e-300, 0.05, 0.2, 3), "time"},
      {"volatility 1e-300", binomial(100, 100, 1, 0.05, 1e-300, 3), "volatility"},
      {"volatility 1e-20, one step", binomial(100, 100, 1, 0.05, 1e-20, 1), "volatility"},
      {"time 1e-30 over 1000 steps", binomial(100, 100, 1e-30, 0.05, 0.2, 1000), "time"},
      {"both small, time smaller", binomial(100, 100, 1e-30, 0.05, 1e-10, 3), "time"},
      {"both small, volatility smaller", binomial(100, 100, 1e-10, 0.05, 1e-20, 3), "volatility"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // std::get below throws if the result holds another alternative, so a different outcome has to
    // end the test here.
    ASSERT_EQ(outcome_of(c.result), "no answer");
    const std::string reason =
        std::string(c.input) + " is too small for the tree: a step's up and down moves round to the same price";
    EXPECT_EQ(std::get<ov::ProcedureNoAnswer>(c.result).reason, reason);
    // The same key and inputs go through the full solve as well, to pin what a caller is told: the
    // runner's reason, with the procedure's name in front and a full stop behind.
    const ov::Answer answer = ov::solve(get_model(), c.result.key, c.result.given, std::nullopt);
    EXPECT_EQ(answer.outcome, "INTERNAL_ERROR");
    EXPECT_EQ(answer.message, "Binomial option price (Cox-Ross-Rubinstein): " + reason + ".");
  }
  // just above the limit the moves still differ and, without drift, the tree prices
  expect_solved(binomial(100, 100, 1, 0.0, 1e-15, 1), {});
}

// A fine tree converges on the Black-Scholes price.
TEST(Options, BinomialTreeApproachesBlackScholes) {
  // Spot equals strike, and the put is used on both sides. The tree gives about 5.5715 and the
  // formula 5.5735, a gap of 0.0020 within the 0.0030 allowed.
  const double tree = output(binomial(100, 100, 1, 0.05, 0.2, 1000, "put"), "price");
  const double closed_form = output(market("black_scholes", 100, 100, 1, 0.05, 0.2), "put");
  EXPECT_NEAR(tree, closed_form, 3e-3);
}

// The first step's delta of the same tree at 256 bits from the same double inputs.
double reference_delta(double S, double K, double T, double r, double sigma, int steps, bool call, double q) {
  // Each double is widened before any arithmetic, so even this division isn't rounded to double
  // precision.
  const Big dt = Big(T) / Big(steps);
  const Big u = exp(Big(sigma) * sqrt(dt));
  const Big d = Big(1) / u;
  // This p makes the expected price grow at the rate less the dividend yield: p u + (1 - p) d =
  // e^((r - q) dt). Discounting below uses r alone.
  const Big p = (exp((Big(r) - Big(q)) * dt) - d) / (u - d);
  const Big disc = exp(Big(0) - Big(r) * dt);
  std::vector<Big> v;
  // v[i] is the payoff after i up moves. Since d = 1/u, the other steps - i moves cancel ups,
  // leaving the power 2i - steps: for three steps -3, -1, 1 and 3.
  for (int i = 0; i <= steps; ++i) {
    const Big price = Big(S) * pow(u, Big(2 * i - steps));
    const Big gain = call ? price - Big(K) : Big(K) - price;
    v.push_back(gain.to_double() > 0 ? gain : Big(0));
  }
  // Rolling back stops with two values left, those after the first step, because delta needs both
  // of them and not the price at the root. With one step the loop doesn't run and the payoffs
  // themselves are used.
  for (int level = steps; level >= 2; --level) {
    // Going upward in j lets one vector serve for all levels: v[j + 1] still holds the later
    // level's value when v[j] is overwritten.
    for (int j = 0; j < level; ++j) v[j] = disc * (p * v[j + 1] + (Big(1) - p) * v[j]);
  }
  // The result is rounded to double only here, at the very end.
  return ((v[1] - v[0]) / (Big(S) * u - Big(S) * d)).to_double();
}

// A delta is bounded by e^(-q (T - dt)), not by 1: with a negative dividend yield a deep
// call is worth more than one share's move, a deep put less than minus one.
TEST(BinomialOption, DeltaBeyondOneWithANegativeDividendYield) {
  struct Case {
    double S, K, T, r, sigma;
    int steps;
    const char* type;
    double q;
  };
  // The bound depends on dt as well as on q. For the first row it is e^(0.1 * 0.99), about 1.104;
  // for the put struck at 1000, e^(0.3 * 1.96), about 1.80. The at-the-money row stays well under
  // its bound, so ordinary deltas are covered too.
  const Case cases[] = {
      {100, 50, 1, 0.05, 0.2, 100, "call", -0.1},   // 1.10406; bs_greeks gives 1.1052
      {50, 100, 1, 0.05, 0.2, 100, "put", -0.1},
      {100, 10, 3, 0.02, 0.3, 200, "call", -0.5},   // e^(1.5 - dt/2): about 4.46
      {100, 1000, 2, 0.01, 0.25, 50, "put", -0.3},
      {100, 50, 1, 0.05, 0.2, 100, "call", 0.3},    // below 1: e^(-0.3 (1 - dt))
      {100, 100, 1, 0.05, 0.2, 100, "call", -0.02},
      {100, 50, 1, 0.05, 0.2, 1, "call", -0.1},      // one step: T - dt = 0, bound 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.type << " " << c.S << "/" << c.K << " q " << c.q << ", " << c.steps
                                      << " steps");
    const RunResult r = binomial(c.S, c.K, c.T, c.r, c.sigma, c.steps, c.type, c.q);
    ASSERT_EQ(outcome_of(r), "solved");
    // The reference takes a flag instead of the option type's text, so the first letter decides:
    // 'c' for a call, and otherwise a put.
    const double want = reference_delta(c.S, c.K, c.T, c.r, c.sigma, c.steps, c.type[0] == 'c', c.q);
    // The tolerance is relative to the reference, so deltas near 4.46 and near 1 are held to the
    // same number of digits.
    EXPECT_NEAR(output(r, "delta"), want, 1e-12 * std::fabs(want));
    // A deep option can sit right at the bound, so a relative slack of 1e-15 absorbs the rounding
    // of the delta and of the exponential.
    EXPECT_LE(std::fabs(output(r, "delta")), std::exp(-c.q * (c.T - c.T / c.steps)) * (1 + 1e-15));
  }
}

}  // namespace
}  // namespace ef
