// Every explanation template, filled as the window fills it, over requests chosen to break
// its general claims: a rate of zero or below, one period, growth above the rate, a
// correlation of one or below zero, a fall where a rise is usual, gains where losses are
// usual, payments due at the start, the whole life table. Each case of
// fixtures/explanation_flips.jsonl names the flip and lists what the text must say
// ("says", a claim with its condition or the numbers side by side) and what neither the
// paragraph nor the sentence may say ("never", the claim the flip makes false).
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "compute/compute_bridge.h"
#include "compute/outcome_display.h"
#include "compute/rounding_residue.h"
#include "data/input_fields.h"
#include "data/model_document.h"
#include "engine/request.h"
#include "json/json.h"
#include "lib/model_instance.h"

namespace orvane {
namespace {

using ov::json::Value;

struct FlipCase {
  std::string key, flip;
  std::vector<std::pair<std::string, std::string>> inputs;  // field name, text as typed
  std::vector<std::string> says, never;
};

std::string text(const Value& v) { return std::string(v.as_string().value_or("")); }

std::vector<std::string> texts(const Value& list) {
  std::vector<std::string> out;
  for (const Value& item : list.items()) out.push_back(text(item));
  return out;
}

const std::vector<FlipCase>& flip_cases() {
  static const std::vector<FlipCase> cases = [] {
    std::vector<FlipCase> read;
    std::ifstream in(std::string(DESKTOP_TESTS_DIR) + "/fixtures/explanation_flips.jsonl");
    for (std::string line; std::getline(in, line);) {
      if (line.empty()) continue;
      ov::json::ParseResult parsed = ov::json::parse(line);
      EXPECT_TRUE(parsed.ok()) << line;
      if (!parsed.ok()) continue;
      const Value& c = parsed.value();
      FlipCase flip{text(c.get("key")), text(c.get("flip")), {}, texts(c.get("says")), texts(c.get("never"))};
      for (const ov::json::Member& m : c.get("inputs").members()) flip.inputs.emplace_back(m.name, text(m.value));
      read.push_back(std::move(flip));
    }
    return read;
  }();
  return cases;
}

// The capability page with the case's texts typed in and every other field left empty.
std::optional<CapabilityInputs> typed_page(const FlipCase& c) {
  std::optional<CapabilityInputs> page = capability_input_fields(c.key);
  if (!page) return std::nullopt;
  std::set<std::string> typed;
  for (InputField& field : page->fields) {
    field.value.clear();
    for (const auto& [name, value] : c.inputs) {
      if (name != field.name) continue;
      field.value = value;
      typed.insert(name);
    }
  }
  EXPECT_EQ(typed.size(), c.inputs.size()) << "an input the capability does not have";
  return page;
}

// The one-sentence template filled for the same answer, as the window falls back to it.
std::optional<std::string> short_sentence(const CapabilityInputs& page, const Explain& templates) {
  const ov::json::ParseResult answer =
      ov::json::parse(ov::write_answer_json(solve_inputs(ef::get_model(), page)));
  if (!answer.ok()) return std::nullopt;
  const Explain sentence_only{std::nullopt, templates.short_};
  const BuiltRequest built = build_request(page);
  const Value shown = without_rounding_residues(
      answer.value(), *ov::find_procedure(ef::get_model().package, page.key),
      ov::read_solve_request(built.request).given);
  return build_outcome_display(answer.value(), page, nullptr, &sentence_only, built.explanation_inputs,
                               nullptr, &shown)
      .explanation;
}

const ModelDocument& document() { return model_document(*find_model("economics_finance")); }

TEST(ExplanationClaims, HoldForRequestsThatFlipThem) {
  ASSERT_FALSE(flip_cases().empty());
  for (const FlipCase& c : flip_cases()) {
    SCOPED_TRACE(c.key + ", " + c.flip);
    std::optional<CapabilityInputs> page = typed_page(c);
    ASSERT_TRUE(page);
    const ComputeOutcome outcome = run_compute(model_descriptors()[0], *page);
    ASSERT_TRUE(outcome.solved) << outcome.message;
    ASSERT_TRUE(outcome.explanation);
    const Explain* templates = document().find_explain(c.key);
    ASSERT_NE(templates, nullptr);
    const std::optional<std::string> sentence = short_sentence(*page, *templates);
    ASSERT_TRUE(sentence);
    const std::string& shown = *outcome.explanation;
    EXPECT_NE(shown, *sentence) << "every input the paragraph names is given, so the paragraph is shown";
    for (const std::string& said : c.says) EXPECT_NE(shown.find(said), std::string::npos) << said << "\nin: " << shown;
    for (const std::string& false_claim : c.never) {
      EXPECT_EQ(shown.find(false_claim), std::string::npos) << false_claim << "\nin: " << shown;
      EXPECT_EQ(sentence->find(false_claim), std::string::npos) << false_claim << "\nin: " << *sentence;
    }
  }
}

// Each capability with templates meets at least one request that breaks its usual case.
TEST(ExplanationClaims, EveryTemplateMeetsAFlip) {
  std::set<std::string> flipped;
  for (const FlipCase& c : flip_cases()) flipped.insert(c.key);
  for (const ov::ProcedureSpec& spec : ef::get_model().package.procedures) {
    if (!document().find_explain(spec.key)) continue;
    EXPECT_TRUE(flipped.contains(spec.key)) << spec.key;
  }
}

}  // namespace
}  // namespace orvane
