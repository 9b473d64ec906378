// A list of package records in document order whose records may be read from their JSON
// text only when first asked for: a program that needs three procedures of a hundred then
// never builds the other ninety-seven. A record is read once, by whichever thread asks
// first, under the list's lock; afterwards asking costs one acquire load, no lock. (One
// lock rather than a once flag per record: glibc ends every call_once with a futex wake,
// a system call per record when a walk reads them all.)
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "json/json.h"

namespace ov {

template <class T>
class RecordList {
 public:
  // Turns one record's JSON text into the record. It may only fail as an internal defect:
  // the text was checked when the package loaded.
  using Reader = T (*)(std::string_view record_text);

  RecordList() = default;
  // Records already read, as a package made in code has them.
  explicit RecordList(std::vector<T> records) : records_(std::move(records)) {}
  // A copy has every record read.
  RecordList(const RecordList& other) {
    const std::span<const T> records = other.all();
    records_.assign(records.begin(), records.end());
  }
  RecordList& operator=(const RecordList& other) {
    if (this != &other) *this = RecordList(other);
    return *this;
  }
  RecordList(RecordList&&) noexcept = default;
  RecordList& operator=(RecordList&&) noexcept = default;
  ~RecordList() = default;

  // Records read on first use from text[item.begin, item.end), where `text` stays valid for
  // the life of the list (the program's own data).
  static RecordList deferred(std::string_view lasting_text, std::vector<json::SkimmedItem> items,
                             Reader read) {
    return RecordList(
        std::make_unique<Source>(std::string(), lasting_text, std::move(items), read));
  }
  // The same over a text that may not outlive the list: the part the items span is copied.
  static RecordList deferred_copy(std::string_view text, std::vector<json::SkimmedItem> items,
                                  Reader read) {
    if (items.empty()) return RecordList();
    const std::size_t from = items.front().begin;
    std::string copy(text.substr(from, items.back().end - from));
    for (json::SkimmedItem& item : items) {
      item.begin -= from;
      item.end -= from;
    }
    return RecordList(
        std::make_unique<Source>(std::move(copy), std::string_view(), std::move(items), read));
  }

  [[nodiscard]] std::size_t size() const noexcept { return records_.size(); }
  [[nodiscard]] bool empty() const noexcept { return records_.empty(); }

  // The record at `i` (< size()), read first when it has not been.
  [[nodiscard]] const T& operator[](std::size_t i) const {
    if (source_ != nullptr && !source_->read[i].load(std::memory_order_acquire)) read_once(i);
    return records_[i];
  }
  [[nodiscard]] const T& at(std::size_t i) const {
    if (i >= size()) throw std::out_of_range("no record " + std::to_string(i));
    return (*this)[i];
  }

  // Every record, each read first when it has not been.
  [[nodiscard]] std::span<const T> all() const {
    if (source_ != nullptr && !source_->all_read.load(std::memory_order_acquire)) {
      std::lock_guard lock(source_->reading);
      for (std::size_t i = 0; i < records_.size(); ++i) read_locked(i);
      source_->all_read.store(true, std::memory_order_release);
    }
    return records_;
  }
  [[nodiscard]] const T* begin() const { return all().data(); }
  [[nodiscard]] const T* end() const { return begin() + size(); }

 private:
  // Where unread records come from. Held by pointer: its lock and flags do not move, so
  // neither may it.
  struct Source {
    Source(std::string owned_text, std::string_view lasting_text,
           std::vector<json::SkimmedItem> record_items, Reader reader)
        : owned(std::move(owned_text)),
          text(owned.empty() ? lasting_text : std::string_view(owned)),
          items(std::move(record_items)),
          read_record(reader),
          read(std::make_unique<std::atomic<bool>[]>(items.size())) {}

    std::string owned;      // a copy of the records' text, when the text does not last
    std::string_view text;  // the owned copy or the lasting text
    std::vector<json::SkimmedItem> items;
    Reader read_record;
    std::mutex reading;                         // held while a record is read
    std::unique_ptr<std::atomic<bool>[]> read;  // per record: its slot holds it
    std::atomic<bool> all_read{false};
  };

  explicit RecordList(std::unique_ptr<Source> source)
      : records_(source->items.size()), source_(std::move(source)) {}

  void read_once(std::size_t i) const {
    std::lock_guard lock(source_->reading);
    read_locked(i);
  }

  // With the lock held. A reader that fails (an internal defect) leaves the record unread.
  void read_locked(std::size_t i) const {
    if (source_->read[i].load(std::memory_order_relaxed)) return;
    const json::SkimmedItem& item = source_->items[i];
    records_[i] = source_->read_record(source_->text.substr(item.begin, item.end - item.begin));
    source_->read[i].store(true, std::memory_order_release);
  }

  // Slots for every record from the start; a slot is written once, under the lock, and
  // never moves, so readers of other records are never disturbed.
  mutable std::vector<T> records_;
  std::unique_ptr<Source> source_;  // null when every record was read from the start
};

}  // namespace ov
