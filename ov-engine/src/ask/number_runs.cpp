// Runs of numbers written in a question ("5, 7, -2 and 4", "from 200 to 210 then to 225",
// "Year 0: -250, Year 1: 80") taken as lists, and a list as an input takes it.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>

#include "ask/list_inputs.h"
#include "ask/list_times.h"
#include "ask/reading_tools.h"
#include "ask/word_stems.h"
#include "num/decimal_shift.h"
#include "unicode/unicode.h"

namespace ov::ask {
namespace {

constexpr std::size_t kRunLimit = 2000;
constexpr std::string_view kApart = " ";  // items parted by nothing but blanks
constexpr std::size_t kLeastRunApart = 3;  // "5 10" is no list, "5 10 15" may be

// Whether the words right before a run say its items are percents: "returns (%): 2.1, -4.5",
// "returns in percent were 2.1, -4.5", "(in %)", "% chg: 2.1, -4.5"; if so, the words after the
// sign that name what changed ("chg"), an empty span where there are none.
std::optional<TokenSpan> percent_heading_before(std::span<const QuestionToken> tokens, std::size_t p) {
  static constexpr std::string_view kJoins[] = {"are", "were", "is", "was", ":", "="};
  // A percent sign of no number: "at 5%: -100, 50, 60" writes a rate before the list.
  const auto percent_at = [&](std::size_t k) {
    const bool after_number = k > 0 && tokens[k - 1].kind == TokenKind::Number;
    return k < tokens.size() && !after_number &&
           (tokens[k].source == "%" || tokens[k].text == "percent" || tokens[k].text == "pct");
  };
  std::size_t k = p;
  while (k > 0 && is_one_of(tokens[k - 1].source, kJoins)) --k;
  // "yields (%), newest last: ...": a few words on the order of the items may follow the heading.
  constexpr std::size_t kOrderWords = 4;
  for (std::size_t w = k; w > 2 && k - w < kOrderWords && tokens[w - 1].kind == TokenKind::Word; --w) {
    if (is_symbol(tokens[w - 2], ",") && is_symbol(tokens[w - 3], ")")) {
      k = w - 2;
      break;
    }
  }
  const bool bracketed = k > 0 && is_symbol(tokens[k - 1], ")");
  if (bracketed) --k;
  // "weekly % chg: 2.1, -1.4": a word or two naming what changes may follow the sign.
  constexpr std::size_t kWordsAfterSign = 2;
  TokenSpan naming{k, k};
  for (std::size_t w = 1; !bracketed && w <= kWordsAfterSign && k > w && tokens[k - w].kind == TokenKind::Word; ++w) {
    if (tokens[k - w - 1].source == "%" && percent_at(k - w - 1)) {
      k -= w;
      naming.first = k;
      break;
    }
  }
  if (k == 0 || !percent_at(k - 1)) return std::nullopt;
  --k;
  if (k > 0 && word_at(tokens, k - 1, "in")) --k;
  if (bracketed && !(k > 0 && is_symbol(tokens[k - 1], "("))) return std::nullopt;
  return naming;
}

// Whether a percent sign in brackets right after the run's last item says its items are percents:
// "12.4, -3.1, 18.7 (%)".
bool percent_trailer_after(std::span<const QuestionToken> tokens, std::size_t last) {
  return last + 3 < tokens.size() && is_symbol(tokens[last + 1], "(") && tokens[last + 2].source == "%" &&
         is_symbol(tokens[last + 3], ")");
}

// Whether the run's items share the percent written on its last item: all others bare and the
// last after "and", with no noun of its own after it ("and 5% interest"); or on its first and
// last items alone, the bare ones between. Bare items beyond 100 are no percents ("-1000, 300 and 8%").
bool shares_one_percent(std::span<const QuestionToken> tokens, const std::vector<std::size_t>& run, bool ended_by_and) {
  constexpr double kMostPercent = 100;
  if (run.size() < 2 || !percent_follows(tokens, run.back())) return false;
  const auto bare = [&](std::size_t k) { return !percent_follows(tokens, k) && std::fabs(tokens[k].number) <= kMostPercent; };
  const auto middle = std::span(run).subspan(1, run.size() - 2);
  if (percent_follows(tokens, run.front())) return run.size() >= 3 && std::ranges::all_of(middle, bare);
  const std::size_t after = value_end(tokens, run.back());
  return ended_by_and && std::ranges::all_of(middle, bare) && !substance_at(tokens, after);
}

}  // namespace

std::optional<IndexedLabel> indexed_label(std::string_view word) {
  constexpr std::size_t kMostLetters = 3, kMostDigits = 3;
  const std::size_t digits = word.find_first_of("0123456789");
  if (digits == 0 || digits == std::string_view::npos || digits > kMostLetters || word.size() - digits > kMostDigits) {
    return std::nullopt;
  }
  const std::string_view letters = word.substr(0, digits), index = word.substr(digits);
  const bool alike = std::ranges::all_of(letters, [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }) &&
                     std::ranges::all_of(index, [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
  if (!alike) return std::nullopt;
  return IndexedLabel{unicode::to_lower(letters), std::stod(std::string(index))};
}

bool fits_list(const InputSpec& input, const json::Value& list) {
  const std::size_t depth = list_depth(list);
  if (input.type == "vector") return depth == 1;
  return (input.type == "matrix" || input.type == "edges") && depth == 2;
}

std::optional<StatedList> take_number_run(const ReaderState& state, WordLedger& ledger, std::size_t p,
                                          std::size_t least, std::size_t& after) {
  const auto tokens = state.tokens;
  std::vector<std::size_t> run{p};
  bool ended_by_and = false;
  // The items are parted by commas, or all by semicolons, by bars or by slashes written apart: "0.1 / 0.6".
  const auto parts_items = [&](std::size_t q, std::string_view separator) {
    return q < tokens.size() && tokens[q].source == separator && (separator != "/" || tokens[q].space_before);
  };
  std::optional<std::string_view> separator;
  // A chain leads on to each value: "180 → 189 → 201"; after "from" also "to": "from 200 to 210 then to 225".
  const bool from = p > 0 && tokens[p - 1].text == "from";
  const auto leads_on = [&](std::size_t q) {
    return q < tokens.size() && (tokens[q].text == "then" || tokens[q].source == "→" || tokens[q].source == ">" ||
                                 (from && tokens[q].text == "to"));
  };
  bool chained = false;
  // "1% this year and 2% next year", "100 in 2019, 103 in 2020": a moment after each item says
  // when it holds.
  const auto calendar_year_at = [&](std::size_t q) {
    const StatedNumber* year = state.view.number_at(q);
    return word_at(tokens, q - 1, "in") && year != nullptr && year->calendar_year;
  };
  const auto moment_at = [&](std::size_t q) -> std::size_t {
    const bool which = word_among(tokens, q, {"this", "next"});
    if (which && q + 1 < tokens.size() && state.terms().period_of_word(tokens[q + 1].text) != Period::None) return 2;
    return calendar_year_at(q + 1) ? 2 : 0;
  };
  std::vector<std::size_t> moments;  // the tokens of the moments read
  // "12k yr1, 15k yr2": a period's name joined to its number after each item says which it is.
  const auto period_label_at = [&](std::size_t q) {
    if (q >= tokens.size() || tokens[q].kind != TokenKind::Word) return false;
    const std::optional<IndexedLabel> label = indexed_label(tokens[q].source);
    return label && state.terms().period_of_word(label->first) != Period::None;
  };
  std::vector<std::size_t> labels_after;
  // "Year 0: -250, Year 1 = 80" or "CF0 = -250, CF1 = 80", "q60 = 0.01, q61 = 0.012", "t0 -800,
  // t1 250": each item after its time or an index as a label; the label's tokens at q.
  const auto time_label_at = [&](std::size_t q) -> std::size_t {
    // "2019: 108.2; 2020: 109.4", "2019 108.2, 2020 109.4": a calendar year before its item.
    if (const StatedNumber* year = state.view.number_at(q); year != nullptr && year->calendar_year) {
      const std::size_t n = q + 1 < tokens.size() && is_symbol(tokens[q + 1], ":") ? 2 : 1;
      const StatedNumber* item = state.view.number_at(q + n);
      return item != nullptr && !item->calendar_year ? n : 0;
    }
    if (q + 2 >= tokens.size() || tokens[q].kind != TokenKind::Word) return 0;
    if (indexed_label(tokens[q].source) && (is_symbol(tokens[q + 1], "=") || is_symbol(tokens[q + 1], ":"))) {
      return tokens[q + 2].kind == TokenKind::Number ? 2 : 0;
    }
    // "t0 -800, t1 250": the index's label written right before its item.
    if (indexed_label(tokens[q].source) && tokens[q + 1].kind == TokenKind::Number) return 1;
    if (state.terms().period_of_word(tokens[q].text) == Period::None || tokens[q + 1].kind != TokenKind::Number) {
      return 0;
    }
    const std::size_t n = is_symbol(tokens[q + 2], ":") || is_symbol(tokens[q + 2], "=") ? 3 : 2;
    return q + n < tokens.size() && tokens[q + n].kind == TokenKind::Number ? n : 0;
  };
  // The letters and the time or index a label counts: ("", 1) of "Year 1:", ("cf", 1) of "CF1 =".
  const auto label_of = [&](const TokenSpan& label) {
    if (tokens[label.first].kind == TokenKind::Number) return IndexedLabel{"", tokens[label.first].number};
    return indexed_label(tokens[label.first].source).value_or(IndexedLabel{"", tokens[label.first + 1].number});
  };
  // "up 25%, then down 20%, then up 10%": a word of rise or fall right before an item gives
  // its sign: +1, -1, or 0 for none.
  const auto direction_at = [&](std::size_t q) {
    if (q >= tokens.size() || tokens[q].kind != TokenKind::Word || ledger.consumed(q)) return 0;
    const std::string word = normalize_word(tokens[q].text);
    return state.terms().rises.contains(word) ? 1 : state.terms().falls.contains(word) ? -1 : 0;
  };
  std::vector<int> directions{p > 0 ? direction_at(p - 1) : 0};
  std::vector<TokenSpan> labels;
  std::optional<std::size_t> first_unlike;  // the first item written with a percent where the first is not, or not where it is
  for (const std::size_t n : {std::size_t{3}, std::size_t{2}, std::size_t{1}}) {
    if (labels.empty() && p >= n && time_label_at(p - n) == n) labels.push_back({p - n, p});
  }
  while (!ended_by_and && run.size() < kRunLimit) {
    std::size_t q = run.back() + 1;
    if (percent_follows(tokens, run.back())) ++q;
    if (const std::size_t moment = moment_at(q); moment > 0) {
      moments.push_back(q);
      q += moment;
    } else if (period_label_at(q)) {
      labels_after.push_back(q++);
    }
    for (const std::string_view s : {",", ";", "/", "|"}) {
      if (!separator && parts_items(q, s) && q + 1 < tokens.size() &&
          (tokens[q + 1].kind == TokenKind::Number || leads_on(q + 1) || direction_at(q + 1) != 0 ||
           (!labels.empty() && time_label_at(q + 1)))) {
        separator = s;
      }
    }
    // "-10000 3000 4200 4800": items written apart with nothing between them.
    const bool apart = (!separator || *separator == kApart) && labels.empty() && moments.empty() &&
                       labels_after.empty() && q < tokens.size() &&
                       q == value_end(tokens, run.back()) && tokens[q].kind == TokenKind::Number &&
                       tokens[q].space_before && !ledger.consumed(q);
    if (!separator && apart) separator = kApart;
    const bool comma = separator && (*separator == kApart ? apart : parts_items(q, *separator));
    if (comma && *separator != kApart) ++q;
    const bool and_word = q < tokens.size() && tokens[q].text == "and";
    if (and_word) ++q;
    if (const std::size_t label = labels.empty() ? 0 : time_label_at(q); label > 0) {
      labels.push_back({q, q + label});
      q += label;
    }
    const std::size_t before_chain = q;
    while (leads_on(q)) ++q;
    const int direction = direction_at(q);
    if (direction != 0) ++q;
    // "120, then 98 and now 115": the last of a series in time holds now.
    const bool now_last = (comma || and_word) && run.size() >= 2 && q + 1 < tokens.size() &&
                          state.terms().names_the_present(tokens[q].text) && tokens[q + 1].kind == TokenKind::Number;
    if (now_last) ++q;
    chained = chained || q > before_chain;
    if (!comma && !and_word && q == before_chain + (direction != 0 ? 1 : 0)) break;
    if (q >= tokens.size() || tokens[q].kind != TokenKind::Number || ledger.consumed(q)) break;
    // Items written unlike may yet share one percent (read once the run ends); with moments or labels they never do.
    const bool unlike = percent_follows(tokens, q) != percent_follows(tokens, p);
    if (unlike && (!labels.empty() || !moments.empty() || !labels_after.empty())) break;
    if (unlike && !first_unlike) first_unlike = run.size();
    if (and_word) {
      const std::size_t next = value_end(tokens, q);
      // "7, 8 and 9, 10" are two lists; in "0.03 and 0.06, which ..." the comma ends the list.
      if (next + 1 < tokens.size() && tokens[next].source == "," && tokens[next + 1].kind == TokenKind::Number) break;
      ended_by_and = true;
    }
    run.push_back(q);
    directions.push_back(direction);
  }
  // "40, 30, 20 and 10%" and "1.2%, -0.5, 2.1 and 1.9%" share the percent written at the end;
  // in "death probabilities 0.1, 0.3, 1 and 5% interest" the percent starts a new value.
  const bool shares_percent = first_unlike && shares_one_percent(tokens, run, ended_by_and);
  if (first_unlike && !shares_percent) run.resize(*first_unlike);
  directions.resize(run.size());
  // Signed by words where an item after the first has one.
  const bool signed_by_words = std::any_of(directions.begin() + 1, directions.end(), [](int d) { return d != 0; });
  // The moment of the last item: "... and 2% next year".
  std::size_t last_end = value_end(tokens, run.back());
  // The loop has read it where no separator followed: "..., 18k yr3.".
  const bool label_read = !labels_after.empty() && labels_after.back() == last_end;
  const bool moment_read = !moments.empty() && moments.back() == last_end;
  if (label_read) {
    ++last_end;
  } else if (const std::size_t moment = moments.empty() ? 0 : moment_at(last_end); moment > 0) {
    if (!moment_read) moments.push_back(last_end);
    last_end += moment;
  } else if (!labels_after.empty() && period_label_at(last_end)) {
    labels_after.push_back(last_end++);
  }
  // Items with moments or labels are a list only where every item has its own; with moments two are.
  const auto every_item = [&](std::size_t n) { return n == 0 || n == run.size(); };
  if (!every_item(moments.size()) || !every_item(labels.size()) || !every_item(labels_after.size())) {
    return std::nullopt;
  }
  // Labels after the items count the periods one by one too.
  for (std::size_t k = 1; k < labels_after.size(); ++k) {
    const IndexedLabel label = *indexed_label(tokens[labels_after[k]].source);
    const IndexedLabel before = *indexed_label(tokens[labels_after[k - 1]].source);
    if (label.second != before.second + 1 || label.first != before.first) return std::nullopt;
  }
  // Calendar years count the years one by one: "in 2021" after "in 2019" leaves a year unsaid,
  // and a run that follows an item of its own kind ("100 in 2019, 103 in 2021 ...") is part of it.
  std::size_t before_run = p;
  while (before_run > 0 && (is_symbol(tokens[before_run - 1], ",") || word_at(tokens, before_run - 1, "and"))) {
    --before_run;
  }
  if (!moments.empty() && calendar_year_at(moments[0] + 1) && before_run > 0 && calendar_year_at(before_run - 1)) {
    return std::nullopt;
  }
  for (std::size_t k = 1; k < moments.size(); ++k) {
    const bool calendar = calendar_year_at(moments[k] + 1), calendar_before = calendar_year_at(moments[k - 1] + 1);
    if (calendar != calendar_before) return std::nullopt;
    if (calendar && tokens[moments[k] + 1].number != tokens[moments[k - 1] + 1].number + 1) return std::nullopt;
  }
  // Labels count the periods one by one: "year 4" after "year 2" leaves a year unsaid.
  for (std::size_t k = 1; k < labels.size(); ++k) {
    const auto [letters, index] = label_of(labels[k]);
    const auto [letters_before, index_before] = label_of(labels[k - 1]);
    if (index != index_before + 1 || letters != letters_before) return std::nullopt;
  }
  const bool timed = !moments.empty() || !labels_after.empty();
  if (run.size() < (chained ? kLeastRun : !timed ? least : std::min<std::size_t>(least, 2))) return std::nullopt;
  if (separator == kApart && run.size() < kLeastRunApart) return std::nullopt;
  const bool trailed_percent = percent_trailer_after(tokens, run.back());
  const std::optional<TokenSpan> heading = percent_heading_before(tokens, p);
  const bool headed_percent = (heading || trailed_percent) &&
                              std::ranges::none_of(run, [&](std::size_t k) { return percent_follows(tokens, k); });
  if (headed_percent && heading) ledger.consume(*heading, WordRole::Label);
  if (headed_percent && trailed_percent) ledger.consume({run.back() + 1, run.back() + 4}, WordRole::Unit);
  StatedList list{p, json::Value::array(), {}, last_end};
  list.items_written = run.size();
  // A calendar year is when an item holds, no count of periods from now.
  if (!labels.empty() && tokens[labels.front().first].kind != TokenKind::Number) {
    list.first_time = label_of(labels.front()).second;
  }
  for (std::size_t m : moments) ledger.consume({m, m + 2}, WordRole::Restated);
  for (std::size_t m : labels_after) ledger.consume({m, m + 1}, WordRole::Label);
  if (!labels_after.empty()) list.first_time = indexed_label(tokens[labels_after.front()].source)->second;
  for (const TokenSpan& label : labels) ledger.consume(label, WordRole::Label);
  for (std::size_t item = 0; item < run.size(); ++item) {
    const std::size_t k = run[item];
    const int direction = signed_by_words ? directions[item] : 0;
    const double x = direction == 0 ? tokens[k].number : direction * std::abs(tokens[k].number);
    list.value.push_back(json::Value::from_double(x));
    list.percent_items.push_back(shares_percent || headed_percent || percent_follows(tokens, k));
    ledger.consume({direction == 0 ? k : k - 1, value_end(tokens, k)}, WordRole::Value);
  }
  after = timed ? last_end : run.back() + 1;
  // "700, 800 and 900 in years 1 to 3": the items' times restate where they fall.
  if (const std::size_t times = times_of_items(state, list.end, run.size()); times > 0) {
    ledger.consume({list.end, list.end + times}, WordRole::Restated);
    list.first_time = first_of_times(state, list.end);
  } else if (const TokenSpan before = times_before_items(state, p, run.size()); before.end > before.first) {
    ledger.consume(before, WordRole::Restated);
    list.first_time = 1;
  }
  return list;
}

json::Value list_for_input(const StatedList& list, const InputWords& input) {
  if (!input.percent_is_fraction) return list.value;
  json::Value scaled = json::Value::array();
  for (std::size_t k = 0; k < list.value.size(); ++k) {
    const json::Value& item = list.value.items()[k];
    const std::optional<double> x = finite_number(item);
    const bool percent = k < list.percent_items.size() && list.percent_items[k];
    scaled.push_back(percent && x ? json::Value::from_double(num::shift_point_left(*x, 2)) : item);
  }
  return scaled;
}

}  // namespace ov::ask
