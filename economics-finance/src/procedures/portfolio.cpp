// Portfolio theory: the capability table of the performance ratios, beta, optimal
// and two-asset portfolios, portfolio and scenario returns and mean returns. The
// bodies are in performance_ratios.cpp, systematic_risk.cpp, optimal_portfolios.cpp,
// two_asset.cpp and portfolio_returns.cpp.
#include "procedures/portfolio.h"

#include "procedures/families.h"

namespace ef {

namespace {

namespace pf = portfolio;

// The order of entries is the order in which the body reads a[0], a[1] and a[2], so swapping two
// here would hand it the wrong inputs. With periods_per_year left at 1, sqrt(1) = 1 and the
// annualized ratio equals the plain one.
constexpr Param kSharpe[] = {
    {"returns", required()}, {"risk_free", or_float(0.0)}, {"periods_per_year", or_int(1)}};
// A target left at 0.0 makes the shortfall min(0, R): of the returns 0.02 and -0.01 only the
// second adds to the squares, as 0.0001, yet the sum is still divided by 2.
constexpr Param kSortino[] = {{"returns", required()}, {"target", or_float(0.0)}};
constexpr Param kPortfolioBenchmark[] = {{"portfolio_returns", required()},
                                         {"benchmark_returns", required()}};
constexpr Param kAssetMarket[] = {{"asset_returns", required()}, {"market_returns", required()}};
constexpr Param kTreynorJensen[] = {{"portfolio_returns", required()},
                                    {"market_returns", required()},
                                    {"risk_free", or_float(0.0)}};
constexpr Param kTangency[] = {
    {"expected_returns", required()}, {"covariance", required()}, {"risk_free", required()}};
constexpr Param kCovariance[] = {{"covariance", required()}};
constexpr Param kTwoAsset[] = {{"weight_1", required()}, {"return_1", required()},
                               {"return_2", required()}, {"sd_1", required()},
                               {"sd_2", required()},     {"correlation", required()}};
constexpr Param kTwoRisks[] = {
    {"sd_1", required()}, {"sd_2", required()}, {"correlation", required()}};
constexpr Param kPortfolioReturnRisk[] = {
    {"weights", required()}, {"expected_returns", required()}, {"covariance", required()}};
constexpr Param kScenarios[] = {{"probabilities", required()}, {"returns", required()}};
constexpr Param kReturns[] = {{"returns", required()}};

constexpr Capability kCapabilities[] = {
    {"sharpe_ratio", pf::sharpe_ratio, kSharpe},
    {"sortino_ratio", pf::sortino_ratio, kSortino},
    {"information_ratio", pf::information_ratio, kPortfolioBenchmark},
    {"beta_regression", pf::beta_regression, kAssetMarket},
    {"treynor_jensen", pf::treynor_jensen, kTreynorJensen},
    {"tangency_portfolio", pf::tangency_portfolio, kTangency},
    {"global_min_variance", pf::global_min_variance, kCovariance},
    {"two_asset_portfolio", pf::two_asset_portfolio, kTwoAsset},
    {"min_variance_two_asset", pf::min_variance_two_asset, kTwoRisks},
    {"portfolio_return_risk", pf::portfolio_return_risk, kPortfolioReturnRisk},
    {"scenario_return", pf::scenario_return, kScenarios},
    {"mean_returns", pf::mean_returns, kReturns},
};

}  // namespace

// The span refers to a constexpr array at namespace scope, so it stays valid for the whole run.
std::span<const Capability> portfolio_capabilities() { return kCapabilities; }

}  // namespace ef
