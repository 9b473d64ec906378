#include "compute/invalid_inputs.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "compute/compute_bridge.h"
#include "lib/model_instance.h"
#include "typed_page_support.h"

namespace orvane {
namespace {

// The worked example of loan_payment (principal, annual_rate, years) with some values typed over.
CapabilityInputs loan_payment_with(std::initializer_list<std::pair<const char*, const char*>> typed) {
  return example_typed_over("loan_payment", typed);
}

TEST(InvalidInputs, EveryRefusedInputIsReportedAndNamed) {
  struct Case {
    const char* what;
    CapabilityInputs inputs;
    std::vector<std::string> fields;
    std::size_t lines;
  };
  const Case cases[] = {
      {"one bad field", loan_payment_with({{"principal", "abc"}}), {"principal"}, 1},
      {"two bad fields", loan_payment_with({{"principal", "abc"}, {"years", "xyz"}}), {"principal", "years"}, 2},
      {"a bad field and a good change", loan_payment_with({{"principal", "5000"}, {"years", "xyz"}}), {"years"}, 1},
      {"three ways to be wrong", loan_payment_with({{"principal", "-5"}, {"annual_rate", "rate"}, {"years", "0"}}),
       {"principal", "annual_rate", "years"}, 3},
  };
  const ModelDescriptor& descriptor = model_descriptors()[0];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ComputeOutcome outcome = run_compute(descriptor, c.inputs);
    ASSERT_EQ(outcome.outcome, "INVALID_INPUT");
    EXPECT_EQ(outcome.invalid_fields, c.fields);
    EXPECT_EQ(static_cast<std::size_t>(std::count(outcome.message.begin(), outcome.message.end(), '\n')) + 1,
              c.lines)
        << outcome.message;
  }
}

TEST(InvalidInputs, TheInputsARefusalRefusesAreMarkedWithoutTryingThem) {
  const CapabilityInputs inputs = loan_payment_with({});
  ov::Answer refusal = ov::Answer::error("INVALID_INPUT", "loan_payment: years must not exceed the principal's reach.");
  refusal.refused_inputs = {"years", "annual_rate"};
  const InvalidInputs found = find_invalid_inputs(ef::get_model(), inputs, refusal);
  EXPECT_EQ(found.fields, (std::vector<std::string>{"annual_rate", "years"}));
  EXPECT_EQ(found.message, "loan_payment: years must not exceed the principal's reach.");
}

// The window outlines the inputs the answer refuses, whatever words its text holds: the
// capability's title, a name in prose, another input's name as a refused entry.
TEST(InvalidInputs, OutlinedAreExactlyTheInputsRefused) {
  struct Case {
    CapabilityInputs inputs;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {example_typed_over("forward_price_dividends",
                          {{"time", "1"}, {"dividends", "1, 1"}, {"dividend_times", "0.25, 1.5"}}),
       {"dividend_times"}},
      {example_typed_over("loan_payment_split",
                          {{"principal", "200000"}, {"years", "30"}, {"payment_number", "999"}}),
       {"payment_number"}},
      {example_typed_over("portfolio_var", {{"confidence", "2"}}), {"confidence"}},
      {example_typed_over("correlation", {{"x", "1, 2, 3, 4"}, {"y", "2, 4, 5, x"}}), {"y"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inputs.key);
    const ComputeOutcome outcome = run_compute(model_descriptors()[0], c.inputs);
    ASSERT_EQ(outcome.outcome, "INVALID_INPUT") << outcome.message;
    EXPECT_EQ(outcome.invalid_fields, c.fields) << outcome.message;
  }
}

// With the refused inputs put back to the worked example, a refusal whose bound or size
// comes from one of them speaks of the example, not of the user's values: it is left out.
// One that depends only on the user's own values is kept.
TEST(InvalidInputs, AFurtherReasonMustHoldForTheUsersOwnValues) {
  struct Case {
    CapabilityInputs inputs;
    std::vector<std::string> fields;
    std::size_t lines;
  };
  const Case cases[] = {
      {example_typed_over("loan_balance",
                          {{"years", "30"}, {"payments_per_year", "400"}, {"payments_made", "300"}}),
       {"payments_per_year"}, 1},
      {example_typed_over("loan_cumulative_interest",
                          {{"years", "2000"}, {"payments_per_year", "1"}, {"payments_made", "100"}}),
       {"years"}, 1},
      {example_typed_over("survival_probability",
                          {{"mortality_rates", "0.01, 0.02, 0.03, 0.05, 0.1, 0.4, 1"},
                           {"years", "-1"},
                           {"deferred_years", "5"}}),
       {"years"}, 1},
      {example_typed_over("tangency_portfolio",
                          {{"expected_returns", "0.1, 0.12, 3"},
                           {"covariance", "0.04, 0, 0; 0, 0.09, 0; 0, 0, 0.16"}}),
       {"expected_returns"}, 1},
      // The loan's length is the user's own: the bound it sets is a true further reason.
      {example_typed_over("loan_balance", {{"principal", "-5"}, {"years", "30"}, {"payments_made", "999"}}),
       {"principal", "payments_made"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inputs.key);
    const ComputeOutcome outcome = run_compute(model_descriptors()[0], c.inputs);
    ASSERT_EQ(outcome.outcome, "INVALID_INPUT") << outcome.message;
    EXPECT_EQ(outcome.invalid_fields, c.fields) << outcome.message;
    EXPECT_EQ(static_cast<std::size_t>(std::count(outcome.message.begin(), outcome.message.end(), '\n')) + 1,
              c.lines)
        << outcome.message;
  }
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool is_list(const InputField& field) { return field.kind == "vector" || field.kind == "matrix"; }

// Inputs refused with `wrong` must show the engine's refusal of them and, after it, only
// what the engine says of the same page with the wrong text put right (`mended`): a
// further reason must be one the user's own values give.
void expect_only_own_reasons(const CapabilityInputs& wrong, const CapabilityInputs& mended) {
  const ModelDescriptor& descriptor = model_descriptors()[0];
  const ComputeOutcome shown = run_compute(descriptor, wrong);
  ASSERT_EQ(shown.outcome, "INVALID_INPUT") << shown.message;
  const std::vector<std::string> lines = lines_of(shown.message);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], solve_inputs(ef::get_model(), wrong).message);
  const ov::Answer own = solve_inputs(ef::get_model(), mended);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i], own.message) << "a reason the user's values do not give:\n" << shown.message;
  }
}

