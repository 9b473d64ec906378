#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "figures/charts.h"
#include "figures/drawers.h"
#include "figures/field_text.h"
#include "figures/figure_context.h"
#include "figures/figure_text.h"
#include "figures/sweep.h"

namespace ov::figures {
namespace {

struct ChartPoint {
  std::vector<std::optional<double>> values;  // one per series; all absent for a failed sample
  double x = 0;
  std::optional<std::string> band_text;

  [[nodiscard]] bool good() const {
    return band_text || std::any_of(values.begin(), values.end(), [](const auto& v) { return v.has_value(); });
  }
};

bool alike(double a, double b) { return std::fabs(a - b) <= 1e-12 * std::max(std::fabs(a), std::fabs(b)); }

// Every series present in both and level between them.
bool same_values(const ChartPoint& a, const ChartPoint& b) {
  if (!a.good() || !b.good() || a.values.size() != b.values.size()) return false;
  for (std::size_t s = 0; s < a.values.size(); ++s) {
    if (a.values[s].has_value() != b.values[s].has_value()) return false;
    if (a.values[s] && !alike(*a.values[s], *b.values[s])) return false;
  }
  return true;
}

// Points i and i + 1 bracket a jump: they differ, and each is level with its other neighbour
// (where it has one, and one of them at least has).
bool is_step(const std::vector<ChartPoint>& points, std::size_t i) {
  if (i + 1 >= points.size() || !points[i].good() || !points[i + 1].good() || same_values(points[i], points[i + 1])) {
    return false;
  }
  const bool level_before = i > 0 && same_values(points[i - 1], points[i]);
  const bool level_after = i + 2 < points.size() && same_values(points[i + 1], points[i + 2]);
  return (level_before || i == 0) && (level_after || i + 2 == points.size()) && (level_before || level_after);
}

class LineChartSampler {
 public:
  LineChartSampler(EvaluationBudget& budget, const FigureContext& context, const SweepInput& sweep)
      : budget_(budget), context_(context), sweep_(sweep),
        tolerance_(std::max(std::fabs(sweep.entered), 1e-300) * 1e-12) {}

  void sample_pass(const std::vector<double>& samples) {
    for (std::uint64_t index : evaluation_order(samples.size())) {
      const double x = samples[index];
      if (has_point_at(x) || std::find(slow_.begin(), slow_.end(), x) != slow_.end()) continue;
      if (!is_entered(x) && !budget_allows(budget_)) continue;
      take_sample(x);
    }
    sort_points();
  }

  void probe_outward(std::uint64_t n) {
    points_.push_back(point_from(context_.fields, sweep_.entered));
    const std::uint64_t max_probes = std::max<std::uint64_t>(n, 24) * 4;
    std::uint64_t probes = 0;
    for (int k = 1; k <= 400; ++k) {
      for (double x : {sweep_.entered - k, sweep_.entered + k}) {
        if (probes >= max_probes || good_count() > 15 || !budget_allows(budget_)) {
          sort_points();
          return;
        }
        if ((sweep_.low && x < *sweep_.low) || (sweep_.high && x > *sweep_.high)) continue;
        take_sample(x);
        ++probes;
      }
    }
    sort_points();
  }

  // One more pass between the neighbours of the good points when most samples failed.
  void refine() {
    const std::size_t good = good_count();
    if (good == 0 || points_.size() <= 2 * good || remaining_evaluations(budget_) < 8) return;
    std::size_t first = 0, last = points_.size() - 1;
    while (!points_[first].good()) ++first;
    while (!points_[last].good()) --last;
    const double lo = points_[first == 0 ? 0 : first - 1].x;
    const double hi = points_[last + 1 == points_.size() ? last : last + 1].x;
    const std::uint64_t r = remaining_evaluations(budget_);
    const std::uint64_t wanted = std::max<std::uint64_t>(std::min<std::uint64_t>(r, 8), r / 2);
    const std::uint64_t m = std::min<std::uint64_t>(wanted, 25);
    if (wanted < 2) return;
    std::vector<double> samples;
    for (std::uint64_t j = 1; j < m; ++j) samples.push_back(lo + (hi - lo) * static_cast<double>(j) / static_cast<double>(m));
    sample_pass(samples);
  }

