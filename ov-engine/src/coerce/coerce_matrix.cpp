// Matrices typed as "[[1, 2], [3, 4]]", "1 2; 3 4" or given as JSON lists of rows.
#include "coerce/coerce_value.h"
#include "coerce/list_rows.h"
#include "coerce/list_text.h"
#include "num/number_text.h"
#include "py/utf8.h"
#include "unicode/unicode.h"

namespace ov {

namespace {

bool is_blank(std::string_view text) { return unicode::trim_white_space(text).empty(); }

// Cuts "1, 2], [3, 4" into row texts: a "]" followed (past blanks and one optional
// comma) by "[" ends a row; any other "]" stays in the row.
std::vector<std::string> nested_row_texts(std::string_view body) {
  // Starts with one empty row so that rows.back() exists from the first character on. An empty
  // body therefore gives one blank row, which the caller skips.
  std::vector<std::string> rows(1);
  for (size_t pos = 0; pos < body.size();) {
    size_t start = pos;
    char32_t c = unicode::decode_next(body, pos);
    if (c == ']') {
      // Looks ahead with its own index; pos moves only once a "[" is found, so a "]" that ends no
      // row is copied below with nothing after it lost.
      size_t ahead = pos;
      auto skip_blanks = [&] {
        while (ahead < body.size()) {
          size_t next = ahead;
          if (!unicode::is_white_space(unicode::decode_next(body, next))) break;
          ahead = next;
        }
      };
      skip_blanks();
      if (ahead < body.size() && body[ahead] == ',') ++ahead;
      skip_blanks();
      if (ahead < body.size() && body[ahead] == '[') {
        rows.emplace_back();
        // Resumes after the "[", which drops the brackets and all between them. In "1, 2], [3, 4"
        // the "]" is at 4 and the "[" at 7, so reading goes on at 8 and the rows are "1, 2" and
        // "3, 4".
        pos = ahead + 1;
        continue;
      }
    }
    // Copies the bytes of the whole character just decoded, so one of several bytes is never cut.
    rows.back().append(body.substr(start, pos - start));
  }
  return rows;
}

// The rows of a matrix text, or the refusal of a row whose commas read two ways.
std::variant<std::vector<std::vector<InputValue>>, CoerceFailure> rows_of_text(const InputSpec& spec,
                                                                              std::string_view text) {
  std::string_view t = unicode::trim_white_space(text);
  std::vector<std::string> row_texts;
  // Brackets at both ends are stripped first, so "[[1, 2], [3, 4]]" becomes "1, 2], [3, 4" and the
  // brackets left are those between rows. A text that does not start with "[[" is cut at its
  // semicolons instead.
  if (t.starts_with("[[")) {
    while (!t.empty() && (t.front() == '[' || t.front() == ']')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == '[' || t.back() == ']')) t.remove_suffix(1);
    row_texts = nested_row_texts(t);
  } else {
    for (size_t start = 0;;) {
      size_t end = t.find(';', start);
      row_texts.emplace_back(t.substr(start, end == std::string_view::npos ? t.npos : end - start));
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
  }
  std::vector<std::vector<InputValue>> rows;
  for (const std::string& row_text : row_texts) {
    // A blank row is dropped and not kept as an empty one, so the closing semicolon of "1 2; 3 4;"
    // does not make a third row that would break the equal lengths.
    if (is_blank(row_text)) continue;
    ListTextReading items = split_list_text(row_text);
    if (const ListTextRefusal* refusal = std::get_if<ListTextRefusal>(&items)) {
      return CoerceFailure{list_text_refusal_message(spec.symbol, *refusal, ListTextPlace::MatrixRow)};
    }
    std::vector<InputValue> row;
    for (std::string& item : std::get<std::vector<std::string>>(items)) row.emplace_back(std::move(item));
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

// Gives one row for each element, in order, or none when the value is no list or an element is
// neither text nor list. Matrices and edge lists both use it. An element given as text is cut into
// its characters, one cell each.
std::optional<std::vector<std::vector<InputValue>>> rows_of_list_value(const InputValue& value) {
  std::optional<std::vector<InputValue>> elements = input_value_to_list(value);
  if (!elements) return std::nullopt;
  std::vector<std::vector<InputValue>> rows;
  rows.reserve(elements->size());
  for (const InputValue& element : *elements) {
    if (const std::string* text = std::get_if<std::string>(&element)) {
      std::vector<InputValue> row;
      py::for_each_char(*text, [&](std::string_view ch) { row.emplace_back(std::string(ch)); });
      rows.push_back(std::move(row));
    } else if (std::optional<std::vector<InputValue>> row = input_value_to_list(element)) {
      rows.push_back(std::move(*row));
    } else {
      return std::nullopt;
    }
  }
  return rows;
}

// The text of row `index` of a list value, when that row was given as one text
// ("0.04, 0.006"), whose characters are its cells.
std::optional<std::string_view> text_row(const InputValue& value, std::size_t index) {
  // The index fits because rows_of_list_value makes exactly one row for each element. A matrix
  // typed as one text is no JSON value and gives none here, so the blank rows dropped from such a
  // text cannot shift the index.
  const json::Value* list = std::get_if<json::Value>(&value);
  if (!list || !list->is_array() || index >= list->size()) return std::nullopt;
  return list->items()[index].as_string();
}

// A cell of a row given as text that is no number: the row as the user gave it.
std::string text_row_message(const InputSpec& spec, std::string_view row) {
  return spec.symbol + ": the row " + num::str_repr(row) +
         " is a text, not a list of numbers: give each row as a list ([0.04, 0.006]), or the "
         "whole matrix as one text with ';' between its rows (0.04 0.006; 0.006 0.09)";
}

// Gathers the rows as text or list cells, reads each cell as a finite number, and checks the shape
// last. A cell that is no number is thus reported before rows of unequal length.
CoerceResult coerce_matrix(const InputSpec& spec, const InputValue& value) {
  std::vector<std::vector<InputValue>> rows;
  if (const std::string* text = std::get_if<std::string>(&value)) {
    auto read = rows_of_text(spec, *text);
    if (CoerceFailure* failure = std::get_if<CoerceFailure>(&read)) return std::move(*failure);
    rows = std::move(std::get<0>(read));
  } else if (auto list_rows = rows_of_list_value(value)) {
    rows = std::move(*list_rows);
  } else {
    return CoerceFailure{};
  }
  std::vector<std::vector<double>> numbers;
  numbers.reserve(rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::vector<double> cells;
    cells.reserve(rows[r].size());
    for (const InputValue& item : rows[r]) {
      std::variant<double, std::string> n = coerce_number_item(item, spec);
      if (std::string* refused = std::get_if<std::string>(&n)) {
        // The failed cell of a row given as text is a single character, such as the "." of "0.04",
        // which would mean little in a message; the whole row is quoted instead.
        if (std::optional<std::string_view> row_text = text_row(value, r)) {
          return CoerceFailure{text_row_message(spec, *row_text)};
        }
        return CoerceFailure{std::move(*refused)};
      }
      cells.push_back(std::get<double>(n));
    }
    numbers.push_back(std::move(cells));
  }
  // At least one row and one column are needed. Each row is then measured against the first: "1 2;
  // 3" has lengths 2 and 1 and is refused. With no rows the loop does not run, so numbers[0] is
  // never read.
  bool rectangular = !numbers.empty() && !numbers[0].empty();
  for (const std::vector<double>& row : numbers) rectangular &= row.size() == numbers[0].size();
  if (!rectangular) {
    return CoerceFailure{spec.symbol + ": expected a rectangular matrix (rows of equal length)"};
  }
  return accepted<CoercedMatrix>({std::move(numbers)});
}

}  // namespace ov
