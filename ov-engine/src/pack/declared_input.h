// One declared input of a procedure capability.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "pack/declared_value.h"

namespace ov {

// A bound on an input, with the text it is shown as in messages: a whole number
// keeps its digits (1), any other its float repr (0.5, 1.0).
struct Bound {
  double value;
  std::string text;
};

// What a procedure takes for an optional input left out: a whole number (12), another
// number (0.0) or one of the input's choices ("ordinary").
using InputDefault = std::variant<std::int64_t, double, std::string>;

// The kinds of one group a procedure computes, or an input takes ("rate kind": nominal),
// by the names of the question reader's terms.
struct ComputedKinds {
  std::string group;
  std::vector<std::string> kinds;
};

struct InputSpec {
  std::string symbol;   // the name in requests and in the procedure
  std::string meaning;  // one line shown to the user
  std::string kind;     // a kind name of the package
  std::string type;     // "number", "integer", "vector", "matrix", "choice", ...
  bool required = true;
  // Of an optional input only, and none where no one value stands in for it (one of two
  // inputs is to be given).
  std::optional<InputDefault> default_value;
  // Takes a rate or a share as a decimal, so that "5%" is read as 0.05; elsewhere a
  // percent sign is refused.
  bool percent = false;
  std::vector<std::string> choices;
  std::optional<Bound> min, max;
  std::optional<uint64_t> min_length, max_length;
  // A few words naming the quantity ("strike price"), for figure titles and axes where the
  // meaning is too long to stand; empty when the package gives none.
  std::string label;
  // What the input takes and the time it is per (declared_value.h).
  ValueDimension dimension = ValueDimension::undeclared;
  ValuePeriod period = ValuePeriod::undeclared;
  FrequencyCounts counts = FrequencyCounts::none;  // only a frequency counts something
  // Where the procedure computes several kinds of a group, the one this input takes: the
  // nominal rate that gives an effective one.
  std::vector<ComputedKinds> kinds;
};

}  // namespace ov
