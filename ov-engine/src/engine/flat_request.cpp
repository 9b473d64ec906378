#include "engine/flat_request.h"

#include <algorithm>
#include <string>

#include "engine/input_value.h"
#include "json/json.h"

namespace ov {

namespace {

// Follows the request's parts and stops at the first one the flat shape does not allow;
// repeated names stop it too, because the tree keeps the last value at the first place.
class FlatRequestSink final : public json::EventSink {
 public:
  bool null() override { return scalar_member(); }
  bool boolean(bool) override { return scalar_member(); }
  bool number(std::string_view literal) override {
    if (place_ == Place::Inputs) return add_input(input_value_from_literal(literal));
    return scalar_member();
  }
  bool string(std::string_view text) override {
    switch (place_) {
      case Place::Inputs: return add_input(std::string(text));
      case Place::Top:
        if (member_ == Member::Key) request_.key = text;
        if (member_ == Member::Target) request_.target = std::string(text);
        return member_ != Member::Inputs;
      default: return false;
    }
  }
  bool key(std::string_view name) override {
    if (place_ == Place::Inputs) {
      pending_input_.assign(name);  // the reader's copy lasts only for this call
      return true;
    }
    member_ = name == "key" ? Member::Key
              : name == "target" ? Member::Target
              : name == "inputs" ? Member::Inputs
                                 : Member::Other;
    if (member_ == Member::Other) return true;
    const unsigned bit = 1u << static_cast<unsigned>(member_);
    if (seen_ & bit) return false;
    seen_ |= bit;
    return true;
  }
  bool start_object() override {
    if (place_ == Place::Before) {
      place_ = Place::Top;
      return true;
    }
    if (place_ == Place::Top && member_ == Member::Inputs) {
      place_ = Place::Inputs;
      request_.given.reserve(kUsualInputs);
      return true;
    }
    return false;
  }
  bool end_object() override {
    place_ = place_ == Place::Inputs ? Place::Top : Place::After;
    return true;
  }
  bool start_array() override { return false; }
  bool end_array() override { return false; }

  SolveRequest take() { return std::move(request_); }
  bool has_key() const { return (seen_ & (1u << static_cast<unsigned>(Member::Key))) != 0; }

 private:
  enum class Place { Before, Top, Inputs, After };
  static constexpr size_t kUsualInputs = 8;  // more than most capabilities take
  enum class Member : unsigned { Key, Target, Inputs, Other };

  // null, a boolean or a number: only as the value of a member the request does not read.
  bool scalar_member() const { return place_ == Place::Top && member_ == Member::Other; }

  bool add_input(InputValue value) {
    const bool repeated = std::any_of(request_.given.begin(), request_.given.end(),
                                      [&](const GivenInput& g) { return g.name == pending_input_; });
    if (repeated) return false;
    request_.given.push_back({std::move(pending_input_), std::move(value)});
    return true;
  }

  SolveRequest request_;
  Place place_ = Place::Before;
  Member member_ = Member::Other;
  unsigned seen_ = 0;
  std::string pending_input_;
};

}  // namespace

std::optional<SolveRequest> read_flat_solve_request(std::string_view text) {
  FlatRequestSink sink;
  // A request without "key" is for the tree reader to refuse.
  if (!json::read_events(text, sink) || !sink.has_key()) return std::nullopt;
  return sink.take();
}

}  // namespace ov
