// Every capability's worked example gets figures, and every figure is a well-formed SVG
// document of 520 by 340 with ids and slugs of its own.
#include <gtest/gtest.h>
#include <librsvg/rsvg.h>

#include <set>

#include "engine/request.h"
#include "engine/solve.h"
#include "figures/figure.h"
#include "lib/model_instance.h"
#include "lib/structured_example.h"
#include "py/work_limit.h"

namespace ef {
namespace {

// librsvg refuses a document that is not well-formed XML. (Drawing it too would load
// fontconfig, whose process-wide caches the leak checker of the sanitizer build reports.)
bool reads_as_svg(const std::string& svg) {
  // GLib requires the error pointer to be null before the call; it is set only on failure, and the
  // caller then owns it.
  GError* error = nullptr;
  RsvgHandle* handle =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
  if (handle == nullptr) {
    g_error_free(error);
    return false;
  }
  gdouble width = 0, height = 0;
  // False when the document gives no size that converts to pixels by itself, so width and height
  // count only together with this flag.
  const bool sized = rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height);
  // Drops the only reference, once the size has been read and on either outcome of the check.
  g_object_unref(handle);
  return sized && width == 520 && height == 340;
}

// Takes each example along the path of a real request: its text is parsed, read and solved, and
// the answer is handed to the figure planner with the work it cost.
TEST(WorkedExampleFigures, EveryExampleIsDrawnAsWellFormedDocuments) {
  const ov::Model& model = get_model();
  for (const ov::ProcedureSpec& spec : model.package.procedures) {
    const auto request = request_of_structured_example(spec.structured_example);
    // ASSERT ends the whole test here, because the request is dereferenced next.
    ASSERT_TRUE(request) << spec.key;
    const ov::SolveRequest r = ov::read_solve_request(ov::json::parse(*request).value());
    // The counter keeps running across procedures, so the cost of one solve is the difference
    // between two readings. The second is taken before planning starts, which keeps the planner's
    // own work out of it.
    const std::uint64_t before = ov::py::work_counter();
    ov::Answer answer = ov::solve(model, r.key, r.given, r.target);
    const std::uint64_t work = ov::py::work_counter() - before;
    const auto figures = ov::figures::plan_figures(model, r.key, r.given, std::nullopt, r.target, std::nullopt,
                                                   ov::figures::MeasuredAnswer{std::move(answer), work});
    EXPECT_FALSE(figures.empty()) << spec.key;
    EXPECT_LE(figures.size(), 4u) << spec.key;
    // Slugs use hyphens where keys use underscores: multiple_regression gives
    // "multiple-regression-live-1" for its first figure, and the title id
    // "ovr-multiple-regression-1-t", without "live".
    std::string base = spec.key;
    std::replace(base.begin(), base.end(), '_', '-');
    std::set<std::string> titles;
    for (std::size_t i = 0; i < figures.size(); ++i) {
      const ov::figures::Figure& figure = figures[i];
      const std::string n = std::to_string(i + 1);
      EXPECT_EQ(figure.slug, base + "-live-" + n);
      EXPECT_TRUE(reads_as_svg(figure.svg)) << figure.slug;
      EXPECT_TRUE(figure.svg.starts_with("<svg class=\"ovp\" viewBox=\"0 0 520 340\" role=\"img\" aria-labelledby=\"ovr-" +
                                         base + "-" + n + "-t\"")) << figure.slug;
      EXPECT_EQ(figure.svg.find("CLIPID"), std::string::npos) << figure.slug;
      // A number that is not finite still makes well-formed XML, so the parser would let it pass.
      // The leading quote ties the match to the start of an attribute value, so a plain word such
      // as "inflation" in a caption does not trip it.
      for (const char* bad : {"\"nan", "\"-nan", "\"inf", "\"-inf"}) {
        EXPECT_EQ(figure.svg.find(bad), std::string::npos) << figure.slug << " " << bad;
      }
      EXPECT_TRUE(figure.caption.find(" Your inputs: ") != std::string::npos) << figure.slug;
      // insert reports false for a title already in the set, which is new for each procedure:
      // titles may repeat between procedures but not within one.
      EXPECT_TRUE(titles.insert(figure.title).second) << figure.slug << " repeats " << figure.title;
    }
  }
}

TEST(WorkedExampleFigures, RegressorRowsArePointsColouredByTheResponse) {
  const ov::Model& model = get_model();
  const auto request = request_of_structured_example(
      std::find_if(model.package.procedures.begin(), model.package.procedures.end(),
                   [](const ov::ProcedureSpec& s) { return s.key == "multiple_regression"; })
          ->structured_example);
  const ov::SolveRequest r = ov::read_solve_request(ov::json::parse(*request).value());
  // Without a measured answer here, unlike the test above.
  const auto figures = ov::figures::plan_figures(model, r.key, r.given, std::nullopt, r.target, std::nullopt,
                                                 std::nullopt);
  const auto points = std::find_if(figures.begin(), figures.end(), [](const ov::figures::Figure& f) {
    return f.title == "The points of X in the plane";
  });
  // Must stop the test when the title is missing, since the iterator is dereferenced below.
  ASSERT_NE(points, figures.end());
  EXPECT_TRUE(points->caption.starts_with(
      "The 5 rows of X as points (first column across, second up), coloured by y."));
  std::size_t legend_entries = 0;
  // Counts legend entries by their class attribute; searching on from at + 1 keeps the same match
  // from being found again.
  for (std::size_t at = points->svg.find("class=\"ovp-lt\""); at != std::string::npos;
       at = points->svg.find("class=\"ovp-lt\"", at + 1)) {
    ++legend_entries;
  }
  EXPECT_EQ(legend_entries, 3u);
}

TEST(WorkedExampleFigures, ABudgetOfOneEvaluationStillDescribesTheAnswer) {
  const ov::Model& model = get_model();
  // 1000 * 0.05 * 3 = 150 of interest, and 1000 + 150 = 1150 in all. The caption keeps each
  // input's type: the double prints as 1000.0, the integer as 3.
  const std::vector<ov::GivenInput> inputs{{"principal", 1000.0}, {"rate", 0.05}, {"years", int64_t{3}}};
  const auto figures = ov::figures::plan_figures(model, "simple_interest", inputs, std::nullopt, std::nullopt, 1,
                                                 std::nullopt);
  // Guards the indexing of figures[0] below.
  ASSERT_EQ(figures.size(), 1u);
  EXPECT_EQ(figures[0].title, "The computed values side by side");
  EXPECT_EQ(figures[0].caption,
            "Every answer of one unit for your inputs: interest (interest earned) = 150; amount (final amount) = 1150. "
            "Your inputs: principal = 1000.0, rate = 0.05, years = 3.");
}

}  // namespace
}  // namespace ef
