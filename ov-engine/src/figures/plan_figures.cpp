/*
 * Turns one solved answer into a list of figures. plan_figures takes a measured answer or
 * evaluates a fresh one, then fills a FigureContext with the result fields, the series to plot, a
 * text field, an answer line and the inputs. Planner reads that context and offers drawings in a
 * fixed order, with later steps depending on how many figures are already kept. The drawers that
 * evaluate share one EvaluationBudget, so evaluations spent on an early chart are gone for a later
 * one.
 */
#include "figures/figure.h"

#include <algorithm>
#include <cmath>

#include "figures/budget.h"
#include "figures/canvas.h"
#include "figures/drawers.h"
#include "figures/field_text.h"
#include "figures/figure_context.h"
#include "figures/figure_text.h"
#include "figures/input_text.h"
#include "figures/quantity_words.h"
#include "figures/svg_document.h"
#include "figures/swept_inputs.h"
#include "figures/value_cut.h"
#include "unicode/unicode.h"

namespace ov::figures {
namespace {

// The kind "number" has no unit, even if the package lists such a kind; a kind the package does
// not know gives an empty unit as well.
std::string kind_unit(const Model& model, std::string_view kind) {
  if (kind == "number") return {};
  const auto it = model.package.kinds.find(kind);
  return it == model.package.kinds.end() ? std::string() : it->second.unit;
}

// A procedure with this key wins over a formula with the same key, and a key that matches neither
// gives an empty list. Only procedure inputs carry their declared spec.
std::vector<FigureInput> figure_inputs_of(const Model& model, std::string_view key) {
  std::vector<FigureInput> inputs;
  if (const ProcedureSpec* spec = find_procedure(model.package, key)) {
    for (const InputSpec& declared : spec->inputs) {
      FigureInput input;
      if (declared.min) input.low = declared.min->value;
      if (declared.max) input.high = declared.max->value;
      input.spec = declared;
      input.symbol = declared.symbol;
      input.meaning = declared_quantity_name(declared.label, declared.meaning, declared.symbol);
      input.type = declared.type.empty() ? "number" : declared.type;
      input.unit = kind_unit(model, declared.kind);
      // A boolean gets the choices true and false whatever the package declares, so it can be
      // handled like any other input with choices.
      input.choices = declared.type == "boolean" ? std::vector<std::string>{"true", "false"} : declared.choices;
      inputs.push_back(std::move(input));
    }
  } else if (const FormulaSpec* formula = find_relation(model.package, key)) {
    for (const QuantitySpec& quantity : formula->quantities) {
      FigureInput input;
      // A formula quantity gets its lower bound from its sign alone. "positive" shares the bound 0
      // with "nonnegative", so low by itself does not say that zero is excluded.
      if (quantity.sign == "nonnegative" || quantity.sign == "positive") input.low = 0.0;
      input.symbol = quantity.name;
      input.meaning = quantity_name(quantity.desc, quantity.name);
      input.type = "number";
      input.unit = kind_unit(model, quantity.kind);
      inputs.push_back(std::move(input));
    }
  }
  return inputs;
}

// Picks what the charts plot. The primary field is the base if it is a finite number, otherwise
// the first finite field is. Without any finite field, the elements of one short numeric list are
// used, and if there is none the result is empty.
std::vector<SeriesRef> choose_series(const std::vector<FigureField>& fields, const std::string& primary) {
  std::vector<SeriesRef> series;
  const FigureField* base = nullptr;
  for (const FigureField& field : fields) {
    if (!finite_number(field.value)) continue;
    if (field.name == primary) {
      base = &field;
      break;
    }
    if (base == nullptr) base = &field;
  }
  if (base != nullptr) {
    series.push_back({base->name, std::nullopt});
    // Outputs without a unit join only where the package says they measure the same thing
    // (an estimate of a price change beside the exact change): pure numbers of different
    // meanings (an elasticity, a ratio) on one axis would read as comparable.
    if ((base->unit.empty() || base->unit == "1") && !declares_measure(*base)) return series;
    const double p = std::fabs(*finite_number(base->value));
    for (const FigureField& field : fields) {
      if (series.size() >= 3) break;
      const auto x = finite_number(field.value);
      if (!x || field.name == base->name || !measured_alike(field, *base)) continue;
      const double m = std::fabs(*x);
      // Companions must lie within a factor of 30 of the base, or one curve would flatten the
      // other on a shared axis: beside 60, a value of 2 joins (ratio 30) and 1.5 does not (ratio
      // 40). A zero on either side never joins, which also avoids dividing by it.
      if (p > 0 && m > 0 && std::max(p / m, m / p) <= 30) series.push_back({field.name, std::nullopt});
    }
    return series;
  }
  // The primary field goes first, so its list is preferred over an earlier field's.
  std::vector<const FigureField*> ordered;
  for (const FigureField& field : fields) {
    if (field.name == primary) ordered.push_back(&field);
  }
  for (const FigureField& field : fields) {
    if (field.name != primary) ordered.push_back(&field);
  }
  for (const FigureField* field : ordered) {
    // The size is checked before conversion, so a huge array is never turned into numbers.
    if (!field->value.is_array() || field->value.size() < 1 || field->value.size() > 400) continue;
    const auto numbers = json_number_list(field->value.items());
    if (!numbers || numbers->empty() || numbers->size() > 6) continue;
    // A list of five or six numbers is accepted, but only its first four elements become series;
    // the break then keeps other fields out.
    for (std::uint64_t i = 0; i < std::min<std::uint64_t>(numbers->size(), 4); ++i) series.push_back({field->name, i});
    break;
  }
  return series;
}

std::optional<std::string> choose_text_field(const std::vector<FigureField>& fields) {
  for (const FigureField& field : fields) {
    // "form" is matched anywhere in the name, not just as a whole word.
    if (short_value_text(field.value) && !field.name.ends_with("_exact") &&
        field.name.find("form") == std::string::npos) {
      return field.name;
    }
  }
  return std::nullopt;
}

// Limits on text count code points, not bytes, so an accented letter does not use up extra room.
std::size_t length(std::string_view text) { return unicode::count_code_points(text); }

// Builds the answer line from one main field and at most one companion. The main field is the
// describable primary, else the first series when it is a whole field, else the first field, so
// fields must not be empty.
std::string answer_text_of(const std::vector<FigureField>& fields, const std::string& primary,
                           const std::vector<SeriesRef>& series) {
  const FigureField* f = nullptr;
  for (const FigureField& field : fields) {
    if (field.name == primary && describe_field(field)) {
      f = &field;
      break;
    }
  }
  if (f == nullptr && !series.empty() && !series.front().is_element()) f = find_field(fields, series.front().name);
  if (f == nullptr) f = &fields.front();
  std::string a = describe_field(*f).value_or("");
  // A numeric answer takes the next describable field, but only while it is shorter than 35. The
  // sum stays below 56, so with the three-character separator the line has at most 58 of the 64
  // allowed.
  if (finite_number(f->value)) {
    for (const FigureField& other : fields) {
      if (length(a) >= 35) break;
      if (other.name == f->name) continue;
      const auto b = describe_field(other);
      if (!b) continue;
      if (length(a) + length(*b) < 56) a += ";  " + *b;
      break;
    }
  } else {
    for (const FigureField& other : fields) {
      if (other.name == f->name || !finite_number(other.value)) continue;
      if (const auto b = describe_field(other)) {
        // A text answer is paired with the first describable number, unless the first finite one
        // has no description. Lengths 30 and 30 join in order as 63 characters; at 61 or more
        // together the number is put in front before the line is fitted to 64.
        a = length(a) + length(*b) < 61 ? a + ";  " + *b : *b + ";  " + a;
      }
      break;
    }
  }
  return fit_value_line(a, [](std::string_view line) { return length(line) <= 64; });
}

std::string caption_suffix_of(std::span<const GivenInput> inputs) {
  if (inputs.empty()) return {};
  std::string listed;
  // Only the first eight inputs are listed, and a value without a text form is shown as "(list)".
  for (std::size_t i = 0; i < std::min<std::size_t>(inputs.size(), 8); ++i) {
    if (i > 0) listed += ", ";
    listed += inputs[i].name + " = " + shorten_value_text(input_value_text(inputs[i].value).value_or("(list)"), 28);
  }
  return " Your inputs: " + listed + ".";
}

std::string base_of(std::string_view key) {
  std::string base(key);
  std::replace(base.begin(), base.end(), '_', '-');
  return base;
}

// The fixed order of figure kinds, each drawn figure wrapped as the next document.
class Planner {
 public:
  // The caption suffix is computed here, so context.inputs must be filled before construction.
  // Budget and context are held by reference and must outlive the planner.
  Planner(EvaluationBudget& budget, FigureContext& context, std::string_view key)
      : budget_(budget), context_(context), base_(base_of(key)), suffix_(caption_suffix_of(context.inputs)) {}

