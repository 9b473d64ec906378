// The figure fields of an answer and the copies of a request that figures re-solve.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/answer.h"
#include "engine/model.h"
#include "figures/figure_types.h"

namespace ov::figures {

// One field per output value of a procedure answer (meaning from the declaration); for any
// other capability the solved-for value alone; empty when there is nothing to draw.
[[nodiscard]] std::vector<FigureField> build_figure_context(const Model& model,
                                                            std::string_view key,
                                                            const Answer& answer);

[[nodiscard]] const FigureField* find_field(std::span<const FigureField> fields,
                                            std::string_view name);

// A JSON number whose text reads as a finite double.
[[nodiscard]] std::optional<double> finite_number(const json::Value& value);

// Whether two outputs' numbers read on one axis: of one unit and, where the package declares
// what they give, of one dimension per one time (a count of firms beside an index as a
// fraction share no unit, though neither has one).
[[nodiscard]] bool measured_alike(const FigureField& a, const FigureField& b);

// Whether the package declares what the output's numbers measure (an amount of money, a rate,
// a share of a whole, a count...) rather than only that they are pure numbers: unitless
// outputs are drawn beside others only then.
[[nodiscard]] bool declares_measure(const FigureField& field);

// The finite number `ref` names among the fields.
[[nodiscard]] std::optional<double> series_value(std::span<const FigureField> fields,
                                                 const SeriesRef& ref);

// Copies of the inputs with the swept input stating x, or with `name` holding `text`.
[[nodiscard]] std::vector<GivenInput> inputs_with_number(double x, std::span<const GivenInput> inputs,
                                                         const SweepInput& sweep);
[[nodiscard]] std::vector<GivenInput> inputs_with_text(std::span<const GivenInput> inputs,
                                                       std::string_view name, std::string_view text);

}  // namespace ov::figures
