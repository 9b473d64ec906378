// Character classes beyond ASCII, answered by ICU's property tables.
#include <unicode/uchar.h>

#include "unicode/unicode.h"

namespace ov::unicode::detail {

bool is_white_space_beyond_ascii(char32_t c) { return u_isUWhiteSpace(static_cast<UChar32>(c)); }

bool is_alphabetic_beyond_ascii(char32_t c) { return u_isUAlphabetic(static_cast<UChar32>(c)); }

bool is_lowercase_beyond_ascii(char32_t c) { return u_isULowercase(static_cast<UChar32>(c)); }

bool is_uppercase_beyond_ascii(char32_t c) { return u_isUUppercase(static_cast<UChar32>(c)); }

bool is_numeric_beyond_ascii(char32_t c) {
  return (U_GET_GC_MASK(static_cast<UChar32>(c)) & U_GC_N_MASK) != 0;
}

bool is_currency_symbol_beyond_ascii(char32_t c) {
  return u_charType(static_cast<UChar32>(c)) == U_CURRENCY_SYMBOL;
}

bool is_unprintable_beyond_ascii(char32_t c) {
  constexpr uint32_t kUnprintable = U_GC_CC_MASK | U_GC_CF_MASK | U_GC_ZL_MASK | U_GC_ZP_MASK |
                                    U_GC_CO_MASK | U_GC_CS_MASK | U_GC_CN_MASK;
  return (U_GET_GC_MASK(static_cast<UChar32>(c)) & kUnprintable) != 0;
}

}  // namespace ov::unicode::detail
