#include "compute/invalid_inputs.h"

#include <gtest/gtest.h>

#include "compute/compute_bridge.h"
#include "lib/model_instance.h"

namespace orvane {
namespace {

// The worked example of loan_payment (principal, annual_rate, years) with some values typed over.
CapabilityInputs loan_payment_with(std::initializer_list<std::pair<const char*, const char*>> typed) {
  CapabilityInputs inputs = *capability_input_fields("loan_payment");
  for (const auto& [name, value] : typed) {
    for (InputField& field : inputs.fields) {
      if (field.name == name) field.value = value;
    }
  }
  return inputs;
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

TEST(InvalidInputs, AMessageNamingAnInputMarksItWithoutTryingIt) {
  const CapabilityInputs inputs = loan_payment_with({});
  const InvalidInputs found =
      find_invalid_inputs(ef::get_model(), inputs, "loan_payment: years must not exceed the annual_rate's reach.");
  EXPECT_EQ(found.fields, (std::vector<std::string>{"annual_rate", "years"}));
  EXPECT_EQ(found.message, "loan_payment: years must not exceed the annual_rate's reach.");
}

}  // namespace
}  // namespace orvane
