// Feeds arbitrary bytes to the request reader and solve: every input must end in an
// answer, never a crash, a hang or unbounded memory.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/request.h"
#include "lib/model_instance.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ov::Model& model = ef::get_model();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string answer = ov::solve_request_text(model, text);
  if (answer.empty()) __builtin_trap();  // every request gets an answer
  return 0;
}
