// The coerced inputs of one procedure call by name, in the order they were first given.
// A call has a handful of inputs, so a flat list searched in order costs less than a
// hash table (no node per input, no hashing) and keeps a stable order.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "coerce/coerced_input.h"

namespace ov {

class CoercedInputs {
 public:
  using Entry = std::pair<std::string, CoercedInput>;
  using iterator = std::vector<Entry>::iterator;
  using const_iterator = std::vector<Entry>::const_iterator;

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void reserve(std::size_t count) { entries_.reserve(count); }

  const_iterator find(std::string_view name) const {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->first == name) return it;
    }
    return entries_.end();
  }
  iterator find(std::string_view name) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->first == name) return it;
    }
    return entries_.end();
  }
  bool contains(std::string_view name) const { return find(name) != end(); }

  // Throws std::out_of_range for a name that is not there.
  const CoercedInput& at(std::string_view name) const {
    const_iterator found = find(name);
    if (found == end()) throw std::out_of_range("no input of that name");
    return found->second;
  }

  // Sets the input `name`; one given again keeps the place it was first given at.
  void insert_or_assign(std::string_view name, CoercedInput value) {
    if (iterator found = find(name); found != end()) {
      found->second = std::move(value);
    } else {
      entries_.emplace_back(std::string(name), std::move(value));
    }
  }

 private:
  std::vector<Entry> entries_;
};

}  // namespace ov
