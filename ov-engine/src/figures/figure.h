// The figures of a solved answer: up to four small SVG documents drawn by re-solving the
// capability with altered inputs under a budget of evaluations, script work and a quarter
// of a second of wall-clock time. The only entry of the figure machinery.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/answer.h"
#include "engine/input_value.h"
#include "engine/model.h"

namespace ov::figures {

inline constexpr std::size_t kMaxFigures = 4;

// One finished figure. slug is "{base}-live-{n}" with base the capability key with "_"
// replaced by "-" and n its position from 1; svg is a complete document of 520 by 340 (or
// the narrower width asked for) with its own style sheet; title and caption are plain text
// (caption ends " Your inputs: ...").
struct Figure {
  std::string slug;
  std::string title;
  std::string svg;
  std::string caption;
};

// The caller's own answer to the request and the work steps its computation used.
struct MeasuredAnswer {
  Answer answer;
  std::uint64_t work = 0;
};

// Never fails: every problem ends in fewer figures or none. ms_per_evaluation counts only
// when positive and finite; budget caps the evaluations (none: 400, 0: 1, at most 400).
// A solved `answer` is described as is; otherwise the capability is solved once first.
// The figures are laid out `canvas_width` units wide (520 by default, 360 at the least): a
// window that shows them narrow asks for a narrower canvas, so that their text stays large.
// Runs on the caller's thread and shares nothing with other threads.
[[nodiscard]] std::vector<Figure> plan_figures(const Model& model, std::string_view key,
                                               std::span<const GivenInput> inputs,
                                               std::optional<double> ms_per_evaluation,
                                               const std::optional<std::string>& target,
                                               std::optional<std::uint64_t> budget,
                                               const std::optional<MeasuredAnswer>& answer,
                                               double canvas_width = 520);

}  // namespace ov::figures
