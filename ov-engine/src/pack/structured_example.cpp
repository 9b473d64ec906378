/*
 * Rewrites the call-like text of an example as JSON by slicing it, without building a JSON tree.
 * The key is cut out first, then a loop takes one name=value argument at a time from `rest` until
 * nothing but separators is left.
 */
#include "pack/structured_example.h"

namespace ov {

std::optional<std::string> request_of_structured_example(std::string_view example) {
  constexpr std::string_view kHead = "solve('";
  if (!example.starts_with(kHead) || !example.ends_with(")")) return std::nullopt;
  size_t key_end = example.find('\'', kHead.size());
  if (key_end == std::string_view::npos) return std::nullopt;
  std::string request = "{\"key\":\"" + std::string(example.substr(kHead.size(), key_end - kHead.size())) +
                        "\",\"inputs\":{";
  // Drops the key's closing quote and the final ")". For "solve('a')" the size is 10 and key_end
  // 8, so the length is 0 and "inputs" stays empty.
  std::string_view rest = example.substr(key_end + 1, example.size() - key_end - 2);
  bool first = true;
  while (!rest.empty()) {
    size_t name_start = rest.find_first_not_of(", ");
    if (name_start == std::string_view::npos) break;
    size_t eq = rest.find('=', name_start);
    if (eq == std::string_view::npos) return std::nullopt;
    std::string_view name = rest.substr(name_start, eq - name_start);
    size_t end = eq + 1;
    int depth = 0;
    bool quoted = false;
    // A comma ends the value only outside quotes and brackets, so b=[1, 2] stays whole.
    for (; end < rest.size(); ++end) {
      char c = rest[end];
      if (c == '\'') quoted = !quoted;
      if (quoted) continue;
      if (c == '[') ++depth;
      if (c == ']') --depth;
      if (depth == 0 && c == ',') break;
    }
    std::string value(rest.substr(eq + 1, end - eq - 1));
    for (char& c : value) {
      if (c == '\'') c = '"';
    }
    request += (first ? "\"" : ",\"") + std::string(name) + "\":" + value;
    first = false;
    rest = rest.substr(end);
  }
  return request + "}}";
}

}  // namespace ov
