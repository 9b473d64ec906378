// Every capability under extreme but valid inputs: each case starts from the
// capability's structured example and pushes one or two of its inputs to the edge
// (1e±300, subnormals, the largest double, just inside a rate's bounds, long or
// constant lists, whole matrices scaled far up or down). No answer may crash, be
// SOLVED while holding a number that is not finite, or end as a defect of the engine
// where the capability's rules name none. For the capabilities whose intermediate
// results used to overflow or underflow, every SOLVED answer is compared with the
// same formula computed at high precision.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/answer.h"
#include "engine/input_value.h"
#include "engine/solve.h"
#include "extreme_inputs_reference.h"
#include "json/json.h"
#include "lib/model_instance.h"
#include "lib/structured_example.h"

namespace ef {
namespace {

using ov::json::Value;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
constexpr int kCasesPerCapability = 6;  // each case runs many times slower there
#else
constexpr int kCasesPerCapability = 150;
#endif

// Capabilities whose rules name an internal error (an Overflow or a division by
// zero) for some valid inputs at the edge of the range.
const std::set<std::string> kNamedInternalErrors = {
    "binomial_option",            // u = d when exp(sigma sqrt(dt)) rounds to 1; exp or u^n overflowing
    "black_scholes",              // sigma sqrt(T) underflowing to 0; exp(-rT) overflowing
    "bond_price_change",          // the bond procedures' overflowing powers or zero prices
    "bs_greeks",                  // the same, and S sigma sqrt(T) underflowing to 0
    "cagr",                       // (e / b) ** (1 / t) overflowing for a tiny t
    "cobb_douglas_demand",        // a utility x^alpha y^beta beyond the float range
    "compound_interest",          // a positive rate over very many years
    "continuous_compounding",     // exp(r t) overflowing
    "equivalent_annual_annuity",  // (1 + r)^-n overflowing for a rate near -1
    "forward_price",              // exp overflowing over centuries
    "forward_price_dividends",    // the same
    "forward_rate",               // a power overflowing for very long maturities
    "gdp_deflator",               // a basket cost underflowing to 0.0
    "growing_annuity",            // a power overflowing over many periods
    "implied_volatility",         // the Black-Scholes kernel's limits, as for black_scholes
    "life_annuity_due",           // v ** k overflowing for a rate near -1
    "mean_returns",               // (1 + g) ** n overflowing for long series of large returns
    "net_premium_whole_life",     // the same as life_annuity_due
    "mirr",                       // powers overflowing or discount factors underflowing
    "present_value",              // a negative rate over very many periods
    "price_indices",              // a basket cost underflowing to 0.0
    "put_call_parity",            // exp overflowing for a negative rate over a very long time
    "scenario_return",            // a squared deviation above about 1.34e154
    "two_asset_portfolio",        // a squared weight above about 1.34e154
    "whole_life_insurance",       // v ** (k + 1) overflowing for a rate near -1
    "zero_coupon_bond",           // a discount factor overflowing for a yield near -100%
};

const double kExtremes[] = {0.0,     -0.0,    5e-324,  -5e-324, DBL_MIN, 1e-300,     -1e-300,
                            1e-17,   -1e-17,  1e-12,   0.5,     1.0,     -1.0,       0.999999999,
                            -0.999999999, 1e15, -1e15, 1e300,   -1e300,  1e308,      -1e308,
                            DBL_MAX, 2.5,     1e-9};
const int64_t kIntegers[] = {0, 1, 2, 3, 12, 365, 1000, 10000, 100000, 1000000, 2147483648};
const double kScales[] = {1e300, 1e-300, 1e-320, 1e150, 1e-150, 1e308};

class Mutator {
 public:
  explicit Mutator(uint64_t seed) : rng_(seed) {}

  size_t below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }

  double extreme() { return kExtremes[below(std::size(kExtremes))]; }

  // A number near the given one or at an extreme.
  double number(double example) {
    switch (below(4)) {
      case 0: return example * kScales[below(std::size(kScales))];
      case 1: return std::nextafter(example, below(2) ? INFINITY : -INFINITY);
      default: return extreme();
    }
  }

  Value integer() { return Value::from_int(kIntegers[below(std::size(kIntegers))]); }

