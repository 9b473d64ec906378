// Feeds arbitrary bytes to the request reader and solve on a package of formula
// capabilities, so that the formula path (units, defaults, targets, the numerical solver)
// meets every kind of input: each must end in an answer, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/request.h"
#include "pack/load_pack.h"

namespace {

const ov::Model& formula_model() {
  static const ov::Model model = [] {
    ov::PackResult<ov::ModelPackage> loaded = ov::load_pack_file(OV_FORMULA_PACK);
    if (!loaded.ok()) std::abort();  // the fuzzer must not run on an empty package
    return ov::Model{std::move(loaded).value(), nullptr};
  }();
  return model;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ov::Model& model = formula_model();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string answer = ov::solve_request_text(model, text);
  if (answer.empty()) __builtin_trap();  // every request gets an answer
  return 0;
}
