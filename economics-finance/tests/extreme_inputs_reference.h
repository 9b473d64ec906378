// The formulas of the capabilities whose intermediate results used to leave the
// double range, computed at 256 bits with MPFR from the same double inputs, for the
// extreme-input test to compare SOLVED answers with.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "big_float.h"
#include "engine/answer.h"
#include "json/json.h"

namespace ef {

// One output's exact value and the size of the error double arithmetic may make
// in it (the scale of the terms that cancel into it).
struct Reference {
  std::string output;
  double value;
  double scale;
};

namespace reference_detail {

inline double number(const ov::json::Value& inputs, const char* name, double fallback = 0.0) {
  const ov::json::Value* v = inputs.find(name);
  return v ? v->as_double().value_or(fallback) : fallback;
}

inline std::vector<Big> numbers(const ov::json::Value& inputs, const char* name) {
  std::vector<Big> xs;
  if (const ov::json::Value* v = inputs.find(name)) {
    for (const ov::json::Value& item : v->items()) xs.emplace_back(item.as_double().value_or(NAN));
  }
  return xs;
}

inline Big mean(const std::vector<Big>& xs) {
  Big total;
  for (const Big& x : xs) total = total + x;
  return total / static_cast<double>(xs.size());
}

// Sum of (x - mean x)(y - mean y).
inline Big co_moment(const std::vector<Big>& x, const std::vector<Big>& y) {
  const Big mx = mean(x), my = mean(y);
  Big total;
  for (size_t i = 0; i < x.size(); ++i) total = total + (x[i] - mx) * (y[i] - my);
  return total;
}

inline std::vector<Reference> correlation(const ov::json::Value& in) {
  const auto x = numbers(in, "x"), y = numbers(in, "y");
  const Big r = co_moment(x, y) / sqrt(co_moment(x, x) * co_moment(y, y));
  return {{"correlation", r.to_double(), 1.0}};
}

inline std::vector<Reference> ols_simple(const ov::json::Value& in) {
  const auto x = numbers(in, "x"), y = numbers(in, "y");
  const Big sxx = co_moment(x, x), syy = co_moment(y, y);
  const Big b = co_moment(x, y) / sxx;
  const Big a = mean(y) - b * mean(x);
  const Big spread = sqrt(syy / sxx);  // the size of a slope between these series
  return {{"slope", b.to_double(), spread.to_double()},
          {"intercept", a.to_double(),
           (abs(mean(y)) + spread * abs(mean(x)) + sqrt(syy)).to_double()}};
}

inline std::vector<Reference> monopoly(const ov::json::Value& in) {
  const Big A = number(in, "price_intercept"), B = number(in, "price_slope");
  const Big c = number(in, "marginal_cost"), e = number(in, "cost_quadratic");
  const Big Q = (A - c) / (Big(2) * B + Big(2) * e);
  return {{"quantity", Q.to_double(), Q.to_double()}, {"price", (A - B * Q).to_double(), A.to_double()}};
}

inline std::vector<Reference> cagr(const ov::json::Value& in) {
  const Big b = number(in, "begin_value"), e = number(in, "end_value"), t = number(in, "years");
  const Big growth = expm1((log(e) - log(b)) / t);
  return {{"cagr", growth.to_double(), growth.to_double()}};
}

inline std::vector<Reference> present_value(const ov::json::Value& in) {
  const Big r = number(in, "rate"), n = number(in, "periods");
  const Big factor = exp(Big(0) - n * log1p(r));
  return {{"discount_factor", factor.to_double(), factor.to_double()}};
}

inline std::vector<Reference> cobb_douglas_demand(const ov::json::Value& in) {
  const Big alpha = number(in, "alpha"), beta = number(in, "beta"), M = number(in, "income");
  const Big x = alpha / (alpha + beta) * M / number(in, "price_x");
  const Big y = beta / (alpha + beta) * M / number(in, "price_y");
  return {{"x", x.to_double(), x.to_double()}, {"y", y.to_double(), y.to_double()}};
}

inline std::vector<Reference> gini_coefficient(const ov::json::Value& in) {
  std::vector<double> xs;
  for (const ov::json::Value& item : in.get("incomes").items()) xs.push_back(item.as_double().value_or(NAN));
  std::sort(xs.begin(), xs.end());
  const double n = static_cast<double>(xs.size());
  Big weighted, total;
  for (size_t i = 0; i < xs.size(); ++i) {
    weighted = weighted + Big(2.0 * static_cast<double>(i + 1) - n - 1) * Big(xs[i]);
    total = total + Big(xs[i]);
  }
  return {{"gini", (weighted / (Big(n) * total)).to_double(), 1.0}};
}

inline std::vector<Reference> doubling_time(const ov::json::Value& in) {
  const Big periods = log(Big(2)) / log1p(Big(number(in, "rate")));
  return {{"periods", periods.to_double(), periods.to_double()}};
}

}  // namespace reference_detail

// The references of a capability's SOLVED answer; none for the other capabilities.
inline std::vector<Reference> references_of(const std::string& key, const ov::json::Value& inputs) {
  using Formula = std::vector<Reference> (*)(const ov::json::Value&);
  static const std::map<std::string, Formula> formulas = {
      {"correlation", reference_detail::correlation},
      {"ols_simple", reference_detail::ols_simple},
      {"monopoly", reference_detail::monopoly},
      {"cagr", reference_detail::cagr},
      {"present_value", reference_detail::present_value},
      {"cobb_douglas_demand", reference_detail::cobb_douglas_demand},
      {"gini_coefficient", reference_detail::gini_coefficient},
      {"doubling_time", reference_detail::doubling_time},
  };
  auto it = formulas.find(key);
  return it == formulas.end() ? std::vector<Reference>{} : it->second(inputs);
}

// Every reference output of the answer within 1e-9 of its scale; below 1e-300 the
// subnormal spacing of the result itself is all a double can promise.
inline void expect_matches_reference(const std::string& key, const ov::json::Value& inputs,
                                     const ov::Answer& answer) {
  for (const Reference& ref : references_of(key, inputs)) {
    double got = NAN;
    for (const ov::AnswerRow& row : answer.values) {
      if (row.name == ref.output) got = row.value.as_double().value_or(NAN);
    }
    const double tolerance = 1e-9 * std::fabs(ref.scale) + 1e-300;
    EXPECT_NEAR(got, ref.value, tolerance) << ref.output << " against 256-bit MPFR";
  }
}

}  // namespace ef
