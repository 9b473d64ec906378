// Phase 1 of the self-test: every capability of every model computed from its worked
// example, with its figures, on worker threads that take whole models.
#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "compute/compute_outcome.h"
#include "compute/figure_image.h"
#include "data/input_fields.h"
#include "data/model_document.h"

namespace orvane {

struct ModelTestResult {
  std::size_t model_index = 0;
  std::vector<std::string> not_answered;
  std::vector<std::string> crashed;
  std::vector<std::string> figures_not_drawn;
  double slowest_ms = 0.0;
  std::string slowest_entry;
  std::size_t capabilities = 0;
  std::size_t solved = 0;
  std::size_t figures = 0;
  std::size_t capabilities_with_figures = 0;
  std::size_t explained = 0;
  double total_ms = 0.0;
};

struct SelftestShared {
  std::atomic<std::size_t> next_model{0};
  bool verbose = false;
  std::mutex results_mutex;
  std::vector<ModelTestResult> results;
};

// What one capability came to: crashed, missing from the data, or computed.
struct CapabilityRun {
  bool crashed = false;
  bool missing = false;
  ComputeOutcome outcome;
  std::vector<RenderedFigure> figures;
};

// One capability's worked example computed as a freshly opened page computes it, with
// its figures when solved. Without input fields (the model package does not declare the
// capability) it is missing from the model's data; fields without values, as when the
// model index lacks the capability's data, are computed as they stand.
CapabilityRun compute_worked_example(const ModelDescriptor& descriptor,
                                     const std::optional<CapabilityInputs>& inputs);

// Counts the run in `result` under its entry name ("{model id}/{key}").
void record_capability(ModelTestResult& result, const std::string& entry, const CapabilityRun& run);

// Takes models from the shared counter until none is left; appends one result per model.
void selftest_worker(SelftestShared& shared);

// Tests one model on the calling thread.
ModelTestResult test_model(std::size_t model_index, bool verbose);

}  // namespace orvane
