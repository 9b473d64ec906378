/*
 * Cuts pasted text into lines and tab-separated cells, and tells whether they form a table, which
 * column a field's name picks, and where an empty cell would shift the values. read_table builds
 * the table that number_column_named and column_cells work on, while holds_columns_of_numbers and
 * first_empty_cell split the text themselves. Cells are views into the caller's text, which must
 * outlive them.
 */
#include "app/pasted_table.h"

#include <algorithm>
#include <string>

#include "unicode/unicode.h"

namespace orvane {

namespace {

std::string_view trimmed(std::string_view text) { return ov::unicode::trim_white_space(text); }

// The parts of `text` between the `separator`s, the last part included.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  // The loop ends only after a part is pushed, so empty text gives one empty part and "a\n" gives
  // "a" and "".
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::vector<std::string_view> cells_of(std::string_view line) {
  // Split before trimming: a trimmed line would lose the tab of an empty first cell and move the
  // others one column left. "\t5\t" gives "" and "5".
  std::vector<std::string_view> cells = split(line, '\t');
  for (std::string_view& cell : cells) cell = trimmed(cell);
  while (!cells.empty() && cells.back().empty()) cells.pop_back();
  return cells;
}

// A header's words as a field's name compares with them: "Cash flows ($)", "cash_flows" and
// "cash-flow" all read "cash flow".
std::string name_words(std::string_view text) {
  // Without a "(" find returns npos, the largest value, and min keeps the whole text.
  text = text.substr(0, std::min(text.find('('), text.size()));
  std::string out;
  std::string word;
  const auto end_word = [&] {
    // Header and field name both pass through here, so a word cut wrongly, "gross" to "gros",
    // still equals itself.
    if (word.size() > 1 && word.back() == 's') word.pop_back();  // one flow or several
    if (!word.empty()) (out.empty() ? out : out += ' ') += word;
    word.clear();
  };
  for (const char c : text) {
    if (c == ' ' || c == '_' || c == '-' || c == '\t') {
      end_word();
    } else {
      word += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
  }
  end_word();
  return out;
}

}  // namespace

bool is_number_word(std::string_view word) {
  // Repeated until a pass strips nothing, so the signs may come in either order: "-$300" and
  // "$-300" both leave "300".
  for (bool stripped = true; stripped;) {
    stripped = false;
    for (const std::string_view sign : {"+", "-", "\u2212", "$", "\u20ac", "\u00a3"}) {
      if (word.starts_with(sign)) {
        word.remove_prefix(sign.size());
        stripped = true;
      }
    }
  }
  if (word.ends_with('%')) word.remove_suffix(1);
  // "300," and "300." fail here, while ".5" passes.
  if (word.empty() || word.front() == ',' || word.back() == ',' || word.back() == '.') return false;
  bool digit = false;
  for (const char c : word) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c != ',' && c != '.') {
      return false;
    }
  }
  return digit;
}

std::optional<PastedTable> read_table(std::string_view text) {
  PastedTable table;
  std::size_t wide_rows = 0;
  bool filled_seen = false;
  for (const std::string_view line : split(text, '\n')) {
    std::vector<std::string_view> cells = cells_of(line);
    table.columns = std::max(table.columns, cells.size());
    if (cells.size() >= 2) ++wide_rows;
    // Only the first filled line can be the header; words further down are ordinary cells.
    if (!cells.empty() && !filled_seen) {
      filled_seen = true;
      // One cell that is no number is enough: "Year\t2020" is a header.
      const bool names = std::any_of(cells.begin(), cells.end(),
                                     [](std::string_view cell) { return !cell.empty() && !is_number_word(cell); });
      if (names) table.header = table.rows.size();
    }
    // Empty lines are kept as empty rows, so a gap inside a column stays visible as an empty item.
    table.rows.push_back(std::move(cells));
  }
  if (wide_rows < 2) return std::nullopt;
  return table;
}

std::vector<std::string_view> column_cells(const PastedTable& table, std::size_t column) {
  std::vector<std::string_view> cells;
  // Starting after the header also skips the blank lines above it.
  for (std::size_t row = table.header ? *table.header + 1 : 0; row < table.rows.size(); ++row) {
    cells.push_back(column < table.rows[row].size() ? table.rows[row][column] : std::string_view());
  }
  while (!cells.empty() && cells.back().empty()) cells.pop_back();
  return cells;
}

std::optional<std::size_t> number_column_named(const PastedTable& table, std::span<const std::string_view> names) {
  if (!table.header) return std::nullopt;
  const std::vector<std::string_view>& header = table.rows[*table.header];
  std::optional<std::size_t> named;
  for (std::size_t column = 0; column < header.size(); ++column) {
    const std::string words = name_words(header[column]);
    // A header cell such as "($)" has no words left and must not match a name without words.
    const bool names_field = !words.empty() && std::any_of(names.begin(), names.end(), [&](std::string_view name) {
      return name_words(name) == words;
    });
    if (!names_field) continue;
    if (named) return std::nullopt;  // two columns of one name: which one is meant is not known
    named = column;
  }
  if (!named) return std::nullopt;
  const std::vector<std::string_view> cells = column_cells(table, *named);
  // all_of is true for an empty range, so a header with nothing below it needs its own test.
  const bool numbers = !cells.empty() && std::all_of(cells.begin(), cells.end(), [](std::string_view cell) {
    return cell.empty() || is_number_word(cell);
  });
  return numbers ? named : std::nullopt;
}

bool holds_columns_of_numbers(std::string_view text) {
  std::size_t rows = 0;
  for (const std::string_view line : split(text, '\n')) {
    const std::vector<std::string_view> cells = cells_of(line);
    // Counted per line: "Total\t5" holds one number and does not count, "1\t2" does.
    if (std::count_if(cells.begin(), cells.end(), [](std::string_view cell) { return is_number_word(cell); }) >= 2) {
      ++rows;
    }
  }
  return rows >= 2;
}

std::optional<EmptyCell> first_empty_cell(std::string_view text) {
  const std::vector<std::string_view> lines = split(text, '\n');
  for (std::size_t line = 0; line < lines.size(); ++line) {
    const std::vector<std::string_view> cells = cells_of(lines[line]);
    // Written as cell + 1 because size() - 1 would wrap round on an empty line. The last cell is
    // never empty, as cells_of drops those.
    for (std::size_t cell = 0; cell + 1 < cells.size(); ++cell) {
      const bool value_after = std::any_of(cells.begin() + static_cast<std::ptrdiff_t>(cell) + 1, cells.end(),
                                           [](std::string_view after) { return is_number_word(after); });
      if (cells[cell].empty() && value_after) return EmptyCell{line + 1, cell + 1};
    }
  }
  return std::nullopt;
}

}  // namespace orvane
