/*
 * Checks how a JSON request becomes a call to a figure planner and how the planned SVG texts
 * become images. Reading the request is tested directly, while build_figures is run with a stub
 * planner that writes its arguments to last_call, where the tests read them back. The reuse test
 * also fills solved_answer_slot before the call and has to clear it afterwards, as the slot
 * outlives the call.
 */
#include "compute/figures.h"

#include <gtest/gtest.h>

#include "compute/compute_bridge.h"
#include "engine/solve.h"
#include "lib/model_instance.h"

namespace orvane {
namespace {

using ov::json::Value;

// Takes well-formed JSON only, since the parse result is unwrapped without a check.
FigureRequest read(std::string_view text) { return read_figure_request(ov::json::parse(text).value()); }

TEST(Figures, ReadsWhatThePlannerIsAsked) {
  FigureRequest r = read(R"({"key":"k","inputs":[["rate",0.05],"bare",["n"]],"target":"t"})");
  EXPECT_EQ(r.key, "k");
  EXPECT_EQ(r.target, "t");
  // Each entry keeps its place: a pair gives name and value, a bare text gives an empty name with
  // a null value, and an array of one gives a name with a null value.
  ASSERT_EQ(r.given.size(), 3u);
  EXPECT_EQ(r.given[0].name, "rate");
  EXPECT_EQ(std::get<double>(r.given[0].value), 0.05);
  EXPECT_EQ(r.given[1].name, "");
  EXPECT_TRUE(std::get<Value>(r.given[1].value).is_null());
  EXPECT_EQ(r.given[2].name, "n");
  EXPECT_TRUE(std::get<Value>(r.given[2].value).is_null());

  // Seventy pairs go in and 64 come out: a long list is cut, and the request is still read.
  std::string seventy = "[";
  for (int i = 0; i < 70; ++i) seventy += std::string(i ? "," : "") + "[\"x" + std::to_string(i) + "\",1]";
  EXPECT_EQ(read(R"({"inputs":)" + seventy + "]}").given.size(), 64u);
  EXPECT_EQ(read(R"({"inputs":{"a":"1","b":2}})").given.size(), 2u);
  // A document that is not an object reads as an empty request, not as an error.
  FigureRequest none = read(R"([1,2])");
  EXPECT_TRUE(none.key.empty() && none.given.empty() && !none.target);
  EXPECT_FALSE(read(R"({"key":5,"target":null})").target);

  struct Case {
    const char* member;
    std::optional<std::uint64_t> budget;
  };
  // A budget counts only when written as plain digits that fit 64 bits. 18446744073709551615 is
  // the largest value and one more gives none; 400.0 and 4e2 give none although they are whole
  // numbers. Zero is a budget, whereas a zero ms below is not.
  const Case budgets[] = {{"400", 400},   {"0", 0},         {"18446744073709551615", UINT64_MAX},
                          {"\"400\"", {}}, {"400.0", {}},    {"4e2", {}},
                          {"-1", {}},     {"18446744073709551616", {}}, {"null", {}}};
  for (const Case& c : budgets) {
    SCOPED_TRACE(c.member);
    EXPECT_EQ(read(std::string(R"({"budget":)") + c.member + "}").budget, c.budget);
  }
  EXPECT_FALSE(read(R"({"ms":0})").ms);
  EXPECT_FALSE(read(R"({"ms":-3})").ms);
  EXPECT_FALSE(read(R"({"ms":"2.5"})").ms);
  EXPECT_EQ(read(R"({"ms":2.5})").ms, 2.5);
}

// A planner that records what it was given and answers four figures, the third not SVG.
struct PlannerCall {
  std::string key;
  std::size_t given = 0;
  bool had_answer = false;
  std::uint64_t work = 0;
  int calls = 0;
};
// Shared by the tests below, so a check on the number of calls has to compare with an earlier
// count and not with a fixed one.
PlannerCall last_call;

std::vector<PlannedFigure> four_figures(const ov::Model&, const FigurePlanInputs& in) {
  // The right side is built from the old record before it is replaced, so the count goes up by one
  // while the other members are overwritten.
  last_call = {std::string(in.key), in.given.size(), in.answer != nullptr, in.work, last_call.calls + 1};
  const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 520 340" width="520" height="340"/>)";
  return {{"a", "A", "a caption", svg}, {"b", "B", "", svg}, {"c", "C", "", "<svg"}, {"d", "D", "", svg}};
}

TEST(Figures, RasterisesEveryPlannedFigureInOrder) {
  std::vector<RenderedFigure> figures =
      build_figures(&ef::get_model, R"({"key":"k","inputs":{}})", false, 2.0f, &four_figures);
  ASSERT_EQ(figures.size(), 4u);
  const char* slugs[] = {"a", "b", "c", "d"};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(figures[i].slug, slugs[i]);
    if (i == 2) {
      EXPECT_FALSE(figures[i].image);  // not well formed: texts kept, no pixels
      EXPECT_EQ(figures[i].svg, "<svg");
      EXPECT_EQ(figures[i].title, "C");
      continue;
    }
    ASSERT_TRUE(figures[i].image);
    // The canvas of 520 by 340 at scale 2 gives 1040 by 680 pixels.
    EXPECT_EQ(figures[i].image->width, 1040u);
    EXPECT_EQ(figures[i].image->height, 680u);
  }
  EXPECT_EQ(figures[0].caption, "a caption");

  int calls = last_call.calls;
  EXPECT_TRUE(build_figures(&ef::get_model, "not json", false, 1.0f, &four_figures).empty());
  EXPECT_EQ(last_call.calls, calls);  // the planner is not asked
}

TEST(Figures, ReusesThisThreadsAnswerOnlyForTheSameRequest) {
  const char* request = R"({"key":"annuity_rate","inputs":{"present_value":"1000","payment":"263.8","periods":"4"},"target":null})";
  ov::Answer answer = ov::Answer::error("SOLVED", "");
  // The entry pairs the answer with the cache key of the parsed request; the 1234 must reach the
  // planner as its work value.
  solved_answer_slot() = SolvedAnswerEntry{answer, ov::figure_cache_key(ov::json::parse(request).value()), 1234};
  build_figures(&ef::get_model, request, false, 1.0f, &four_figures);
  EXPECT_TRUE(last_call.had_answer);
  EXPECT_EQ(last_call.work, 1234u);
  EXPECT_EQ(last_call.key, "annuity_rate");
  EXPECT_EQ(last_call.given, 3u);
  EXPECT_TRUE(solved_answer_slot());  // left in place

  // Each request differs from the stored one in a single member: an input value, the target or the
  // key. One difference is enough to withhold the answer.
  for (const char* other :
       {R"({"key":"annuity_rate","inputs":{"present_value":"1000","payment":"263.8","periods":"5"},"target":null})",
        R"({"key":"annuity_rate","inputs":{"present_value":"1000","payment":"263.8","periods":"4"},"target":"rate"})",
        R"({"key":"annuity_due","inputs":{"present_value":"1000","payment":"263.8","periods":"4"},"target":null})"}) {
    SCOPED_TRACE(other);
    build_figures(&ef::get_model, other, false, 1.0f, &four_figures);
    EXPECT_FALSE(last_call.had_answer);
  }
  // Emptied so that the stored answer does not reach a later test on this thread.
  solved_answer_slot().reset();
}

}  // namespace
}  // namespace orvane
