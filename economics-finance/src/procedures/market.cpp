// Microeconomics: the capability table of market equilibrium and tax incidence,
// monopoly and break-even, Cournot and Stackelberg duopoly, the elasticities, and
// concentration and inequality. The bodies are in equilibrium.cpp,
// single_firm.cpp, duopoly.cpp, elasticity.cpp and concentration.cpp.
#include "procedures/families.h"
#include "procedures/market.h"

namespace ef {

namespace {

// The bodies receive values without names, in the order of the entries here. Every entry has the
// same type, so swapping two of them still compiles but hands each value to the wrong input.
constexpr Param kLinearMarket[] = {{"demand_intercept", required()},
                                   {"demand_slope", required()},
                                   {"supply_intercept", required()},
                                   {"supply_slope", required()}};
// The first four entries repeat kLinearMarket in the same order, so positions 0 to 3 mean the same
// in both tables and the tax sits at position 4.
constexpr Param kPerUnitTax[] = {{"demand_intercept", required()},
                                 {"demand_slope", required()},
                                 {"supply_intercept", required()},
                                 {"supply_slope", required()},
                                 {"tax", required()}};
// Only the first three inputs must be given; the two costs at the end default to 0.0.
constexpr Param kMonopoly[] = {{"price_intercept", required()},
                               {"price_slope", required()},
                               {"marginal_cost", required()},
                               {"fixed_cost", or_float(0.0)},
                               {"cost_quadratic", or_float(0.0)}};
constexpr Param kBreakEven[] = {{"fixed_costs", required()},
                                {"price", required()},
                                {"variable_cost", required()},
                                {"target_profit", or_float(0.0)}};
constexpr Param kCournot[] = {{"price_intercept", required()},
                              {"price_slope", required()},
                              {"cost_1", required()},
                              {"cost_2", required()}};
constexpr Param kStackelberg[] = {{"price_intercept", required()},
                                  {"price_slope", required()},
                                  {"cost_leader", required()},
                                  {"cost_follower", required()}};
// Each observation is a price followed by its quantity, the first observation before the second.
// kIncome and kCrossPrice keep this layout, with an income or the other good's price in place of
// the price.
constexpr Param kArcPrice[] = {{"price_1", required()},
                               {"quantity_1", required()},
                               {"price_2", required()},
                               {"quantity_2", required()}};
constexpr Param kIncome[] = {{"income_1", required()},
                             {"quantity_1", required()},
                             {"income_2", required()},
                             {"quantity_2", required()}};
constexpr Param kCrossPrice[] = {{"price_other_1", required()},
                                 {"quantity_1", required()},
                                 {"price_other_2", required()},
                                 {"quantity_2", required()}};
constexpr Param kPointElasticity[] = {
    {"demand_intercept", required()}, {"demand_slope", required()}, {"price", required()}};
// A single input holds the whole list, so the body gets one argument however many shares there
// are.
constexpr Param kMarketShares[] = {{"market_shares", required()}};
constexpr Param kIncomes[] = {{"incomes", required()}};

// A row ties a name to its body and its parameter table. The compiler can't tell whether the table
// fits the body, because the bodies share one signature; a new input has to be added to both, at
// the same position.
constexpr Capability kCapabilities[] = {
    {"market_equilibrium", market::market_equilibrium, kLinearMarket},
    {"per_unit_tax", market::per_unit_tax, kPerUnitTax},
    {"monopoly", market::monopoly, kMonopoly},
    {"break_even", market::break_even, kBreakEven},
    {"cournot", market::cournot, kCournot},
    {"stackelberg", market::stackelberg, kStackelberg},
    {"arc_price_elasticity", market::arc_price_elasticity, kArcPrice},
    {"income_elasticity", market::income_elasticity, kIncome},
    {"cross_price_elasticity", market::cross_price_elasticity, kCrossPrice},
    {"point_elasticity", market::point_elasticity, kPointElasticity},
    {"herfindahl_index", market::herfindahl_index, kMarketShares},
    {"gini_coefficient", market::gini_coefficient, kIncomes},
};

}  // namespace

// The span views the constant array above without copying it. The array has static storage, so the
// view stays valid for the whole run, and its length follows the number of rows.
std::span<const Capability> market_capabilities() { return kCapabilities; }

}  // namespace ef
