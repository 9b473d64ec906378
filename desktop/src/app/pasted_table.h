// A block copied from a spreadsheet, as rows at line breaks and cells at tabs. A block of
// several columns is no list: its cells read row by row interleave the columns ("0, -1000,
// 1, 300"), so a list field takes one column of it or refuses it.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace orvane {

// Whether `word` reads as one number: "-1,000", "2.5", "10%", "$300", "−250".
[[nodiscard]] bool is_number_word(std::string_view word);

struct PastedTable {
  // Each line's cells without their edge blanks, its empty cells at the end left out.
  std::vector<std::vector<std::string_view>> rows;
  std::size_t columns = 0;                     // the most cells of a row
  std::optional<std::size_t> header;           // the row naming the columns: the first filled one, when a cell
                                               // of it is no number
};

// The table in `text` (line breaks "\n"), or nothing when fewer than two lines hold two
// cells or more: a column, a row, or a list wrapped over lines.
[[nodiscard]] std::optional<PastedTable> read_table(std::string_view text);

// The column the header names as one of `names` ("cash flow" names cash_flows), when exactly
// one does and each cell below it is a number or empty.
[[nodiscard]] std::optional<std::size_t> number_column_named(const PastedTable& table,
                                                             std::span<const std::string_view> names);

// The cells of column `column` below the header, an empty item where a row has none.
[[nodiscard]] std::vector<std::string_view> column_cells(const PastedTable& table, std::size_t column);

// Whether two lines or more hold two numbers or more each: columns of numbers side by side.
[[nodiscard]] bool holds_columns_of_numbers(std::string_view text);

// An empty cell of a line before a number of it (line and cell counted from 1): read
// without it, every later value would move one place earlier. Before words (an indented
// line) it moves nothing.
struct EmptyCell {
  std::size_t line = 0;
  std::size_t cell = 0;
};
[[nodiscard]] std::optional<EmptyCell> first_empty_cell(std::string_view text);

}  // namespace orvane
