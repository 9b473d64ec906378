/*
 * Computes the worked examples of whole models and records what came of each. A worker draws model
 * indexes from a shared atomic counter, fills a result of its own without locking, and takes the
 * mutex only to append it. Within a model, each capability passes through a guarded computation
 * that turns a C++ exception into a crashed run, and then into that model's counts and lists.
 */
#include "selftest/selftest_worker.h"

#include <chrono>
#include <cstdio>

#include "compute/compute_bridge.h"
#include "compute/crash_report.h"
#include "compute/figures.h"
#include "data/family_catalogue.h"
#include "data/input_fields.h"
#include "data/model_document.h"

namespace orvane {

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
  std::chrono::duration<double, std::milli> elapsed = Clock::now() - start;
  return std::max(elapsed.count(), 0.0);
}

CapabilityRun run_capability(const ModelDescriptor& descriptor, const std::string& key) {
  try {
    return compute_worked_example(descriptor, capability_input_fields(key));
  } catch (...) {
    report_crash(current_exception_text());
    // A fresh run is returned, so an exception while building figures also discards a solved
    // outcome: the capability counts as crashed, not solved.
    CapabilityRun run;
    run.crashed = true;
    return run;
  }
}

}  // namespace

CapabilityRun compute_worked_example(const ModelDescriptor& descriptor,
                                     const std::optional<CapabilityInputs>& inputs) {
  CapabilityRun run;
  if (!inputs) {
    run.missing = true;
    return run;
  }
  run.outcome = run_compute(descriptor, *inputs);
  if (run.outcome.solved) {
    // Figures are built from the request the computation wrote, not from the input fields.
    run.figures = build_figures(descriptor.get_model, run.outcome.request_json, false, 1.0f);
  }
  return run;
}

void record_capability(ModelTestResult& result, const std::string& entry, const CapabilityRun& run) {
  // Crashed and missing runs carry an outcome that was never filled in, so both flags are tested
  // before it is read.
  if (run.crashed) {
    result.crashed.push_back(entry);
  } else if (run.missing) {
    result.not_answered.push_back(entry + ": not in the model's data");
  } else if (!run.outcome.solved) {
    result.not_answered.push_back(entry + ": " + run.outcome.outcome + " " + run.outcome.message);
  } else {
    ++result.solved;
    if (run.outcome.explanation) ++result.explained;
  }
  // Three figures, one of them without an image, add 1 here, 3 to `figures` and one "#slug" entry
  // to `figures_not_drawn`.
  if (!run.figures.empty()) ++result.capabilities_with_figures;
  for (const RenderedFigure& figure : run.figures) {
    ++result.figures;
    if (!figure.image) result.figures_not_drawn.push_back(entry + "#" + figure.slug);
  }
}

ModelTestResult test_model(std::size_t model_index, bool verbose) {
  // The index is not checked here; callers must keep it below the number of descriptors.
  const ModelDescriptor& descriptor = model_descriptors()[model_index];
  if (verbose) std::fprintf(stderr, "start %.*s\n", int(descriptor.id.size()), descriptor.id.data());
  ModelTestResult result;
  result.model_index = model_index;
  Clock::time_point model_start = Clock::now();
  if (const IndexModel* model = find_index_model(family_index(), descriptor.id)) {
    for (const IndexTopic& topic : model->topics) {
      for (const CapabilityRow& row : topic.caps) {
        ++result.capabilities;
        std::string entry = std::string(descriptor.id) + "/" + row.key;
        Clock::time_point start = Clock::now();
        CapabilityRun run = run_capability(descriptor, row.key);
        // The time covers the figures too, and the crash report if there was one.
        double ms = ms_since(start);
        if (ms > result.slowest_ms) {
          result.slowest_ms = ms;
          result.slowest_entry = entry;
        }
        record_capability(result, entry, run);
      }
    }
  }
  result.total_ms = ms_since(model_start);
  return result;
}

void selftest_worker(SelftestShared& shared) {
  // `fetch_add` returns the old value, so no two workers get the same model. Each worker
  // overshoots once: 10 models and 4 threads leave the counter at 14.
  for (std::size_t index = shared.next_model.fetch_add(1); index < model_descriptors().size();
       index = shared.next_model.fetch_add(1)) {
    ModelTestResult result = test_model(index, shared.verbose);
    // Locked only after the model is done, so the computing itself runs in parallel.
    std::lock_guard lock(shared.results_mutex);
    shared.results.push_back(std::move(result));
  }
}

}  // namespace orvane