  std::vector<Figure> run() {
    std::vector<SweepInput> sweeps = find_swept_inputs(budget_, context_);
    bool first_chart_drew = false;
    // Checked after the sweep search, which receives the budget too. Clearing the sweeps switches
    // off the line charts and the heat map, while pictures of the answer itself are still offered.
    if (!budget_allows(budget_)) {
      sweeps.clear();
    } else if (!sweeps.empty()) {
      const std::uint64_t b = remaining_evaluations(budget_);
      // Takes two fifths of what is left, at least 9 if that many remain and at most 41: 200 left
      // gives 41, 50 gives 20, 12 gives 9 and 6 gives 6.
      const std::uint64_t n = std::min<std::uint64_t>(std::max<std::uint64_t>(std::min<std::uint64_t>(b, 9), b * 2 / 5), 41);
      first_chart_drew = add(draw_line_chart(budget_, context_, sweeps.front(), n));
    }
    if (!context_.series.empty()) add(draw_choice_bars(budget_, context_));
    add(draw_truth_table(budget_, context_));
    for (auto& drawn : draw_genotype_bars(budget_, context_)) {
      if (!drawn) break;
      add(std::move(drawn));
    }
    answer_pictures(sweeps);
    if (sweeps.size() >= 2 && whole_input(sweeps[0]) && whole_input(sweeps[1]) && sweeps[0].text_field) {
      add(draw_heat_map(budget_, context_, sweeps[0], sweeps[1]));
    }
    further_line_charts(sweeps, first_chart_drew);
    if (figures_.size() < 2 && !context_.series.empty()) add(draw_prefixes(budget_, context_));
    // Fallback bars fill up a sparse result. The calls passing 1 run only while there is no figure
    // at all.
    if (figures_.size() < 2) {
      add(draw_number_bars(context_, 2));
      if (figures_.empty()) add(draw_value_bars(context_, 1));
      if (figures_.empty()) add(draw_number_bars(context_, 1));
    }
    // A member is not moved implicitly on return. This empties the planner's list, so run is meant
    // to be called once.
    return std::move(figures_);
  }

