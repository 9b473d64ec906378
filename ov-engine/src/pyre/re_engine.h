// The pattern engine (PCRE2) behind the regular-expression module, kept behind a
// small interface so only re_engine.cpp sees the library's header.
//
// Offsets are bytes into UTF-8 text. Subjects need not be valid UTF-8: a bad byte
// never matches anything, so a match never cuts through one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "py/result.h"

struct pcre2_real_code_8;

namespace ov::pyre {

inline constexpr size_t kGroupNotTaken = SIZE_MAX;

// Where one group matched, in bytes; both ends kGroupNotTaken when it took no part.
struct GroupSpan {
  size_t start = kGroupNotTaken;
  size_t end = kGroupNotTaken;
  bool taken() const { return start != kGroupNotTaken; }
  bool empty() const { return start == end; }
};

struct GroupName {
  std::string name;
  uint32_t number;
};

// One compiled pattern text (JIT-compiled when the platform allows).
class ReProgram {
 public:
  ReProgram() = default;
  ReProgram(ReProgram&& other) noexcept;
  ReProgram& operator=(ReProgram&& other) noexcept;
  ~ReProgram();

  // Compiles text in the engine's syntax, Unicode-aware (\d \w \s \b as in Python);
  // Other "re.error: <the engine's message>" when it is rejected.
  static py::PyResult<ReProgram> compile(std::string_view engine_pattern);

  // Capturing groups, group 0 not counted.
  uint32_t group_count() const;
  // Named groups by increasing number.
  std::vector<GroupName> group_names() const;

  // The leftmost match that starts at or after byte `start` (only at `start` when
  // `anchored`); '\A', '^' and look-behind still see the whole subject. Fills
  // group_count() + 1 spans, group 0 first. false when there is none; Other
  // "re.error: ..." when the engine gives up (its match, depth or heap limit).
  py::PyResult<bool> find(std::string_view subject, size_t start, bool anchored,
                          std::span<GroupSpan> groups) const;

 private:
  explicit ReProgram(pcre2_real_code_8* code) : code_(code) {}
  pcre2_real_code_8* code_ = nullptr;
};

}  // namespace ov::pyre
