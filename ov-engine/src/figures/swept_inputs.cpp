/*
 * Turns the given inputs into candidate sweeps, re-solves with changed values within the shared
 * evaluation budget, and returns the candidates that move the answer. Candidates are gathered by
 * kind and cut to what the budget affords; the prober then tries groups of values and compares
 * each outcome with the entered answer, which it records once at the start. The first group that
 * gets a response decides the shape of the sweep. Order matters throughout, since earlier
 * candidates and groups spend evaluations that later ones then lack. With fewer than ten
 * evaluations left nothing is probed and the first candidate is returned as it is, perhaps with
 * preset values.
 */
#include "figures/swept_inputs.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "coerce/coerce_value.h"
#include "figures/field_text.h"
#include "figures/figure_context.h"
#include "figures/figure_text.h"
#include "figures/input_text.h"
#include "figures/sweep.h"

namespace ov::figures {
namespace {

// Relative change above which the answer counts as responding, on the scale of judge_group, where
// 0 is no change and 1 a change of sign. A move from 100 to 100.0000001 gives about 5e-10 and is
// ignored; 100 to 100.000001 gives 5e-9 and counts.
constexpr double kResponds = 1e-9;
constexpr std::size_t kEntryMeaningChars = 38;  // with ", row 12 column 12" within the 52 of an axis title

// Values judged together: one response among them is enough. `step` is set just for the half and
// whole step groups and is copied to the sweep; accept turns `range_class` into the sweep's range
// flags.
struct ProbeGroup {
  std::optional<double> step;
  std::vector<double> values;
  int range_class = 0;  // 0 near, 1 wide, 2 decades, 3 whole steps
};

double round_half_away(double x) { return std::round(x); }

// The largest magnitude among the values, `otherwise` when all are 0 or none is finite.
double largest_size(const std::vector<double>& values, double otherwise) {
  double largest = 0;
  for (const double x : values) {
    if (std::isfinite(x)) largest = std::max(largest, std::fabs(x));
  }
  return largest > 0 ? largest : otherwise;
}

// For a number entered as 0, the numbers of the other inputs declared to measure the same
// thing in the same period (the value of equity beside that of debt).
void set_zero_scales(const FigureContext& context, std::vector<SweepInput>& candidates) {
  // Steps relative to an entered 0 would all be 0, so a size is borrowed. With like inputs at 500
  // and 2000 in the same unit, zero_scale becomes 2000, and probe_groups starts with -1000 and
  // 1000, then -100 and 100.
  for (SweepInput& sweep : candidates) {
    const FigureInput* input = context.figure_input(sweep.name);
    if (sweep.entered != 0 || sweep.is_element || sweep.text_number || input == nullptr || !input->spec ||
        input->spec->dimension == ValueDimension::undeclared) {
      continue;
    }
    std::vector<double> alike;
    for (const GivenInput& given : context.inputs) {
      const FigureInput* other = context.figure_input(given.name);
      if (given.name == sweep.name || other == nullptr || !other->spec || other->type != "number" ||
          other->spec->dimension != input->spec->dimension || other->spec->period != input->spec->period) {
        continue;
      }
      const auto text = input_value_text(given.value);
      const auto read = text ? read_number_and_unit(*text) : std::nullopt;
      // Numbers in another unit are left out because nothing here converts them, and their size
      // would mean something else.
      if (read && read->second == sweep.unit) alike.push_back(read->first);
    }
    sweep.zero_scale = largest_size(alike, 1.0);
  }
}

SweepInput candidate_for(const FigureInput& input) {
  SweepInput sweep;
  sweep.low = input.low;
  sweep.high = input.high;
  return sweep;
}

// An entry of a list input in words: "cash flows of the project, entry 2", the meaning cut
// short enough for the entry's number to stay in titles and axis titles.
std::string entry_words(const FigureInput& input, std::string_view entry) {
  return shorten_at_words(input.meaning, kEntryMeaningChars) + ", " + std::string(entry);
}

// Whole numbers of 1 to 6 digits in a text, not part of a decimal fraction; the first two.
void text_number_candidates(const GivenInput& given, const FigureInput& input, std::vector<SweepInput>& out) {
  const auto text = input_value_text(given.value);
  if (!text || text->size() > 400) return;
  if (read_assignment_list(*text) || read_logic_formula(*text)) return;
  const std::string& t = *text;
  int found = 0;
  for (std::size_t i = 0; i < t.size() && found < 2;) {
    if (!std::isdigit(static_cast<unsigned char>(t[i]))) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < t.size() && std::isdigit(static_cast<unsigned char>(t[j]))) ++j;
    // Both halves of a decimal are refused: in "3.14" the 3 has a point and a digit after it, and
    // the 14 follows a point. A full stop at the end is no obstacle, so "in 12." still yields 12.
    const bool after_point = i > 0 && t[i - 1] == '.';
    const bool before_fraction = j + 1 < t.size() && t[j] == '.' && std::isdigit(static_cast<unsigned char>(t[j + 1]));
    if (j - i <= 6 && !after_point && !before_fraction) {
      SweepInput sweep = candidate_for(input);
      sweep.name = given.name;
      // At most six digits get here, so the conversion is exact and can't overflow. A minus sign
      // before them isn't read: "-5" enters as 5.
      sweep.entered = std::stod(t.substr(i, j - i));
      sweep.integer = true;
      sweep.description = "the number " + t.substr(i, j - i) + " in " + given.name + " (" + shorten_text(t, 24) + ")";
      sweep.text_number = TextNumber{i, t, j};
      out.push_back(std::move(sweep));
      ++found;
    }
    // Resume after the whole run even when it was refused; otherwise the tail of a seven-digit
    // number would be taken for a six-digit one.
    i = j;
  }
}

void number_candidate(const GivenInput& given, const FigureInput& input, bool integer, std::vector<SweepInput>& out) {
  const auto text = input_value_text(given.value);
  if (!text) return;
  const auto read = read_number_and_unit(*text);
  if (!read) return;
  SweepInput sweep = candidate_for(input);
  sweep.name = given.name;
  sweep.entered = read->first;
  sweep.description = input.meaning;
  if (integer) {
    // The size limit stays below 2^53, about 9e15, so neighbouring whole numbers are still
    // distinct doubles when probe_groups adds or subtracts 1.
    if (!read->second.empty() || std::fabs(read->first) > 1e15 || read->first != std::trunc(read->first)) return;
    sweep.integer = true;
  } else {
    sweep.unit = read->second;
    // `unit` holds just what was entered with the number, and set_zero_scales compares it;
    // `display_unit` falls back on the declared unit when none was entered.
    sweep.display_unit = read->second.empty() ? input.unit : read->second;
  }
  out.push_back(std::move(sweep));
}

// The converted value, not the declared type, decides between list and matrix, so a vector input
// that converts to a matrix lands in `matrices`. Lists above 64 values and matrices above 400
// cells yield nothing. Otherwise the first 6 entries or 4 cells become candidates, each carrying
// the full list along with its own index.
void list_candidates(const GivenInput& given, const FigureInput& input, std::vector<SweepInput>& vectors,
                     std::vector<SweepInput>& matrices) {
  if (!input.spec) return;
  const CoerceResult coerced = coerce_value(*input.spec, given.value);
  const auto* converted = std::get_if<CoercedInput>(&coerced);
  if (converted == nullptr) return;
  const CoercedInput& value = *converted;
  if (const auto* list = std::get_if<CoercedNumberList>(&value)) {
    if (list->values.empty() || list->values.size() > 64) return;
    for (std::size_t i = 0; i < std::min<std::size_t>(list->values.size(), 6); ++i) {
      SweepInput sweep = candidate_for(input);
      sweep.name = given.name;
      sweep.is_element = true;
      sweep.element_index = i;
      sweep.list_values = list->values;
      sweep.entered = list->values[i];
      // Scale for an entry of 0, taken from its own list: in 0, 200, -500 the first entry gets
      // 500. It has to be set here because set_zero_scales passes over list entries.
      sweep.zero_scale = largest_size(list->values, 1.0);
      sweep.description = entry_words(input, "entry " + std::to_string(i + 1));
      sweep.display_unit = input.unit;
      vectors.push_back(std::move(sweep));
    }
  } else if (const auto* matrix = std::get_if<CoercedMatrix>(&value)) {
    if (matrix->rows.empty() || matrix->rows.size() * matrix->rows.front().size() > 400) return;
    std::vector<double> flat;
    // Rows are laid end to end, so index i is row i / columns and column i % columns. With 3
    // columns, index 3 is described as "row 2 column 1", counted from 1.
    for (const auto& row : matrix->rows) flat.insert(flat.end(), row.begin(), row.end());
    const std::size_t columns = matrix->rows.front().size();
    for (std::size_t i = 0; i < std::min<std::size_t>(flat.size(), 4); ++i) {
      SweepInput sweep = candidate_for(input);
      sweep.name = given.name;
      sweep.is_element = true;
      sweep.is_matrix = true;
      sweep.columns = columns;
      sweep.element_index = i;
      sweep.list_values = flat;
      sweep.entered = flat[i];
      sweep.zero_scale = largest_size(flat, 1.0);
      sweep.description =
          entry_words(input, "row " + std::to_string(i / columns + 1) + " column " + std::to_string(i % columns + 1));
      sweep.display_unit = input.unit;
      matrices.push_back(std::move(sweep));
    }
  }
}

// Ranks candidates by kind: single numbers first, then vector entries and numbers in texts to fill
// up, and matrix cells when those leave nothing. The order carries weight because
// find_swept_inputs drops the tail when the budget is small. Node names are collected in the same
// pass but applied last, so the result can end up empty.
std::vector<SweepInput> build_candidates(const FigureContext& context) {
  std::vector<SweepInput> list_a, list_b, list_c;
  std::set<std::string> node_names;
  for (const GivenInput& given : context.inputs) {
    const FigureInput* input = context.figure_input(given.name);
    if (input == nullptr) continue;
    if (input->type == "text") text_number_candidates(given, *input, list_a);
    else if (input->type == "integer") number_candidate(given, *input, true, list_b);
    else if (input->type == "number") number_candidate(given, *input, false, list_b);
    else if (input->type == "vector") list_candidates(given, *input, list_a, list_c);
    else if (input->type == "matrix") list_candidates(given, *input, list_c, list_c);
    else if (input->type == "edges" && input->spec) {
      const CoerceResult coerced = coerce_value(*input->spec, given.value);
      const auto* converted = std::get_if<CoercedInput>(&coerced);
      if (converted == nullptr) continue;
      if (const auto* edges = std::get_if<CoercedEdgeList>(converted)) {
        for (std::size_t i = 0; i < std::min<std::size_t>(edges->edges.size(), 200); ++i) {
          node_names.insert(edges->edges[i].from);
          node_names.insert(edges->edges[i].to);
        }
      }
    }
  }
  set_zero_scales(context, list_b);
  const std::size_t n = list_b.size();
  if (n < 10) {
    // With 3 single numbers up to 7 others follow; with none, at most 8.
    const std::size_t take = std::min<std::size_t>({10 - n, 8, list_a.size()});
    list_b.insert(list_b.end(), list_a.begin(), list_a.begin() + static_cast<std::ptrdiff_t>(take));
  }
  if (list_b.empty()) list_b = std::move(list_c);
  if (list_b.size() > 10) list_b.resize(10);
  if (!node_names.empty()) {
    // A number that names a node of a graph input is an identifier, not a quantity.
    std::erase_if(list_b, [&](const SweepInput& s) {
      const FigureInput* input = context.figure_input(s.name);
      const bool numeric_type = input != nullptr && (input->type == "number" || input->type == "vector");
      // Integer inputs and numbers inside texts stay even when they equal a node name. The 1e15
      // limit keeps the cast in range, and the cast prints 3 as "3", the form a node name must
      // have to match.
      if (!numeric_type || s.entered != std::trunc(s.entered) || std::fabs(s.entered) > 1e15) return false;
      return node_names.contains(std::to_string(static_cast<long long>(s.entered)));
    });
  }
  return list_b;
}

// Groups come in the order they are tried, and probe stops at the first response, so an answer
// that reacts nearby gets a near range before a wide one is considered. A plain number of 100 is
// tried at 60 and 140, 90 and 110, 99 and 101, then -100 and 300, and last at 10, 1000, 33.3 and
// 300.
std::vector<ProbeGroup> probe_groups(const SweepInput& c) {
  const double v = c.entered;
  const bool whole_input = !c.is_element && !c.text_number;
  std::vector<ProbeGroup> groups;
  if (c.integer) {
    // For 10, w is 4, so 6 and 14 come first, then 9 and 11, 8 and 12 and so on. The floor of 1
    // keeps 0 and 1, where the product rounds to 0, from being probed at themselves.
    const double w = std::max(round_half_away(0.4 * std::fabs(v)), 1.0);
    for (double d : {w, 1.0, 2.0, 3.0, 4.0, 6.0}) groups.push_back({std::nullopt, {v - d, v + d}, 0});
    if (std::fabs(v) >= 10 && whole_input) {
      // Last resort when the closer groups get no response: up to 40 steps outward, nearest first
      // and both sides in turn. probe limits how many of them it solves.
      ProbeGroup outward{std::nullopt, {}, 3};
      for (int k = 1; k <= 40; ++k) {
        outward.values.push_back(v - k);
        outward.values.push_back(v + k);
      }
      groups.push_back(std::move(outward));
    }
    return groups;
  }
  if (v != 0) {
    for (double f : {0.4, 0.1, 0.01}) groups.push_back({std::nullopt, {(1 - f) * v, (1 + f) * v}, 0});
  } else {
    const double s = c.zero_scale;
    groups.push_back({std::nullopt, {-0.5 * s, 0.5 * s}, 0});
    groups.push_back({std::nullopt, {-0.05 * s, 0.05 * s}, 0});
  }
  // 2.5 passes this test and is tried at 2 and 3, then at 1.5 and 3.5. That reaches inputs that
  // admit just halves or whole numbers and refuse the fractions tried above.
  if (std::fabs(v) <= 50 && 2 * v == std::trunc(2 * v) && whole_input) {
    groups.push_back({0.5, {v - 0.5, v + 0.5}, 0});
    groups.push_back({1.0, {v - 1, v + 1}, 0});
  }
  const double h = v == 0 ? 3 * c.zero_scale : 2 * std::fabs(v);
  groups.push_back({std::nullopt, {v - h, v + h}, 1});
  if (v > 0 && !c.text_number && !c.is_matrix) groups.push_back({std::nullopt, {v / 10, 10 * v, v / 3, 3 * v}, 2});
  return groups;
}

// The entered answer as the yardstick for the probes. entered_values runs parallel to series, and
// entered_texts to text_fields; judge_group indexes each pair with one counter, so they must keep
// the same length and order.
struct ProbeSetup {
  std::vector<SeriesRef> series;
  std::vector<std::string> text_fields;
  std::vector<std::optional<double>> entered_values;
  std::vector<std::optional<std::string>> entered_texts;
};

ProbeSetup probe_setup(const FigureContext& context) {
  ProbeSetup setup;
  // Element series are watched just as the context gives them. Otherwise up to 12 fields with a
  // finite number are watched, so that accept can turn to another field when the context's own
  // series stays still.
  if (!context.series.empty() && context.series.front().is_element()) {
    setup.series = context.series;
  } else {
    for (const FigureField& field : context.fields) {
      if (setup.series.size() < 12 && finite_number(field.value)) setup.series.push_back({field.name, std::nullopt});
    }
  }
  // The context's text field goes first, so it is the one reported when several texts change in
  // the same probe. The search below keeps it from being added twice.
  if (context.text_field) setup.text_fields.push_back(*context.text_field);
  for (const FigureField& field : context.fields) {
    if (setup.text_fields.size() >= 4) break;
    if (!short_value_text(field.value) || field.name.ends_with("_exact")) continue;
    if (std::find(setup.text_fields.begin(), setup.text_fields.end(), field.name) == setup.text_fields.end()) {
      setup.text_fields.push_back(field.name);
    }
  }
  for (const SeriesRef& ref : setup.series) setup.entered_values.push_back(series_value(context.fields, ref));
  for (const std::string& name : setup.text_fields) {
    const FigureField* field = find_field(context.fields, name);
    setup.entered_texts.push_back(field ? short_value_text(field->value) : std::nullopt);
  }
  return setup;
}

struct Probe {
  std::vector<std::optional<double>> values;
  std::vector<std::optional<std::string>> texts;
};

struct GroupResult {
  double sensitivity = 0;
  std::vector<double> per_series;
  std::optional<std::string> changed_text;
};

GroupResult judge_group(const ProbeSetup& setup, const std::vector<Probe>& probes) {
  GroupResult result;
  result.per_series.assign(setup.series.size(), 0.0);
  for (const Probe& p : probes) {
    for (std::size_t s = 0; s < setup.series.size(); ++s) {
      if (!p.values[s] || !setup.entered_values[s]) continue;
      const double a = *p.values[s], b = *setup.entered_values[s];
      // Symmetric relative change, at most 1: 100 to 110 gives 10 / 210, about 0.048. The tiny
      // last term keeps two zeros from dividing 0 by 0.
      const double r = std::fabs(a - b) / (std::fabs(a) + std::fabs(b) + 1e-300);
      if (r > result.per_series[s]) result.per_series[s] = r;
    }
    for (std::size_t t = 0; t < setup.text_fields.size(); ++t) {
      // A text that appears or vanishes counts as changed too, since an empty optional differs
      // from a filled one. A missing number, by contrast, is skipped above.
      if (p.texts[t] != setup.entered_texts[t] && !result.changed_text) result.changed_text = setup.text_fields[t];
    }
  }
  for (double r : result.per_series) result.sensitivity = std::max(result.sensitivity, r);
  // The numeric part is at most 1, so a sweep that changes a text ranks at or above one that moves
  // numbers alone.
  if (result.changed_text) result.sensitivity += 1;
  return result;
}

class Prober {
 public:
  // Both references must outlive the prober.
  Prober(EvaluationBudget& budget, const FigureContext& context)
      : budget_(budget), context_(context), setup_(probe_setup(context)) {}

