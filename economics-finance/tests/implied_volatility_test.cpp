// Implied volatility through the model runner, and its check, which reprices the
// answer. Expected digits: python3 running the same bisection on floats, e.g.
//   lo, hi = 0.0001, 5.0
//   for _ in range(200):
//       mid = (lo + hi) / 2
//       if mid == lo or mid == hi: break
//       if price(mid) < P: lo = mid
//       else: hi = mid
//   sigma = (lo + hi) / 2
// with price() the Black-Scholes formula of option_test.cpp.
#include <cmath>

#include "procedure_test_support.h"
#include "procedures/capability.h"
#include "procedures/script.h"
#include "py/repr.h"

namespace ef {
namespace {

using namespace ef::testing;

// The dividend yield and option type are passed on even when the caller leaves them out, so a test
// of the capability's own defaults has to call run directly, as the first example does.
RunResult implied(double P, double S, double K, double T, double r, double q = 0.0,
                  const char* type = "call") {
  return run("implied_volatility",
             {{"option_price", num(P)}, {"spot", num(S)}, {"strike", num(K)}, {"time", num(T)},
              {"rate", num(r)}, {"dividend_yield", num(q)}, {"option_type", text(type)}});
}

TEST(ImpliedVolatility, Examples) {
  struct Case {
    const char* label;
    RunResult result;
    // vega is the price change per 1.00 of volatility, not per percentage point: at volatility 0.2
    // it is the spot times the normal density at d1 = 0.35, or 100 * 0.37524 = 37.524.
    double volatility, vega;
  };
  // The second row follows from the first: the price is lower by 0.00058357, and dividing that by
  // a vega of 37.524 gives 0.00001555, which takes the volatility from 0.2 to 0.19998445. The last
  // row has a vega of 0.026 against a threshold of 0.0001 * 100 = 0.01.
  const Case cases[] = {
      {"worked example, defaults",
       run("implied_volatility", {{"option_price", num(10.450583572185565)}, {"spot", num(100)},
                                  {"strike", num(100)}, {"time", num(1)}, {"rate", num(0.05)}}),
       0.19999999999999996, 37.52403469169379},
      {"rounded call price", implied(10.45, 100, 100, 1, 0.05), 0.19998444801094378,
       37.52388148158723},
      {"put", implied(6.5, 50, 55, 0.5, 0.03, 0.0, "put"), 0.2777406200919259, 13.439981088667267},
      {"put at the money", implied(9.6, 100, 100, 1, 0.05, 0.0, "put"), 0.3064778442900824,
       37.94670207391465},
      {"call with dividends", implied(2.5, 50, 55, 0.5, 0.03, 0.02), 0.30535002802397404,
       13.307993359387966},
      {"out of the money, vega still above 0.0001 S", implied(0.001, 100, 200, 0.1, 0.05),
       0.6025850137949733, 0.02608869498505508},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    expect_solved(c.result, {{"volatility", c.volatility}, {"vega", c.vega}});
  }
}

TEST(ImpliedVolatility, RefusedInputs) {
  struct Case {
    const char* label;
    ov::ProcedureResult result;
    std::string expected;
  };
  // Shared by the three rows whose price no volatility in the range can give: a call at 150 on a
  // spot of 100, a call at 4 below 100 - 100 e^-0.05 = 4.877, and a put at 95.2 above 100 e^-0.05
  // = 95.123.
  const std::string outside =
      "invalid: the price is outside the range Black-Scholes can produce (volatility 0.01% to "
      "500%): it violates the no-arbitrage bounds or implies an extreme volatility";
  // Rows with two bad inputs fix the order of the checks: with price -1 and spot 0, the message
  // names the spot. A yield of exactly 1 is refused, so that bound is exclusive.
  const Case cases[] = {
      {"spot before the price", implied(-1, 0, 100, 1, 0.05), "invalid: spot must be positive"},
      {"dividend yield before the price", implied(0, 100, 100, 1, 0.05, 1),
       "invalid: dividend_yield must be a decimal rate between -1 and 1 (write 5% or 0.05)"},
      {"price 0", implied(0, 100, 100, 1, 0.05), "invalid: option_price must be positive"},
      {"price not finite", implied(NAN, 100, 100, 1, 0.05),
       "invalid: option_price must be a finite number"},
      {"option type in capitals", implied(10, 100, 100, 1, 0.05, 0.0, "PUT"),
       "invalid: option_type is call or put"},
      {"call above the spot", implied(150, 100, 100, 1, 0.05), outside},
      {"call below its intrinsic value", implied(4, 100, 100, 1, 0.05), outside},
      {"put above K e^-rT", implied(95.2, 100, 100, 1, 0.05, 0.0, "put"), outside},
      {"far from the money", implied(0.0001, 100, 200, 0.1, 0.05),
       "invalid: the option is too far from the money: its price barely depends on volatility, "
       "so the implied volatility is not well determined"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(outcome_of(c.result), c.expected);
  }
}

// The check prices the answer from the inputs as given: |BS(sigma) - P| / max(1, P).
TEST(ImpliedVolatility, CheckRepricesTheAnswer) {
  const Capability* capability = find_capability("implied_volatility");
  ASSERT_NE(capability, nullptr);
  ASSERT_NE(capability->residual, nullptr);
  // The check takes its inputs by position: price, spot, strike, time, rate, dividend yield,
  // option type. spot is a PyValue rather than a double so that one row can pass text.
  auto args = [](double price, const char* type, PyValue spot = F(100)) {
    return std::vector<PyValue>{F(price), spot, F(100), F(1), F(0.05), F(0.0), S(type)};
  };
  // The vega of 1 is wrong for these options, yet the exact-answer row still expects 0.0: the
  // check looks at the volatility alone.
  auto answer = [](PyValue sigma) { return result_dict({{"volatility", sigma}, {"vega", F(1)}}); };
  // The Black-Scholes put at volatility 0.2 is 5.573526022256971.
  struct Case {
    const char* label;
    PyValue first;
    std::vector<PyValue> args;
    std::string expected;
  };
  // For the put, max(1, 0.5) is 1 and the residual is 5.573526022256971 - 0.5. true counts as a
  // volatility of 1, hence the same digits as for F(1.0). An unusable volatility gives an infinite
  // residual, while a spot that is text gives an error.
  const Case cases[] = {
      {"exact answer", answer(F(0.2)), args(10.450583572185565, "call"), "0.0"},
      {"relative to a price above 1", answer(F(1.0)), args(10.450583572185565, "call"),
       "2.812242848281942"},  // abs(BS(1.0) - P) / P
      {"absolute for a price below 1", answer(F(0.2)), args(0.5, "put"), "5.073526022256971"},
      {"a bool counts as a number", answer(B(true)), args(10.450583572185565, "call"),
       "2.812242848281942"},
      {"no volatility", result_dict({{"vega", F(1)}}), args(10.45, "call"), "inf"},
      {"not a number", answer(S("0.2")), args(10.45, "call"), "inf"},
      {"NaN", answer(F(NAN)), args(10.45, "call"), "inf"},
      {"zero", answer(I(0)), args(10.45, "call"), "inf"},
      {"negative", answer(F(-0.2)), args(10.45, "call"), "inf"},
      {"spot that cannot be priced", answer(F(0.2)), args(10.45, "call", S("100")),
       "error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    PyResult<PyValue> residual = capability->residual(c.first, c.args);
    // Comparing the repr makes the match exact to the last digit and lets inf be written as text.
    EXPECT_EQ(residual.ok() ? value_repr(residual.value()) : "error", c.expected);
  }
}

}  // namespace
}  // namespace ef
