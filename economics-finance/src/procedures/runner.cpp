/*
 * Joins the capability rows of the families into one sorted table and runs the row a request
 * names: find the key, read the arguments, compute, check. A request that fails before the
 * computing step yields ProcedureNoAnswer. The table and its index are built on first use and then
 * shared by later calls.
 */
#include "procedures/runner.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "procedures/check.h"
#include "procedures/families.h"
#include "py/boundary.h"

namespace ef {

using namespace ov::py;

PyValue Default::make() const {
  switch (kind) {
    case Kind::Int: return PyValue::from_int(i);
    case Kind::Float: return PyValue::from_float(f);
    case Kind::Str: return make_str(s);
    // A required parameter has no default, so it yields the same empty value as None; only kind
    // tells the two apart.
    case Kind::None:
    case Kind::Required: return PyValue();
  }
  return PyValue();
}

namespace {

std::vector<Capability> build_table() {
  std::vector<Capability> table;
  for (auto family : {interest_capabilities, present_value_capabilities, annuity_capabilities,
                      annuity_rate_capabilities, rate_capabilities, loan_capabilities,
                      amortization_capabilities, life_table_capabilities,
                      life_insurance_capabilities, life_annuity_capabilities, irr_capabilities,
                      capital_budgeting_capabilities, bond_capabilities, option_capabilities,
                      stock_capabilities, portfolio_capabilities, risk_regression_capabilities,
                      market_capabilities, macro_capabilities}) {
    std::span<const Capability> rows = family();
    table.insert(table.end(), rows.begin(), rows.end());
  }
  std::sort(table.begin(), table.end(),
            [](const Capability& a, const Capability& b) { return a.key < b.key; });
  return table;
}

const std::vector<Capability>& table() {
  // The index in find_capability holds pointers to these rows, so the vector must not grow or be
  // reordered once built; const enforces that.
  static const std::vector<Capability> rows = build_table();
  return rows;
}

}  // namespace

std::span<const Capability> all_capabilities() { return table(); }

const Capability* find_capability(std::string_view key) {
  // Looked up once per request: a hash of the key instead of a walk of compared names.
  static const std::unordered_map<std::string_view, const Capability*> by_key = [] {
    std::unordered_map<std::string_view, const Capability*> index;
    // emplace leaves an existing entry alone, so of two rows with the same key the one sorted
    // first is found.
    for (const Capability& capability : table()) index.emplace(capability.key, &capability);
    return index;
  }();
  auto found = by_key.find(key);
  return found == by_key.end() ? nullptr : found->second;
}

ov::ProcedureResult model_runner(std::string_view key, const ov::CoercedInputs& inputs) {
  // The length test comes before the lookup, so a row whose key is shorter than 3 or longer than
  // 25 characters could not be reached from here.
  if (key.size() < 3 || key.size() > 25) return ov::ProcedureNoAnswer{};
  const Capability* capability = find_capability(key);
  if (!capability) return ov::ProcedureNoAnswer{};

  ArgumentList args(capability->params.size());
  if (!read_arguments(*capability, inputs, args)) return ov::ProcedureNoAnswer{};
  // A row with its own run also receives the inputs, and its result is returned as it stands,
  // bypassing check_procedure_result.
  if (capability->run) return capability->run(args.view(), inputs);
  return check_procedure_result(*capability, capability->body(args.view()), inputs);
}

}  // namespace ef