  // The group sensitivity when the candidate responds; the candidate is filled in.
  std::optional<double> probe(SweepInput& c) {
    const auto [lo, hi] = sweep_range(c);
    std::size_t evaluations = 0;
    for (const ProbeGroup& group : probe_groups(c)) {
      if (remaining_evaluations(budget_) < 3) break;
      if (evaluations >= 14 && group.range_class != 3) continue;
      std::vector<Probe> probes;
      std::size_t group_evaluations = 0;
      for (double x : group.values) {
        if (group.range_class == 3) {
          // Outward values are held against the declared bounds alone, not the sweep range, and
          // those outside cost no evaluation. Eight solves, a thin budget or the time limit end
          // the group, and what was gathered until then is still judged.
          if (group_evaluations >= 8 || remaining_evaluations(budget_) < 3 ||
              elapsed_micros(budget_) >= kTimeLimitMicros) break;
          if ((c.low && x < *c.low) || (c.high && x > *c.high)) continue;
        } else if (c.integer && (x < lo || x > hi || x == c.entered)) {
          continue;
        }
        // Counted before the solve, so a value that gets no answer uses up part of the allowance
        // too. A group without answers scores 0 and the next one is tried.
        ++evaluations;
        ++group_evaluations;
        const auto answer = evaluate_within_budget(budget_, inputs_with_number(x, context_.inputs, c));
        if (!answer) continue;
        const auto fields = build_figure_context(*budget_.model, budget_.key, *answer);
        Probe p;
        for (const SeriesRef& ref : setup_.series) p.values.push_back(series_value(fields, ref));
        for (const std::string& name : setup_.text_fields) {
          const FigureField* field = find_field(fields, name);
          p.texts.push_back(field ? short_value_text(field->value) : std::nullopt);
        }
        probes.push_back(std::move(p));
      }
      const GroupResult result = judge_group(setup_, probes);
      if (result.sensitivity > kResponds) {
        accept(c, group, result);
        // accept has to run first: a lattice is looked for just when the accepted group brought no
        // step.
        if (!c.integer && !c.step && !c.text_number) c.lattice = find_lattice(c);
        return result.sensitivity;
      }
    }
    return std::nullopt;
  }

