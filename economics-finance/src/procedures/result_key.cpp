#include <string>
#include <unordered_map>

#include "pack/model_package.h"
#include "procedures/script.h"

namespace ef {

PyValue result_key(std::string_view key) {
  // Per thread: a str cell's count of references is not atomic.
  thread_local std::unordered_map<std::string, PyValue, ov::TextHash, std::equal_to<>> made;
  auto found = made.find(key);
  if (found == made.end()) found = made.emplace(std::string(key), make_str(key)).first;
  return found->second;
}

}  // namespace ef
