// Method-name tables: a fixed list of (name, id) per receiver kind, searched
// without hashing or allocation. Every entry keeps its length and its first eight
// bytes packed in one word, so a short name is matched by two integer compares
// ("get", "append" and "items" never reach memcmp).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace ov::py {

// The first eight bytes of a name as one little-endian word, zero-filled.
constexpr uint64_t pack_method_name(std::string_view name) {
  uint64_t word = 0;
  for (std::size_t i = 0; i < name.size() && i < 8; ++i) {
    word |= uint64_t{static_cast<unsigned char>(name[i])} << (8 * i);
  }
  return word;
}

template <class Id>
struct MethodEntry {
  std::string_view name;
  Id id;
};

template <class Id, std::size_t N>
class MethodTable {
 public:
  constexpr explicit MethodTable(const MethodEntry<Id> (&entries)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
      slots_[i] = {entries[i].name, pack_method_name(entries[i].name), entries[i].id};
    }
  }

  // The id of `name` (bytes, case-sensitive), or nothing.
  std::optional<Id> find(std::string_view name) const {
    const uint64_t word = pack_method_name(name);
    for (const Slot& slot : slots_) {
      // Length and packed word settle names of up to eight bytes; longer ones
      // still need the full compare.
      if (slot.name.size() == name.size() && slot.word == word &&
          (name.size() <= 8 || slot.name == name)) {
        return slot.id;
      }
    }
    return std::nullopt;
  }

 private:
  struct Slot {
    std::string_view name;
    uint64_t word = 0;
    Id id{};
  };
  std::array<Slot, N> slots_{};
};

// make_method_table<StrMethod>({{"join", StrMethod::Join}, ...}).
template <class Id, std::size_t N>
constexpr MethodTable<Id, N> make_method_table(const MethodEntry<Id> (&entries)[N]) {
  return MethodTable<Id, N>(entries);
}

}  // namespace ov::py