// Every capability that takes two or more lists, which belong together (paired observations,
// cash flows side by side). The user gives lists twice as long as the worked example's, all of
// one length, and one of the entries or another input cannot be read.
TEST(InvalidInputs, PairedListsAreTriedTogether) {
  std::size_t paired = 0;
  for (const ov::ProcedureSpec& spec : ef::get_model().package.procedures) {
    CapabilityInputs mended = *capability_input_fields(spec.key);
    if (std::count_if(mended.fields.begin(), mended.fields.end(), is_list) < 2) continue;
    ++paired;
    SCOPED_TRACE(spec.key);
    for (InputField& field : mended.fields) {
      if (field.kind == "vector") field.value = field.example_value + ", " + field.example_value;
    }
    const auto first_list = std::find_if(mended.fields.begin(), mended.fields.end(),
                                         [](const InputField& f) { return f.kind == "vector"; });
    ASSERT_NE(first_list, mended.fields.end());
    const std::size_t list_at = static_cast<std::size_t>(first_list - mended.fields.begin());
    {
      SCOPED_TRACE("an entry of " + first_list->name + " is not a number");
      CapabilityInputs wrong = mended;
      wrong.fields[list_at].value = std::regex_replace(
          first_list->value, std::regex("-?[0-9.]+"), "abc", std::regex_constants::format_first_only);
      expect_only_own_reasons(wrong, mended);
    }
    for (std::size_t i = 0; i < mended.fields.size(); ++i) {
      if (mended.fields[i].kind != "number") continue;
      SCOPED_TRACE(mended.fields[i].name + " is not a number");
      CapabilityInputs wrong = mended;
      wrong.fields[i].value = "abc";
      expect_only_own_reasons(wrong, mended);
    }
  }
  EXPECT_GE(paired, 10u);
}

// A price and the terms it is priced on belong together as well: the option price is
// within reach for the user's spot, though not for the worked example's.
TEST(InvalidInputs, APriceIsTriedWithTheTermsItIsPricedOn) {
  CapabilityInputs mended = *capability_input_fields("implied_volatility");
  for (InputField& field : mended.fields) {
    if (field.name == "spot") field.value = "200";
    if (field.name == "option_price") field.value = "105";
  }
  ASSERT_EQ(solve_inputs(ef::get_model(), mended).outcome, "SOLVED");
  CapabilityInputs wrong = mended;
  for (InputField& field : wrong.fields) {
    if (field.name == "time") field.value = "abc";
  }
  expect_only_own_reasons(wrong, mended);
  EXPECT_EQ(run_compute(model_descriptors()[0], wrong).invalid_fields, std::vector<std::string>{"time"});
}

}  // namespace
}  // namespace orvane