 private:
  static bool whole_input(const SweepInput& sweep) { return !sweep.is_element && !sweep.text_number; }

  // Returns whether there was a drawing to assemble, which is how the line chart steps learn that
  // a sweep worked.
  bool add(std::optional<DrawnFigure> drawn) {
    if (!drawn) return false;
    assemble_svg(suffix_, base_, figures_, std::move(drawn));
    return true;
  }

  // At most two of the pictures drawn from the answer itself.
  void answer_pictures(const std::vector<SweepInput>& sweeps) {
    int kept = 0;
    // The argument is evaluated before kept is tested, so every drawer below runs even when two
    // pictures are already kept. The order of the calls decides which ones win.
    const auto offer = [&](std::optional<DrawnFigure> drawn) {
      if (kept < 2 && drawn) {
        add(std::move(drawn));
        ++kept;
      }
    };
    offer(draw_graph(context_));
    offer(draw_vectors_points(context_));
    offer(draw_complex_roots(budget_, context_, sweeps));
    offer(draw_entries(context_));
    offer(draw_field_matrix(context_));
    offer(draw_value_bars(context_, 2));
    offer(draw_letter_shift(context_));
  }

  void further_line_charts(const std::vector<SweepInput>& sweeps, bool first_chart_drew) {
    // If the first chart failed, its sweep is tried again here with a new evaluation count. At
    // most one chart is added, in at most two attempts.
    std::size_t next = first_chart_drew ? 1 : 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
      if (figures_.size() > 2 || next >= sweeps.size()) return;
      const std::uint64_t b = remaining_evaluations(budget_);
      // Three fifths of the remainder, at least 9 if available: 20 left gives 12, 10 gives 9.
      // Fewer than 5 left ends the search, and the call below caps the count at 29.
      const std::uint64_t n = std::max<std::uint64_t>(std::min<std::uint64_t>(b, 9), b * 3 / 5);
      if (n < 5) return;
      if (add(draw_line_chart(budget_, context_, sweeps[next], std::min<std::uint64_t>(n, 29)))) return;
      ++next;
    }
  }

  EvaluationBudget& budget_;
  FigureContext& context_;
  std::string base_;
  std::string suffix_;
  std::vector<Figure> figures_;
};

}  // namespace

std::vector<Figure> plan_figures(const Model& model, std::string_view key, std::span<const GivenInput> inputs,
                                 std::optional<double> ms_per_evaluation, const std::optional<std::string>& target,
                                 std::optional<std::uint64_t> budget_count,
                                 const std::optional<MeasuredAnswer>& answer, double canvas_width) {
  const auto start = EvaluationBudget::Clock::now();
  // Named so that it lives until the function returns; an unnamed temporary would be destroyed
  // before anything is drawn.
  const CanvasWidthScope canvas(canvas_width);
  EvaluationBudget budget =
      EvaluationBudget::begin(model, std::string(key), target, ms_per_evaluation, budget_count, start);
  std::optional<Answer> figure_answer;
  // A solved answer is reused without evaluating again, and its measured work calibrates the
  // budget. Any other outcome is evaluated afresh under the budget.
  if (answer && answer->answer.outcome == outcome::kSolved) {
    figure_answer = answer->answer;
    budget.calibrate(answer->work);
  } else {
    figure_answer = evaluate_within_budget(budget, inputs);
  }
  if (!figure_answer) return {};

  FigureContext context;
  context.fields = build_figure_context(model, key, *figure_answer);
  // This return also upholds answer_text_of's need for at least one field.
  if (context.fields.empty()) return {};
  if (const ProcedureSpec* spec = find_procedure(model.package, key)) {
    context.primary = spec->primary;
  } else {
    context.primary = figure_answer->solved_for.value_or("");
  }
  // The primary name must be set before the series, and the series before the answer line, since
  // each feeds the next.
  context.series = choose_series(context.fields, context.primary);
  context.text_field = choose_text_field(context.fields);
  context.answer_text = answer_text_of(context.fields, context.primary, context.series);
  context.figure_inputs = figure_inputs_of(model, key);
  context.inputs.assign(inputs.begin(), inputs.end());
  return Planner(budget, context, key).run();
}

}  // namespace ov::figures
