#include "app/pasted_text.h"

#include <vector>

#include "app/pasted_table.h"
#include "unicode/unicode.h"

namespace orvane {

namespace {

constexpr std::string_view kBreaks = "\n\t";

// "\r\n" and "\r" as "\n".
std::string with_unix_line_breaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      out += text[i];
    } else if (i + 1 >= text.size() || text[i + 1] != '\n') {
      out += '\n';
    }
  }
  return out;
}

std::string_view trimmed(std::string_view text) { return ov::unicode::trim_white_space(text); }

// A separator at the edge of a piece is the one the join writes: "300," and ", 400".
std::string_view without_edge_separators(std::string_view piece) {
  piece = trimmed(piece);
  while (!piece.empty() && (piece.back() == ',' || piece.back() == ';')) piece = trimmed(piece.substr(0, piece.size() - 1));
  while (!piece.empty() && (piece.front() == ',' || piece.front() == ';')) piece = trimmed(piece.substr(1));
  return piece;
}

// Which empty pieces a paste keeps: none (the blank lines between the rows of a grid), or
// those before the last piece (an empty line of a column, an empty cell of a row), which
// the field then shows and refuses rather than move every later item one place earlier.
enum class Empties { Dropped, KeptBeforeTheLast };

// The pieces between `breaks`, without their edge separators.
std::vector<std::string_view> pieces(std::string_view text, std::string_view breaks, Empties empties) {
  std::vector<std::string_view> out;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find_first_of(breaks, start), text.size());
    const std::string_view piece = without_edge_separators(text.substr(start, end - start));
    if (!piece.empty() || empties == Empties::KeptBeforeTheLast) out.push_back(piece);
    start = end + 1;
  }
  while (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

std::string joined(const std::vector<std::string_view>& parts, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += separator;
    out += parts[i];
  }
  return out;
}

// Whether the line (or cell) `before` and the next one, `after`, hold items of a list: the
// one ends in a number, the other begins with one (a question's mark after it is no part of
// it), and one of them is that number alone.
bool items_of_a_list(std::string_view before, std::string_view after) {
  before = trimmed(before);
  after = trimmed(after);
  const std::size_t last_blank = before.find_last_of(' ');
  const std::string_view last = last_blank == std::string_view::npos ? before : before.substr(last_blank + 1);
  std::string_view first = after.substr(0, std::min(after.find(' '), after.size()));
  const bool alone = last.size() == before.size() || first.size() == after.size();
  while (!first.empty() && std::string_view("?!.;:").find(first.back()) != std::string_view::npos) first.remove_suffix(1);
  return alone && is_number_word(last) && is_number_word(first);
}

std::string matrix_text(std::string_view text) {
  // A matrix written in brackets carries its own rows; its line breaks only lay it out.
  if (trimmed(text).starts_with('[')) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start <= text.size();) {
      const std::size_t end = std::min(text.find_first_of(kBreaks, start), text.size());
      if (const std::string_view line = trimmed(text.substr(start, end - start)); !line.empty()) lines.push_back(line);
      start = end + 1;
    }
    return joined(lines, " ");
  }
  std::vector<std::string> rows;
  // Rows split before their cells: trimming a row would drop an empty first cell.
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view row = text.substr(start, end - start);
    start = end + 1;
    if (std::string cells = joined(pieces(row, "\t", Empties::KeptBeforeTheLast), ", "); !cells.empty()) {
      rows.push_back(std::move(cells));
    }
  }
  return joined(std::vector<std::string_view>(rows.begin(), rows.end()), "; ");
}

// The refusal of a table pasted into a list field, naming the column to paste.
std::string list_table_refusal(const PastedTable& table, std::span<const std::string_view> names) {
  std::string text = "Not pasted: the text is a table of " + std::to_string(table.columns) + " columns";
  if (table.header) text += " (" + joined(table.rows[*table.header], ", ") + ")";
  text += ", and this field takes one list; copy only the column of ";
  text += names.empty() ? std::string_view("its values") : names.back();  // its words, after its name
  return text + ".";
}

Pasted list_text(std::string_view text, std::span<const std::string_view> names) {
  if (const std::optional<PastedTable> table = read_table(text)) {
    const std::optional<std::size_t> column = number_column_named(*table, names);
    if (!column) return {"", list_table_refusal(*table, names)};
    return {joined(column_cells(*table, *column), ", "), std::nullopt};
  }
  return {joined(pieces(text, kBreaks, Empties::KeptBeforeTheLast), ", "), std::nullopt};
}

std::string empty_cell_refusal(const EmptyCell& empty, bool one_line) {
  std::string place = "cell " + std::to_string(empty.cell);
  if (!one_line) place += " of line " + std::to_string(empty.line);
  return "Not pasted: " + place +
         " is empty; write 0 there for a zero (an empty cell is not skipped, since every value after it "
         "would move one place earlier).";
}

}  // namespace

Pasted paste_into(std::string_view clipboard, FieldShape shape, std::span<const std::string_view> names) {
  const std::string whole = with_unix_line_breaks(clipboard);
  std::string_view text = whole;
  // Breaks before the text are empty items of a list or a question's cells; elsewhere they
  // stand for nothing. A matrix keeps an empty first cell of its first row.
  const std::string_view leading = shape == FieldShape::List || shape == FieldShape::Question ? std::string_view()
                                   : shape == FieldShape::Matrix                              ? std::string_view("\n")
                                                                                              : kBreaks;
  while (!text.empty() && leading.find(text.front()) != std::string_view::npos) text.remove_prefix(1);
  while (!text.empty() && kBreaks.find(text.back()) != std::string_view::npos) text.remove_suffix(1);
  if (shape == FieldShape::Question) {
    if (holds_columns_of_numbers(text)) return {"", kQuestionTableRefusal};
    if (const std::optional<EmptyCell> empty = first_empty_cell(text)) {
      return {"", empty_cell_refusal(*empty, text.find('\n') == std::string_view::npos)};
    }
    // Its breaks before the text, no empty cell of a value, stand for nothing.
    while (!text.empty() && kBreaks.find(text.front()) != std::string_view::npos) text.remove_prefix(1);
  }
  if (text.find_first_of(kBreaks) == std::string_view::npos) return {std::string(text), std::nullopt};
  switch (shape) {
    case FieldShape::Number:
      return {"", kSeveralValuesRefusal};
    case FieldShape::List:
      return list_text(text, names);
    case FieldShape::Matrix:
      return {matrix_text(text), std::nullopt};
    case FieldShape::Words:
    case FieldShape::Question:
      break;
  }
  // Each run of breaks: ", " between two numbers of which one stands alone on its line or
  // in its cell (the items of a list written one a line), a blank otherwise.
  std::string words;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find_first_of(kBreaks, start), text.size());
    const std::string_view piece = text.substr(start, end - start);
    std::size_t next = end;
    while (next < text.size() && kBreaks.find(text[next]) != std::string_view::npos) ++next;
    words += piece;
    if (next < text.size()) {
      const std::string_view after = text.substr(next, std::min(text.find_first_of(kBreaks, next), text.size()) - next);
      words += items_of_a_list(piece, after) ? ", " : " ";
    }
    start = next;
  }
  return {std::move(words), std::nullopt};
}

}  // namespace orvane
