// The reader of one procedure capability record ("procedures" item) of the model package.
#pragma once

#include <optional>

#include "json/json.h"
#include "pack/model_package.h"
#include "pack/pack_result.h"

namespace ov {

// The procedure as a ProcedureSpec. Expression nodes can fail (an output's "expr" that is
// neither null nor a node, a condition's "diff", an equation's sides), with the expression
// reader's message; so can an input's or output's "dimension", "period" and "counts" when
// `declarations` are required, with a message naming the value and its procedure ("input
// rate of npv: no period", "output price of bond_price: unknown dimension \"cash\"").
// Everything else is read leniently.
[[nodiscard]] PackResult<ProcedureSpec> read_procedure(const json::Value& item,
                                                       ValueDeclarations declarations);

// A "min" or "max" member: a number written as a 64-bit integer keeps its digits as text
// (1 -> "1"); any other finite number its float repr (0.5 -> "0.5", 1.0 -> "1.0").
// Strings, other types and numbers beyond the double range give no bound.
[[nodiscard]] std::optional<Bound> read_bound(const json::Value& member);

}  // namespace ov