 private:
  void accept(SweepInput& c, const ProbeGroup& group, const GroupResult& result) {
    c.wide_range = group.range_class == 1;
    c.log_scale = group.range_class == 2;
    c.probe_outward = group.range_class == 3;
    c.step = group.step;
    // The context's series are kept when the first is an element series or itself responds.
    // Otherwise the watched field that moved most is taken, the later one on a tie, or none when
    // just a text changed.
    const bool follows_context =
        !context_.series.empty() &&
        (context_.series.front().is_element() || series_sensitivity(context_.series.front(), result) > kResponds);
    if (follows_context) {
      c.series = context_.series;
    } else {
      std::optional<std::size_t> best;
      for (std::size_t s = 0; s < setup_.series.size(); ++s) {
        if (result.per_series[s] > kResponds && (!best || result.per_series[s] >= result.per_series[*best])) best = s;
      }
      c.series.clear();
      if (best) c.series.push_back(setup_.series[*best]);
    }
    c.text_field = result.changed_text ? result.changed_text : context_.text_field;
  }

  bool solves_at(double x, const SweepInput& c) {
    return remaining_evaluations(budget_) >= 3 && evaluate_within_budget(budget_, inputs_with_number(x, context_.inputs, c));
  }

  // Whether the input admits only a lattice of values around the entered one, and its
  // steps per unit: one value a little off the entered one is tried first; when it is
  // refused, steps of 1/365 up to 1 (and 1 over any whole number given in another input,
  // such as payments per year) are tried, the finest that is admitted wins.
  std::optional<double> find_lattice(const SweepInput& c) {
    const double v = c.entered;
    const double hi = sweep_range(c).second;
    // Steps upward unless that passes the top of the range, so a value entered at its upper limit
    // is tried below it. Around 2 with k = 4 this gives 2.25, or 1.75 when hi is 2.
    const auto inside = [&](double step) { return v + step <= hi ? v + step : v - step; };
    if (solves_at(inside(0.0137 * (v == 0 ? c.zero_scale : std::fabs(v))), c)) return std::nullopt;
    std::vector<double> per_unit{365, 360, 52, 26, 24, 12, 6, 4, 3, 2, 1};
    for (const GivenInput& given : context_.inputs) {
      const auto text = given.name == c.name ? std::nullopt : input_value_text(given.value);
      const auto read = text ? read_number_and_unit(*text) : std::nullopt;
      if (read && read->second.empty() && read->first >= 2 && read->first <= 1000 && read->first == std::trunc(read->first)) {
        per_unit.push_back(read->first);
      }
    }
    // The largest k is the smallest step, so the first one admitted is the finest. An input that
    // takes quarters around 2 refuses 2 + 1/12 and 2 + 1/6, then accepts 2.25, which gives 4.
    // Dropping duplicates avoids paying twice for the same step.
    std::sort(per_unit.begin(), per_unit.end(), std::greater<>());
    per_unit.erase(std::unique(per_unit.begin(), per_unit.end()), per_unit.end());
    for (double k : per_unit) {
      if (remaining_evaluations(budget_) < 3) break;
      if (solves_at(inside(1 / k), c)) return k;
    }
    return std::nullopt;
  }

