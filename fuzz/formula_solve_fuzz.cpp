// Feeds arbitrary bytes to the request reader and solve on two packages of formula
// capabilities (one in base units, one shown in km, h, %, mi, ...), so that the formula path
// (units, defaults, targets, the numerical solver) meets every kind of input: each must end
// in an answer, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/request.h"
#include "pack/load_pack.h"

namespace {

ov::Model formula_model(const char* path) {
  ov::PackResult<ov::ModelPackage> loaded = ov::load_pack_file(path);
  if (!loaded.ok()) std::abort();  // the fuzzer must not run on an empty package
  return ov::Model{std::move(loaded).value(), nullptr};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ov::Model models[] = {formula_model(OV_FORMULA_PACK),
                                     formula_model(OV_DISPLAY_UNITS_PACK)};
  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const ov::Model& model : models) {
    std::string answer = ov::solve_request_text(model, text);
    if (answer.empty()) __builtin_trap();  // every request gets an answer
  }
  return 0;
}
