// One procedure input after conversion to its declared kind.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ov {

// One edge of a graph input; in one edge list either every edge has a weight or none.
struct Edge {
  std::string from;
  std::string to;
  std::optional<double> weight;  // finite when present
};

struct CoercedNumber { double value; };
struct CoercedInteger { int64_t value; };
struct CoercedText { std::string value; };
struct CoercedBoolean { bool value; };
struct CoercedNumberList { std::vector<double> values; };  // finite items
struct CoercedMatrix { std::vector<std::vector<double>> rows; };  // equal, non-empty rows
struct CoercedEdgeList { std::vector<Edge> edges; };

// Kept in this order: number, integer, text, boolean, number list, matrix, edge list.
using CoercedInput = std::variant<CoercedNumber, CoercedInteger, CoercedText, CoercedBoolean,
                                  CoercedNumberList, CoercedMatrix, CoercedEdgeList>;

}  // namespace ov