  double series_sensitivity(const SeriesRef& ref, const GroupResult& result) const {
    for (std::size_t s = 0; s < setup_.series.size(); ++s) {
      if (setup_.series[s] == ref) return result.per_series[s];
    }
    return 0;
  }

  EvaluationBudget& budget_;
  const FigureContext& context_;
  ProbeSetup setup_;
};

// Preset samples when the budget is too small to probe.
void set_small_budget_presets(SweepInput& c, std::uint64_t remaining) {
  if (!c.is_element && c.integer && c.entered >= 16 && !c.text_number && remaining <= 2) {
    std::vector<double> presets;
    const double floor_value = c.low.value_or(0);
    // For 16 the rounded fractions are 8, 4, 12, 2, 6, 1, 14 and 1 again, which is dropped. Values
    // under the lower bound, taken as 0 when none is declared, are left out as well.
    for (double f : {0.5, 0.25, 0.75, 0.125, 0.375, 0.0625, 0.875, 0.03125}) {
      const double x = round_half_away(f * c.entered);
      if (x >= floor_value && x < c.entered && std::find(presets.begin(), presets.end(), x) == presets.end()) {
        presets.push_back(x);
      }
    }
    c.preset_values = std::move(presets);
    c.log_scale = true;
  } else if (!c.integer && c.entered != 0 && remaining <= 5) {
    // 50 gives 35 and 65. An entered 0 is excluded above because both products would be 0 again.
    c.preset_values = std::vector<double>{0.7 * c.entered, 1.3 * c.entered};
  }
}

}  // namespace

