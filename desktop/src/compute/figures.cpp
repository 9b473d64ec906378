/*
 * Turns the text of a request into rasterised figures in two stages joined by a JSON text. The
 * first stage parses the request, hands the planner its inputs and writes the planned figures as
 * records; the second parses those records and draws each SVG. The slot of the last solved answer
 * is read in between, so that a request with the same cache key gives the planner that answer and
 * its work. A request that can't be parsed ends as an empty list, and a figure that can't be drawn
 * is still returned, without an image.
 */
#include "compute/figures.h"

#include <cmath>

#include "compute/compute_bridge.h"
#include "compute/engine_services.h"
#include "compute/rasterize.h"
#include "engine/input_value.h"
#include "engine/request.h"
#include "engine/solve.h"

namespace orvane {

namespace {

using ov::json::Value;

constexpr std::size_t kMaxGivenInputs = 64;

// "+"? digits, at most 2^64 - 1; anything else is no budget.
std::optional<std::uint64_t> read_budget(const Value& v) {
  // Read from the literal's digits, not through a double, which would round integers above 2^53:
  // 9007199254740993 would become 9007199254740992.
  std::optional<std::string_view> text = v.number_text();
  if (!text) return std::nullopt;
  return ov::json::literal_to_u64(*text);  // a JSON literal never carries "+"
}

std::optional<double> read_ms(const Value& v) {
  std::optional<double> ms = v.as_double();
  // The negated comparison refuses NaN along with zero and negatives; an infinity passes it and is
  // stopped by isfinite.
  if (!ms || !(*ms > 0.0) || !std::isfinite(*ms)) return std::nullopt;
  return ms;
}

}  // namespace

FigureRequest read_figure_request(const Value& request) {
  // Key, inputs and target are read as the solver reads a request.
  ov::SolveRequest solve = ov::read_solve_request(request);
  FigureRequest r;
  r.key = std::move(solve.key);
  r.given = std::move(solve.given);
  // Inputs past the limit are dropped from the end, not refused: of 70 inputs the first 64 are
  // kept.
  if (r.given.size() > kMaxGivenInputs) r.given.resize(kMaxGivenInputs);
  r.target = std::move(solve.target);
  r.budget = read_budget(request.get("budget"));
  r.ms = read_ms(request.get("ms"));
  return r;
}

namespace {

// Stage 1: the planner's figures as the records text [{"slug","title","svg","caption"}...].
std::string figure_records(const ov::Model& model, std::string_view request_text,
                           FigurePlanner planner, double canvas_width) {
  ov::json::ParseResult parsed = ov::json::parse(request_text);
  if (!parsed.ok()) return "[]";
  const Value& request = parsed.value();
  FigureRequest asked = read_figure_request(request);

  // A copy of the slot's answer. in.answer points into it, so it has to stay in scope until the
  // planner has returned.
  std::optional<ov::Answer> reused;
  std::uint64_t work = 0;
  const std::optional<SolvedAnswerEntry>& slot = solved_answer_slot();
  // On a different key the planner gets a null answer and a work of 0.
  if (slot && slot->cache_key == ov::figure_cache_key(request)) {
    reused = slot->answer;
    work = slot->work;
  }
  FigurePlanInputs in;
  in.key = asked.key;
  in.given = asked.given;
  in.ms_per_evaluation = asked.ms;
  in.target = asked.target;
  in.budget = asked.budget;
  in.answer = reused ? &*reused : nullptr;
  in.work = work;
  in.canvas_width = canvas_width;

  Value records = Value::array();
  for (PlannedFigure& figure : planner(model, in)) {
    Value record = Value::object();
    record.set("slug", Value::from_string(std::move(figure.slug)));
    record.set("title", Value::from_string(std::move(figure.title)));
    record.set("svg", Value::from_string(std::move(figure.svg)));
    record.set("caption", Value::from_string(std::move(figure.caption)));
    records.push_back(std::move(record));
  }
  return ov::json::write(records);
}

std::string text_member(const Value& record, std::string_view name) {
  return std::string(record.get(name).as_string().value_or(""));
}

}  // namespace

std::vector<RenderedFigure> build_figures(const ov::Model& (*get_model)(),
                                          std::string_view request_text, bool dark, float scale,
                                          FigurePlanner planner, double canvas_width) {
  const ov::Model& model = get_model();
  // Kept in a named variable because the loop below walks values that belong to it.
  ov::json::ParseResult records =
      ov::json::parse(figure_records(model, request_text, planner ? planner : &plan_figures, canvas_width));
  std::vector<RenderedFigure> figures;
  if (!records.ok()) return figures;
  for (const Value& record : records.value().items()) {
    RenderedFigure figure;
    figure.svg = text_member(record, "svg");
    figure.slug = text_member(record, "slug");
    figure.title = text_member(record, "title");
    figure.caption = text_member(record, "caption");
    figure.canvas_width = canvas_width;
    figure.least_text_size = least_figure_text_size(figure.svg);
    // Without an image the record's texts are still kept, so the figure holds its place in the
    // list.
    if (std::optional<FigureImage> image = rasterize_figure(figure.svg, dark, scale)) {
      figure.image = std::make_shared<const FigureImage>(std::move(*image));
    }
    figures.push_back(std::move(figure));
  }
  return figures;
}

}  // namespace orvane
