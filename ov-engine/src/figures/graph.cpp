// A network: the edges of an edge-list input, or of an output that lists edges, between
// nodes on a circle or at coordinates from a matrix input.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "coerce/coerce_value.h"
#include "figures/drawers.h"
#include "figures/figure_context.h"
#include "figures/figure_text.h"
#include "figures/input_text.h"
#include "figures/plot_frame.h"
#include "num/number_text.h"
#include "unicode/unicode.h"

namespace ov::figures {
namespace {

// Turns a list of edges into an SVG node-and-line drawing with a caption. Edges come from the
// first input that converts to an edge list or, if that gives none, from array outputs with "edge"
// in their name. Node names are then gathered from the edges, and their order indexes the
// positions, the circles and the values written beneath them. Outputs that name nodes fill them,
// and other inputs that name nodes ring them. Edges are drawn before nodes, so the circles cover
// the line ends.
constexpr std::size_t kMaxEdges = 60;
constexpr std::size_t kMaxNodes = 32;

struct GraphEdge {
  std::string from;
  std::string to;
  std::optional<double> weight;
};

struct Point {
  double x, y;
};

// Gives the input's converted value only when its declaration has the wanted type and a spec, and
// the conversion succeeds. Callers then pick the concrete alternative with get_if.
std::optional<CoercedInput> converted(const FigureContext& context, const GivenInput& given, std::string_view type) {
  const FigureInput* input = context.figure_input(given.name);
  if (input == nullptr || input->type != type || !input->spec) return std::nullopt;
  CoerceResult result = coerce_value(*input->spec, given.value);
  if (auto* value = std::get_if<CoercedInput>(&result)) return std::move(*value);
  return std::nullopt;
}

// A string is taken without its JSON quotes, and another value as its JSON text, so the number 3
// and the string "3" name the same node.
std::string item_text(const json::Value& item) {
  if (const auto s = item.as_string()) return std::string(*s);
  return json::write(item);
}

// A whole number below `limit`: an optional "+" and digits only.
std::optional<std::size_t> node_position(std::string_view text, std::size_t limit) {
  // std::from_chars does not accept a leading "+", so it is removed first: "+3" gives 3, while
  // "-1" and "3.0" fail the digit test.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  std::uint64_t k = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), k);
  // A number too large for 64 bits is reported as an error here. The limit is exclusive, so the
  // result can index a list of that many rows.
  if (error != std::errc() || end != text.data() + text.size() || k >= limit) return std::nullopt;
  return static_cast<std::size_t>(k);
}

// Reads node names as row numbers, counted from 0, of a two-column matrix: node "2" sits at row 2.
// Every node needs a row, otherwise that matrix is passed over. When several matrices fit, the
// last one wins. The points returned are pixels, like those of the circle layout.
std::optional<std::vector<Point>> given_positions(const FigureContext& context, const std::vector<std::string>& nodes) {
  std::optional<std::vector<Point>> positions;
  for (const GivenInput& given : context.inputs) {
    const auto value = converted(context, given, "matrix");
    const auto* matrix = value ? std::get_if<CoercedMatrix>(&*value) : nullptr;
    if (matrix == nullptr || matrix->rows.empty() || matrix->rows.front().size() != 2) continue;
    std::vector<Point> found;
    for (const std::string& node : nodes) {
      const auto k = node_position(node, matrix->rows.size());
      // Stopping early leaves found shorter than nodes, which the size test after the loop
      // rejects.
      if (!k) break;
      found.push_back({matrix->rows[*k][0], matrix->rows[*k][1]});
    }
    if (found.size() == nodes.size()) positions = std::move(found);
  }
  if (!positions) return std::nullopt;
  // The axes need the coordinates of all nodes before any single point can be turned into pixels.
  std::vector<double> xs, ys;
  for (const Point& p : *positions) {
    xs.push_back(p.x);
    ys.push_back(p.y);
  }
  const auto [x_axis, y_axis] = equal_scale_axes(xs, ys);
  for (Point& p : *positions) p = {x_axis.pixel(p.x), y_axis.pixel(p.y)};
  return positions;
}

// Splits at commas, semicolons and spaces and drops empty pieces: "3, 5;7" gives "3", "5" and "7".
std::vector<std::string> pieces_of(std::string_view text) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  // Runs one step past the last character so that the final piece is closed too; the size test
  // comes first so text[i] is not read there.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != ',' && text[i] != ';' && text[i] != ' ') continue;
    const std::string_view piece = unicode::trim_white_space(text.substr(start, i - start));
    if (!piece.empty()) pieces.emplace_back(piece);
    start = i + 1;
  }
  return pieces;
}

bool contains(const std::vector<std::string>& list, const std::string& text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

}  // namespace

