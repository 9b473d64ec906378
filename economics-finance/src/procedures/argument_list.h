// The arguments of one call of a compute body, in parameter order. The usual few sit in
// place, so that a call (and its check's call) allocates no list; a longer list is kept
// on the heap.
#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

#include "py/value.h"

namespace ef {

class ArgumentList {
 public:
  // Room for `count` arguments.
  explicit ArgumentList(std::size_t count) : on_heap_(count > kInPlace) {
    if (on_heap_) spilled_.reserve(count);
  }

  void push_back(ov::py::PyValue value) {
    if (!on_heap_ && size_ == kInPlace) {  // more than announced: move to the heap
      spilled_.assign(std::make_move_iterator(in_place_.begin()),
                      std::make_move_iterator(in_place_.end()));
      on_heap_ = true;
    }
    if (on_heap_) {
      spilled_.push_back(std::move(value));
    } else {
      in_place_[size_++] = std::move(value);
    }
  }

  [[nodiscard]] std::span<const ov::py::PyValue> view() const {
    if (on_heap_) return spilled_;
    return std::span<const ov::py::PyValue>(in_place_.data(), size_);
  }

 private:
  static constexpr std::size_t kInPlace = 8;  // more than most capabilities take
  std::array<ov::py::PyValue, kInPlace> in_place_;
  std::size_t size_ = 0;
  bool on_heap_;
  std::vector<ov::py::PyValue> spilled_;
};

}  // namespace ef
