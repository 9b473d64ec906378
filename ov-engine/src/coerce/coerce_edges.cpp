// Edge lists typed as "A-B 4, B-C 2.5", "A B 1e3" or given as JSON lists of rows.
#include "coerce/coerce_value.h"
#include "coerce/list_rows.h"
#include "num/number_text.h"
#include "py/methods.h"
#include "py/convert.h"
#include "pyre/re_compile.h"
#include "pyre/re_match.h"
#include "pyre/re_sub.h"
#include "unicode/unicode.h"

namespace ov {

namespace {

using py::PyResult;
using py::PyValue;

// White space after a separator goes with it; white space before one stays on the piece, which is
// why both forms below allow blanks at their ends.
constexpr std::string_view kSeparator = R"([;,]\s*)";
// "A-B 4" or "A–B" (en dash); the weight's sign may be -, + or U+2212.
constexpr std::string_view kDashForm =
    "\\s*([^\\s\\-\u2013]+)\\s*[-\u2013]\\s*([^\\s\\-\u2013]+)"
    "(?:\\s+([-+\u2212]?[\\d.]+(?:[eE][-+]?\\d+)?))?\\s*";
// Names here are runs of non-blanks, so they may hold dashes. The weight stays optional, which
// makes "AB 4" an unweighted edge between the nodes "AB" and "4". The digits are matched loosely:
// "1.2.3" passes as a weight here and is left to the number reader.
constexpr std::string_view kSpaceForm =
    "\\s*(\\S+)\\s+(\\S+)(?:\\s+([-+\u2212]?[\\d.]+(?:[eE][-+]?\\d+)?))?\\s*";

// The rows of an edge text, or the refusal. Any failure of the regular-expression
// services gives the wrong-shape failure (a failure without message).
std::variant<std::vector<std::vector<InputValue>>, CoerceFailure> rows_of_edge_text(
    const InputSpec& spec, std::string_view text) {
  auto wrong_shape = [] { return CoerceFailure{}; };
  PyResult<PyValue> separator = pyre::re_compile(kSeparator);
  PyResult<PyValue> dash = pyre::re_compile(kDashForm);
  PyResult<PyValue> space = pyre::re_compile(kSpaceForm);
  if (!separator.ok() || !dash.ok() || !space.ok()) return wrong_shape();
  PyResult<PyValue> pieces = pyre::regex_split(separator.value(), unicode::trim_white_space(text), 0);
  if (!pieces.ok()) return wrong_shape();
  PyResult<std::vector<PyValue>> items = py::collect_iterable(pieces.value());
  if (!items.ok()) return wrong_shape();

  std::vector<std::vector<InputValue>> rows;
  for (const PyValue& piece : items.value()) {
    if (!piece.is(py::PyValueTag::Str)) return wrong_shape();
    std::string_view trimmed = unicode::trim_white_space(py::str_text(piece));
    // An empty piece comes from a trailing or doubled separator: "A-B 4," splits into "A-B 4" and
    // "", and gives one row. A blank text gives no rows and no failure here; the count limits then
    // decide.
    if (trimmed.empty()) continue;
    // The dash form must be tried first. The space form also matches "A-B 4", but as an edge
    // between the nodes "A-B" and "4". "A B -2" has no dash right after its first name, so it
    // falls through to the space form and keeps its negative weight.
    PyResult<PyValue> match = pyre::re_search(dash.value(), pyre::ReMode::FullMatch, piece, 0);
    if (!match.ok()) return wrong_shape();
    if (match.value().is_none()) {
      match = pyre::re_search(space.value(), pyre::ReMode::FullMatch, piece, 0);
      if (!match.ok()) return wrong_shape();
    }
    if (match.value().is_none()) {
      return CoerceFailure{spec.symbol + ": cannot read the edge " + num::str_repr(trimmed) +
                           "; write 'A-B 4' or 'A B 4'"};
    }
    // Both forms have the same three groups, two names and a weight, so the steps below need not
    // know which one matched.
    PyResult<PyValue> groups = py::call_method(match.value(), "groups", {});
    if (!groups.ok()) return wrong_shape();
    PyResult<std::vector<PyValue>> parts = py::collect_iterable(groups.value());
    if (!parts.ok()) return wrong_shape();
    std::vector<InputValue> row;
    for (const PyValue& part : parts.value()) {
      if (part.is_none()) continue;  // the weight was not written
      if (!part.is(py::PyValueTag::Str)) return wrong_shape();
      // The weight stays text in the row; it is read as a number later, by the same code that
      // reads the weights of a list.
      row.emplace_back(py::str_text(part));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

// Typed text and lists are first brought to the same rows of two or three cells, then checked
// alike. The first row that fails refuses the whole value, and the count and the weights are
// judged only once each edge has been read.
CoerceResult coerce_edges(const InputSpec& spec, const InputValue& value) {
  std::vector<std::vector<InputValue>> rows;
  if (const std::string* text = std::get_if<std::string>(&value)) {
    auto read = rows_of_edge_text(spec, *text);
    if (CoerceFailure* failure = std::get_if<CoerceFailure>(&read)) return std::move(*failure);
    rows = std::move(std::get<0>(read));
  } else if (auto list_rows = rows_of_list_value(value)) {
    rows = std::move(*list_rows);
  } else {
    return CoerceFailure{};
  }

  std::vector<Edge> edges;
  edges.reserve(rows.size());
  for (const std::vector<InputValue>& row : rows) {
    // Rows from text already have two or three cells, so this guards rows from a list. An element
    // given as text arrives there as its characters: "AB" is the edge from A to B, while "ABCD"
    // has four cells and is refused.
    if (row.size() != 2 && row.size() != 3) {
      return CoerceFailure{spec.symbol + ": each edge is (u, v) or (u, v, weight); got " +
                           input_row_repr(row)};
    }
    Edge edge{std::string(unicode::trim_white_space(input_value_text(row[0]))),
              std::string(unicode::trim_white_space(input_value_text(row[1]))), std::nullopt};
    // Names are tested after trimming, so a name of blanks alone is refused as well.
    if (edge.from.empty() || edge.to.empty()) {
      return CoerceFailure{spec.symbol + ": an edge needs two node names; got " + input_row_repr(row)};
    }
    if (row.size() == 3) {
      std::variant<double, std::string> weight = coerce_number_item(row[2], spec);
      if (std::string* refused = std::get_if<std::string>(&weight)) {
        return CoerceFailure{std::move(*refused)};
      }
      edge.weight = std::get<double>(weight);
    }
    edges.push_back(std::move(edge));
  }
  bool some_weighted = false, some_unweighted = false;
  // The conditional picks which flag to set. An empty list sets neither, so it passes this test
  // and goes on to the count.
  for (const Edge& e : edges) (e.weight ? some_weighted : some_unweighted) = true;
  if (some_weighted && some_unweighted) {
    return CoerceFailure{spec.symbol + ": give a weight for every edge or for none"};
  }
  if (std::optional<std::string> refused = check_count(spec, edges.size())) {
    return CoerceFailure{std::move(*refused)};
  }
  return accepted<CoercedEdgeList>({std::move(edges)});
}

}  // namespace ov
