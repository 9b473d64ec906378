#include "pyre/re_engine.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <cassert>
#include <utility>

namespace ov::pyre {
namespace {

// Bounds on one run of the engine, so a catastrophic pattern fails with
// "re.error: match limit exceeded" instead of running for minutes. The match
// limit is PCRE2's own default made explicit; the depth and heap bounds keep
// the interpreter's backtracking memory far below the library's 20 GB default.
constexpr uint32_t kMatchLimit = 10'000'000;
constexpr uint32_t kDepthLimit = 1'000'000;
constexpr uint32_t kHeapLimitKib = 256 * 1024;
constexpr size_t kJitStackStart = 32 * 1024;
constexpr size_t kJitStackMax = 8 * 1024 * 1024;

std::string engine_message(int code) {
  PCRE2_UCHAR buffer[256];
  const int n = pcre2_get_error_message(code, buffer, sizeof buffer);
  if (n < 0) return "error " + std::to_string(code);
  return std::string(reinterpret_cast<const char*>(buffer), static_cast<size_t>(n));
}

py::PyError engine_error(int code) { return py::other_error("re.error: " + engine_message(code)); }

// Per-thread match state reused by every run, so matching allocates nothing:
// the limits, the JIT stack, and one match-data block grown to the widest
// pattern seen. No run re-enters another (there are no callouts).
class ThreadEngine {
 public:
  ThreadEngine()
      : context_(pcre2_match_context_create(nullptr)),
        jit_stack_(pcre2_jit_stack_create(kJitStackStart, kJitStackMax, nullptr)) {
    pcre2_set_match_limit(context_, kMatchLimit);
    pcre2_set_depth_limit(context_, kDepthLimit);
    pcre2_set_heap_limit(context_, kHeapLimitKib);
    if (jit_stack_ != nullptr) pcre2_jit_stack_assign(context_, nullptr, jit_stack_);
  }
  ~ThreadEngine() {
    pcre2_match_data_free(data_);
    pcre2_jit_stack_free(jit_stack_);
    pcre2_match_context_free(context_);
  }
  ThreadEngine(const ThreadEngine&) = delete;
  ThreadEngine& operator=(const ThreadEngine&) = delete;

  pcre2_match_context* context() const { return context_; }
  pcre2_match_data* data_for(uint32_t pairs) {
    if (pairs > pairs_) {
      pcre2_match_data_free(data_);
      pairs_ = std::max(pairs, 16u);
      data_ = pcre2_match_data_create(pairs_, nullptr);
    }
    return data_;
  }

 private:
  pcre2_match_context* context_;
  pcre2_jit_stack* jit_stack_;
  pcre2_match_data* data_ = nullptr;
  uint32_t pairs_ = 0;
};

ThreadEngine& thread_engine() {
  thread_local ThreadEngine engine;
  return engine;
}

}  // namespace

ReProgram::ReProgram(ReProgram&& other) noexcept : code_(std::exchange(other.code_, nullptr)) {}

ReProgram& ReProgram::operator=(ReProgram&& other) noexcept {
  std::swap(code_, other.code_);
  return *this;
}

ReProgram::~ReProgram() { pcre2_code_free(code_); }

py::PyResult<ReProgram> ReProgram::compile(std::string_view engine_pattern) {
  pcre2_compile_context* context = pcre2_compile_context_create(nullptr);
  pcre2_set_newline(context, PCRE2_NEWLINE_LF);
  // MATCH_INVALID_UTF: subjects may hold bad bytes, and the subject is not
  // re-validated on every run (which would make repeated searches quadratic).
  // NEVER_BACKSLASH_C: '\C' could split a character; Python rejects it too.
  const uint32_t options = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF | PCRE2_NEVER_BACKSLASH_C;
  int error_code = 0;
  PCRE2_SIZE error_offset = 0;
  pcre2_code* code =
      pcre2_compile(reinterpret_cast<PCRE2_SPTR>(engine_pattern.data()), engine_pattern.size(),
                    options, &error_code, &error_offset, context);
  pcre2_compile_context_free(context);
  if (code == nullptr) return engine_error(error_code);
  // Without JIT support the interpreter runs the same pattern, only slower.
  (void)pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
  return ReProgram(code);
}

uint32_t ReProgram::group_count() const {
  uint32_t count = 0;
  pcre2_pattern_info(code_, PCRE2_INFO_CAPTURECOUNT, &count);
  return count;
}

std::vector<GroupName> ReProgram::group_names() const {
  uint32_t count = 0;
  uint32_t entry_size = 0;
  PCRE2_SPTR table = nullptr;
  pcre2_pattern_info(code_, PCRE2_INFO_NAMECOUNT, &count);
  pcre2_pattern_info(code_, PCRE2_INFO_NAMEENTRYSIZE, &entry_size);
  pcre2_pattern_info(code_, PCRE2_INFO_NAMETABLE, &table);
  std::vector<GroupName> names;
  names.reserve(count);
  // Each entry: the group number in two big-endian bytes, then the name and a NUL.
  for (uint32_t i = 0; i < count; ++i) {
    const PCRE2_SPTR entry = table + size_t{i} * entry_size;
    const uint32_t number = (uint32_t{entry[0]} << 8) | entry[1];
    names.push_back({std::string(reinterpret_cast<const char*>(entry + 2)), number});
  }
  std::sort(names.begin(), names.end(),
            [](const GroupName& a, const GroupName& b) { return a.number < b.number; });
  return names;
}

py::PyResult<bool> ReProgram::find(std::string_view subject, size_t start, bool anchored,
                                   std::span<GroupSpan> groups) const {
  assert(start <= subject.size() && "search start beyond the subject");
  ThreadEngine& engine = thread_engine();
  pcre2_match_data* data = engine.data_for(static_cast<uint32_t>(groups.size()));
  const int rc = pcre2_match(code_, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(),
                             start, anchored ? PCRE2_ANCHORED : 0, data, engine.context());
  if (rc == PCRE2_ERROR_NOMATCH) return false;
  if (rc < 0) return engine_error(rc);
  // rc counts the slots up to the highest group that took part; the rest are unset.
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
  for (size_t g = 0; g < groups.size(); ++g) {
    const bool set = g < static_cast<size_t>(rc) && ovector[2 * g] != PCRE2_UNSET;
    groups[g] = set ? GroupSpan{ovector[2 * g], ovector[2 * g + 1]} : GroupSpan{};
  }
  return true;
}

}  // namespace ov::pyre
