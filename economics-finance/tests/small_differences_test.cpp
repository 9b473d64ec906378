// Results that are small beside the terms they are the difference of (an interest beside
// its principal, what is left after a steep fall, the principal in a payment late in a long
// loan at a high rate), at tiny rates, huge counts and strongly negative rates: each within
// a few units in its last place of the same formula computed at 256 bits with MPFR from the
// same double inputs; and the differences that are 0 exactly 0.
#include <cmath>
#include <string>
#include <vector>

#include "big_float.h"
#include "procedure_test_support.h"

namespace ef {
namespace {

using namespace ef::testing;

Big minus(const Big& x) { return Big(0) - x; }

// (1 + i)^n, at 256 bits.
Big growth(const Big& i, const Big& n) { return exp(n * log1p(i)); }

struct Digits {
  std::string label;
  RunResult result;
  const char* output;
  Big reference;
};

void expect_digits(const std::vector<Digits>& cases) {
  for (const Digits& c : cases) {
    SCOPED_TRACE(c.label + ": " + c.output);
    ASSERT_EQ(outcome_of(c.result), "solved");
    const double want = c.reference.to_double();
    EXPECT_NEAR(output(c.result, c.output), want, 1e-14 * std::fabs(want));
  }
}

RunResult compound(double P, double r, double years, int64_t m = 1) {
  return run("compound_interest",
             {{"principal", num(P)}, {"rate", num(r)}, {"years", num(years)}, {"periods_per_year", integer(m)}});
}

RunResult continuous(double P, double r, double years) {
  return run("continuous_compounding", {{"principal", num(P)}, {"rate", num(r)}, {"years", num(years)}});
}

TEST(SmallDifferences, InterestAndWhatIsLeftOfAPrincipal) {
  // The interest as P (e^x - 1) with expm1: 256 bits of P (1 + 1e-300) - P keep nothing.
  auto amount = [](double P, double r, double t, double m = 1) { return Big(P) * growth(Big(r) / Big(m), Big(m * t)); };
  auto interest = [](double P, double r, double t, double m = 1) {
    return Big(P) * expm1(Big(m * t) * log1p(Big(r) / Big(m)));
  };
  auto e_amount = [](double P, double r, double t) { return Big(P) * exp(Big(r) * Big(t)); };
  expect_digits({
      {"1000 at -50% for 50 years", compound(1000, -0.5, 50), "amount", amount(1000, -0.5, 50)},
      {"1000 at -40% for 100 years", compound(1000, -0.4, 100), "amount", amount(1000, -0.4, 100)},
      {"1000 at -99% for 150 years", compound(1000, -0.99, 150), "amount", amount(1000, -0.99, 150)},
      {"1000 at -50% for 50 years", compound(1000, -0.5, 50), "interest", interest(1000, -0.5, 50)},
      {"1000 at 1e-12 for 10 years, 100000 a year", compound(1000, 1e-12, 10, 100000), "interest",
       interest(1000, 1e-12, 10, 100000)},
      {"1 at 1e-300 for a year", compound(1, 1e-300, 1), "interest", interest(1, 1e-300, 1)},
      {"continuously at 1e-9", continuous(1, 1e-9, 1), "interest", e_amount(1, 1e-9, 1) - Big(1)},
      {"continuously at 1e-300", continuous(1, 1e-300, 1), "interest", Big(1) * expm1(Big(1e-300))},
      // e^(r t) with r t rounded to a double: its error grows with r t, so modest ones here
      {"continuously at -90% for 20 years", continuous(1000, -0.9, 20), "amount", e_amount(1000, -0.9, 20)},
      {"a tiny principal grown continuously", continuous(1e-300, 0.05, 100), "amount", e_amount(1e-300, 0.05, 100)},
  });
}

// A level-payment loan at 256 bits: i = annual / m, n = years m, PMT = P i / (1 - v^n).
struct Loan {
  Big i, n, payment;
  Loan(double P, double annual, double years, int64_t m)
      : i(Big(annual) / Big(static_cast<double>(m))), n(years * static_cast<double>(m)),
        payment(Big(P) * i / (Big(1) - exp(minus(n * log1p(i))))) {}
  // Balance after k payments: the payments still due, valued today.
  Big balance(double k) const { return payment * (Big(1) - exp(minus((n - Big(k)) * log1p(i)))) / i; }
};

RunResult loan_run(const char* key, double P, double annual, double years, int64_t m,
                   const char* count_name = nullptr, int64_t count = 0) {
  if (!count_name) {
    return run(key, {{"principal", num(P)}, {"annual_rate", num(annual)}, {"years", num(years)},
                     {"payments_per_year", integer(m)}});
  }
  return run(key, {{"principal", num(P)}, {"annual_rate", num(annual)}, {"years", num(years)},
                   {count_name, integer(count)}, {"payments_per_year", integer(m)}});
}

TEST(SmallDifferences, InterestOfALoanAtTinyRatesAndPrincipalLateAtHighOnes) {
  std::vector<Digits> cases;
  for (double annual : {1e-7, 1e-9, 1e-12, 1e-15}) {
    const Loan loan(200000, annual, 30, 12);
    cases.push_back({"total interest at " + std::to_string(annual), loan_run("loan_payment", 200000, annual, 30, 12),
                     "total_interest", loan.n * loan.payment - Big(200000)});
    const Big paid_12 = Big(12) * loan.payment - (Big(200000) - loan.balance(12));
    cases.push_back({"interest of 12 payments at " + std::to_string(annual),
                     loan_run("loan_cumulative_interest", 200000, annual, 30, 12, "payments_made", 12),
                     "cumulative_interest", paid_12});
  }
  // 99% a year over 1000 years: the first payment repays almost nothing, ~1e-296.
  const Loan steep(1000, 0.99, 1000, 1);
  for (int64_t k : {1, 2, 500}) {
    const Big principal_part = steep.payment * exp(minus((steep.n - Big(static_cast<double>(k - 1))) * log1p(steep.i)));
    cases.push_back({"principal part of payment " + std::to_string(k) + " at 99% over 1000 years",
                     loan_run("loan_payment_split", 1000, 0.99, 1000, 1, "payment_number", k), "principal_part",
                     principal_part});
    // P - B_k as the payments made, each valued when it is made, at 256 bits without the
    // difference (which keeps nothing of 1e-296 beside 1000)
    Big repaid;
    for (int64_t j = 1; j <= k; ++j) {
      repaid = repaid + steep.payment * exp(minus((steep.n - Big(static_cast<double>(j - 1))) * log1p(steep.i)));
    }
    cases.push_back({"principal repaid by payment " + std::to_string(k) + " at 99% over 1000 years",
                     loan_run("loan_cumulative_interest", 1000, 0.99, 1000, 1, "payments_made", k),
                     "principal_repaid", repaid});
  }
  expect_digits(cases);
}

TEST(SmallDifferences, NoInterestIsExactlyNone) {
  for (double P : {1e15, 123456.78, 1e-3}) {
    SCOPED_TRACE(P);
    EXPECT_EQ(output(loan_run("loan_payment", P, 0, 30, 7), "total_interest"), 0.0);
    EXPECT_EQ(output(loan_run("loan_cumulative_interest", P, 0, 30, 7, "payments_made", 7), "cumulative_interest"), 0.0);
    EXPECT_EQ(output(loan_run("loan_payment_split", P, 0, 30, 7, "payment_number", 100), "interest_part"), 0.0);
  }
}

TEST(SmallDifferences, MeanReturnsAndTheRealRate) {
  const std::vector<double> tiny = {1e-10, 2e-10, -1e-10, 3e-11};
  Big logs;
  for (double r : tiny) logs = logs + log1p(Big(r));
  const std::vector<double> steep = {-0.999, 0.5, -0.9, 2.0e-3};
  Big steep_logs;
  for (double r : steep) steep_logs = steep_logs + log1p(Big(r));
  auto fisher = [](double i, double pi) {
    return run("fisher_real_rate", {{"nominal_rate", num(i)}, {"inflation_rate", num(pi)}});
  };
  auto real_rate = [](double i, double pi) { return (Big(1) + Big(i)) / (Big(1) + Big(pi)) - Big(1); };
  expect_digits({
      {"tiny returns", run("mean_returns", {{"returns", numbers(tiny)}}), "geometric_mean", expm1(logs / Big(4))},
      {"tiny returns", run("mean_returns", {{"returns", numbers(tiny)}}), "cumulative_return", expm1(logs)},
      {"steep returns", run("mean_returns", {{"returns", numbers(steep)}}), "cumulative_return", expm1(steep_logs)},
      {"nearly equal rates", fisher(0.05, 0.0499999999), "real_rate", real_rate(0.05, 0.0499999999)},
      {"a tiny nominal rate", fisher(1e-12, 0), "real_rate", real_rate(1e-12, 0)},
      {"rates near their bounds", fisher(0.999, -0.999), "real_rate", real_rate(0.999, -0.999)},
      {"the worked example", fisher(0.08, 0.03), "real_rate", real_rate(0.08, 0.03)},
  });
}

// An unchanged yield changes no bond's price, and one asset has nothing to diversify.
TEST(SmallDifferences, DifferencesThatAreExactlyZero) {
  struct Bond {
    double face, coupon_rate, ytm, years;
    int64_t per_year;
  };
  for (const Bond& b : {Bond{1000, 0.05, 0.06, 10, 2}, Bond{100, 0.0, 0.031, 7, 1}, Bond{1e6, 0.12, 0.01, 30, 12}}) {
    SCOPED_TRACE(::testing::Message() << b.face << " at " << b.ytm);
    const RunResult r = run("bond_price_change", {{"face", num(b.face)}, {"coupon_rate", num(b.coupon_rate)},
                                                  {"ytm", num(b.ytm)}, {"years", num(b.years)},
                                                  {"yield_change", num(0)}, {"frequency", integer(b.per_year)}});
    ASSERT_EQ(outcome_of(r), "solved");
    EXPECT_EQ(output(r, "actual_change"), 0.0);
  }
  for (double w : {1.0, 0.3, -0.7, 2.5}) {
    for (double variance : {0.04, 0.0123, 1e-6}) {
      SCOPED_TRACE(::testing::Message() << "weight " << w << ", variance " << variance);
      const RunResult r = run("portfolio_var", {{"weights", numbers({w})},
                                                {"covariance", ov::CoercedMatrix{{{variance}}}},
                                                {"confidence", num(0.99)},
                                                {"portfolio_value", num(1234567)},
                                                {"horizon", num(10)}});
      ASSERT_EQ(outcome_of(r), "solved");
      EXPECT_EQ(output(r, "diversification_benefit"), 0.0);
      EXPECT_EQ(output(r, "var"), output(r, "undiversified_var"));
    }
  }
}

// A level-coupon bond's price at 256 bits: C sum v^k + F v^N with v = 1 / (1 + y/m).
Big bond_price(double face, double coupon_rate, double years, int64_t m, const Big& y) {
  const Big v = Big(1) / (Big(1) + y / Big(static_cast<double>(m)));
  const Big coupon = Big(face) * Big(coupon_rate) / Big(static_cast<double>(m));
  const int64_t n = static_cast<int64_t>(years) * m;
  Big sum, vk(1);
  for (int64_t k = 1; k <= n; ++k) {
    vk = vk * v;
    sum = sum + vk;
  }
  return coupon * sum + Big(face) * vk;
}

// The exact change of a bond's price at a tiny change of its yield, and the share of a tiny
// tax that buyers bear, are no longer differences of nearly equal numbers: a price change
// at dy = 1e-15 kept 5% of its digits, a buyer share at a tax of 1e-12 was 0.9% off.
TEST(SmallDifferences, PriceChangesAndTaxSharesAtTinyChanges) {
  struct Bond {
    double face, coupon_rate, years, ytm, dy;
    int64_t m;
  };
  std::vector<Digits> cases;
  for (const Bond& b : {Bond{1000, 0.05, 10, 0.06, 1e-9, 2}, Bond{1000, 0.05, 10, 0.06, 1e-15, 2},
                        Bond{1000, 0.05, 10, 0.06, -1e-12, 2}, Bond{100, 0, 30, 0.031, 1e-13, 1},
                        Bond{1e6, 0.12, 30, 0.01, 2e-16, 12}, Bond{1000, 0.05, 10, 0.06, 0.01, 2},
                        Bond{1000, 0.07, 20, -0.02, -1e-10, 4}}) {
    const Big y(b.ytm);
    cases.push_back({"bond at " + std::to_string(b.ytm) + " moved by " + std::to_string(b.dy) + " over " +
                         std::to_string(b.years) + " years",
                     run("bond_price_change", {{"face", num(b.face)}, {"coupon_rate", num(b.coupon_rate)},
                                               {"ytm", num(b.ytm)}, {"years", num(b.years)},
                                               {"yield_change", num(b.dy)}, {"frequency", integer(b.m)}}),
                     "actual_change",
                     bond_price(b.face, b.coupon_rate, b.years, b.m, y + Big(b.dy)) -
                         bond_price(b.face, b.coupon_rate, b.years, b.m, y)});
  }
  // Linear curves: buyers bear d / (b + d) of any tax; the quantity lost is b d t / (b + d).
  struct Market {
    double a, b, c, d, tax;
  };
  for (const Market& m : {Market{100, 2, 10, 3, 1e-12}, Market{100, 2, 10, 3, 1e-300}, Market{100, 2, -20, 5, 2},
                          Market{100, 2, 0, 4, 3}, Market{1e6, 0.3, 7, 1.7, 1e-9}}) {
    const RunResult r = run("per_unit_tax", {{"demand_intercept", num(m.a)}, {"demand_slope", num(m.b)},
                                             {"supply_intercept", num(m.c)}, {"supply_slope", num(m.d)},
                                             {"tax", num(m.tax)}});
    const Big share = Big(m.d) / (Big(m.b) + Big(m.d));
    const std::string label = "tax " + std::to_string(m.tax) + " on slopes " + std::to_string(m.b) + ", " +
                              std::to_string(m.d);
    cases.push_back({label, r, "buyer_share", share});
    cases.push_back({label, r, "deadweight_loss", Big(m.tax) * Big(m.b) * share * Big(m.tax) / Big(2)});
  }
  expect_digits(cases);
}

}  // namespace
}  // namespace ef
