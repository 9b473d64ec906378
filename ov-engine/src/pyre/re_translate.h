// Python pattern syntax to the pattern engine's (PCRE2) syntax. Only the
// constructs whose meaning differs are rewritten; everything else, classes,
// groups, look-around, back-references and inline flags, passes through.
#pragma once

#include <string>
#include <string_view>

#include "py/result.h"

namespace ov::pyre {

// The engine's text for a Python pattern:
//   a$     -> a(?:\z|(?=\n\z))   end of text, or before a final line feed
//   \Z     -> \z                 ('[\Z]' is left alone)
//   []a]   -> [\]a]              a ']' first in a class is a member
//   [a[b]  -> [a\[b]             '[' inside a class is a member
//   x{,3}  -> x{0,3}             the engine reads '{,m}' as literal text
//   x{a}   -> x\{a\}             a brace that opens no repetition is literal
// A trailing lone backslash fails with Other "re.error: bad escape (end of pattern)".
py::PyResult<std::string> translate_pattern(std::string_view python_pattern);

}  // namespace ov::pyre
