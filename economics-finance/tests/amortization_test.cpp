#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "procedure_test_support.h"

namespace ef {
namespace {

using namespace ef::testing;

constexpr std::string_view kSplit = "loan_payment_split";
constexpr std::string_view kCumulative = "loan_cumulative_interest";
constexpr std::string_view kBalance = "loan_balance";

// One amortization capability on a loan; `count` is payment_number or payments_made,
// given as an integer when whole.
RunResult schedule(std::string_view key, double principal, double annual_rate, double years,
                   double count, std::optional<int64_t> per_year = std::nullopt) {
  const char* name = key == kSplit ? "payment_number" : "payments_made";
  ov::CoercedInput k =
      count == std::trunc(count) ? integer(static_cast<int64_t>(count)) : num(count);
  std::string key_text(key);
  if (!per_year) {
    return run(key_text.c_str(), {{"principal", num(principal)},
                                  {"annual_rate", num(annual_rate)},
                                  {"years", num(years)},
                                  {name, k}});
  }
  return run(key_text.c_str(), {{"principal", num(principal)},
                                {"annual_rate", num(annual_rate)},
                                {"years", num(years)},
                                {name, k},
                                {"payments_per_year", integer(*per_year)}});
}

// 200000 at 6% over 30 years, monthly (n = 360). Exact values:
//   python3 -c "from fractions import Fraction as Q; P = 200000; n = 360; i = Q(0.06 / 12)
//   p = Q(P) * i / (1 - (1 + i) ** -n)
//   B = lambda k: P * (1 + i) ** k - p * ((1 + i) ** k - 1) / i
//   print(float(B(k - 1) * i), float(p - B(k - 1) * i))     # payment k split
//   print(float(p * k - (P - B(k))), float(P - B(k)), float(B(k)))"
TEST(LoanAmortization, WorkedExample) {
  const double payment = 1199.1010503055047;
  struct Case {
    std::string_view key;
    double count;
    Expected first, second;
  };
  const Case cases[] = {
      {kSplit, 1, {"interest_part", 1000.0}, {"principal_part", 199.10105030550477}},
      {kSplit, 12, {"interest_part", 988.7715304763784}, {"principal_part", 210.32951982912635}},
      {kSplit, 360, {"interest_part", 5.965676867191567}, {"principal_part", 1193.1353734383133}},
      {kCumulative,
       12,
       {"cumulative_interest", 11933.18917911262},
       {"principal_repaid", 2456.0234245534375}},
      {kCumulative,
       360,
       {"cumulative_interest", 231676.37810998174},
       {"principal_repaid", 200000.0}},
      {kBalance, 0, {"balance", 200000.0}, {"payment", payment}},
      {kBalance, 60, {"balance", 186108.71364563913}, {"payment", payment}},
      {kBalance, 360, {"balance", 0.0}, {"payment", payment}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.key << " " << c.count);
    RunResult r = schedule(c.key, 200000, 0.06, 30, c.count);
    expect_solved(r, {c.first, c.second});
    if (c.key == kSplit) expect_solved(r, {{"payment", payment}});
  }
  // Paid off: exact figures, the balance formula is not evaluated.
  RunResult last = schedule(kCumulative, 200000, 0.06, 30, 360);
  EXPECT_EQ(output(last, "principal_repaid"), 200000.0);
  EXPECT_EQ(output(schedule(kBalance, 200000, 0.06, 30, 0), "balance"), 200000.0);
  EXPECT_EQ(output(schedule(kBalance, 200000, 0.06, 30, 360), "balance"), 0.0);
}

TEST(LoanAmortization, ZeroRate) {
  // 12000 over one year, monthly: 1000 a month, all of it principal.
  expect_solved(schedule(kSplit, 12000, 0, 1, 7),
                {{"interest_part", 0.0}, {"principal_part", 1000.0}, {"payment", 1000.0}});
  expect_solved(schedule(kCumulative, 12000, 0, 1, 6),
                {{"cumulative_interest", 0.0}, {"principal_repaid", 6000.0}});
  expect_solved(schedule(kBalance, 12000, 0, 1, 6), {{"balance", 6000.0}, {"payment", 1000.0}});
}

// Near a zero rate the balance tends to P (1 - k/n); ((1 + i)^k - 1) / i must not
// cancel (at 1e-17 the balance used to stay at P). Exact values as above, k = 60.
TEST(LoanAmortization, StaysAccurateNearAZeroRate) {
  struct Case {
    double annual_rate, interest_part, principal_part, cumulative_interest, principal_repaid,
        balance;
  };
  const Case cases[] = {
      {1e-17, 1.3935185185185187e-13, 555.5555555555555, 9.180555555555557e-12, 33333.33333333333,
       166666.66666666666},
      {1e-12, 1.3935185185219444e-08, 555.5555555499768, 9.180555555566493e-07, 33333.33333291666,
       166666.66666708334},
      {1e-8, 0.00013935185527758477, 555.5554997685192, 0.009180555664928623, 33333.32916666681,
       166666.6708333332},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.annual_rate);
    RunResult split = schedule(kSplit, 200000, c.annual_rate, 30, 60);
    RunResult cumulative = schedule(kCumulative, 200000, c.annual_rate, 30, 60);
    RunResult balance = schedule(kBalance, 200000, c.annual_rate, 30, 60);
    for (const ov::ProcedureResult* r : {&split, &cumulative, &balance}) {
      ASSERT_EQ(outcome_of(*r), "solved");
      EXPECT_EQ(residual_of(*r), 0.0);
    }
    EXPECT_NEAR(output(split, "interest_part"), c.interest_part, 1e-13 * c.interest_part);
    EXPECT_NEAR(output(split, "principal_part"), c.principal_part, 1e-13 * c.principal_part);
    EXPECT_NEAR(output(cumulative, "principal_repaid"), c.principal_repaid,
                1e-13 * c.principal_repaid);
    EXPECT_NEAR(output(balance, "balance"), c.balance, 1e-13 * c.balance);
    // k PMT - (P - B) cancels: accurate relative to the amounts paid, not to itself.
    EXPECT_NEAR(output(cumulative, "cumulative_interest"), c.cumulative_interest,
                1e-15 * c.principal_repaid);
  }
}

TEST(LoanAmortization, RefusedInputs) {
  struct Case {
    const char* label;
    RunResult result;
    std::string expected;
  };
  const Case cases[] = {
      {"split 361", schedule(kSplit, 200000, 0.06, 30, 361),
       "invalid: payment_number must be at most 360"},
      {"split 0", schedule(kSplit, 200000, 0.06, 30, 0),
       "invalid: payment_number must be at least 1"},
      {"split 2.5", schedule(kSplit, 200000, 0.06, 30, 2.5),
       "invalid: payment_number must be a whole number"},
      {"cumulative 0", schedule(kCumulative, 200000, 0.06, 30, 0),
       "invalid: payments_made must be at least 1"},
      {"cumulative 400", schedule(kCumulative, 200000, 0.06, 30, 400),
       "invalid: payments_made must be at most 360"},
      {"balance 400", schedule(kBalance, 200000, 0.06, 30, 400),
       "invalid: payments_made must be at most 360"},
      {"balance -1", schedule(kBalance, 200000, 0.06, 30, -1),
       "invalid: payments_made must be at least 0"},
      {"terms first", schedule(kBalance, -5, 0.06, 30, 400), "invalid: principal must be positive"},
      {"years 2.55", schedule(kSplit, 1000, 0.06, 2.55, 1),
       "invalid: years times the number of payments per year must be a whole number of periods (at "
       "least 1)"},
      {"late in a long loan", schedule(kBalance, 200000, 0.99, 1000, 300000, 365), "solved"},
      {"paid off, balance", schedule(kBalance, 200000, 0.99, 1000, 365000, 365), "solved"},
      {"paid off, interest", schedule(kCumulative, 200000, 0.99, 1000, 365000, 365), "solved"},
  };
  for (const Case& c : cases) EXPECT_EQ(outcome_of(c.result), c.expected) << c.label;

  // Late in a long loan at a high rate almost all of each payment is interest, so
  // the balance stays near the principal; accumulating P (1 + i)^k minus the grown
  // payments would cancel to garbage here.
  for (double made : {150000.0, 300000.0}) {
    EXPECT_NEAR(output(schedule(kBalance, 200000, 0.99, 1000, made, 365), "balance"), 200000,
                1e-6)
        << made;
  }

  RunResult balance = schedule(kBalance, 200000, 0.99, 1000, 365000, 365);
  RunResult interest = schedule(kCumulative, 200000, 0.99, 1000, 365000, 365);
  double payment = output(balance, "payment");
  EXPECT_EQ(output(balance, "balance"), 0.0);
  EXPECT_NEAR(output(interest, "cumulative_interest"), payment * 365000 - 200000, 1e-15 * payment * 365000);
  EXPECT_EQ(output(interest, "principal_repaid"), 200000.0);
}

}  // namespace
}  // namespace ef
