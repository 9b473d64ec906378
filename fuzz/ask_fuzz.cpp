// Feeds arbitrary bytes to the question reader and the word search: every text must end
// in an outcome object with an outcome code and a JSON array of hits, never a crash, a
// hang or unbounded memory.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ask/ask.h"
#include "lib/model_instance.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ov::Model& model = ef::get_model();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const ov::json::Value outcome = ov::ask::ask_question(model, text);
  if (!outcome.get("outcome").is_string()) __builtin_trap();
  if (ov::ask::search_question_index(model, text, 20).front() != '[') __builtin_trap();
  return 0;
}
