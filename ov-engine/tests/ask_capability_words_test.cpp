// The words of each capability that the question index computes once per model: what an
// input's meaning says of the values it takes, and a procedure that the cached index no
// longer fits, which is read with words read afresh.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "ask/capability_reader.h"
#include "ask/capability_words.h"
#include "ask/question_index.h"
#include "ask_fixture.h"

namespace {

using ov::ask::Period;

bool flag(const ov::ask::PeriodFlags& flags, Period period) {
  const auto k = static_cast<std::size_t>(period);
  return k < flags.size() && flags[k];
}

ov::ask::InputWords words_of_input(const ov::InputSpec& input) {
  ov::ProcedureSpec procedure;
  procedure.key = "one_input";
  procedure.name = "One input";
  procedure.inputs = {input};
  static const ov::ModelPackage kNoKinds;
  return ov::ask::build_capability_words(ask_fixture::terms(), kNoKinds, procedure).inputs.at(0);
}

TEST(CapabilityWords, SayWhatEachMeaningTellsOfItsValues) {
  struct Case {
    const char* symbol;
    const char* meaning;
    const char* type;
    bool percent;  // declared by the package: a rate or a share takes "6%"
    bool percent_is_fraction;
    bool counts_years;
    bool rate_per_year;
    bool count_per_year;
    std::optional<double> default_per_year;
    bool amount_per_period;
    bool picks_one;
    bool is_change;
  } cases[] = {
      {"rate", "yearly interest rate as a decimal", "", true, true, false, true, false, {}, false, false, false},
      {"growth", "growth in percent", "", true, false, false, false, false, {}, false, false, false},
      {"term", "length of the loan in years", "", false, true, true, false, false, {}, false, false, false},
      {"frequency", "payments per year (12 monthly by default, 4 quarterly, 1 annual)", "integer",
       false, true, false, true, true, 12.0, true, false, false},
      {"installment", "sum deposited each month", "", false, true, false, false, false, {}, true, false, false},
      {"which", "which payment to split into interest and principal", "integer",
       false, true, false, false, false, {}, false, true, false},
      {"shift", "change in the policy target", "", false, true, false, false, false, {}, false, false, true},
  };
  for (const Case& c : cases) {
    ov::InputSpec input;
    input.symbol = c.symbol;
    input.meaning = c.meaning;
    input.type = c.type;
    input.percent = c.percent;
    // A count per year is the package's declaration, with the default it declares.
    if (c.count_per_year) {
      input.dimension = ov::ValueDimension::frequency;
      input.counts = ov::FrequencyCounts::payment;
      input.default_value = static_cast<std::int64_t>(c.default_per_year.value_or(0));
    }
    const ov::ask::InputWords words = words_of_input(input);
    const Period year = ask_fixture::terms().period_of_word("year");
    EXPECT_EQ(words.takes_percent, c.percent) << c.meaning;
    EXPECT_EQ(words.percent_is_fraction, c.percent_is_fraction) << c.meaning;
    EXPECT_EQ(flag(words.counts_time_in, year), c.counts_years) << c.meaning;
    EXPECT_EQ(flag(words.rate_per, year), c.rate_per_year) << c.meaning;
    EXPECT_EQ(words.count_per_year, c.count_per_year) << c.meaning;
    EXPECT_EQ(words.default_per_year, c.default_per_year) << c.meaning;
    EXPECT_EQ(words.amount_per_period, c.amount_per_period) << c.meaning;
    EXPECT_EQ(words.picks_one, c.picks_one) << c.meaning;
    EXPECT_EQ(words.is_change, c.is_change) << c.meaning;
  }
}

// Whether an input counts times a year, and what, is declared; a meaning that lists counts
// declares nothing, and only payments a year are taken at their default when unsaid.
TEST(CapabilityWords, ACountPerYearIsReadFromItsDeclaration) {
  struct Case {
    ov::ValueDimension dimension;
    ov::FrequencyCounts counts;
    bool count_per_year;
    bool of_compounding;
    std::optional<double> default_per_year;
  } cases[] = {
      {ov::ValueDimension::number, ov::FrequencyCounts::none, false, false, {}},
      {ov::ValueDimension::frequency, ov::FrequencyCounts::payment, true, false, 12.0},
      {ov::ValueDimension::frequency, ov::FrequencyCounts::compounding, true, true, {}},
      {ov::ValueDimension::frequency, ov::FrequencyCounts::coupon, true, false, {}},
  };
  for (const Case& c : cases) {
    ov::InputSpec input;
    input.symbol = "m";
    input.meaning = "periods per year (12 monthly by default, 4 quarterly, 1 annual)";
    input.type = "integer";
    input.dimension = c.dimension;
    input.counts = c.counts;
    input.default_value = std::int64_t{12};
    const ov::ask::InputWords words = words_of_input(input);
    const auto trace = ov::frequency_counts_name(c.counts);
    EXPECT_EQ(words.count_per_year, c.count_per_year) << trace;
    EXPECT_EQ(words.of_compounding, c.of_compounding) << trace;
    EXPECT_EQ(words.default_per_year, c.default_per_year) << trace;
  }
}

TEST(CapabilityWords, ProcedureTheIndexNoLongerFitsIsReadWithItsOwnWords) {
  const ov::Model& model = ask_fixture::model();
  const auto index = ov::ask::current_question_index(model);
  // The bond as a model of the same fingerprint may declare it: one result more than the
  // index was built with.
  ov::ProcedureSpec bond = *ov::find_procedure(model.package, "bond_price");
  bond.outputs.push_back({"duration", "weighted average time of the flows in years", "number", std::nullopt, "duration"});
  EXPECT_EQ(index->words_of(bond), nullptr);
  ASSERT_NE(index->words_of(*ov::find_procedure(model.package, "bond_price")), nullptr);

  const ov::ask::CapabilityReading reading = ov::ask::read_for_capability(
      model, *index, bond,
      ov::ask::QuestionView(ov::ask::scan_question("what is the duration of a bond with face value 1000"), index->terms));
  EXPECT_EQ(reading.target.value_or(""), "duration");
  ASSERT_EQ(reading.inputs.size(), 1u);
  EXPECT_EQ(reading.inputs[0].name, "face");
}

}  // namespace
