// Replacement templates of sub: literal text with group references.
//
//   \1 \12        group 1, group 12 (at most two digits: '\123' is group 12 then '3')
//   \g<name>      a named group; \g<2> and \g<+2> a numbered one
//   \n \t \\ ...  line feed, tab, backslash (also \a \f \r \v)
//   \-            any other non-letter: kept as written, backslash included
// '\0' and '\g<0>' insert the whole match; a group that took no part inserts nothing.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "py/result.h"
#include "pyre/re_compile.h"
#include "pyre/re_engine.h"

namespace ov::pyre {

// A template read once against a pattern and expanded for every match.
class ReplacementTemplate {
 public:
  // Fails with Other "re.error: {}" carrying "bad escape \x" (any other ASCII
  // letter), "invalid group reference n", "unknown group name 'x'", "missing >"
  // or "missing <" ('>' right after '\g').
  static py::PyResult<ReplacementTemplate> parse(std::string_view tmpl, const RePattern& pattern);

  // Appends the replacement for one match of `text`.
  void expand(std::string_view text, std::span<const GroupSpan> groups, std::string& out) const;

 private:
  static constexpr uint32_t kLiteral = UINT32_MAX;
  struct Piece {
    uint32_t group;      // kLiteral for literal text
    size_t begin, end;   // the literal's bytes in literals_
  };
  void add_literal(std::string_view bytes);
  void add_group(uint32_t group) { pieces_.push_back({group, 0, 0}); }

  std::string literals_;
  std::vector<Piece> pieces_;
};

}  // namespace ov::pyre
