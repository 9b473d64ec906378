// The two bodies of a truth table: rows of 0/1 assignments with one cell per output
// column, or the cells of one column laid out as a Karnaugh map.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ov::figures {

struct TruthColumn {
  std::string name;
  std::vector<std::optional<double>> cells;  // one per row; absent: unanswered
};

// Row r gives variable i the bit (r >> (n - 1 - i)) & 1: the first variable is the most
// significant.
[[nodiscard]] std::vector<int> row_bits(std::size_t n, std::uint64_t row);

void draw_truth_table_grid(std::string& out, const std::vector<std::string>& inputs,
                           const std::vector<TruthColumn>& columns, std::optional<std::uint64_t> ringed,
                           std::string_view heading);

// The first floor(n/2) variables down, the rest across; headers in reflected Gray code.
void draw_karnaugh_map(std::string& out, const std::vector<std::string>& variables,
                       const std::vector<std::optional<double>>& cells, std::optional<std::uint64_t> ringed,
                       std::string_view heading);

}  // namespace ov::figures