  // A sample within rounding of a bound where the answer has a pole (a required return a
  // hair above the growth rate) solves to an answer millions of times any other, which would
  // flatten the rest of the curve: at the end of a run of answers next to a refused value,
  // such a sample becomes a gap. A real sample near a pole stays: short of sitting within a
  // millionth of a step of it, its answer is not a million times its neighbour's.
  void drop_pole_samples() {
    constexpr double kPoleRatio = 1e6;
    for (std::size_t s = 0; s < sweep_.series.size(); ++s) {
      std::vector<double> magnitudes;
      for (const ChartPoint& p : points_) {
        if (p.values[s]) magnitudes.push_back(std::fabs(*p.values[s]));
      }
      if (magnitudes.size() < 3) continue;
      std::nth_element(magnitudes.begin(), magnitudes.begin() + magnitudes.size() / 2, magnitudes.end());
      const double median = magnitudes[magnitudes.size() / 2];
      for (std::size_t i = 0; i < points_.size(); ++i) {
        const auto& v = points_[i].values[s];
        if (!v) continue;
        const bool refused_before = i == 0 || !points_[i - 1].good();
        const bool refused_after = i + 1 == points_.size() || !points_[i + 1].good();
        for (const bool before : {true, false}) {
          if (!(before ? refused_before : refused_after)) continue;
          const std::size_t inner = before ? i + 1 : i - 1;
          if (inner >= points_.size() || !points_[inner].values[s]) continue;
          const double scale = std::max(std::fabs(*points_[inner].values[s]), median);
          if (std::fabs(*v) > kPoleRatio * scale) {
            points_[i].values.assign(sweep_.series.size(), std::nullopt);
            points_[i].band_text.reset();
            break;
          }
        }
      }
    }
  }

  // A series that holds level between samples and jumps (a value at risk as the tail takes
  // one more return) has its jumps narrowed by halving the gap around each, while the
  // budget lasts, so that the riser drawn there stands where the jump is.
  void narrow_steps() {
    constexpr int kHalvings = 6;
    std::vector<std::pair<double, double>> brackets;
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
      if (is_step(points_, i)) brackets.emplace_back(points_[i].x, points_[i + 1].x);
    }
    for (auto [left, right] : brackets) {
      const ChartPoint low = *point_at(left), high = *point_at(right);
      for (int k = 0; k < kHalvings && budget_allows(budget_); ++k) {
        const double middle = left + (right - left) / 2;
        if (middle <= left || middle >= right) break;
        take_sample(middle);
        const ChartPoint& taken = points_.back();
        if (same_values(taken, low)) left = middle;
        else if (same_values(taken, high)) right = middle;
        else break;  // a level between the two: no single jump here
      }
    }
    sort_points();
  }

  [[nodiscard]] const std::vector<ChartPoint>& points() const { return points_; }
  [[nodiscard]] const std::vector<double>& slow() const { return slow_; }

 private:
  const ChartPoint* point_at(double x) const {
    const auto it = std::find_if(points_.begin(), points_.end(), [x](const ChartPoint& p) { return p.x == x; });
    return it == points_.end() ? nullptr : &*it;
  }
  bool is_entered(double x) const { return std::fabs(x - sweep_.entered) <= tolerance_; }
  bool has_point_at(double x) const {
    return std::any_of(points_.begin(), points_.end(), [x](const ChartPoint& p) { return p.x == x; });
  }
  std::size_t good_count() const {
    return static_cast<std::size_t>(std::count_if(points_.begin(), points_.end(), [](const ChartPoint& p) { return p.good(); }));
  }
  void sort_points() {
    std::stable_sort(points_.begin(), points_.end(), [](const ChartPoint& a, const ChartPoint& b) { return a.x < b.x; });
  }

  ChartPoint point_from(const std::vector<FigureField>& fields, double x) const {
    ChartPoint point;
    point.x = x;
    for (const SeriesRef& ref : sweep_.series) point.values.push_back(series_value(fields, ref));
    if (sweep_.text_field && !fields.empty()) {
      if (const FigureField* field = find_field(fields, *sweep_.text_field)) point.band_text = short_value_text(field->value);
    }
    return point;
  }

  void take_sample(double x) {
    if (is_entered(x)) {
      points_.push_back(point_from(context_.fields, x));
      return;
    }
    const auto answer = evaluate_within_budget(budget_, inputs_with_number(x, context_.inputs, sweep_));
    if (answer) {
      points_.push_back(point_from(build_figure_context(*budget_.model, budget_.key, *answer), x));
    } else if (budget_.tripped) {
      slow_.push_back(x);
    } else {
      ChartPoint failed;
      failed.x = x;
      failed.values.assign(sweep_.series.size(), std::nullopt);
      points_.push_back(std::move(failed));
    }
  }

