// Lists and numbers written in a question, placed into a capability's list and scalar
// inputs by their units, their percent signs and the words around them.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "ask/reader_state.h"
#include "ask/reading_tools.h"
#include "ask/unit_list_readers.h"
#include "unicode/unicode.h"

namespace ov::ask {
namespace {

constexpr std::size_t kRunLimit = 2000;
constexpr float kListMargin = 1.25f;
constexpr float kNumberMargin = 1.5f;

std::size_t list_depth(const json::Value& v) {
  if (v.size() > 0 && v.items()[0].is_array()) return 1 + list_depth(v.items()[0]);
  return 1;
}

bool fits_list(const InputSpec& input, const json::Value& list) {
  const std::size_t depth = list_depth(list);
  if (input.type == "vector") return depth == 1;
  return (input.type == "matrix" || input.type == "edges") && depth == 2;
}

bool attached_percent(std::span<const QuestionToken> tokens, std::size_t p) {
  return p + 1 < tokens.size() && tokens[p + 1].source == "%";
}

// A run of at least 3 numbers separated by commas and a final "and": "5, 7, -2 and 4".
// A percent sign may follow each number ("5%, 2% and 4%"); it belongs to that item.
std::optional<StatedList> take_run(ReaderState& state, std::size_t p, std::size_t& after) {
  const auto tokens = state.tokens;
  std::vector<std::size_t> run{p};
  bool ended_by_and = false;
  while (!ended_by_and && run.size() < kRunLimit) {
    std::size_t q = run.back() + 1;
    if (attached_percent(tokens, run.back())) ++q;
    const bool comma = q < tokens.size() && tokens[q].source == ",";
    if (comma) ++q;
    const bool and_word = q < tokens.size() && tokens[q].text == "and";
    if (and_word) ++q;
    if (!comma && !and_word) break;
    if (q >= tokens.size() || tokens[q].kind != TokenKind::Number || state.used[q]) break;
    if (and_word) {
      std::size_t next = q + 1;
      if (attached_percent(tokens, q)) ++next;
      if (next < tokens.size() && tokens[next].source == ",") break;
      ended_by_and = true;
    }
    run.push_back(q);
  }
  if (run.size() < 3) return std::nullopt;
  StatedList list{p, json::Value::array(), {}};
  for (std::size_t k : run) {
    list.value.push_back(json::Value::from_double(tokens[k].number));
    list.percent_items.push_back(attached_percent(tokens, k));
    state.used[k] = true;
    if (attached_percent(tokens, k)) state.used[k + 1] = true;
  }
  after = run.back() + 1;
  return list;
}

// The list as the input takes it: items written with "%" are fractions of 100 unless the
// input counts in percent.
json::Value list_for_input(const StatedList& list, const InputSpec& input) {
  if (!percent_is_fraction(input) ||
      std::none_of(list.percent_items.begin(), list.percent_items.end(), [](bool b) { return b; })) {
    return list.value;
  }
  json::Value scaled = json::Value::array();
  for (std::size_t k = 0; k < list.value.size(); ++k) {
    const json::Value& item = list.value.items()[k];
    const std::optional<double> x = finite_number(item);
    scaled.push_back(list.percent_items[k] && x ? json::Value::from_double(*x / 100) : item);
  }
  return scaled;
}

std::vector<const InputSpec*> free_inputs(const ReaderState& state, InputClass cls) {
  std::vector<const InputSpec*> out;
  for (const InputSpec& input : state.procedure.inputs) {
    if (input_class(input) == cls && !state.has(input.symbol)) out.push_back(&input);
  }
  return out;
}

// Whether an input counts in the period ("term of the loan in years": 30 years) or, for
// a percent per period, is a rate over it ("annual interest rate": 5%/yr). "Payments per
// year" counts payments, not years.
bool counts_in(const InputSpec& input, Period period, bool rate) {
  static constexpr std::array<std::array<std::string_view, 3>, 6> kSpoken = {{
      {"", "", ""},
      {"years", "annual", "yearly"},
      {"months", "monthly", "monthly"},
      {"weeks", "weekly", "weekly"},
      {"days", "daily", "daily"},
      {"quarters", "quarterly", "quarterly"}}};
  const auto& spoken = kSpoken[static_cast<std::size_t>(period)];
  const std::string meaning = unicode::to_lower(input.meaning) + " " + input.symbol;
  const auto has = [&](std::string_view w) {
    return !w.empty() && meaning.find(w) != std::string::npos;
  };
  if (rate) return has(spoken[1]) || has(spoken[2]) || has(std::string(" per ") + std::string(spoken[0].substr(0, spoken[0].size() - 1)));
  return has(spoken[0]) && !has(std::string("per ") + std::string(spoken[0].substr(0, spoken[0].size() - 1)));
}

// A number written with its period goes to the inputs that count in it when the
// capability has one; otherwise it is read as any plain number.
bool period_decides(const ReaderState& state, const StatedNumber& n) {
  if (n.period == Period::None) return false;
  return std::any_of(state.procedure.inputs.begin(), state.procedure.inputs.end(),
                     [&](const InputSpec& i) { return counts_in(i, n.period, n.percent); });
}

// Whether an input takes a share, a rate or a percent: "6%" is never an amount, a price or
// a count of years.
bool takes_percent(const InputSpec& input) {
  static constexpr std::array<std::string_view, 17> kWords = {
      "decimal", "%",      "percent",  "rate",      "yield",     "return",
      "growth",  "share",  "fraction", "weight",    "deviation", "volatility",
      "probab",  "correl", "inflation", "elasticit", "coupon"};
  const std::string meaning = unicode::to_lower(input.meaning) + " " + input.symbol;
  return std::any_of(kWords.begin(), kWords.end(),
                     [&](std::string_view w) { return meaning.find(w) != std::string::npos; });
}

bool takes_decimal(const InputSpec& input) {
  const std::string meaning = unicode::to_lower(input.meaning);
  return meaning.find("decimal") != std::string::npos || meaning.find('%') != std::string::npos;
}

bool fits_number(const ReaderState& state, const StatedNumber& n, const InputSpec& input) {
  const units::Dimensions dim = state.kind_dimension(input);
  if (!units::is_dimensionless(dim)) return n.unit && n.unit->unit.dims == dim;
  if (n.percent && !takes_percent(input)) return false;
  // An input that takes a decimal fraction is not 1000: that is an amount.
  if (!n.percent && takes_decimal(input) && std::fabs(state.tokens[n.position].number) > 1.0) return false;
  if (period_decides(state, n)) {
    if (!counts_in(input, n.period, n.percent)) return false;
  } else if (n.unit && !units::is_dimensionless(n.unit->unit.dims)) {
    return false;
  }
  if (input.type == "integer") {
    const double x = state.tokens[n.position].number;
    return !n.percent && x == std::trunc(x);
  }
  return true;
}

InputValue number_value(const ReaderState& state, const StatedNumber& n, const InputSpec& input) {
  const QuestionToken& t = state.tokens[n.position];
  if (!units::is_dimensionless(state.kind_dimension(input))) {
    return InputValue(t.source + " " + n.unit->text);
  }
  if (n.percent && percent_is_fraction(input)) return InputValue(t.number / 100);
  if (input.type == "integer") {
    if (std::isnan(t.number)) return InputValue(std::int64_t{0});
    const double x = std::trunc(t.number);
    if (x >= 9.2233720368547758e18) return InputValue(std::numeric_limits<std::int64_t>::max());
    if (x <= -9.2233720368547758e18) return InputValue(std::numeric_limits<std::int64_t>::min());
    return InputValue(static_cast<std::int64_t>(x));
  }
  return InputValue(t.number);
}

WordSet output_word_set(const OutputSpec& output) {
  WordSet set = word_set_of(output.meaning);
  for (const std::string& piece : split_pieces(unicode::to_lower(output.symbol), '_')) {
    set.insert(normalize_word(piece));
  }
  return set;
}

// A percent that the words did not place goes to the one free input that takes a
// percent, when no other unplaced percent could go there too.
void place_sole_percents(const ReaderState& state, const std::vector<const StatedNumber*>& numbers,
                                const std::vector<const InputSpec*>& inputs, Assignment& assignment) {
  std::vector<std::pair<std::size_t, std::size_t>> found;
  std::vector<std::size_t> claims(inputs.size(), 0);
  for (std::size_t r : assignment.free_rows) {
    if (!numbers[r]->percent) continue;
    std::optional<std::size_t> only;
    std::size_t count = 0;
    for (std::size_t c : assignment.free_columns) {
      if (!fits_number(state, *numbers[r], *inputs[c])) continue;
      ++claims[c];
      only = c;
      ++count;
    }
    if (count == 1) found.emplace_back(r, *only);
  }
  for (const auto& [r, c] : found) {
    if (claims[c] != 1) continue;
    assignment.pairs.emplace_back(r, c);
    std::erase(assignment.free_rows, r);
    std::erase(assignment.free_columns, c);
  }
}

}  // namespace

void read_stated_lists(ReaderState& state) {
  const auto tokens = state.tokens;
  const bool list_input = std::any_of(state.procedure.inputs.begin(), state.procedure.inputs.end(),
                                      [](const InputSpec& i) { return input_class(i) == InputClass::List; });
  const auto pairs = std::count_if(tokens.begin(), tokens.end(), [](const QuestionToken& t) {
    return t.kind == TokenKind::List && t.source.starts_with('(');
  });
  for (std::size_t p = 0; p < tokens.size();) {
    const QuestionToken& t = tokens[p];
    if (t.kind == TokenKind::List && !state.used[p]) {
      if (t.source.starts_with('(') && pairs >= 2) {
        state.reading.doubts.push_back("points written as pairs are read only by a documented form");
      }
      if (auto list = read_list_literal(t.source)) {
        state.lists.push_back({p, std::move(*list), {}});
      } else {
        state.reading.doubts.push_back("a list that is not a list of numbers");
      }
      state.used[p] = true;
    } else if (t.kind == TokenKind::Number && !state.used[p] && list_input) {
      std::size_t after = 0;
      if (auto run = take_run(state, p, after)) {
        state.lists.push_back(std::move(*run));
        p = after;
        continue;
      }
    }
    ++p;
  }

  const std::vector<const InputSpec*> inputs = free_inputs(state, InputClass::List);
  if (state.lists.size() >= 2 && inputs.size() >= 2) {
    ScoreMatrix matrix(state.lists.size(), std::vector<float>(inputs.size(), 0.0f));
    bool evidence = false;
    for (std::size_t r = 0; r < state.lists.size(); ++r) {
      const auto context = span_context_words(tokens, state.lists[r].position, 0);
      for (std::size_t c = 0; c < inputs.size(); ++c) {
        if (!fits_list(*inputs[c], state.lists[r].value)) continue;
        matrix[r][c] = context_match_score(context, input_word_set(*inputs[c]), state.index.word_weight);
        evidence = evidence || matrix[r][c] > 0.0f;
      }
    }
    const Assignment assignment = assign_with_margin(matrix, kListMargin);
    if (assignment.free_rows.empty()) {
      for (const auto& [r, c] : assignment.pairs) {
        state.assign(inputs[c]->symbol, InputValue(list_for_input(state.lists[r], *inputs[c])));
      }
      return;
    }
    if (evidence) state.reading.doubts.push_back("which list is which is not clear from the words before them");
  }

  std::size_t k = 0;
  for (const StatedList& list : state.lists) {
    bool placed = false;
    while (k < inputs.size()) {
      if (fits_list(*inputs[k], list.value)) {
        state.assign(inputs[k]->symbol, InputValue(list_for_input(list, *inputs[k])));
        ++k;
        placed = true;
        break;
      }
      if (inputs[k]->required) break;
      ++k;
    }
    if (!placed) ++state.reading.unread;
  }
}

void read_stated_numbers(ReaderState& state) {
  const auto tokens = state.tokens;
  std::vector<const StatedNumber*> numbers;
  for (const StatedNumber& n : state.view.numbers()) {
    if (!n.exponent && !state.used[n.position]) numbers.push_back(&n);
  }
  const std::vector<const InputSpec*> inputs = free_inputs(state, InputClass::Scalar);
  ScoreMatrix matrix(numbers.size(), std::vector<float>(inputs.size(), 0.0f));
  for (std::size_t r = 0; r < numbers.size(); ++r) {
    for (std::size_t c = 0; c < inputs.size(); ++c) {
      if (!fits_number(state, *numbers[r], *inputs[c])) continue;
      matrix[r][c] = context_match_score(numbers[r]->context, input_word_set(*inputs[c]),
                                         state.index.word_weight);
      // The written period is itself evidence for the inputs that count in it.
      if (period_decides(state, *numbers[r])) matrix[r][c] = std::max(matrix[r][c], 1.0f);
    }
  }
  Assignment assignment = assign_with_margin(matrix, kNumberMargin);
  // Pairs appended after the words' own placement were placed because nothing else could
  // take them: the words before them may well name the result ("a perpetuity of 100").
  const std::size_t placed_by_words = assignment.pairs.size();
  place_sole_percents(state, numbers, inputs, assignment);

  std::vector<std::size_t> required_free;
  for (std::size_t c : assignment.free_columns) {
    if (inputs[c]->required) required_free.push_back(c);
  }
  if (assignment.free_rows.size() == 1 && required_free.size() == 1) {
    const std::size_t r = assignment.free_rows[0], c = required_free[0];
    const StatedNumber& n = *numbers[r];
    const InputSpec& input = *inputs[c];
    // Words that point at an input already filled ("grows to 2000" after "1000 grows")
    // are no evidence against the one input left.
    const bool no_evidence = std::all_of(
        assignment.free_columns.begin(), assignment.free_columns.end(),
        [&](std::size_t free) { return matrix[r][free] == 0.0f; });
    const bool plain = units::is_dimensionless(state.kind_dimension(input)) &&
                       fits_number(state, n, input);
    // The last number and the last required input belong together unless the words
    // point elsewhere: "a perpetuity of 100 a year at 5%" states the payment.
    if (no_evidence && plain) {
      assignment.pairs.emplace_back(r, c);
      assignment.free_rows.clear();
    }
  }

  for (std::size_t k = 0; k < placed_by_words; ++k) {
    const auto [r, c] = assignment.pairs[k];
    // "a 30-year mortgage" states the term, whatever the words before it.
    if (period_decides(state, *numbers[r])) continue;
    // A percent that only one input takes is that input whatever the words before it
    // say: "the effective rate of 6%" states the nominal rate.
    const StatedNumber& number = *numbers[r];
    if (number.percent && std::count_if(inputs.begin(), inputs.end(), [&](const InputSpec* i) {
          return fits_number(state, number, *i);
        }) == 1) {
      continue;
    }
    const float own = context_match_score(numbers[r]->context, input_word_set(*inputs[c]),
                                          state.index.word_weight);
    for (const OutputSpec& output : state.procedure.outputs) {
      if (context_match_score(numbers[r]->context, output_word_set(output), state.index.word_weight) > own) {
        state.reading.doubts.push_back("the words before " + tokens[numbers[r]->position].source +
                                       " describe a result, not " + inputs[c]->symbol);
        break;
      }
    }
  }
  for (const auto& [r, c] : assignment.pairs) {
    state.assign(inputs[c]->symbol, number_value(state, *numbers[r], *inputs[c]));
  }
  state.reading.unread += assignment.free_rows.size();
}

}  // namespace ov::ask
