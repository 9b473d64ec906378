/*
 * Stands in for drawers that draw nothing: each returns an empty result at once, leaving its
 * arguments unread and the evaluation budget unspent. Planner's add ignores an empty result, so
 * planning moves on to the next kind of figure.
 */
#include "figures/drawers.h"

namespace ov::figures {

std::optional<DrawnFigure> draw_heat_map(EvaluationBudget&, const FigureContext&, const SweepInput&, const SweepInput&) { return std::nullopt; }
std::optional<DrawnFigure> draw_choice_bars(EvaluationBudget&, const FigureContext&) { return std::nullopt; }
std::optional<DrawnFigure> draw_complex_roots(EvaluationBudget&, const FigureContext&, const std::vector<SweepInput>&) { return std::nullopt; }
std::optional<DrawnFigure> draw_letter_shift(const FigureContext&) { return std::nullopt; }
std::optional<DrawnFigure> draw_prefixes(EvaluationBudget&, const FigureContext&) { return std::nullopt; }
std::optional<DrawnFigure> draw_graph(const FigureContext&) { return std::nullopt; }
std::optional<DrawnFigure> draw_vectors_points(const FigureContext&) { return std::nullopt; }
std::optional<DrawnFigure> draw_truth_table(EvaluationBudget&, const FigureContext&) { return std::nullopt; }
// An empty list makes the planner's loop over these bars run zero times.
std::vector<std::optional<DrawnFigure>> draw_genotype_bars(EvaluationBudget&, const FigureContext&) { return {}; }

}  // namespace ov::figures