  EvaluationBudget& budget_;
  const FigureContext& context_;
  const SweepInput& sweep_;
  double tolerance_;
  std::vector<ChartPoint> points_;
  std::vector<double> slow_;
};

std::string unit_suffix(const SweepInput& sweep) {
  return sweep.display_unit.empty() || sweep.display_unit == "1" ? std::string() : " " + sweep.display_unit;
}

std::string y_axis_title(const FigureContext& context, const SweepInput& sweep, std::size_t drawn) {
  if (drawn == 0) return {};
  const SeriesRef& first = sweep.series.front();
  const FigureField* field = find_field(context.fields, first.name);
  const bool has_unit = field != nullptr && !field->unit.empty() && field->unit != "1";
  // The quantity in words, however long: the frame shortens it between words.
  if (sweep.series.size() == 1 || drawn == 1) return series_label(context.fields, first);
  if (!first.index && has_unit) return "Value (" + field->unit + ")";
  return "Value";
}

// A drawn series in the caption's words, with the legend's name where the words do not
// hold it: "Risk premium", "Exact price change (exact_change)".
std::string caption_series_words(const FigureContext& context, const SeriesRef& ref) {
  std::string words = strip_parenthetical(series_label(context.fields, ref));
  const std::string name = series_name(ref);
  std::string spelled = name;
  std::replace(spelled.begin(), spelled.end(), '_', ' ');
  std::string lower = words;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower.find(spelled) == std::string::npos) words += " (" + name + ")";
  return words;
}

// Series beside the titled one that would leave it a sliver of the axis they share (an
// equilibrium price of about 20 beside surpluses in the hundreds): the titled series moves
// over less than a tenth of the span of them all.
bool squeezes_the_first(const std::vector<PointSeries>& series) {
  constexpr double kLeastShare = 0.1;
  if (series.size() < 2) return false;
  const auto span_of = [](const PointSeries& one, double& low, double& high) {
    for (const OptionalPoint& p : one.points) {
      if (!p.present || !std::isfinite(p.y)) continue;
      low = std::min(low, p.y);
      high = std::max(high, p.y);
    }
  };
  double first_low = INFINITY, first_high = -INFINITY;
  span_of(series.front(), first_low, first_high);
  double low = first_low, high = first_high;
  for (const PointSeries& other : series) span_of(other, low, high);
  return first_low < first_high && first_high - first_low < kLeastShare * (high - low);
}

}  // namespace

