// Two-firm quantity games on the inverse demand P = A - BQ with constant marginal
// costs, in closed form: simultaneous moves (Cournot) and leader-follower moves
// (Stackelberg). Inputs for which one firm would produce nothing are refused.
#include "procedures/market.h"
#include "procedures/script.h"
#include "procedures/validators.h"

namespace ef::market {

namespace {

// (A, B, first cost, second cost), validated in parameter order.
struct Duopoly {
  PyValue A, B, c1, c2;
};

PyResult<Duopoly> duopoly_inputs(std::span<const PyValue> args, std::string_view first_cost,
                                 std::string_view second_cost) {
  PY_TRY(PyValue A, require_positive("price_intercept", args[0]));
  PY_TRY(PyValue B, require_positive("price_slope", args[1]));
  PY_TRY(PyValue c1, require_nonnegative(first_cost, args[2]));
  PY_TRY(PyValue c2, require_nonnegative(second_cost, args[3]));
  return Duopoly{A, B, c1, c2};
}

// (A - 2 own + other) / divisor: each firm's equilibrium quantity has this shape.
PyResult<PyValue> linear_quantity(const PyValue& A, const PyValue& own_cost,
                                  const PyValue& other_cost, const PyValue& divisor) {
  PY_TRY(PyValue twice_own, op_mul(I(2), own_cost));
  PY_TRY(PyValue reduced, op_sub(A, twice_own));
  PY_TRY(PyValue numerator, op_add(reduced, other_cost));
  return op_truediv(numerator, divisor);
}

// The market price A - B (q1 + q2) and the profits (P - c) q, in result order.
PyResult<PyValue> duopoly_result(const Duopoly& m, const PyValue& q1, const PyValue& q2,
                                 std::string_view q1_key, std::string_view q2_key,
                                 std::string_view profit1_key, std::string_view profit2_key) {
  PY_TRY(PyValue total, op_add(q1, q2));
  PY_TRY(PyValue B_total, op_mul(m.B, total));
  PY_TRY(PyValue P, op_sub(m.A, B_total));
  PY_TRY(PyValue markup1, op_sub(P, m.c1));
  PY_TRY(PyValue profit1, op_mul(markup1, q1));
  PY_TRY(PyValue markup2, op_sub(P, m.c2));
  PY_TRY(PyValue profit2, op_mul(markup2, q2));
  return result_dict({{q1_key, q1},
                      {q2_key, q2},
                      {"price", P},
                      {profit1_key, profit1},
                      {profit2_key, profit2}});
}

}  // namespace

// Best responses q_i = (A - c_i - B q_j) / 2B meet at q_i = (A - 2 c_i + c_j) / 3B.
PyResult<PyValue> cournot(std::span<const PyValue> args) {
  PY_TRY(Duopoly m, duopoly_inputs(args, "cost_1", "cost_2"));
  PY_TRY(PyValue thrice_B, op_mul(I(3), m.B));
  PY_TRY(PyValue q1, linear_quantity(m.A, m.c1, m.c2, thrice_B));
  PY_TRY(PyValue q2, linear_quantity(m.A, m.c2, m.c1, thrice_B));
  PY_TRY(bool interior, both_positive(q1, q2));
  PY_CHECK(require(interior, "one firm would not produce: the costs are too different for an "
                             "interior Cournot equilibrium"));
  return duopoly_result(m, q1, q2, "q1", "q2", "profit_1", "profit_2");
}

// Backward induction: the follower answers qF = (A - cF - B qL) / 2B; the leader,
// anticipating it, sets qL = (A - 2 cL + cF) / 2B.
PyResult<PyValue> stackelberg(std::span<const PyValue> args) {
  PY_TRY(Duopoly m, duopoly_inputs(args, "cost_leader", "cost_follower"));
  PY_TRY(PyValue twice_B, op_mul(I(2), m.B));
  PY_TRY(PyValue qL, linear_quantity(m.A, m.c1, m.c2, twice_B));
  PY_TRY(PyValue follower_room, op_sub(m.A, m.c2));
  PY_TRY(PyValue B_qL, op_mul(m.B, qL));
  PY_TRY(PyValue follower_numerator, op_sub(follower_room, B_qL));
  PY_TRY(PyValue qF, op_truediv(follower_numerator, twice_B));
  PY_TRY(bool interior, both_positive(qL, qF));
  PY_CHECK(require(interior, "one firm would not produce: no interior Stackelberg equilibrium"));
  return duopoly_result(m, qL, qF, "q_leader", "q_follower", "profit_leader", "profit_follower");
}

}  // namespace ef::market
