// Object bodies: members in insertion order, with a hash index once the object grows past a
// few members. The index holds member positions, not names, so it survives the member vector
// reallocating (short names live inside the std::string and move with it).
#include "json/json.h"

#include <bit>
#include <functional>

namespace ov::json::detail {

namespace {

// Below this many members a linear scan is as fast as hashing and costs no memory.
constexpr std::size_t kIndexFrom = 8;

constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);

std::size_t hash_name(std::string_view name) noexcept { return std::hash<std::string_view>{}(name); }

}  // namespace

// Open addressing with linear probing; a slot holds position + 1, 0 when empty. Load factor
// stays at most one half. Members are never removed, so there are no tombstones.
class MemberIndex {
 public:
  explicit MemberIndex(std::span<const Member> members) { rebuild(members, members.size()); }

  [[nodiscard]] std::size_t find(std::span<const Member> members,
                                 std::string_view name) const noexcept {
    for (std::size_t slot = hash_name(name) & mask(); slots_[slot] != 0; slot = (slot + 1) & mask()) {
      const std::size_t position = slots_[slot] - 1;
      if (members[position].name == name) return position;
    }
    return kAbsent;
  }

  // Registers members.back(), which must be a new name.
  void add_last(std::span<const Member> members) {
    if (members.size() * 2 > slots_.size()) {
      rebuild(members, members.size() * 2);
      return;
    }
    insert(members.back().name, members.size() - 1);
  }

 private:
  std::size_t mask() const noexcept { return slots_.size() - 1; }

  void rebuild(std::span<const Member> members, std::size_t capacity) {
    slots_.assign(std::bit_ceil(capacity * 2), 0);
    for (std::size_t i = 0; i < members.size(); ++i) insert(members[i].name, i);
  }

  void insert(std::string_view name, std::size_t position) noexcept {
    std::size_t slot = hash_name(name) & mask();
    while (slots_[slot] != 0) slot = (slot + 1) & mask();
    slots_[slot] = static_cast<std::uint32_t>(position + 1);
  }

  std::vector<std::uint32_t> slots_;
};

ObjectBody::ObjectBody() noexcept = default;

ObjectBody::ObjectBody(const ObjectBody& other)
    : members_(other.members_),
      index_(other.index_ ? std::make_unique<MemberIndex>(*other.index_) : nullptr) {}

ObjectBody::ObjectBody(ObjectBody&& other) noexcept = default;

ObjectBody::~ObjectBody() = default;

std::span<const Member> ObjectBody::members() const noexcept { return members_; }

std::span<Member> ObjectBody::members() noexcept { return members_; }

std::size_t ObjectBody::position_of(std::string_view name) const noexcept {
  if (index_) return index_->find(members_, name);
  for (std::size_t i = 0; i < members_.size(); ++i) {
    if (members_[i].name == name) return i;
  }
  return kAbsent;
}

const Member* ObjectBody::find(std::string_view name) const noexcept {
  const std::size_t position = position_of(name);
  return position == kAbsent ? nullptr : &members_[position];
}

Value& ObjectBody::set(std::string name, Value value) {
  if (const std::size_t position = position_of(name); position != kAbsent) {
    return members_[position].value = std::move(value);
  }
  if (members_.empty()) members_.reserve(4);  // requests and records: a few members each
  members_.push_back(Member{std::move(name), std::move(value)});
  if (index_) {
    index_->add_last(members_);
  } else if (members_.size() > kIndexFrom) {
    index_ = std::make_unique<MemberIndex>(members_);
  }
  return members_.back().value;
}

void ObjectBody::clear() noexcept {
  members_.clear();
  index_.reset();
}

}  // namespace ov::json::detail
