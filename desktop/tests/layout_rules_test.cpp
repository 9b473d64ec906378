#include "app/layout_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane {
namespace {

TEST(LayoutRules, CentralColumnIsCentredAndAtMost1180Wide) {
  struct Case {
    float available, width, gap;
  };
  const Case cases[] = {{1400, 1180, 110}, {800, 786, 7}, {1194, 1180, 7}, {600, 586, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.available);
    CentralColumn column = central_column(c.available);
    EXPECT_FLOAT_EQ(column.width, c.width);
    EXPECT_FLOAT_EQ(column.gap, c.gap);
  }
}

TEST(LayoutRules, GridColumnsFollowTheWidth) {
  struct Case {
    int (*columns)(float);
    float width;
    int expected;
  };
  const Case cases[] = {
      {input_columns, 1000, 3}, {input_columns, 700, 2},  {input_columns, 300, 1},
      {input_columns, 0, 1},    {input_columns, 5000, 3}, {topic_columns, 1080, 3},
      {topic_columns, 700, 1},  {topic_columns, 300, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    EXPECT_EQ(c.columns(c.width), c.expected);
  }
}

// A figure's smallest text stays at 11 pixels or more: figures go one above the other when
// two abreast would shrink them, a narrow card asks for a narrower canvas, and a figure wider
// than its card scrolls instead of shrinking.
TEST(LayoutRules, FigureTextStaysReadable) {
  EXPECT_FLOAT_EQ(readable_figure_width(520, 13), 440);
  EXPECT_FLOAT_EQ(readable_figure_width(520, 0), 0);  // no text

  const struct {
    float width;
    int columns;
  } layouts[] = {{899, 1}, {900, 1}, {1025, 1}, {1026, 2}, {1400, 2}};  // cards of 476.7 take 520
  for (const auto& l : layouts) {
    SCOPED_TRACE(l.width);
    EXPECT_EQ(figure_columns(l.width), l.columns);
  }

  const struct {
    float card;
    double canvas;
  } canvases[] = {{900, 520}, {477, 520}, {476, 500}, {400, 420}, {330, 360}, {200, 360}};
  for (const auto& c : canvases) {
    SCOPED_TRACE(c.card);
    const double canvas = figure_canvas_width(c.card);
    EXPECT_EQ(canvas, c.canvas);
    // Down to the narrowest canvas, the card shows the planner's least text at 11 pixels.
    const float shown = shown_figure_width(c.card, static_cast<float>(canvas), kLeastFigureTextUnits);
    EXPECT_GE(shown / canvas * kLeastFigureTextUnits, kLeastFigureTextPixels - 1e-4);
    if (c.card >= 330) {
      EXPECT_LE(shown, c.card);
    }
  }

  const struct {
    float available;
    double least_text;
    float shown;
  } sizes[] = {
      {1000, 13, 832},  // 1.6 pixels a unit at most
      {600, 13, 600},   // the room
      {384, 13, 440},   // smaller than the room allows: wider than the card, scrolled
      {384, 8, 715},
  };
  for (const auto& s : sizes) {
    SCOPED_TRACE(s.available);
    const float shown = shown_figure_width(s.available, 520, s.least_text);
    EXPECT_FLOAT_EQ(shown, s.shown);
    EXPECT_GE(shown / 520 * s.least_text, kLeastFigureTextPixels - 1e-4);
  }
}

TEST(LayoutRules, SideWidthStaysWithinItsLimits) {
  EXPECT_FLOAT_EQ(clamp_side_width(100, 1320), 250);
  EXPECT_FLOAT_EQ(clamp_side_width(400, 1320), 400);
  EXPECT_FLOAT_EQ(clamp_side_width(900, 1320), 560);
  EXPECT_FLOAT_EQ(clamp_side_width(400, 200), 200);  // never wider than the window
}

TEST(LayoutRules, ElapsedTimeKeepsTwoOneOrNoDecimals) {
  struct Case {
    double ms;
    const char* text;
  };
  const Case cases[] = {{0.5, "0.50 ms"}, {12.34, "12.3 ms"}, {250.4, "250 ms"}, {1.0, "1.0 ms"},
                        {100.0, "100 ms"}, {0.0, "0.00 ms"}, {0.999, "1.00 ms"}, {99.96, "100.0 ms"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ms);
    EXPECT_EQ(elapsed_text(c.ms), c.text);
  }
  EXPECT_EQ(computed_in_line(12.34), "Computed in 12.3 ms on this computer.");
}

TEST(LayoutRules, GroupsThousandsWithCommas) {
  EXPECT_EQ(group_thousands(3438), "3,438");
  EXPECT_EQ(group_thousands(999), "999");
  EXPECT_EQ(group_thousands(1000000), "1,000,000");
  EXPECT_EQ(group_thousands(0), "0");
  EXPECT_EQ(group_thousands(100000), "100,000");
}

TEST(LayoutRules, CodesWithoutAHeadingOfTheirOwnAreNotComputed) {
  EXPECT_EQ(outcome_heading("SOLVED"), "Answer");
  EXPECT_EQ(outcome_heading("INVALID_INPUT"), "An input cannot be used");
  for (const char* code : {"NEEDS_INPUT", "INTERNAL_ERROR", "", "solved", "SOLVED "}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(outcome_heading(code), "Not computed");
  }
}

TEST(LayoutRules, TheInstructionSaysWhereTheValuesCameFrom) {
  EXPECT_EQ(inputs_instruction(false, false),
            "Fill in the inputs (prefilled with a worked example), then press Compute.");
  // A question may have left every field empty: no worked example is claimed then.
  EXPECT_EQ(inputs_instruction(false, true).find("worked example"), std::string_view::npos);
  EXPECT_EQ(inputs_instruction(true, false), inputs_instruction(true, true));
}

TEST(LayoutRules, AReadersPromptIsNoError) {
  for (const char* prompt : {"NEEDS_INPUT", "AMBIGUOUS"}) EXPECT_FALSE(reading_message_is_error(prompt));
  for (const char* fault : {"INVALID_INPUT", "INTERNAL_ERROR", "OUT_OF_SCOPE", ""}) {
    EXPECT_TRUE(reading_message_is_error(fault));
  }
}

TEST(LayoutRules, LongValuesAreCutAt1500Characters) {
  EXPECT_EQ(shown_value_text(std::string(1500, '7')), std::string(1500, '7'));
  EXPECT_EQ(shown_value_text(std::string(1501, '7')), std::string(1500, '7') + " \u2026");
  // Characters, not bytes: 1500 two-byte letters are not cut.
  std::string greek;
  for (int i = 0; i < 1500; ++i) greek += "\u03c0";
  EXPECT_EQ(shown_value_text(greek), greek);
  EXPECT_EQ(shown_value_text(greek + "x"), greek + " \u2026");
}

// A hint too long for its field ends after a whole word, never inside one.
TEST(LayoutRules, AHintIsCutBetweenWords) {
  const auto width_of = [](std::string_view text) { return 7.0f * static_cast<float>(text.size()); };
  const std::string_view hint = "Ask in words, e.g. What is the payment on a 30-year loan?";
  const struct {
    float width;
    const char* shown;
  } cases[] = {
      {1000.0f, "Ask in words, e.g. What is the payment on a 30-year loan?"},
      {7.0f * 57, "Ask in words, e.g. What is the payment on a 30-year loan?"},
      {7.0f * 56, "Ask in words, e.g. What is the payment on a 30-year \u2026"},
      {7.0f * 40, "Ask in words, e.g. What is the \u2026"},
      {7.0f * 18, "Ask in words \u2026"},  // the comma before the cut goes
      {7.0f * 5, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(hint_fitted(hint, c.width, width_of), c.shown) << c.width;
}

TEST(LayoutRules, CopyTakesEveryDigitAndTheUnit) {
  DisplayRow row{"payment", "", "1199.1", "1199.1010503055138", ""};
  EXPECT_EQ(copy_text(row), "1199.1010503055138");
  row.unit = "kg";
  EXPECT_EQ(copy_text(row), "1199.1010503055138 kg");
  // A whole number is copied as the row shows it, not as the answer's float literal.
  EXPECT_EQ(copy_text(DisplayRow{"coupon", "", "25", "25.0", ""}), "25");
  EXPECT_EQ(copy_text(DisplayRow{"coupon", "", "25", "25.0", "kg"}), "25 kg");
}

}  // namespace
}  // namespace orvane
