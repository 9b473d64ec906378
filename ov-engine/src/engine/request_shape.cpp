/*
 * Checks a parsed request from the outside in, first the value itself, then "key", then "inputs",
 * and words the first mismatch it meets. Each fault ends with the same example of a well-formed
 * request.
 */
#include "engine/request_shape.h"

namespace ov {

namespace {

constexpr const char* kRequestForm =
    "a request is a JSON object such as {\"key\": \"<capability>\", \"inputs\": {\"<input>\": "
    "<value>, ...}}";

std::string kind_words(const json::Value& v) {
  switch (v.kind()) {
    case json::Kind::Null: return "null";
    case json::Kind::Bool: return *v.as_bool() ? "true" : "false";
    case json::Kind::Number: return "a number";
    case json::Kind::String: return "a text";
    case json::Kind::Array: return "a list";
    case json::Kind::Object: return "an object";
  }
  return "a value";
}

}  // namespace

std::optional<std::string> request_shape_refusal(const json::Value& request) {
  std::string fault;
  if (!request.is_object()) {
    fault = "this is not a solve request but " + kind_words(request);
  } else if (const json::Value* key = request.find("key"); key == nullptr) {
    // The later branches can use `key` without a null test, because a name declared in an if
    // condition stays in scope through the else branches.
    fault = "the request has no \"key\" naming the capability";
  } else if (!key->is_string()) {
    fault = "the request's \"key\" is " + kind_words(*key) + ", not a capability's name in quotes";
  } else if (const json::Value* inputs = request.find("inputs");
             inputs != nullptr && !inputs->is_null() && !inputs->is_object() && !inputs->is_array()) {
    fault = "the request's \"inputs\" is " + kind_words(*inputs) +
            ", not an object of input names and values";
  } else {
    // Absent and null inputs end here too. The elements of a list are not looked at, so "inputs":
    // [1, 2] passes.
    return std::nullopt;
  }
  return fault + "; " + kRequestForm;
}

}  // namespace ov
