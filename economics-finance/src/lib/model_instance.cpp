#include "lib/model_instance.h"

#include <atomic>
#include <mutex>

#include "lib/builtin_pack_layout.h"
#include "model_data.h"
#include "pack/load_pack.h"
#include "procedures/check.h"
#include "procedures/runner.h"
#include "support/defect.h"

namespace ov {

PackResult<ModelPackage> load_pack() {
  return load_builtin_pack_text(data::model_package(), ef::builtin_pack_layout());
}

}  // namespace ov

namespace ef {

namespace {

// Made on first use, so the instance can be asked for during static
// initialisation (benchmarks register themselves then), and never destroyed: freeing
// the package would only delay the end of the process, and a thread still reading it
// at exit keeps reading valid memory.
struct InstanceCell {
  std::atomic<bool> built{false};
  std::mutex build_mutex;
  ov::Model model;
};

InstanceCell& cell() {
  static InstanceCell* const instance = new InstanceCell;
  return *instance;
}

// Loads the package and installs the runner; a package that does not load is a
// defect of the build, never of the user's input.
void build_model() {
  ov::PackResult<ov::ModelPackage> loaded = ov::load_pack();
  if (!loaded.ok()) {
    ov::internal_defect("the bundled model data is valid: " + quoted_debug(loaded.error()));
  }
  cell().model.package = std::move(loaded).value();
  cell().model.runner = model_runner;
}

}  // namespace

bool model_is_built() { return cell().built.load(std::memory_order_acquire); }

void init_model_once() {
  if (model_is_built()) return;
  std::lock_guard lock(cell().build_mutex);
  if (cell().built.load(std::memory_order_relaxed)) return;
  build_model();  // a defect leaves the instance unbuilt; the next caller tries again
  cell().built.store(true, std::memory_order_release);
}

const ov::Model& get_model() {
  init_model_once();
  return cell().model;
}

}  // namespace ef
