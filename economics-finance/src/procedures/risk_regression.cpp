// Risk measures and econometrics: the capability table of value at risk, drawdown,
// correlation, the regressions and the Durbin-Watson statistic. The bodies are in
// risk_measures.cpp, regression.cpp and multiple_regression.cpp.
#include "procedures/families.h"
#include "procedures/risk_regression.h"

namespace ef {

namespace {

namespace rr = risk_regression;

// horizon comes before portfolio_value in parametric_var and after it in portfolio_var.
constexpr Param kHistoricalVar[] = {
    {"returns", required()}, {"confidence", required()}, {"portfolio_value", or_float(1.0)}};
constexpr Param kParametricVar[] = {{"mean", required()},
                                    {"std_dev", required()},
                                    {"confidence", required()},
                                    {"horizon", or_float(1.0)},
                                    {"portfolio_value", or_float(1.0)}};
constexpr Param kPortfolioVar[] = {{"weights", required()},
                                   {"covariance", required()},
                                   {"confidence", required()},
                                   {"portfolio_value", or_float(1.0)},
                                   {"horizon", or_float(1.0)}};
constexpr Param kPrices[] = {{"prices", required()}};
constexpr Param kXY[] = {{"x", required()}, {"y", required()}};
constexpr Param kPricesQuantities[] = {{"prices", required()}, {"quantities", required()}};
constexpr Param kDesignY[] = {{"X", required()}, {"y", required()}};
constexpr Param kResiduals[] = {{"residuals", required()}};

constexpr Capability kCapabilities[] = {
    {"historical_var", rr::historical_var, kHistoricalVar},
    {"parametric_var", rr::parametric_var, kParametricVar},
    {"portfolio_var", rr::portfolio_var, kPortfolioVar},
    {"max_drawdown", rr::max_drawdown, kPrices},
    {"correlation", rr::correlation, kXY},
    {"ols_simple", rr::ols_simple, kXY},
    {"log_log_elasticity", rr::log_log_elasticity, kPricesQuantities},
    {"multiple_regression", rr::multiple_regression, kDesignY},
    {"durbin_watson", rr::durbin_watson, kResiduals},
};

}  // namespace

std::span<const Capability> risk_regression_capabilities() { return kCapabilities; }

}  // namespace ef
