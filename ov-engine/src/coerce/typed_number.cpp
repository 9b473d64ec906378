#include "coerce/typed_number.h"

#include <algorithm>

#include "coerce/parse_float_text.h"
#include "unicode/unicode.h"

namespace ov::coerce {

namespace {

constexpr char32_t kMinusSign = U'\u2212';

bool is_digit(char32_t c) { return c >= '0' && c <= '9'; }
bool is_ascii_letter(char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }

// Walks the marks before the digits: white space, one sign and one currency sign.
class Marks {
 public:
  explicit Marks(std::string_view text) : text_(text) {}

  void skip_blanks() {
    while (pos_ < text_.size()) {
      std::size_t next = pos_;
      if (!unicode::is_white_space(unicode::decode_next(text_, next))) return;
      pos_ = next;
    }
  }

  void take_sign() {
    if (signed_ || pos_ >= text_.size()) return;
    std::size_t next = pos_;
    const char32_t c = unicode::decode_next(text_, next);
    if (c != '+' && c != '-' && c != kMinusSign) return;
    signed_ = true;
    negative_ = c != '+';
    pos_ = next;
    skip_blanks();
  }

  void take_currency() {
    if (pos_ >= text_.size()) return;
    std::size_t next = pos_;
    if (!unicode::is_currency_symbol(unicode::decode_next(text_, next))) return;
    currency_ = true;
    pos_ = next;
    skip_blanks();
  }

  [[nodiscard]] std::string_view rest() const { return text_.substr(pos_); }
  [[nodiscard]] bool negative() const { return negative_; }
  [[nodiscard]] bool currency() const { return currency_; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  bool signed_ = false, negative_ = false, currency_ = false;
};

// The marks that may group the digits of a whole part in threes; one number uses one kind.
enum class GroupMark : std::uint8_t { Comma, Blank, Underscore };

std::optional<GroupMark> group_mark(char32_t c) {
  if (c == ',') return GroupMark::Comma;
  if (c == '_') return GroupMark::Underscore;
  if (unicode::is_white_space(c)) return GroupMark::Blank;
  return std::nullopt;
}

// The digits of a whole part grouped in threes by one kind of mark (a comma, a single
// blank of any kind, or Python's underscore): "12,500", "250 000" and "1_000" give their
// digits; "1,5", "1,,000", "1, 000", "1,000 000", "1_2" and a first group that starts
// with 0 ("0,123", a decimal comma) give a Grouping fault, other characters NotANumber.
// A whole part without marks comes back as it stands.
std::variant<std::string, NumberFault> ungrouped(std::string_view whole) {
  std::string digits;
  std::string group;
  std::optional<GroupMark> mark;  // once one is seen
  bool first_group = true;
  auto close_group = [&]() -> bool {
    const bool fits = first_group ? !group.empty() && group.size() <= 3 && group[0] != '0'
                                  : group.size() == 3;
    first_group = false;
    digits += group;
    group.clear();
    return fits;
  };
  for (std::size_t pos = 0; pos < whole.size();) {
    const char32_t c = unicode::decode_next(whole, pos);
    if (is_digit(c)) {
      group += static_cast<char>(c);
      continue;
    }
    const std::optional<GroupMark> this_mark = group_mark(c);
    if (!this_mark) return NumberFault::NotANumber;
    if (mark && *mark != *this_mark) return NumberFault::Grouping;
    mark = this_mark;
    if (!close_group()) return NumberFault::Grouping;
  }
  if (!mark) return std::string(whole);
  if (!close_group()) return NumberFault::Grouping;
  return digits;
}

bool has_grouping_mark(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    if (group_mark(unicode::decode_next(text, pos))) return true;
  }
  return false;
}

}  // namespace

TypedNumberReading read_typed_number(std::string_view text, bool percent_taken) {
  std::string_view t = unicode::trim_white_space(text);
  const bool percent = t.ends_with('%');
  if (percent) t = unicode::trim_white_space(t.substr(0, t.size() - 1));
  Marks marks(t);
  marks.take_sign();
  marks.take_currency();
  marks.take_sign();
  const std::string_view body = marks.rest();
  if (body.empty() || (percent && marks.currency())) return NumberFault::NotANumber;
  // The words inf, infinity and nan, as float() reads them; never with a mark.
  if (is_ascii_letter(body[0])) {
    std::optional<double> word = percent || marks.currency()
                                     ? std::nullopt
                                     : parse_float_text((marks.negative() ? "-" : "") + std::string(body));
    if (!word) return NumberFault::NotANumber;
    return TypedNumber{*word, std::string(body), false};
  }

  // Only the whole part, up to the fraction or exponent, may be grouped.
  const std::size_t whole_end = std::min(body.find_first_of(".eE"), body.size());
  const std::string_view tail = body.substr(whole_end);
  std::variant<std::string, NumberFault> whole = ungrouped(body.substr(0, whole_end));
  if (const NumberFault* fault = std::get_if<NumberFault>(&whole)) return *fault;
  if (has_grouping_mark(tail)) return NumberFault::Grouping;
  if (percent && tail.find_first_of("eE") != std::string_view::npos) return NumberFault::NotANumber;

  std::string plain = (marks.negative() ? "-" : "") + std::get<std::string>(whole) + std::string(tail);
  // Hundredths as a shifted exponent, so that "0.07%" is the double nearest 7e-4.
  std::optional<double> value = parse_float_text(percent ? plain + "e-2" : plain);
  if (!value) return NumberFault::NotANumber;
  if (percent && !percent_taken) return NumberFault::Percent;
  if (std::optional<num::Beyond> beyond = num::beyond_doubles(plain, *value)) {
    return *beyond == num::Beyond::Large ? NumberFault::TooLarge : NumberFault::TooSmall;
  }
  return TypedNumber{*value, std::move(plain), percent};
}

std::string number_fault_message(NumberFault fault, std::string_view symbol, std::string_view repr,
                                 std::string_view written) {
  const std::string subject = std::string(symbol) + ": " + std::string(repr);
  switch (fault) {
    case NumberFault::NotANumber: return subject + " is not a number";
    case NumberFault::Grouping:
      return subject +
             " is not a number: commas and blanks inside a number group its digits in threes "
             "(12,500 or 12 500), and its decimal mark is a point (1.5)";
    case NumberFault::Percent:
      return subject + " is a percentage, but " + std::string(symbol) +
             " is not a rate or a share: write it without the % sign";
    case NumberFault::TooLarge:
    case NumberFault::TooSmall: {
      const std::string_view number = unicode::trim_white_space(written);
      return std::string(symbol) + ": " +
             num::beyond_doubles_text(number, fault == NumberFault::TooLarge ? num::Beyond::Large
                                                                            : num::Beyond::Small);
    }
  }
  return subject + " is not a number";
}

}  // namespace ov::coerce
