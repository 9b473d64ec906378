// Full case mapping through ICU, straight on UTF-8 (no UTF-16 round trip). The
// root locale ("") keeps the results independent of the process's locale; a null
// locale would pick up tr/az/lt rules from the environment. ICU copies ill-formed
// bytes through unchanged.
#include <unicode/bytestream.h>
#include <unicode/casemap.h>

#include <climits>

#include "support/defect.h"
#include "unicode/unicode.h"

namespace ov::unicode {

namespace {

constexpr const char* kRootLocale = "";

using IcuCaseMapping = void (*)(const char*, uint32_t, icu::StringPiece, icu::ByteSink&,
                                icu::Edits*, UErrorCode&);

void append_mapped(std::string& out, std::string_view text, IcuCaseMapping mapping) {
  if (text.size() > static_cast<std::size_t>(INT32_MAX)) {
    internal_defect("case mapping: text longer than 2 GiB");
  }
  icu::StringByteSink<std::string> sink(&out);
  UErrorCode status = U_ZERO_ERROR;
  mapping(kRootLocale, 0, icu::StringPiece(text.data(), static_cast<int32_t>(text.size())), sink,
          nullptr, status);
  if (U_FAILURE(status)) internal_defect(std::string("case mapping: ") + u_errorName(status));
}

std::string mapped(std::string_view text, IcuCaseMapping mapping, char (*ascii)(char)) {
  std::string out;
  out.reserve(text.size());
  if (is_ascii(text)) {
    for (char ch : text) out.push_back(ascii(ch));
  } else {
    append_mapped(out, text, mapping);
  }
  return out;
}

char ascii_upper(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 32) : ch; }
char ascii_lower(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch + 32) : ch; }

}  // namespace

std::string to_upper(std::string_view text) {
  return mapped(text, &icu::CaseMap::utf8ToUpper, ascii_upper);
}

std::string to_lower(std::string_view text) {
  return mapped(text, &icu::CaseMap::utf8ToLower, ascii_lower);
}

// Lower-casing the rest on its own would lose the final-sigma context ("ΑΣ" must
// give "Ας", not "Ασ"). So the whole text is lower-cased and the first character's
// share cut off: that share is the first character's lower-case mapping alone,
// because at the start of a text no rule looks at the characters after it (final
// sigma needs a cased letter before the sigma).
std::string upper_first_lower_rest(std::string_view text) {
  if (text.empty()) return {};
  std::size_t first_end = 0;
  decode_next(text, first_end);
  const std::string_view first = text.substr(0, first_end);
  std::string out = to_upper(first);
  const std::size_t first_lower_size = to_lower(first).size();
  const std::string lowered = to_lower(text);
  out.append(lowered, first_lower_size);
  return out;
}

}  // namespace ov::unicode
