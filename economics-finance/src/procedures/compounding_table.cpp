#include "procedures/compounding_table.h"

#include <cstdio>
#include <cstdlib>

#include "procedures/script.h"

namespace ef {

namespace {

enum class SlotState : uint8_t { NotBuilt, Built, Released };

// Trivially destructible, so it stays readable while the thread's other
// thread-locals are being destroyed.
thread_local SlotState slot_state = SlotState::NotBuilt;

// Constructed on the thread's first build; its destructor is the thread-exit
// action that releases the dict.
struct TableSlot {
  PyValue table;
  ~TableSlot() { slot_state = SlotState::Released; }
};

thread_local TableSlot* built_slot = nullptr;

PyValue make_compounding_dict() {
  return result_dict({{"annual", I(1)},
                      {"semiannual", I(2)},
                      {"quarterly", I(4)},
                      {"monthly", I(12)},
                      {"continuous", I(0)}});
}

// The built slot, or nullptr once the thread has released it.
TableSlot* build_compounding_table() {
  if (slot_state == SlotState::Released) return nullptr;
  if (slot_state == SlotState::Built) return built_slot;
  thread_local TableSlot slot;  // registers its destructor for this thread's exit
  slot.table = make_compounding_dict();
  built_slot = &slot;
  slot_state = SlotState::Built;
  return built_slot;
}

}  // namespace

PyResult<PyValue> compounding_table() {
  TableSlot* slot = build_compounding_table();
  if (!slot) {
    // Only code that runs during this thread's exit can get here.
    std::fputs("fatal: compounding table used after its thread released it\n", stderr);
    std::abort();
  }
  return slot->table;
}

}  // namespace ef
