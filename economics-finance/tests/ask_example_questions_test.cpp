// The example questions of every capability, which the search shows as snippets and each
// of which states every value its capability needs: the reader computes them as their
// own capability. The test lists those it does not, and fails when there are more of them
// than the reader leaves today: the count may only fall, towards 10 (95% computed).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ask/ask.h"
#include "json/json.h"
#include "lib/model_instance.h"

namespace {

constexpr std::size_t kMostNotComputed = 0;

TEST(ExampleQuestions, AreComputedAsTheirOwnCapability) {
  const ov::Model& model = ef::get_model();
  std::size_t asked = 0;
  std::vector<std::string> not_computed;
  for (const ov::ProcedureSpec& procedure : model.package.procedures) {
    for (const std::string& question : procedure.questions) {
      ++asked;
      const ov::json::Value got = ov::ask::ask_question(model, question);
      // Computed: read completely as this capability and answered by the solver, whatever
      // the answer ("the curves do not cross" is an answer too).
      const bool computed = got.get("capability").as_string().value_or("") == procedure.key && got.find("answer");
      if (computed) continue;
      not_computed.push_back(procedure.key + ": " + question + "\n    " +
                             std::string(got.get("outcome").as_string().value_or("")) + " " +
                             std::string(got.get("capability").as_string().value_or("-")) + ": " +
                             std::string(got.get("message").as_string().value_or("")));
    }
  }
  std::string listed;
  for (const std::string& line : not_computed) listed += line + "\n";
  EXPECT_LE(not_computed.size(), kMostNotComputed)
      << not_computed.size() << " of " << asked << " example questions are not computed as their capability:\n"
      << listed;
}

}  // namespace
