// Small model packages for figure tests: a package text with a runner becomes a Model, and
// the runner reads its coerced inputs with these helpers.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/model.h"
#include "engine/solve.h"
#include "figures/figure.h"
#include "pack/load_pack.h"

namespace ov::figures::testing {

inline Model fixture_model(const char* package, ProcedureRunner runner) {
  PackResult<ModelPackage> loaded = load_pack_text(package);
  if (!loaded.ok()) ADD_FAILURE() << loaded.error();
  return Model{std::move(loaded).value(), runner};
}

// A number or integer input, 0 when absent.
inline double number_of(const CoercedInputs& inputs, const char* name) {
  const auto it = inputs.find(name);
  if (it == inputs.end()) return 0;
  if (const auto* n = std::get_if<CoercedNumber>(&it->second)) return n->value;
  if (const auto* i = std::get_if<CoercedInteger>(&it->second)) return static_cast<double>(i->value);
  return 0;
}

// A text or choice input, empty when absent.
inline std::string text_of(const CoercedInputs& inputs, const char* name) {
  const auto it = inputs.find(name);
  if (it == inputs.end()) return {};
  const auto* text = std::get_if<CoercedText>(&it->second);
  return text ? text->value : std::string();
}

// The figures of a request the way the compute worker asks for them: solved first, the
// answer handed in, so the budget starts calibrated and nothing depends on how long the
// first solve of a process takes.
inline std::vector<Figure> plan_solved(const Model& model, std::string_view key, const std::vector<GivenInput>& inputs,
                                       std::optional<std::uint64_t> budget = {}) {
  Answer answer = solve(model, key, inputs, std::nullopt);
  return plan_figures(model, key, inputs, std::nullopt, std::nullopt, budget, MeasuredAnswer{std::move(answer), 0});
}

// The first figure whose title starts so, or null.
inline const Figure* titled(const std::vector<Figure>& figures, std::string_view start) {
  for (const Figure& f : figures) {
    if (f.title.starts_with(start)) return &f;
  }
  return nullptr;
}

}  // namespace ov::figures::testing