  Value list(const Value& example) {
    std::vector<double> xs;
    for (const Value& item : example.items()) xs.push_back(item.as_double().value_or(1.0));
    if (xs.empty()) xs.push_back(1.0);
    switch (below(5)) {
      case 0: {  // one item at an extreme
        xs[below(xs.size())] = extreme();
        break;
      }
      case 1: {  // the whole list scaled far up or down
        double scale = kScales[below(std::size(kScales))];
        for (double& x : xs) x *= scale;
        break;
      }
      case 2: {  // constant
        for (double& x : xs) x = xs.front();
        break;
      }
      case 3: {  // long: the example repeated
        const size_t length = below(2) ? 600 : 3000;
        std::vector<double> longer;
        for (size_t i = 0; i < length; ++i) longer.push_back(xs[i % xs.size()]);
        xs = std::move(longer);
        break;
      }
      default: {  // every item near its own value
        for (double& x : xs) x = number(x);
      }
    }
    Value out = Value::array();
    for (double x : xs) out.push_back(Value::from_double(x));
    return out;
  }

  Value matrix(const Value& example) {
    Value out = Value::array();
    const bool scale_all = below(2) == 0;
    const double scale = kScales[below(std::size(kScales))];
    const size_t rows = example.size();
    const size_t pick = rows ? below(rows) : 0;
    for (size_t r = 0; r < rows; ++r) {
      Value row = Value::array();
      const auto items = example.items()[r].items();
      const size_t pick_column = items.empty() ? 0 : below(items.size());
      for (size_t c = 0; c < items.size(); ++c) {
        double x = items[c].as_double().value_or(1.0);
        if (scale_all) x *= scale;
        if (!scale_all && r == pick && c == pick_column) x = extreme();
        row.push_back(Value::from_double(x));
      }
      out.push_back(std::move(row));
    }
    return out;
  }

  // The example's value of one input replaced by an extreme of its type.
  Value replace(const ov::InputSpec& spec, const Value& example) {
    if (spec.type == "integer") return integer();
    if (spec.type == "matrix") return matrix(example);
    if (spec.type == "vector") return list(example);
    if (spec.type == "number") {
      double x = example.as_double().value_or(1.0);
      if (below(4) == 0 && (spec.min || spec.max)) {  // at or just inside a declared bound
        double bound = spec.min && (below(2) || !spec.max) ? spec.min->value : spec.max->value;
        return Value::from_double(below(2) ? bound : std::nextafter(bound, x));
      }
      return Value::from_double(number(x));
    }
    return example;  // choices stay as the example gives them
  }

 private:
  std::mt19937_64 rng_;
};

// The numbers of an output that are not finite numbers: null stands for one.
bool holds_non_finite(const Value& v) {
  if (v.is_null()) return true;
  if (v.is_number()) return !std::isfinite(v.as_double().value_or(NAN));
  for (const Value& item : v.items()) {
    if (holds_non_finite(item)) return true;
  }
  return false;
}

std::string request_text(const std::string& key, const Value& inputs) {
  std::string text = "{\"key\":\"" + key + "\",\"inputs\":{";
  bool first = true;
  for (const auto& member : inputs.members()) {
    if (!first) text += ",";
    first = false;
    text += "\"" + member.name + "\":" + ov::json::write(member.value);
  }
  return text + "}}";
}

TEST(ExtremeInputs, NoCrashNoNonFiniteAnswerNoUnnamedDefect) {
  const ov::Model& model = get_model();
  Mutator mutate(20261212);
  for (const ov::ProcedureSpec& spec : model.package.procedures) {
    std::optional<std::string> example = request_of_structured_example(spec.structured_example);
    ASSERT_TRUE(example) << spec.key;
    ov::json::ParseResult parsed = ov::json::parse(*example);
    ASSERT_TRUE(parsed.ok()) << spec.key;
    const Value& example_inputs = parsed.value().get("inputs");
    for (int n = 0; n < kCasesPerCapability; ++n) {
      Value inputs = example_inputs;
      const size_t changes = 1 + mutate.below(2);
      for (size_t c = 0; c < changes; ++c) {
        const ov::InputSpec& input = spec.inputs[mutate.below(spec.inputs.size())];
        const Value* current = inputs.find(input.symbol);
        if (!current) continue;  // an optional input the example leaves out
        inputs.set(input.symbol, mutate.replace(input, *current));
      }
      std::vector<ov::GivenInput> given;
      for (const auto& member : inputs.members()) {
        given.push_back({member.name, ov::input_value_from_json(member.value)});
      }
      const ov::Answer answer = ov::solve(model, spec.key, given, std::nullopt);
      SCOPED_TRACE(request_text(spec.key, inputs));
      if (answer.outcome == ov::outcome::kSolved) {
        for (const ov::AnswerRow& row : answer.values) {
          EXPECT_FALSE(holds_non_finite(row.value)) << row.name;
        }
        expect_matches_reference(spec.key, inputs, answer);
      }
      if (answer.message == ov::kInternalErrorMessage) {
        EXPECT_TRUE(kNamedInternalErrors.count(spec.key)) << "a defect of the engine";
      }
    }
  }
}

}  // namespace
}  // namespace ef
