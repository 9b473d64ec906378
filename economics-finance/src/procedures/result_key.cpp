#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "pack/model_package.h"
#include "procedures/script.h"

namespace ef {

PyValue result_key(std::string_view key) {
  // Per thread: a str cell's count of references is not atomic.
  using Made = std::unordered_map<std::string, PyValue, ov::TextHash, std::equal_to<>>;
  thread_local Made made;
  // Keys are mostly the literals of a few results: a small table by the text's address
  // finds one again without hashing it. The text is compared too, so an address that
  // now holds another text only misses.
  struct Recent {
    const char* address = nullptr;
    const Made::value_type* entry = nullptr;
  };
  thread_local std::array<Recent, 64> recent;
  Recent& slot = recent[(reinterpret_cast<std::uintptr_t>(key.data()) >> 3) % recent.size()];
  if (slot.address == key.data() && slot.entry->first == key) return slot.entry->second;
  auto found = made.find(key);
  if (found == made.end()) found = made.emplace(std::string(key), make_str(key)).first;
  slot = {key.data(), &*found};
  return found->second;
}

}  // namespace ef
