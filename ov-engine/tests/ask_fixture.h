// A small package of finance capabilities for the question reader's tests: look-alike
// annuities, a bond with three outputs, lists, a choice, a mass with a unit, and two
// documented questions with checks.
#pragma once

#include <gtest/gtest.h>

#include "engine/model.h"
#include "pack/load_pack.h"

namespace ask_fixture {

inline constexpr const char* kPackage = R"j({
  "model": "fixture", "version": "1",
  "kinds": {
    "number": {"dim": ["0","0","0","0","0","0","0","0"], "unit": "1"},
    "mass": {"dim": ["1","0","0","0","0","0","0","0"], "unit": "kg"}
  },
  "relations": [],
  "procedures": [
    {"key": "annuity_rate", "name": "Interest rate of an annuity", "topic": "annuities",
     "primary": "rate", "native": true,
     "inputs": [{"symbol": "present_value", "meaning": "present value of the payments", "kind": "number"},
                {"symbol": "payment", "meaning": "payment per period", "kind": "number"},
                {"symbol": "periods", "meaning": "number of periods", "kind": "number", "type": "integer"},
                {"symbol": "timing", "meaning": "when payments are made", "kind": "number",
                 "type": "choice", "choices": ["ordinary", "due"], "required": false}],
     "outputs": [{"symbol": "rate", "meaning": "interest rate per period"}],
     "keywords": ["annuity rate"], "templates": [], "questions": []},
    {"key": "present_value_annuity", "name": "Present value of an annuity", "topic": "annuities",
     "primary": "present_value", "native": true,
     "inputs": [{"symbol": "payment", "meaning": "payment per period", "kind": "number"},
                {"symbol": "rate", "meaning": "interest rate per period", "kind": "number"},
                {"symbol": "periods", "meaning": "number of periods", "kind": "number", "type": "integer"},
                {"symbol": "timing", "meaning": "when payments are made", "kind": "number",
                 "type": "choice", "choices": ["ordinary", "due"], "required": false}],
     "outputs": [{"symbol": "present_value", "meaning": "present value of the annuity"}],
     "keywords": [], "templates": [], "questions": []},
    {"key": "bond_price", "name": "Bond price from its yield", "topic": "bonds", "primary": "price",
     "native": true,
     "inputs": [{"symbol": "face", "meaning": "face value", "kind": "number"},
                {"symbol": "coupon_rate", "meaning": "annual coupon rate", "kind": "number"},
                {"symbol": "ytm", "meaning": "yield to maturity", "kind": "number"}],
     "outputs": [{"symbol": "price", "meaning": "bond price"},
                 {"symbol": "current_yield", "meaning": "annual coupon / price"},
                 {"symbol": "coupon", "meaning": "coupon per period"}],
     "keywords": ["bond price"], "templates": [], "questions": []},
    {"key": "mean_returns", "name": "Mean return", "topic": "returns", "primary": "geometric",
     "native": true,
     "inputs": [{"symbol": "returns", "meaning": "returns per period", "kind": "number", "type": "vector"},
                {"symbol": "weights", "meaning": "portfolio weights", "kind": "number", "type": "vector",
                 "required": false}],
     "outputs": [{"symbol": "geometric", "meaning": "geometric mean return"}],
     "keywords": [], "templates": [], "questions": []},
    {"key": "npv", "name": "Net present value", "topic": "capital budgeting", "primary": "npv",
     "native": true,
     "inputs": [{"symbol": "rate", "meaning": "discount rate in percent", "kind": "number"},
                {"symbol": "cash_flows", "meaning": "cash flows", "kind": "number", "type": "vector"}],
     "outputs": [{"symbol": "npv", "meaning": "net present value"}],
     "keywords": ["NPV"], "templates": [], "questions": []},
    {"key": "weigh", "name": "Weight of a load", "topic": "loads", "primary": "weight", "native": true,
     "inputs": [{"symbol": "mass", "meaning": "mass of the load", "kind": "mass"},
                {"symbol": "n", "meaning": "count", "kind": "number"}],
     "outputs": [{"symbol": "weight", "meaning": "weight of the load"}],
     "keywords": [], "templates": [], "questions": []}
  ],
  "labels": {},
  "forms": [
    {"q": "Find the price elasticity of demand with p1 = 10, q1 = 100, p2 = 12, q2 = 80.",
     "key": "elasticity", "outcome": "SOLVED",
     "inputs": {"p1": 10, "q1": 100, "p2": 12, "q2": 80},
     "checks": [{"q": "Find the price elasticity of demand with p1 = 11, q1 = 100, p2 = 12, q2 = 80.",
                 "inputs": {"p1": 11, "q1": 100, "p2": 12, "q2": 80}},
                {"q": "Find the price elasticity of demand with p1 = 10, q1 = 90, p2 = 12, q2 = 80.",
                 "inputs": {"p1": 10, "q1": 90, "p2": 12, "q2": 80}},
                {"q": "Find the price elasticity of demand with p1 = 10, q1 = 100, p2 = 13, q2 = 80.",
                 "inputs": {"p1": 10, "q1": 100, "p2": 13, "q2": 80}}]},
    {"q": "Find the interest rate of an annuity with present value = 1000, payment = 263.80, periods = 4.",
     "key": "annuity_rate", "outcome": "SOLVED",
     "inputs": {"present_value": 1000, "payment": 263.8, "periods": 4.0},
     "checks": [{"q": "Find the interest rate of an annuity with present value = 2000, payment = 263.80, periods = 4.",
                 "inputs": {"present_value": 2000, "payment": 263.8, "periods": 4.0}},
                {"q": "Find the interest rate of an annuity with present value = 1000, payment = 300, periods = 4.",
                 "inputs": {"present_value": 1000, "payment": 300, "periods": 4.0}}]},
    {"q": "What is the rate of a loan of -5 at 3%?", "key": "annuity_rate", "outcome": "INVALID_INPUT"}
  ],
  "terms": {}
})j";

inline ov::Model load_model() {
  auto loaded = ov::load_pack_text(kPackage);
  if (!loaded.ok()) ADD_FAILURE() << loaded.error();
  return ov::Model{std::move(loaded).value(), nullptr};
}

// The fixture model, loaded once.
inline const ov::Model& model() {
  static const ov::Model instance = load_model();
  return instance;
}

}  // namespace ask_fixture
