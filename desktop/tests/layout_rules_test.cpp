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
      {topic_columns, 700, 1},  {topic_columns, 300, 1},  {figure_columns, 899, 1},
      {figure_columns, 900, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    EXPECT_EQ(c.columns(c.width), c.expected);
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

TEST(LayoutRules, CopyTakesEveryDigitAndTheUnit) {
  DisplayRow row{"payment", "", "1199.1", "1199.1010503055138", ""};
  EXPECT_EQ(copy_text(row), "1199.1010503055138");
  row.unit = "kg";
  EXPECT_EQ(copy_text(row), "1199.1010503055138 kg");
}

}  // namespace
}  // namespace orvane