std::optional<DrawnFigure> draw_graph(const FigureContext& context) {
  std::vector<GraphEdge> edges;
  std::string source;
  bool from_input = false;
  for (const GivenInput& given : context.inputs) {
    const auto value = converted(context, given, "edges");
    const auto* list = value ? std::get_if<CoercedEdgeList>(&*value) : nullptr;
    if (list == nullptr) continue;
    for (const Edge& e : list->edges) edges.push_back({e.from, e.to, e.weight});
    source = given.name;
    // An input with an empty edge list leaves this false, and the search moves on to the outputs.
    from_input = !edges.empty();
    break;
  }
  if (edges.empty()) {
    if (context.fields.empty()) return std::nullopt;
    for (const FigureField& field : context.fields) {
      if (field.name.find("edge") == std::string::npos || !field.value.is_array()) continue;
      const auto items = field.value.items();
      for (std::size_t i = 0; i < std::min(items.size(), kMaxEdges); ++i) {
        // One entry that is not a list of at least two items gives up the whole figure. Items
        // after the second are not read, so edges from outputs carry no weight.
        if (!items[i].is_array() || items[i].size() < 2) return std::nullopt;
        edges.push_back({item_text(items[i].items()[0]), item_text(items[i].items()[1]), std::nullopt});
      }
      source = field.name;
    }
  }
  if (edges.empty() || edges.size() > kMaxEdges) return std::nullopt;
  std::vector<std::string> nodes;
  for (const GraphEdge& e : edges) {
    // Nodes keep the order in which edges first mention them: A-B, C-B, A-D gives A, B, C, D. The
    // linear search stays cheap because the edges are capped at 60.
    for (const std::string* node : {&e.from, &e.to}) {
      if (!contains(nodes, *node)) nodes.push_back(*node);
    }
  }
  if (nodes.size() > kMaxNodes) return std::nullopt;
  const double radius = nodes.size() <= 16 ? 13 : 9;

  const auto given = given_positions(context, nodes);
  std::vector<Point> positions;
  if (given) {
    positions = *given;
  } else {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      // Starts at the top and goes clockwise, since y grows downwards in SVG. Four nodes land at
      // the top (y = 56), right, bottom (y = 274) and left.
      const double t = 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(nodes.size()) - std::numbers::pi / 2;
      const double across = 136.25 * plot_width() / 408;  // the circle's half width, in the plot's proportion
      positions.push_back({kPlotLeft + plot_width() / 2 + across * std::cos(t), 165 + 109 * std::sin(t)});
    }
  }

  std::vector<std::string> filled;
  std::optional<std::pair<std::string, std::vector<std::string>>> node_values;
  for (const FigureField& field : context.fields) {
    if (field.value.is_array() && field.value.size() >= 1 && field.value.size() <= 64) {
      const auto items = field.value.items();
      // Strings and whole numbers become possible node names; other items become empty, which
      // rules out the list as a list of nodes.
      std::vector<std::optional<std::string>> texts;
      for (const json::Value& item : items) {
        if (item.is_string()) texts.push_back(std::string(*item.as_string()));
        else if (const auto n = item.as_i64(); n && item.is_number()) texts.push_back(std::to_string(*n));
        else texts.push_back(std::nullopt);
      }
      const bool all_numbers = std::all_of(items.begin(), items.end(), [](const json::Value& v) { return finite_number(v).has_value(); });
      const bool all_nodes = std::all_of(texts.begin(), texts.end(), [&](const auto& t) { return t && contains(nodes, *t); });
      // A list with as many numbers as there are nodes is shown as values, and only the first such
      // list is kept. With nodes 0 to 3, [0, 1.5, 2, 4] qualifies, but [0, 3, 1, 2] does not,
      // because each entry names a node. That second list fills nothing either, as only a list
      // shorter than the nodes marks some out; [0, 2] fills two.
      if (items.size() == nodes.size() && all_numbers && !node_values && !all_nodes) {
        std::vector<std::string> values;
        for (const json::Value& item : items) values.push_back(num::format_sig_digits(*finite_number(item), 3));
        node_values = std::pair{field.name, std::move(values)};
      } else if (all_nodes && items.size() < nodes.size()) {
        for (const auto& t : texts) {
          if (!contains(filled, *t)) filled.push_back(*t);
        }
      }
      continue;
    }
    std::optional<std::string> text;
    if (const auto s = field.value.as_string()) text = std::string(*s);
    else if (const auto n = field.value.as_i64(); n && field.value.is_number()) text = std::to_string(*n);
    if (!text || !contains(nodes, *text)) continue;
    // A single value can equal a node name by chance, such as a count of 3 beside a node "3", so
    // the field's name must also contain one of these words. The break keeps a name like
    // "best_node", which contains two of them, from adding the node twice.
    for (const char* word : {"best", "most", "node", "nearest", "farthest"}) {
      if (field.name.find(word) != std::string::npos) {
        filled.push_back(*text);
        break;
      }
    }
  }

  std::vector<std::string> ringed;
  for (const GivenInput& input : context.inputs) {
    if (input.name == source) continue;
    const FigureInput* declared = context.figure_input(input.name);
    if (declared == nullptr) continue;
    const std::string text = input_value_text(input.value).value_or("");
    std::vector<std::string> pieces;
    // These types may hold several names and are split; a "number" input is kept as one piece.
    if (declared->type == "text" || declared->type == "integer" || declared->type == "vector") {
      pieces = pieces_of(text);
    } else if (declared->type == "number") {
      const std::string_view whole = unicode::trim_white_space(text);
      if (!whole.empty()) pieces.emplace_back(whole);
    }
    // An input rings nodes only if each piece names one and there are fewer pieces than nodes.
    // Among five nodes A to E, "A, D" rings two and "A, 7" rings none.
    if (pieces.empty() || pieces.size() >= nodes.size()) continue;
    if (!std::all_of(pieces.begin(), pieces.end(), [&](const std::string& p) { return contains(nodes, p); })) continue;
    for (const std::string& p : pieces) {
      if (!contains(ringed, p)) ringed.push_back(p);
    }
  }

  // The search succeeds for both ends of an edge because nodes was built from these same edges,
  // and positions has one entry per node.
  const auto at = [&](const std::string& node) {
    return positions[static_cast<std::size_t>(std::find(nodes.begin(), nodes.end(), node) - nodes.begin())];
  };
  std::string body;
  draw_heading_line(body, context.answer_text);
  const bool weights_shown = edges.size() <= 30;
  bool any_weight = false;
  for (const GraphEdge& e : edges) {
    const Point a = at(e.from), b = at(e.to);
    body += "<line class=\"ovp-k\" x1=\"" + fixed1(a.x) + "\" y1=\"" + fixed1(a.y) + "\" x2=\"" + fixed1(b.x) +
            "\" y2=\"" + fixed1(b.y) + "\"/>";
    any_weight = any_weight || e.weight.has_value();
    if (weights_shown && e.weight) {
      // The weight sits at the middle of the line, moved 4 right and 4 up: ends (100, 56) and
      // (200, 156) put it at (154, 102).
      body += "<text class=\"ovp-vt\" x=\"" + fixed1((a.x + b.x) / 2 + 4) + "\" y=\"" + fixed1((a.y + b.y) / 2 - 4) +
              "\" text-anchor=\"middle\">" + xml_escape(sig4(*e.weight)) + "</text>";
    }
  }
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const Point p = positions[i];
    if (contains(ringed, nodes[i])) {
      // The ring is 5 wider than the node and comes before it, so the node is painted on top.
      body += "<circle class=\"ovp-k\" cx=\"" + fixed1(p.x) + "\" cy=\"" + fixed1(p.y) + "\" r=\"" + fixed1(radius + 5) + "\"/>";
    }
    body += "<circle class=\"" + std::string(contains(filled, nodes[i]) ? "ovp-d" : "ovp-d4") + "\" cx=\"" + fixed1(p.x) +
            "\" cy=\"" + fixed1(p.y) + "\" r=\"" + short_number(radius) + "\"/><text class=\"ovp-bt\" x=\"" +
            fixed1(p.x) + "\" y=\"" + fixed1(p.y + 4.5) + "\" text-anchor=\"middle\">" +
            xml_escape(truncate_chars(nodes[i], 4)) + "</text>";
    if (node_values) {
      body += "<text class=\"ovp-vt\" x=\"" + fixed1(p.x) + "\" y=\"" + fixed1(p.y + radius + 15) +
              "\" text-anchor=\"middle\">" + xml_escape(node_values->second[i]) + "</text>";
    }
  }
  // Names are joined without escaping because title and caption are plain text, unlike the SVG
  // body.
  const auto joined = [](const std::vector<std::string>& list) {
    std::string out;
    for (const std::string& s : list) out += (out.empty() ? "" : ", ") + s;
    return out;
  };
  DrawnFigure figure;
  figure.title = from_input ? "The network of " + source + " (" + std::to_string(nodes.size()) + " nodes, " +
                                  std::to_string(edges.size()) + " edges)"
                            : "The computed " + source + " as a graph";
  figure.body = std::move(body);
  // Beyond 30 edges the weights are not written, so the caption does not promise them.
  figure.caption = "The " + std::to_string(edges.size()) + " edges as given" +
                   (any_weight && weights_shown ? " (weights written on them)" : "") + ", drawn " +
                   (given ? "at the given coordinates" : "with the nodes on a circle") + ".";
  if (!filled.empty()) figure.caption += " Filled: nodes named by the answer (" + joined(filled) + ").";
  if (!ringed.empty()) figure.caption += " Ringed: nodes named in the inputs (" + joined(ringed) + ").";
  if (node_values) figure.caption += " Under each node: its " + node_values->first + ".";
  return figure;
}

}  // namespace ov::figures
