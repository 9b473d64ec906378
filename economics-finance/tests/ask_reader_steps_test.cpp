// The steps of the per-capability reader change only the parts of the reader state that
// their table declares, read over the package's own example questions and documented
// questions for the capabilities those questions rank best, as the question reader reads
// them, and over a few wordings that reach the steps those questions leave idle.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ask/capability_reader.h"
#include "ask/question_index.h"
#include "ask/ranking.h"
#include "lib/model_instance.h"

namespace {

constexpr std::size_t kCandidatesRead = 12;

std::vector<std::string> questions_to_read() {
  const ov::Model& model = ef::get_model();
  std::vector<std::string> questions = {
      "With demand Qd = 90 - 2P and supply Qs = 3P - 10, what is the equilibrium price?",
      "Price an at-the-money call on a share trading at 40 with 30% volatility, a rate of 2% and half a year left.",
      "What is the utility of U = x^0.4 y^0.6 with 8 of x and 27 of y?",
      "A zero-coupon bond pays 1000 in 7 years; the yield is 5%. What is it worth?",
      "Which payment of my loan is the first one where principal exceeds interest, paying 900 a month?",
      "Expected return if a boom (chance 0.3) gives 20%, a normal year (0.5) gives 8% and a bust gives -10%?",
      "Two uncorrelated assets with volatilities of 10% and 30%: what is the risk of a portfolio holding both?",
      "How much interest is paid during the first year of a 150000 loan at 6% over 25 years?",
      "Sales rose from 400 in 2014 to 650 in 2021. What was the yearly growth rate?",
      "By the rule of 72, how long does money take to double at 8% a year?",
      "We put 20% down on a 300k house and finance the rest at 5% over 30 years. What is the monthly payment?",
      "Plan A: -800, 300, 400, 500. Plan B: -800, 600, 200, 200. At what rate is plan B's NPV zero?",
  };
  for (const ov::ProcedureSpec& procedure : model.package.procedures) {
    questions.insert(questions.end(), procedure.questions.begin(), procedure.questions.end());
  }
  for (const ov::json::Value& form : model.package.forms) {
    questions.emplace_back(form.get("q").as_string().value_or(""));
  }
  return questions;
}

TEST(ReaderSteps, ChangeOnlyWhatTheirTableDeclares) {
  const ov::Model& model = ef::get_model();
  const auto index = ov::ask::current_question_index(model);
  std::set<std::string_view> changing;
  for (const std::string& question : questions_to_read()) {
    const std::vector<ov::ask::QuestionToken> tokens = ov::ask::scan_question(question);
    const ov::ask::QuestionView view(tokens, index->terms);
    const auto ranked = ov::ask::rank_capabilities(*index, ov::ask::content_words(tokens));
    for (std::size_t i = 0; i < std::min(ranked.size(), kCandidatesRead); ++i) {
      const ov::ProcedureSpec* procedure = ov::find_procedure(model.package, index->entries[ranked[i].entry].key);
      if (procedure == nullptr) continue;
      (void)ov::ask::read_for_capability(
          model, *index, *procedure, view, [&](const ov::ask::ReaderStep& step, ov::ask::StateParts changed) {
            EXPECT_TRUE(step.writes.contains(changed))
                << "the step '" << step.name << "' changed " << changed.without(step.writes).names()
                << " reading " << procedure->key << " for: " << question;
            if (!changed.empty()) changing.insert(step.name);
          });
    }
  }
  // Every step changed something somewhere: the questions reach each of them.
  for (const ov::ask::ReaderStep& step : ov::ask::reader_steps()) {
    EXPECT_TRUE(changing.contains(step.name)) << "no question reached the step '" << step.name << "'";
  }
}

}  // namespace
