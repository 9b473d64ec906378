// The figure drawers the planner offers a solved answer to. Each returns nothing when it
// has nothing to show; none reports an error.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "figures/budget.h"
#include "figures/figure_types.h"

namespace ov::figures {

// An output over one swept input, every other input as entered; n samples.
[[nodiscard]] std::optional<DrawnFigure> draw_line_chart(EvaluationBudget& budget,
                                                         const FigureContext& context,
                                                         const SweepInput& sweep, std::uint64_t n);

// Bars of the finite-number members of the first mapping field with minimum..30 members.
[[nodiscard]] std::optional<DrawnFigure> draw_value_bars(const FigureContext& context,
                                                         std::size_t minimum);
// The number outputs of the largest unit group side by side, when it holds `minimum`.
[[nodiscard]] std::optional<DrawnFigure> draw_number_bars(const FigureContext& context,
                                                          std::size_t minimum);
// Every entry of a computed vector or matrix.
[[nodiscard]] std::optional<DrawnFigure> draw_entries(const FigureContext& context);
// A category output over a grid of two swept inputs.
[[nodiscard]] std::optional<DrawnFigure> draw_heat_map(EvaluationBudget& budget,
                                                       const FigureContext& context,
                                                       const SweepInput& first,
                                                       const SweepInput& second);
// The answer for each choice of a choice or yes/no input.
[[nodiscard]] std::optional<DrawnFigure> draw_choice_bars(EvaluationBudget& budget,
                                                          const FigureContext& context);
// A matrix-valued field as a signed cell grid.
[[nodiscard]] std::optional<DrawnFigure> draw_field_matrix(const FigureContext& context);
// Roots in the complex plane, traced over the first sweep.
[[nodiscard]] std::optional<DrawnFigure> draw_complex_roots(EvaluationBudget& budget,
                                                            const FigureContext& context,
                                                            const std::vector<SweepInput>& sweeps);
// How far each letter of a text input moves in a text output.
[[nodiscard]] std::optional<DrawnFigure> draw_letter_shift(const FigureContext& context);
// The answer over growing prefixes of text inputs.
[[nodiscard]] std::optional<DrawnFigure> draw_prefixes(EvaluationBudget& budget,
                                                       const FigureContext& context);
// 1 to L when count >= L; [L] when count <= 1; else evenly spread from 1 to L.
[[nodiscard]] std::vector<std::uint64_t> prefix_lengths(std::uint64_t length, std::uint64_t count);
// The first `length` characters of the text, cut from the left to 6: "interest", 8 -> "..rest".
[[nodiscard]] std::string prefix_label(std::string_view text, std::uint64_t length);
// The network of an edge-list input.
[[nodiscard]] std::optional<DrawnFigure> draw_graph(const FigureContext& context);
// Vectors from the origin or points in the plane.
[[nodiscard]] std::optional<DrawnFigure> draw_vectors_points(const FigureContext& context);
// A truth table or Karnaugh map over the variables of logic inputs.
[[nodiscard]] std::optional<DrawnFigure> draw_truth_table(EvaluationBudget& budget,
                                                          const FigureContext& context);
// Bars of the answer for each genotype of each gene.
[[nodiscard]] std::vector<std::optional<DrawnFigure>> draw_genotype_bars(EvaluationBudget& budget,
                                                                         const FigureContext& context);

}  // namespace ov::figures
