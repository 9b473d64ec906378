/*
 * Follows an entered number through its sweep range, sample points and evaluation order to its
 * label and the input text written for a new value. The tests start from two small builders and
 * set extra fields on the results, so a row differs from a plain number just in the fields named
 * there. Reading one number out of result fields is checked separately at the end. The tests share
 * no mutable state, so their order does not matter.
 */
#include "figures/sweep.h"

#include <gtest/gtest.h>

#include "engine/input_value.h"
#include "figures/figure_context.h"

namespace ov::figures {
namespace {

SweepInput real(double v) {
  SweepInput s;
  s.name = "rate";
  s.entered = v;
  return s;
}
SweepInput whole(double v) {
  SweepInput s = real(v);
  s.integer = true;
  return s;
}

// A plain real spans 0.75 of its size to either side, so 0.05 gives 0.0125 to 0.0875. Zero has no
// size to scale by and gets -1 to 1, or -3 to 3 when wide. A step of 0.5 around 2 reaches eight
// steps each way, and a log scale one decade each way.
TEST(Sweep, Ranges) {
  SweepInput bounded_int = whole(3);
  bounded_int.low = 1.0;
  SweepInput capped_real = real(2);
  capped_real.high = 0.5;
  SweepInput stepped = real(2);
  stepped.step = 0.5;
  SweepInput decades = real(100);
  decades.log_scale = true;
  SweepInput wide = real(0);
  wide.wide_range = true;
  struct Case {
    SweepInput sweep;
    double low, high;
  } cases[] = {
      {real(0.05), 0.0125, 0.0875}, {real(-2), -3.5, -0.5}, {real(0), -1, 1},
      {whole(3), 0, 7},           {whole(-3), -7, 1},      {whole(12), -8, 32},
      {whole(7), 1, 13},          {bounded_int, 1, 7},     {capped_real, 0.5, 1.5},
      {stepped, -2, 6},           {decades, 10, 1000},     {wide, -3, 3},
  };
  for (const Case& c : cases) {
    const auto [low, high] = sweep_range(c.sweep);
    EXPECT_DOUBLE_EQ(low, c.low) << c.sweep.entered;
    EXPECT_DOUBLE_EQ(high, c.high) << c.sweep.entered;
  }
}

TEST(Sweep, SampleValues) {
  SweepInput stepped = real(2);
  stepped.step = 0.5;
  SweepInput decades = real(100);
  decades.log_scale = true;
  SweepInput preset = real(5);
  // Presets take the place of a computed range: NAN is dropped, the rest are sorted and the
  // entered 5 is merged in, giving 1, 5, 9.
  preset.preset_values = std::vector<double>{9, 1, NAN};
  struct Case {
    SweepInput sweep;
    std::uint64_t n;
    std::vector<double> samples;
  } cases[] = {
      {real(0.05), 5, {0.0125, 0.03125, 0.05, 0.06875, 0.0875}},
      {whole(13), 7, {-7, -1, 5, 11, 13, 17, 23, 29}},
      {whole(13), 9, {-7, -2, 3, 8, 13, 18, 23, 28, 33}},
      {stepped, 9, {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4}},
      {decades, 3, {10, 100, 1000}},
      {preset, 3, {1, 5, 9}},
  };
  for (const Case& c : cases) {
    const auto samples = sweep_sample_values(c.sweep, c.n);
    // A fatal check, because the loop below indexes both vectors by the same i.
    ASSERT_EQ(samples.size(), c.samples.size()) << c.sweep.entered;
    for (std::size_t i = 0; i < samples.size(); ++i) EXPECT_NEAR(samples[i], c.samples[i], 1e-12) << i;
  }
  // The step fixes the spacing, so a larger n cannot refine it: -2 to 6 in steps of 0.5 holds
  // 8/0.5 + 1 = 17 values.
  EXPECT_EQ(sweep_sample_values(stepped, 40).size(), 17u);
}

// Both ends come first, then the gaps are halved pass by pass: for 9 points 0 and 8, then 4, then
// 2 and 6, then the odd indices. A single point must not be listed twice as first and last.
TEST(Sweep, EvaluationOrder) {
  using Order = std::vector<std::uint64_t>;
  EXPECT_EQ(evaluation_order(0), Order{});
  EXPECT_EQ(evaluation_order(1), Order{0});
  EXPECT_EQ(evaluation_order(3), (Order{0, 2, 1}));
  EXPECT_EQ(evaluation_order(4), (Order{0, 3, 1, 2}));
  EXPECT_EQ(evaluation_order(5), (Order{0, 4, 2, 1, 3}));
  EXPECT_EQ(evaluation_order(9), (Order{0, 8, 4, 2, 6, 1, 3, 5, 7}));
}

TEST(Sweep, LabelsAndWrittenInputs) {
  SweepInput entry = real(0.2);
  entry.name = "weights";
  entry.is_element = true;
  entry.element_index = 1;
  entry.list_values = {0.1, 0.2, 0.7};
  SweepInput cell = entry;
  cell.name = "cov";
  cell.is_matrix = true;
  cell.columns = 3;
  // Indices count from 0 row by row, labels from 1: with 3 columns, 4 is row 4/3 = 1 and column
  // 4%3 = 1, shown as [2,2].
  cell.element_index = 4;
  cell.list_values = {1, 2, 3, 4, 5, 6};
  SweepInput in_text = whole(12);
  in_text.name = "note";
  // Offsets 4 and 6 bound the digits 12, end excluded; that span is what a new number replaces.
  in_text.text_number = TextNumber{4, "buy 12 units", 6};
  SweepInput with_unit = real(3);
  with_unit.name = "mass";
  with_unit.unit = "kg";
  EXPECT_EQ(input_label(entry), "weights[2]");
  EXPECT_EQ(input_label(cell), "cov[2,2]");
  EXPECT_EQ(input_label(in_text), "the number in note");
  const std::vector<GivenInput> inputs{{"weights", int64_t{1}}, {"cov", int64_t{1}}, {"note", std::string("x")},
                                       {"mass", 3.0}, {"rate", 1.0}};
  const auto text_of = [&](const std::vector<GivenInput>& given, std::size_t i) { return std::get<std::string>(given[i].value); };
  EXPECT_EQ(text_of(inputs_with_number(0.5, inputs, entry), 0), "0.1, 0.5, 0.7");
  EXPECT_EQ(text_of(inputs_with_number(9, inputs, cell), 1), "1.0 2.0 3.0; 4.0 9.0 6.0");
  EXPECT_EQ(text_of(inputs_with_number(12.5, inputs, in_text), 2), "buy 13 units");
  EXPECT_EQ(text_of(inputs_with_number(2.5, inputs, with_unit), 3), "2.5 kg");
  // Integer inputs round halves away from zero, as 12.5 to 13 above, and 1e300 is held at the
  // largest signed 64-bit integer.
  EXPECT_EQ(text_of(inputs_with_number(-2.5, inputs, whole(1)), 4), "-3");
  EXPECT_EQ(text_of(inputs_with_number(1e300, inputs, whole(1)), 4), "9223372036854775807");
}

TEST(FigureContext, SeriesValue) {
  const std::vector<FigureField> fields{{"w", "", "", json::parse("[1, 2]").value()},
                                        {"big", "", "", json::parse("1e400").value()},
                                        {"t", "", "", json::parse("\"3\"").value()}};
  // The index counts from 0, so 2 is already past the end of [1, 2]. A number too large for a
  // double, a string holding digits and an unknown name give no value either.
  EXPECT_EQ(series_value(fields, {"w", 1}), 2.0);
  EXPECT_FALSE(series_value(fields, {"w", 2}));
  EXPECT_FALSE(series_value(fields, {"big", std::nullopt}));
  EXPECT_FALSE(series_value(fields, {"t", std::nullopt}));
  EXPECT_FALSE(series_value({}, {"w", std::nullopt}));
}

}  // namespace
}  // namespace ov::figures
