// Every capability's structured example computes and passes its check.
#include "lib/structured_example.h"

#include <gtest/gtest.h>

#include "engine/request.h"
#include "lib/model_instance.h"

namespace ef {
namespace {

TEST(StructuredExample, EveryCapabilitySolvesItsExample) {
  const ov::Model& model = get_model();
  // Without a fixed count, an empty procedure list would pass the loop below unchecked. Adding or
  // removing a procedure means changing this number.
  ASSERT_EQ(model.package.procedures.size(), 96u);
  for (const ov::ProcedureSpec& spec : model.package.procedures) {
    std::optional<std::string> request = request_of_structured_example(spec.structured_example);
    // Stops the test here because the request is dereferenced next.
    ASSERT_TRUE(request) << spec.key << ": " << spec.structured_example;
    ov::json::ParseResult answer = ov::json::parse(ov::solve_request_text(model, *request));
    ASSERT_TRUE(answer.ok()) << spec.key;
    // A refusal does not end the loop; its message is printed beside the key.
    EXPECT_EQ(answer.value().get("outcome").as_string(), "SOLVED")
        << spec.key << ": " << answer.value().get("message").as_string().value_or("");
  }
}

}  // namespace
}  // namespace ef