std::optional<DrawnFigure> draw_line_chart(EvaluationBudget& budget, const FigureContext& context,
                                           const SweepInput& sweep, std::uint64_t n) {
  if (sweep.series.empty() && !sweep.text_field) return std::nullopt;
  LineChartSampler sampler(budget, context, sweep);
  if (sweep.probe_outward) {
    sampler.probe_outward(n);
  } else {
    sampler.sample_pass(sweep_sample_values(sweep, std::max<std::uint64_t>(n, 3)));
    if (!sweep.integer && !sweep.step && !sweep.preset_values && !sweep.lattice) sampler.refine();
  }
  sampler.drop_pole_samples();
  if (!sweep.integer && !sweep.step) sampler.narrow_steps();

  std::vector<const ChartPoint*> good;
  for (const ChartPoint& p : sampler.points()) {
    if (p.good()) good.push_back(&p);
  }
  const std::size_t needed = (sweep.step || sweep.integer) ? 2 : 3;
  if (good.size() < needed) return std::nullopt;

  std::vector<std::string> texts;
  for (const ChartPoint* p : good) {
    if (p->band_text && std::find(texts.begin(), texts.end(), *p->band_text) == texts.end()) texts.push_back(*p->band_text);
  }
  const bool shaded = texts.size() >= 2 && texts.size() <= 4;

  double y_min = NAN, y_max = NAN;
  for (const ChartPoint* p : good) {
    for (const auto& v : p->values) {
      if (!v) continue;
      y_min = std::isnan(y_min) ? *v : std::min(y_min, *v);
      y_max = std::isnan(y_max) ? *v : std::max(y_max, *v);
    }
  }
  const bool flat = std::isnan(y_min) || y_max - y_min <= std::max(std::fabs(y_max), std::fabs(y_min)) * 1e-12;
  if (flat && !shaded) return std::nullopt;

  const double x_min = good.front()->x, x_max = good.back()->x;
  double low = x_min, high = x_max;
  if (!std::isnan(sweep.entered)) {
    low = std::min(low, sweep.entered);
    high = std::max(high, sweep.entered);
  }
  std::vector<const ChartPoint*> in_range;
  for (const ChartPoint& p : sampler.points()) {
    if (p.x >= low && p.x <= high) in_range.push_back(&p);
  }

  XyPlot plot;
  plot.x_low = low;
  plot.x_high = high;
  std::vector<std::string> drawn_words;  // each drawn series, for the caption
  if (!flat) {
    for (std::size_t s = 0; s < sweep.series.size(); ++s) {
      PointSeries series{series_name(sweep.series[s]), {}};
      std::size_t present = 0;
      std::vector<ChartPoint> range_points;
      for (const ChartPoint* p : in_range) range_points.push_back(*p);
      for (std::size_t i = 0; i < in_range.size(); ++i) {
        const auto& v = in_range[i]->values[s];
        series.points.push_back({v.has_value(), in_range[i]->x, v.value_or(0)});
        present += v.has_value();
        // A jump is drawn as a riser halfway across its bracket, not as a slope across it;
        // among many samples, where no dot marks the points of the riser.
        if (v && in_range.size() >= 13 && !sweep.integer && !sweep.step && is_step(range_points, i) &&
            in_range[i + 1]->values[s] && !alike(*v, *in_range[i + 1]->values[s])) {
          const double middle = (in_range[i]->x + in_range[i + 1]->x) / 2;
          series.points.push_back({true, middle, *v});
          series.points.push_back({true, middle, *in_range[i + 1]->values[s]});
        }
      }
      if (present < 2) continue;
      plot.series.push_back(std::move(series));
      const std::string words = caption_series_words(context, sweep.series[s]);
      drawn_words.push_back(drawn_words.empty() ? words : lowercase_first_word(words));
    }
  }
  if (squeezes_the_first(plot.series)) {
    plot.series.resize(1);
    drawn_words.resize(1);
  }
  if (shaded) {
    // Colours are handed out in the order of the texts, whichever band comes first.
    for (const std::string& text : texts) (void)context.categories->colour_of(text);
    for (const ChartPoint* p : in_range) {
      plot.bands.push_back({p->x, p->band_text,
                            p->band_text ? std::optional(context.categories->colour_of(*p->band_text)) : std::nullopt});
    }
  }
  const std::optional<double> y0 = sweep.series.empty() ? std::nullopt : series_value(context.fields, sweep.series.front());
  const bool marked = !flat && y0.has_value();
  const std::string label = input_label(sweep);
  const std::string first_name = sweep.series.empty() ? std::string() : series_name(sweep.series.front());
  plot.x_title = input_axis_title(sweep);
  plot.y_title = y_axis_title(context, sweep, plot.series.size());
  if (marked) {
    plot.marker = {true, sweep.entered, *y0};
    plot.marker_label = first_name + " = " + sig4(*y0) + " at " + label + " = " + entered_number_text(sweep.entered);
  } else {
    plot.marker_label = "your " + label + " = " + entered_number_text(sweep.entered);
  }
  plot.heading = context.answer_text;
  plot.discrete = sweep.step.has_value() || sweep.integer;
  plot.log_x = sweep.log_scale;

  const std::string subject = (!flat && !sweep.series.empty())
                                  ? series_label(context.fields, sweep.series.front())
                                  : (sweep.text_field ? field_label(context.fields, *sweep.text_field) : std::string());
  DrawnFigure figure;
  figure.body = draw_xy_plot(plot);
  figure.title = capitalize_first(shorten_at_words(strip_parenthetical(subject), 60)) + " as " +
                 lowercase_first_word(shorten_at_words(sweep.description, 50)) + " varies";
  const std::string unit = unit_suffix(sweep);
  // The user's own value as typed where it ends the range: "to 49.999", not "to 50".
  const auto range_end_text = [&](double x) { return x == sweep.entered ? entered_number_text(x) : sig4(x); };
  // Every curve drawn is named, not the titled one alone.
  const std::string caption_subject =
      drawn_words.size() >= 2 ? listed_with_and(drawn_words) : strip_parenthetical(subject);
  std::string caption = capitalize_first(caption_subject) + " as " + label + " runs from " +
                        range_end_text(x_min) + " to " + range_end_text(x_max) + unit +
                        ", every other input as you entered it (" + std::to_string(good.size()) + " solutions).";
  const std::size_t failed = static_cast<std::size_t>(
      std::count_if(in_range.begin(), in_range.end(), [](const ChartPoint* p) { return !p->good(); }));
  if (failed > 0) {
    caption += " Values in this range where the inputs admit no answer (" + std::to_string(failed) + " of " +
               std::to_string(in_range.size()) + ") are left out.";
  }
  const std::size_t slow = static_cast<std::size_t>(std::count_if(
      sampler.slow().begin(), sampler.slow().end(), [&](double x) { return x >= low && x <= high; }));
  if (slow > 0) {
    caption += " " + std::to_string(slow) + " value" + (slow == 1 ? "" : "s") +
               " that would take too long to compute here " + (slow == 1 ? "is" : "are") + " left out.";
  }
  if (marked) {
    caption += " Marked: your " + label + " = " + entered_number_text(sweep.entered) + unit + " gives " + first_name + " = " +
               sig4(*y0) + ".";
  }
  if (shaded) {
    std::string listed;
    for (std::size_t i = 0; i < texts.size(); ++i) listed += (i ? ", " : "") + texts[i];
    caption += " Shaded by " + lowercase_first_word(field_label(context.fields, *sweep.text_field)) + ": " + listed + ".";
  }
  figure.caption = std::move(caption);
  return figure;
}

}  // namespace ov::figures
