// Reading a question in words: the question reader's outcome becomes either a reading (the
// capability it reads, the values found, alternatives) or a message with suggestions.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "json/json.h"
#include "search/search_hit.h"

namespace orvane {

struct ReadValue {
  std::string name;
  std::string value;
  std::string unit;
  std::string how{};    // how it was worked out of the question's terms, when it was
  std::string words{};  // the question's words it was read from ("6% a year"), when known
};

// An optional input the question left out, and what the capability takes for it:
// ("payments_per_year", "12: not stated").
struct DefaultTaken {
  std::string name;
  std::string text;
  friend bool operator==(const DefaultTaken&, const DefaultTaken&) = default;
};

// The question read as one of the other capabilities: the values that capability takes
// from it, and whether they are all it needs (nothing lacking, nothing left unread).
struct AlternativeReading {
  std::string key;
  std::vector<ReadValue> values;
  bool complete = false;
};

struct QuestionReading {
  SearchHit hit;
  std::vector<ReadValue> values;
  std::vector<SearchHit> alternatives;  // at most 6, never `hit`, no repeats, score 0
  std::vector<AlternativeReading> alternative_readings;  // of those the reader read, by key
  std::string outcome;
  std::string message;
  std::vector<std::string> needs;
  std::vector<DefaultTaken> defaults;  // in the capability's order of inputs
  std::optional<std::string> target;
  bool answered = false;  // the reader computed an answer already
};

struct AskMessage {
  std::string message;
  std::vector<SearchHit> suggestions;  // at most 6
};

using AskResult = std::variant<QuestionReading, AskMessage>;

inline constexpr const char* kEmptyQuestionMessage =
    "Type a question, e.g. one of the worked examples.";
inline constexpr const char* kUnreadQuestionMessage =
    "No model reads this question. Try other words, use a worked example's wording, or search "
    "on the left.";
inline constexpr const char* kEnglishOnlyMessage =
    "Questions are read in English only. Ask it in English, use a worked example's wording, or "
    "search on the left.";

// Whether most letters of `question` lie outside the Latin alphabet (Cyrillic, Greek, CJK,
// ...): a question the English reader cannot read for its language, not its wording.
bool written_in_another_script(std::string_view question);

// Whether `question` is written in Spanish, French, Italian, Dutch or German: it holds at
// least two of the short words that languages' questions are made of ("wie", "für", "quel",
// "cuál", "della", "hoeveel") and more of them than of English's. The English reader would
// read such a question by its numbers alone ("Kredit ... Rate" as an annuity's rate).
bool written_in_another_language(std::string_view question);

// A number as a person writes it: "250000.0" -> "250000", "2.50e5" -> "2.5e5"; other
// texts are kept.
std::string number_as_written(std::string_view json_number);

// The services a reading uses; ask_in_words passes the engine's.
struct QuestionServices {
  std::function<ov::json::Value(std::string_view)> ask;                      // ask_question
  std::function<std::string(std::string_view, std::size_t)> word_search;     // JSON hits
  std::function<std::vector<SearchHit>(std::string_view, std::size_t)> search;  // suggestions
};

AskResult ask_in_words(std::string_view question);
AskResult ask_in_words(std::string_view question, const QuestionServices& services);

inline QuestionReading clone_question_reading(const QuestionReading& reading) { return reading; }

// The reading of the question as the capability `key`, if the reader read it so.
const AlternativeReading* find_alternative_reading(const QuestionReading& reading, std::string_view key);

// A value read from the question as (value, unit) display texts: "12 kg" -> ("12", "kg"),
// "5%" -> ("5%", ""), [1, "a", true] -> ("1, a, true", "").
ReadValue read_value_texts(std::string name, const ov::json::Value& value);

// The other readings of `reading` for the open page (model id, key): the hit, then the
// alternatives, leaving out the page's own capability. `position` walks them: pass 0 first,
// then the position returned with the previous hit.
struct OtherReading {
  const SearchHit* hit;
  std::size_t next_position;
};
std::optional<OtherReading> next_other_reading(const QuestionReading& reading,
                                               std::string_view model_id, std::string_view key,
                                               std::size_t position);

}  // namespace orvane
