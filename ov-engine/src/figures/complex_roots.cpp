// Roots in the complex plane, traced as the first swept input runs over its range.
#include <algorithm>
#include <cmath>

#include "figures/drawers.h"
#include "figures/field_text.h"
#include "figures/figure_context.h"
#include "figures/figure_text.h"
#include "figures/label_place.h"
#include "figures/plot_frame.h"
#include "figures/sweep.h"

namespace ov::figures {
namespace {

// Both class tables further down, kPaths and kDots, hold four entries and are indexed by root
// position, so a larger limit needs longer tables as well.
constexpr std::size_t kMaxRoots = 4;

struct Root {
  std::string name;
  double re, im;
};

// The slots in roots follow the order of root_fields, with an empty slot where a sample lacks that
// root. This is what lets roots[k] be read for each field without a bounds check.
struct TraceRecord {
  double x;
  std::vector<std::optional<std::pair<double, double>>> roots;
};

// Tests the shape only: a plain number does not qualify, and parts that are not finite still do.
// Such a field takes a place in root_fields but gets no marker.
bool is_complex_object(const json::Value& value) {
  return value.is_object() && value.find("re") != nullptr && value.find("im") != nullptr;
}

}  // namespace

// Collects up to four complex fields of the answer, re-solves the request along the first sweep to
// trace them, then fixes the axes from all points found before anything is drawn. Further sweeps
// are ignored. Without sweeps only the markers of the entered roots remain.
std::optional<DrawnFigure> draw_complex_roots(EvaluationBudget& budget, const FigureContext& context,
                                              const std::vector<SweepInput>& sweeps) {
  std::vector<std::string> root_fields;
  std::vector<Root> entered;
  for (const FigureField& field : context.fields) {
    if (root_fields.size() == kMaxRoots) break;
    if (!is_complex_object(field.value)) continue;
    root_fields.push_back(field.name);
    if (const auto z = complex_from_json(field.value)) entered.push_back({field.name, z->first, z->second});
  }
  if (root_fields.empty()) return std::nullopt;
  const bool radius = std::any_of(context.fields.begin(), context.fields.end(),
                                  [](const FigureField& f) { return f.name.find("radius") != std::string::npos; });

  std::vector<TraceRecord> records;
  if (!sweeps.empty()) {
    const std::uint64_t b = remaining_evaluations(budget);
    // Takes three tenths of the remaining evaluations, but at least 9 (or all that remain, if
    // fewer) and at most 31. With 400 left, 120 is cut to 31; with 50 left it is 15; with 20 left,
    // 6 is raised to 9.
    std::uint64_t n = std::max<std::uint64_t>(std::min<std::uint64_t>(b, 9), b * 3 / 10);
    if (n < 3) n = 2;
    n = std::min<std::uint64_t>(n, 31);
    const std::vector<double> samples = sweep_sample_values(sweeps.front(), n);
    for (std::uint64_t index : evaluation_order(samples.size())) {
      if (!budget_allows(budget)) break;
      const auto answer = evaluate_within_budget(budget, inputs_with_number(samples[index], context.inputs, sweeps.front()));
      if (!answer) continue;
      const auto fields = build_figure_context(*budget.model, budget.key, *answer);
      TraceRecord record{samples[index], {}};
      // Pushes one slot for each name even when the re-solved answer lacks the field; skipping it
      // would shift later roots onto the wrong trace.
      for (const std::string& name : root_fields) {
        const FigureField* field = find_field(fields, name);
        record.roots.push_back(field ? complex_from_json(field->value) : std::nullopt);
      }
      records.push_back(std::move(record));
    }
    // Samples are solved in evaluation order, and the budget may end the loop early. Sorting by x
    // makes each path join neighbouring samples.
    std::stable_sort(records.begin(), records.end(), [](const TraceRecord& a, const TraceRecord& b) { return a.x < b.x; });
  }

  // The leading zeros keep the origin within both axes and the lists non-empty when no root could
  // be read.
  std::vector<double> res{0}, ims{0};
  for (const TraceRecord& r : records) {
    for (const auto& z : r.roots) {
      if (!z) continue;
      res.push_back(z->first);
      ims.push_back(z->second);
    }
  }
  for (const Root& root : entered) {
    res.push_back(root.re);
    ims.push_back(root.im);
  }
  // Brings -1 and 1 into both ranges so that the unit circle fits in the plot.
  if (radius) {
    for (double v : {-1.0, 1.0}) {
      res.push_back(v);
      ims.push_back(v);
    }
  }
  const auto [x_axis, y_axis] = equal_scale_axes(res, ims);  // one scale on both axes

  std::string body;
  draw_plot_frame(body, x_axis, y_axis, "Real part", "Imaginary part", context.answer_text);
  open_plot_clip(body);
  if (radius) {
    // The radius is the pixel length of one unit on the real axis; it suits the imaginary axis too
    // only because both share one scale.
    body += "<circle class=\"ovp-c4\" stroke-dasharray=\"5 4\" cx=\"" + fixed1(x_axis.pixel(0)) + "\" cy=\"" +
            fixed1(y_axis.pixel(0)) + "\" r=\"" + fixed1(std::fabs(x_axis.pixel(1) - x_axis.pixel(0))) + "\"/>";
  }
  static const char* const kPaths[] = {"ovp-c", "ovp-c2", "ovp-c3", "ovp-c4"};
  static const char* const kDots[] = {"ovp-d", "ovp-d2", "ovp-d3", "ovp-d4"};
  Obstacles ink;  // what the root labels keep clear of
  for (std::size_t k = 0; k < root_fields.size(); ++k) {
    std::vector<OptionalPoint> trace;
    for (const TraceRecord& rec : records) {
      // Samples without this root are left out, so positions in trace differ from those in
      // records; path.lone refers to trace.
      if (rec.roots[k]) trace.push_back({true, rec.roots[k]->first, rec.roots[k]->second});
    }
    const PointPath path = trace_point_path(trace, x_axis, y_axis);
    if (!path.d.empty()) body += "<path class=\"" + std::string(kPaths[k]) + "\" d=\"" + path.d + "\"/>";
    for (const Segment& segment : path_segments(path.d)) ink.lines.push_back(segment);
    for (std::size_t i : path.lone) {
      body += "<circle class=\"" + std::string(kDots[k]) + "\" cx=\"" + fixed1(x_axis.pixel(trace[i].x)) +
              "\" cy=\"" + fixed1(y_axis.pixel(trace[i].y)) + "\" r=\"3\"/>";
    }
  }
  body += "</g>";
  std::string listed;
  // Boxes of all markers are recorded before any label is placed, so the first label also keeps
  // clear of later roots.
  for (const Root& root : entered) {
    const double px = x_axis.pixel(root.re), py = y_axis.pixel(root.im);
    body += "<circle class=\"ovp-m\" cx=\"" + fixed1(px) + "\" cy=\"" + fixed1(py) + "\" r=\"6\"/>";
    ink.boxes.push_back({px - 6, py - 6, px + 6, py + 6});
  }
  const Box room = Box{kPlotLeft, plot_top(), plot_right(), kPlotBottom}.grown(-3);
  for (const Root& root : entered) {
    const double px = x_axis.pixel(root.re), py = y_axis.pixel(root.im);
    const std::string text = root.name + " = " + complex_text(root.re, root.im);
    const LabelBlock label{{text}, text_style_of_class("ovp-mt"), 0};
    const auto placed = place_label({&label, 1}, px, py, 9, room, ink);
    const PlacedLabel place = placed ? placed->place : place_inside(label, px, py, 9, room);
    body += block_elements(label, place, "ovp-mt", "");
    // Each placed label becomes an obstacle for the labels after it, so the order of entered
    // affects the layout.
    ink.boxes.push_back(block_box(label, place));
    listed += (listed.empty() ? "" : ", ") + text;
  }
  DrawnFigure figure;
  figure.title = sweeps.empty() ? "The roots in the complex plane"
                                : "The roots in the complex plane as " + input_label(sweeps.front()) + " varies";
  figure.body = std::move(body);
  figure.caption = "Your inputs give " + listed + ".";
  if (!sweeps.empty()) {
    const auto [low, high] = sweep_range(sweeps.front());
    figure.caption += " The lines trace each root as " + input_label(sweeps.front()) + " runs from " + sig4(low) + " to " +
                      sig4(high) + " (the other inputs as entered).";
  }
  if (radius) figure.caption += " Dashed: the unit circle.";
  return figure;
}

}  // namespace ov::figures
