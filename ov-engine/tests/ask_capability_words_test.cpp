// The words of each capability that the question index computes once per model: what an
// input's meaning says of the values it takes, and a procedure that the cached index no
// longer fits, which is read with words read afresh.
#include <gtest/gtest.h>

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
