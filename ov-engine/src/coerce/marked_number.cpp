#include "coerce/marked_number.h"

#include <string>

#include "coerce/parse_float_text.h"
#include "unicode/unicode.h"

namespace ov::coerce {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Takes one "+" or "-" from the front of `text` into `sign`, unless a sign was taken
// already.
void take_sign(std::string_view& text, std::string& sign) {
  if (sign.empty() && !text.empty() && (text[0] == '+' || text[0] == '-')) {
    sign = text.substr(0, 1);
    text.remove_prefix(1);
  }
}

// Takes one currency sign from the front of `text`; false when there is none.
bool take_currency(std::string_view& text) {
  std::size_t after = 0;
  if (text.empty() || !unicode::is_currency_symbol(unicode::decode_next(text, after))) return false;
  text.remove_prefix(after);
  return true;
}

// The whole part with its group commas dropped, when it is grouped in threes after a
// first group of one to three digits ("1,234,567"); the text as it stands when it has
// no comma; nothing for commas anywhere else.
std::optional<std::string> ungrouped(std::string_view whole, bool& grouped) {
  const std::size_t first_comma = whole.find(',');
  if (first_comma == std::string_view::npos) return std::string(whole);
  if (first_comma == 0 || first_comma > 3) return std::nullopt;
  std::string digits(whole.substr(0, first_comma));
  for (std::size_t at = first_comma; at < whole.size(); at += 4) {
    if (whole[at] != ',' || at + 4 > whole.size()) return std::nullopt;
    const std::string_view group = whole.substr(at + 1, 3);
    for (char c : group) {
      if (!is_digit(c)) return std::nullopt;
    }
    digits += group;
  }
  grouped = true;
  return digits;
}

}  // namespace

std::optional<double> read_marked_number(std::string_view text) {
  std::string sign;
  take_sign(text, sign);
  const bool currency = take_currency(text);
  take_sign(text, sign);
  const bool percent = !text.empty() && text.back() == '%';
  if (percent) text.remove_suffix(1);

  // The whole part runs up to the fraction or the exponent; only it may hold commas.
  const std::size_t whole_end = text.find_first_of(".eE");
  const std::string_view rest = whole_end == std::string_view::npos ? std::string_view() : text.substr(whole_end);
  bool grouped = false;
  std::optional<std::string> whole = ungrouped(text.substr(0, text.size() - rest.size()), grouped);
  if (!whole || !(currency || grouped || percent) || (currency && percent)) return std::nullopt;
  if (rest.find_first_of(",_") != std::string_view::npos || whole->find('_') != std::string::npos) {
    return std::nullopt;
  }
  std::string plain = *whole + std::string(rest);
  if (plain.empty() || plain[0] == '+' || plain[0] == '-') return std::nullopt;  // a sign was doubled
  if (percent) {
    // Hundredths as a shifted exponent: the result is the double nearest the decimal.
    if (rest.find_first_of("eE") != std::string_view::npos) return std::nullopt;
    plain += "e-2";
  }
  for (char c : plain) {
    if (!is_digit(c) && c != '.' && c != 'e' && c != 'E' && c != '+' && c != '-') return std::nullopt;
  }
  return parse_float_text(sign + plain);
}

}  // namespace ov::coerce