std::vector<SweepInput> find_swept_inputs(EvaluationBudget& budget, const FigureContext& context) {
  std::vector<SweepInput> candidates = build_candidates(context);
  // One candidate for every ten evaluations left, but at least one: 45 keeps the first 4. The cut
  // comes before probing, so it follows the order of build_candidates and not the response.
  const std::size_t keep = static_cast<std::size_t>(std::max<std::uint64_t>(remaining_evaluations(budget) / 10, 1));
  if (candidates.size() > keep) candidates.resize(keep);
  if (candidates.empty()) return {};

  const std::uint64_t remaining = remaining_evaluations(budget);
  if (remaining < 10) {
    // Too few evaluations to probe, so the candidate takes over the context's series and text
    // field without a check that they respond to it.
    SweepInput only = std::move(candidates.front());
    only.series = context.series;
    only.text_field = context.text_field;
    set_small_budget_presets(only, remaining);
    return {std::move(only)};
  }

  Prober prober(budget, context);
  std::vector<std::pair<double, SweepInput>> accepted;
  for (SweepInput& c : candidates) {
    if (remaining_evaluations(budget) < 3) break;
    // probe fills in the candidate before it is moved; one without a response is dropped.
    if (const auto sensitivity = prober.probe(c)) accepted.emplace_back(*sensitivity, std::move(c));
  }
  // A stable sort, so equal sensitivities keep the order of build_candidates.
  std::stable_sort(accepted.begin(), accepted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<SweepInput> sweeps;
  for (auto& [sensitivity, sweep] : accepted) sweeps.push_back(std::move(sweep));
  return sweeps;
}

}  // namespace ov::figures
