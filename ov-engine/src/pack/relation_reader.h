// The reader of one formula capability record ("relations" item) of the model package.
#pragma once

#include "json/json.h"
#include "pack/model_package.h"
#include "pack/pack_result.h"

namespace ov {

// The relation as a FormulaSpec, or the first thing wrong with it:
//   "no symbols"  "no forms"  "bad forms"  "expected a list"  "{key}: bad default"
//   "cannot parse float from empty string"  "invalid float literal"
//   "{key}: order names {name}, which symbols lacks"
// and the expression reader's messages for nodes. Quantities come in the order of
// "order"; members of "symbols" that it does not name are left out.
[[nodiscard]] PackResult<FormulaSpec> read_relation(const json::Value& item);

}  // namespace ov
