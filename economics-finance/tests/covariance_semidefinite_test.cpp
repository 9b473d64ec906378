// A covariance matrix that no set of assets can have is refused by the procedures that
// take one as given, even where the weights asked about happen to give a positive
// variance; a singular matrix that assets can have (a perfect hedge) still computes.
// References: exact LDL' pivots in Fractions of the same doubles (a negative pivot, or a
// zero pivot with a non-zero entry below it, is no covariance).
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "procedure_test_support.h"

namespace ef::testing {
namespace {

using Rows = std::vector<std::vector<double>>;

ov::CoercedInput covariance(Rows rows) { return ov::CoercedMatrix{std::move(rows)}; }

RunResult value_at_risk(std::vector<double> weights, Rows cov) {
  return run("portfolio_var", {{"weights", numbers(std::move(weights))},
                               {"covariance", covariance(std::move(cov))},
                               {"confidence", num(0.95)},
                               {"portfolio_value", num(1e6)}});
}

RunResult return_and_risk(std::vector<double> weights, Rows cov) {
  const std::vector<double> returns(weights.size(), 0.1);
  return run("portfolio_return_risk", {{"weights", numbers(std::move(weights))},
                                       {"expected_returns", numbers(returns)},
                                       {"covariance", covariance(std::move(cov))}});
}

const std::string kNotSemidefinite = "invalid: the covariance matrix is not positive semidefinite (";

TEST(CovarianceSemidefinite, NoCovarianceIsRefusedWithTheReason) {
  const std::string pair12 = kNotSemidefinite + "the implied correlation of assets 1 and 2 is ";
  const std::string combination = kNotSemidefinite + "some combination of the assets would have a negative variance)";
  // Correlations 0.9, 0.9 and -0.9: LDL' pivots 0.04, 0.0076 and -0.608.
  const Rows three = {{0.04, 0.036, 0.036}, {0.036, 0.04, -0.036}, {0.036, -0.036, 0.04}};
  struct Case {
    const char* label;
    RunResult result;
    std::string expected;
  };
  const Case cases[] = {
      // w'Sw = 0.0624 > 0 for these weights; the pivot 0.09 - 0.07^2 / 0.04 = -0.0325.
      {"a correlation of 1.17 (VaR)", value_at_risk({0.6, 0.4}, {{0.04, 0.07}, {0.07, 0.09}}), pair12 + "1.17, outside -1 to 1)"},
      {"a correlation of 1.17 (return and risk)", return_and_risk({0.6, 0.4}, {{0.04, 0.07}, {0.07, 0.09}}),
       pair12 + "1.17, outside -1 to 1)"},
      {"a correlation of -1.17", value_at_risk({0.6, -0.4}, {{0.04, -0.07}, {-0.07, 0.09}}), pair12 + "-1.17, outside -1 to 1)"},
      {"eigenvalue -0.048 (VaR)", value_at_risk({0.4, 0.3, 0.3}, three), combination},
      {"eigenvalue -0.048 (return and risk)", return_and_risk({0.4, 0.3, 0.3}, three), combination},
      // The same matrix at 1e-302 and at 1e300: no scale of the entries makes it one.
      {"tiny entries", value_at_risk({0.6, 0.4}, {{4e-302, 7e-302}, {7e-302, 9e-302}}), pair12 + "1.17, outside -1 to 1)"},
      {"huge entries", value_at_risk({0.6, 0.4}, {{4e300, 7e300}, {7e300, 9e300}}), pair12 + "1.17, outside -1 to 1)"},
      {"no variance, a covariance", value_at_risk({0.5, 0.5}, {{0, 0.01}, {0.01, 0.09}}),
       kNotSemidefinite + "asset 1 has no variance but a covariance with asset 2)"},
      {"a riskless third asset", value_at_risk({0.2, 0.3, 0.5}, {{0.04, 0.0, 0.0}, {0.0, 0.09, 0.0}, {0.0, 0.0, 0.0}}),
       "solved"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(outcome_of(c.result), c.expected);
  }
}

TEST(CovarianceSemidefinite, SingularCovariancesStillCompute) {
  // A perfect hedge: 0.6 x 0.2 - 0.4 x 0.3 = 0, no risk at all.
  expect_solved(value_at_risk({0.6, 0.4}, {{0.04, -0.06}, {-0.06, 0.09}}), {{"var", 0.0}, {"portfolio_sd", 0.0}});
  // Perfectly correlated: sd = 0.6 x 0.2 + 0.4 x 0.3 = 0.24.
  expect_solved(return_and_risk({0.6, 0.4}, {{0.04, 0.06}, {0.06, 0.09}}), {{"std_dev", 0.24}});
  // Rank 2 of 3, asset 3 the sum of the others: S = A A' / 100 with rows of A [1, 0],
  // [0, 1], [1, 1], so w'Sw = |w'A|^2 / 100 = (0.8^2 + 0.5^2) / 100 (pivots 0.01, 0.01, 0).
  expect_solved(return_and_risk({0.5, 0.2, 0.3}, {{0.01, 0, 0.01}, {0, 0.01, 0.01}, {0.01, 0.01, 0.02}}),
                {{"variance", 0.0089}});
  // A riskless asset beside risky ones.
  expect_solved(value_at_risk({0.5, 0.5}, {{0, 0}, {0, 0.04}}), {{"portfolio_sd", 0.1}});
}

// Random matrices S = A A' of every rank, which assets can have, all compute; the same
// with one eigenvalue made negative never does, whatever the weights.
TEST(CovarianceSemidefinite, SweepOfRandomMatrices) {
  std::mt19937_64 rng(20261215);
  std::normal_distribution<double> normal(0.0, 1.0);
  std::uniform_int_distribution<int> sizes(2, 6);
  std::uniform_real_distribution<double> scales(-300.0, 300.0);
  int refused_wrongly = 0;
  int accepted_wrongly = 0;
  for (int trial = 0; trial < 300; ++trial) {
    const size_t n = static_cast<size_t>(sizes(rng));
    const size_t rank = 1 + static_cast<size_t>(trial) % n;  // singular for most
    const double scale = std::pow(10.0, std::round(scales(rng))) / 4.0;
    // Orthonormal columns q_1..q_n by Gram-Schmidt on normal vectors.
    Rows q(n, std::vector<double>(n));
    for (size_t j = 0; j < n; ++j) {
      std::vector<double> v(n);
      for (double& x : v) x = normal(rng);
      for (size_t i = 0; i < j; ++i) {
        double d = 0;
        for (size_t t = 0; t < n; ++t) d += q[t][i] * v[t];
        for (size_t t = 0; t < n; ++t) v[t] -= d * q[t][i];
      }
      double norm = 0;
      for (double x : v) norm += x * x;
      for (size_t t = 0; t < n; ++t) q[t][j] = v[t] / std::sqrt(norm);
    }
    // Eigenvalues 1..rank and zeros; or one of them -0.05 (a mistyped matrix).
    const bool indefinite = trial % 2 == 1;
    std::vector<double> lambda(n, 0.0);
    for (size_t i = 0; i < rank; ++i) lambda[i] = 1.0 + static_cast<double>(i);
    if (indefinite) lambda[n - 1] = -0.05 * static_cast<double>(rank);
    Rows s(n, std::vector<double>(n, 0.0));
    for (size_t i = 0; i < n; ++i) {
      for (size_t j = 0; j <= i; ++j) {
        double x = 0;
        for (size_t k = 0; k < n; ++k) x += q[i][k] * lambda[k] * q[j][k];
        s[i][j] = s[j][i] = x * scale;
      }
    }
    std::vector<double> weights(n, 1.0 / static_cast<double>(n));
    const std::string outcome = outcome_of(value_at_risk(weights, s));
    const bool refused = outcome.rfind("invalid: covariance: variances", 0) == 0 ||
                         outcome.rfind(kNotSemidefinite, 0) == 0 ||
                         outcome.rfind("invalid: the covariance matrix is not positive semidefinite", 0) == 0;
    if (indefinite && !refused) {
      ++accepted_wrongly;
      ADD_FAILURE() << "accepted with an eigenvalue below 0: trial " << trial << ", " << outcome;
    }
    if (!indefinite && outcome != "solved") {
      ++refused_wrongly;
      ADD_FAILURE() << "refused a covariance: trial " << trial << ", " << outcome;
    }
  }
  EXPECT_EQ(accepted_wrongly, 0);
  EXPECT_EQ(refused_wrongly, 0);
}

}  // namespace
}  // namespace ef::testing
