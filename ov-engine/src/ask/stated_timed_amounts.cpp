// Amounts written each with the time it falls at, "pays 0.75 in 3 months and 0.75 in 9
// months", fill a capability's list of amounts and its list of their times together.
#include <algorithm>
#include <optional>

#include "ask/number_fit.h"
#include "ask/reader_state.h"
#include "ask/reading_tools.h"
#include "ask/word_stems.h"

namespace ov::ask {
namespace {

struct TimedLists {
  const InputSpec* amounts;
  const InputSpec* times;
};

// The free list of times whose meaning says it holds "the time of each" amount of another
// free list, and that list: "time of each dividend in years" and the dividends.
std::optional<TimedLists> free_timed_lists(const ReaderState& state) {
  const std::vector<const InputSpec*> lists = state.free_inputs(InputClass::List);
  for (const InputSpec* times : lists) {
    const InputWords& words = state.words_of(*times);
    if (words.time_of_each.empty() || counted_period(words, Period::Year) == Period::None) continue;
    const std::string& amount = words.time_of_each;
    for (const InputSpec* amounts : lists) {
      if (amounts != times && amounts->type == "vector" && normalize_word(amounts->symbol) == amount) {
        return TimedLists{amounts, times};
      }
    }
  }
  return std::nullopt;
}

// The amount written right before "in" and a span of time: "0.75 in 3 months".
struct TimedAmount {
  const StatedNumber* amount;
  const StatedNumber* time;
};

// Whether the words right before the amount say what it is: a word of the list of amounts
// or of paying ("pays 0.75", "a dividend of 1", "dividends of 1.2").
bool introduced(const ReaderState& state, const InputSpec& amounts, std::size_t position) {
  constexpr std::size_t kWordsBack = 3;
  static const std::string kPay = word_stem("pay");
  const WordSet& stems = state.words_of(amounts).stems;
  std::size_t seen = 0;
  for (std::size_t q = position; q > 0 && seen < kWordsBack; --q) {
    if (state.tokens[q - 1].kind != TokenKind::Word) return false;
    const std::string stem = word_stem(state.view.words_of(q - 1).word);
    if (stem == kPay || stems.contains(stem)) return true;
    ++seen;
  }
  return false;
}

// Whether only "and" or a comma stand between the previous time and the amount: "0.75 in
// 3 months and 0.75 in 9 months".
bool follows_on(const ReaderState& state, const TimedAmount& previous, std::size_t position) {
  for (std::size_t q = previous.time->position + 1 + previous.time->after; q < position; ++q) {
    if (state.tokens[q].text != "and" && state.tokens[q].source != ",") return false;
  }
  return previous.time->position < position;
}

// The amounts with their times that the question writes in one run, the first introduced
// by its words: "55 in 6 months" alone is no dividend.
std::vector<TimedAmount> timed_amounts(const ReaderState& state, const InputSpec& amounts) {
  std::vector<TimedAmount> found;
  for (const StatedNumber& n : state.view.numbers()) {
    const std::size_t in = n.position + 1;
    if (n.percent || n.unit || n.period != Period::None || state.used[n.position]) continue;
    if (in + 1 >= state.tokens.size() || state.tokens[in].text != "in") continue;
    const StatedNumber* time = state.view.number_at(in + 1);
    if (time == nullptr || !is_time_span(*time) || state.used[time->position]) continue;
    const bool in_run = found.empty() ? introduced(state, amounts, n.position) : follows_on(state, found.back(), n.position);
    if (!in_run) {
      if (!found.empty()) break;
      continue;
    }
    found.push_back({&n, time});
  }
  return found;
}

double as_double(const InputValue& value) {
  if (const double* x = std::get_if<double>(&value)) return *x;
  if (const std::int64_t* k = std::get_if<std::int64_t>(&value)) return static_cast<double>(*k);
  return 0.0;
}

}  // namespace

void describe_time_of_each(const InputSpec&, InputWords& words) {
  const std::vector<std::string>& phrase = words.phrase;
  if (phrase.size() >= 4 && phrase[0] == "time" && phrase[1] == "of" && phrase[2] == "each") {
    words.time_of_each = normalize_word(phrase[3]);
  }
}

void read_timed_amounts(ReaderState& state) {
  const std::optional<TimedLists> lists = free_timed_lists(state);
  if (!lists) return;
  const std::vector<TimedAmount> found = timed_amounts(state, *lists->amounts);
  if (found.empty()) return;
  json::Value amounts = json::Value::array();
  json::Value times = json::Value::array();
  for (const TimedAmount& t : found) {
    amounts.push_back(json::Value::from_double(state.tokens[t.amount->position].number));
    times.push_back(json::Value::from_double(as_double(number_value(state, *t.time, *lists->times))));
    state.used[t.amount->position] = true;
    state.used[t.time->position] = true;
  }
  state.assign(lists->amounts->symbol, InputValue(std::move(amounts)));
  state.assign(lists->times->symbol, InputValue(std::move(times)));
}

}  // namespace ov::ask
