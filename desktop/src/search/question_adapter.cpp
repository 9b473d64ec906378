/*
 * Turns the question reader's JSON outcome into data for display. ask_in_words turns away empty
 * questions and those that look like another language, then asks the reader and branches on the
 * outcome: with a string "capability" reading_of collects the values, defaults and alternatives,
 * without one message_of chooses a message and suggestions. Both reach the engine through the
 * QuestionServices callbacks, so a caller can supply its own. The lookups at the end return
 * pointers into a finished reading, which must outlive them.
 */
#include "search/question_adapter.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "lib/model_instance.h"
#include "search/capability_search.h"
#include "search/question_services.h"
#include "unicode/unicode.h"

namespace orvane {

namespace {

using ov::json::Value;

constexpr std::size_t kMaxAlternatives = 6;

// A member that is not a string reads as empty text.
std::string text_of(const Value& v) { return std::string(v.as_string().value_or("")); }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// "12 kg" -> ("12", "kg"); "5%", "3e", "1.2.3m" stay whole; see the number rule below.
ReadValue split_number_and_unit(std::string name, std::string_view raw) {
  std::string_view t = ov::unicode::trim_white_space(raw);
  // `p` skips a sign and `end` runs over the number. For "-3.5e2 kg", p is 1, the digits and point
  // take end to 4 and the exponent takes it to 6, which gives ("-3.5e2", "kg").
  std::size_t p = !t.empty() && (t[0] == '+' || t[0] == '-') ? 1 : 0;
  // A lone sign, or nothing at all after trimming, has no number to split off.
  if (p == t.size()) return {std::move(name), std::string(t), ""};
  std::size_t end = p;
  bool digit_seen = false;
  while (end < t.size() && (is_digit(t[end]) || t[end] == '.')) digit_seen |= is_digit(t[end++]);
  // The exponent is taken only when a digit follows it. In "3e" `end` stays on the "e", and since
  // that is not white space the text is kept whole.
  if (end > p && end < t.size() && (t[end] == 'e' || t[end] == 'E')) {
    std::size_t after = end + 1;
    if (after < t.size() && (t[after] == '+' || t[after] == '-')) ++after;
    if (after < t.size() && is_digit(t[after])) {
      while (after < t.size() && is_digit(t[after])) ++after;
      end = after;
    }
  }
  // A unit is split off only after white space, so "5%" keeps its sign. The size test must come
  // before the last one, which reads the first code point of the remainder and needs one to be
  // there.
  bool whole = end == p || !digit_seen || end == t.size() ||
               !ov::unicode::is_white_space(*ov::unicode::code_points(t.substr(end)).begin());
  if (whole) return {std::move(name), std::string(t), ""};
  return {std::move(name), std::string(t.substr(0, end)),
          std::string(ov::unicode::trim_white_space(t.substr(end)))};
}

bool is_scalar(const Value& v) { return !v.is_array() && !v.is_object(); }

SearchHit hit_for(std::string_view key, const Value& name_member, float score) {
  return make_search_hit(kModelId, key, name_member.as_string().value_or(""), score, "");
}

// Looks the capability up among the word search's hits. An answer that does not parse, a key that
// is not listed and a score that is not a number all give 0.
float score_of(std::string_view key, const std::string& index_answer) {
  ov::json::ParseResult parsed = ov::json::parse(index_answer);
  if (!parsed.ok()) return 0.0f;
  for (const Value& element : parsed.value().items()) {
    // An element without a string "key" yields an empty optional, which never equals `key`, so it
    // is passed over.
    if (element.get("key").as_string() != key) continue;
    std::optional<double> score = element.get("score").as_double();
    return score ? static_cast<float>(*score) : 0.0f;
  }
  return 0.0f;
}

QuestionReading reading_of(const Value& outcome, std::string_view key, std::string_view question,
                           const QuestionServices& services) {
  QuestionReading reading;
  // The score comes from a separate word search with a limit of 20; a capability not among its
  // hits gets 0.
  reading.hit = hit_for(key, outcome.get("name"), score_of(key, services.word_search(question, 20)));
  const Value* inputs = &outcome.get("request").get("inputs");
  // The inputs inside "request" take precedence; the outcome's own "inputs" serve when the request
  // holds no such object.
  if (!inputs->is_object()) inputs = &outcome.get("inputs");
  for (const ov::json::Member& member : inputs->members()) {
    // read_value_texts fills name, value and unit. The other two texts come from objects keyed by
    // the same input name, so they are added to the element just pushed.
    reading.values.push_back(read_value_texts(member.name, member.value));
    reading.values.back().how = text_of(outcome.get("worked_out").get(member.name));
    reading.values.back().words = text_of(outcome.get("read_from").get(member.name));
  }
  for (const ov::json::Member& member : outcome.get("defaults").members()) {
    if (std::optional<std::string_view> text = member.value.as_string()) {
      reading.defaults.push_back({member.name, std::string(*text)});
    }
  }
  if (std::optional<std::string_view> target = outcome.get("request").get("target").as_string()) {
    reading.target = std::string(*target);
  }
  for (const Value& alternative : outcome.get("alternatives").items()) {
    std::optional<std::string_view> other = alternative.get("capability").as_string();
    // Keeps the capability already read out of its own alternatives; the test below drops repeats,
    // so the first mention of a key wins.
    if (!other || *other == key) continue;
    bool repeated = std::any_of(reading.alternatives.begin(), reading.alternatives.end(),
                                [&](const SearchHit& h) { return h.key == *other; });
    if (repeated) continue;
    reading.alternatives.push_back(hit_for(*other, alternative.get("name"), 0.0f));
    // An alternative without an "inputs" object is still listed but gets no reading. The two
    // vectors therefore do not run in parallel, and readings must be looked up by key, not by
    // index.
    if (const Value* values = alternative.find("inputs"); values != nullptr && values->is_object()) {
      AlternativeReading read{std::string(*other), {}, alternative.get("complete").as_bool().value_or(false)};
      for (const ov::json::Member& member : values->members()) {
        read.values.push_back(read_value_texts(member.name, member.value));
      }
      reading.alternative_readings.push_back(std::move(read));
    }
  }
  if (reading.alternatives.size() > kMaxAlternatives) reading.alternatives.resize(kMaxAlternatives);
  reading.outcome = text_of(outcome.get("outcome"));
  reading.message = text_of(outcome.get("message"));
  for (const Value& need : outcome.get("needs").items()) {
    if (std::optional<std::string_view> text = need.as_string()) reading.needs.emplace_back(*text);
  }
  const Value* answer = outcome.find("answer");
  // An "answer" member that is present but null does not count as answered.
  reading.answered = outcome.is_object() && answer && !answer->is_null();
  return reading;
}

AskMessage message_of(const Value& outcome, std::string_view question,
                      const QuestionServices& services) {
  AskMessage result;
  for (const Value& alternative : outcome.get("alternatives").items()) {
    if (std::optional<std::string_view> key = alternative.get("capability").as_string()) {
      result.suggestions.push_back(hit_for(*key, alternative.get("name"), 0.0f));
    }
  }
  // The reader's own message where it says why it chose among several or read nothing: the
  // question is too long (not that no model reads it).
  const std::optional<std::string_view> code = outcome.get("outcome").as_string();
  if (code == std::optional<std::string_view>("AMBIGUOUS") || code == std::optional<std::string_view>("INVALID_INPUT")) {
    result.message = text_of(outcome.get("message"));
  }
  // The search runs only when the reader offered no alternatives; suggestions from either source
  // are cut to the same number.
  if (result.suggestions.empty()) result.suggestions = services.search(question, kMaxAlternatives);
  if (result.suggestions.size() > kMaxAlternatives) result.suggestions.resize(kMaxAlternatives);
  // Also reached when an ambiguous or invalid outcome carries no message text, so the result
  // always has a message.
  if (result.message.empty()) {
    result.message = written_in_another_script(question) ? kEnglishOnlyMessage : kUnreadQuestionMessage;
  }
  return result;
}

// Basic Latin to Latin Extended-B, and Latin Extended Additional (Vietnamese).
bool is_latin_letter(char32_t c) { return c < 0x0250 || (c >= 0x1E00 && c <= 0x1EFF); }

// Short words that questions of each language are made of, and words of money questions,
// none of them an English word ("die", "was", "per", "is" and "a" are left out for that).
constexpr std::string_view kGerman[] = {
    "der", "das", "den", "dem", "des", "ein", "eine", "einen", "einem", "einer", "und", "ist", "wie", "hoch",
    "viel", "welche", "welcher", "für", "mit", "von", "bei", "über", "zum", "zur", "auf", "im", "jahre",
    "jahren", "monatlich", "monatliche", "zinsen", "zinssatz", "kredit", "darlehen", "betrag", "wenn",
    "nach", "jährlich", "beträgt", "wird", "werden", "nicht"};
// Words in these lists must be lower case, accents included: count_in compares them exactly with
// words that were lowered first. A word may stand in several lists, as "des" does in German and
// French.
constexpr std::string_view kFrench[] = {
    "le", "les", "des", "du", "une", "est", "quel", "quelle", "quels", "combien", "avec", "sur", "dans",
    "ans", "années", "taux", "prêt", "intérêt", "intérêts", "mensuel", "mensuelle", "valeur", "au", "aux",
    "et", "à", "sont", "être", "qui", "paiement", "mois"};
constexpr std::string_view kSpanish[] = {
    "el", "los", "las", "del", "una", "es", "cuál", "cual", "cuánto", "cuanto", "cuánta", "qué", "que",
    "para", "con", "por", "años", "tasa", "préstamo", "prestamo", "interés", "mensual", "pago", "valor",
    "hipoteca", "meses", "al", "sus"};
constexpr std::string_view kItalian[] = {
    "il", "lo", "gli", "di", "della", "dello", "degli", "una", "è", "qual", "quale", "quanto", "quanti",
    "anni", "tasso", "prestito", "interesse", "mensile", "rata", "valore", "che", "mutuo", "sono", "nel",
    "alla", "dei"};
constexpr std::string_view kDutch[] = {
    "het", "een", "van", "wat", "hoe", "hoeveel", "voor", "met", "jaar", "jaren", "lening", "rente",
    "maandelijkse", "maandelijks", "betaling", "waarde", "bij", "aan", "zijn", "welke", "tegen", "hypotheek",
    "maand"};
// These matches weigh against every other language, so a common English word missing here makes a
// mixed question easier to turn away.
constexpr std::string_view kEnglish[] = {
    "the", "of", "a", "an", "is", "what", "how", "at", "for", "with", "on", "in", "to", "and", "my", "i", "if",
    "per", "year", "years", "much", "many", "does", "do", "will", "be", "are", "this", "that", "by", "from",
    "after", "each", "rate", "loan", "interest", "payment", "value", "price", "find", "when", "which", "it",
    "its", "month", "monthly", "annual", "pay", "paid"};

// The words of a question, lower case: runs of letters.
std::vector<std::string> lower_case_words(std::string_view question) {
  std::vector<std::string> words;
  std::string word;
  // Does nothing when no word is pending, so a run of spaces, digits or signs adds no empty words.
  const auto flush = [&] {
    if (!word.empty()) words.push_back(ov::unicode::to_lower(word));
    word.clear();
  };
  for (std::size_t pos = 0; pos < question.size();) {
    const std::size_t start = pos;
    // decode_next moves `pos` past the character, so the bytes from `start` to `pos` are the whole
    // of it and letters such as "ü" are copied intact.
    const char32_t c = ov::unicode::decode_next(question, pos);
    if (ov::unicode::is_alphabetic(c)) {
      word.append(question.substr(start, pos - start));
    } else {
      flush();
    }
  }
  // Stores a word that runs up to the end of the question, where no separator follows.
  flush();
  return words;
}

// Counts occurrences, not distinct words: a listed word used twice counts twice.
std::size_t count_in(const std::vector<std::string>& words, std::span<const std::string_view> list) {
  return static_cast<std::size_t>(std::count_if(words.begin(), words.end(), [&](const std::string& w) {
    return std::find(list.begin(), list.end(), w) != list.end();
  }));
}

}  // namespace

bool written_in_another_language(std::string_view question) {
  const std::vector<std::string> words = lower_case_words(question);
  const std::size_t english = count_in(words, kEnglish);
  std::size_t most = 0;
  // Each language is counted by itself and the highest count is kept. Adding them up would count
  // "una" twice, once as Spanish and once as Italian.
  for (std::span<const std::string_view> language : {std::span<const std::string_view>(kGerman),
                                                      std::span<const std::string_view>(kFrench),
                                                      std::span<const std::string_view>(kSpanish),
                                                      std::span<const std::string_view>(kItalian),
                                                      std::span<const std::string_view>(kDutch)}) {
    most = std::max(most, count_in(words, language));
  }
  // "wie hoch ist die rate" has three German words against one English ("rate"), so it is turned
  // away. "what is the valor del loan" has two Spanish words against four English ones and goes on
  // to the reader. The minimum of two keeps a single foreign word from deciding.
  return most >= 2 && most > english;
}

bool written_in_another_script(std::string_view question) {
  std::size_t latin = 0, other = 0;
  for (char32_t c : ov::unicode::code_points(question)) {
    // Digits, spaces and punctuation belong to neither side.
    if (!ov::unicode::is_alphabetic(c)) continue;
    ++(is_latin_letter(c) ? latin : other);
  }
  // A tie counts as Latin, and so does a question without letters: "5 + 3" compares 0 with 0.
  return other > latin;
}

std::string number_as_written(std::string_view json_number) {
  const std::size_t exponent = std::min(json_number.find_first_of("eE"), json_number.size());
  std::string_view mantissa = json_number.substr(0, exponent);
  // Zeros are dropped only behind a decimal point; in "100" they carry the value. The point also
  // stops the loop below: "0.0" shrinks to "0." and then to "0".
  if (mantissa.find('.') == std::string_view::npos) return std::string(json_number);
  while (mantissa.back() == '0') mantissa.remove_suffix(1);
  if (mantissa.back() == '.') mantissa.remove_suffix(1);
  return std::string(mantissa) + std::string(json_number.substr(exponent));
}

// Picks the display text by JSON kind, which is what makes the unchecked dereferences below valid.
// Only a string can yield a unit.
ReadValue read_value_texts(std::string name, const Value& value) {
  switch (value.kind()) {
    case ov::json::Kind::Null:
      return {std::move(name), "", ""};
    case ov::json::Kind::Bool:
      return {std::move(name), *value.as_bool() ? "true" : "false", ""};
    case ov::json::Kind::Number:
      return {std::move(name), number_as_written(*value.number_text()), ""};
    case ov::json::Kind::String:
      return split_number_and_unit(std::move(name), *value.as_string());
    case ov::json::Kind::Array:
      // An empty array passes this test and gives empty text. An array holding an array or object
      // falls through and is written as JSON, as an object is.
      if (std::all_of(value.items().begin(), value.items().end(), is_scalar)) {
        std::string joined;
        bool first = true;
        for (const Value& item : value.items()) {
          if (!first) joined += ", ";
          first = false;
          // Strings go in without quotes and are not split into number and unit: ["5 kg", 2.0]
          // becomes "5 kg, 2".
          joined += item.is_string()   ? std::string(*item.as_string())
                    : item.is_number() ? number_as_written(*item.number_text())
                                       : ov::json::write(item);
        }
        return {std::move(name), std::move(joined), ""};
      }
      [[fallthrough]];
    case ov::json::Kind::Object:
      break;
  }
  return {std::move(name), ov::json::write(value), ""};
}

AskResult ask_in_words(std::string_view question, const QuestionServices& services) {
  std::string_view trimmed = ov::unicode::trim_white_space(question);
  if (trimmed.empty()) return AskMessage{kEmptyQuestionMessage, {}};
  // Read by its numbers alone, such a question would open an unrelated capability.
  if (written_in_another_language(trimmed)) return AskMessage{kEnglishOnlyMessage, {}};
  // Comes after both early returns, so a question turned away there does not initialise the model,
  // but before the reader, which uses it.
  ef::init_model_once();
  Value outcome = services.ask(trimmed);
  // The "capability" member alone decides the branch; the outcome's code is not looked at here.
  // `key` is a view into `outcome`, which has to stay alive until the reading has been built.
  if (std::optional<std::string_view> key = outcome.get("capability").as_string()) {
    return reading_of(outcome, *key, trimmed, services);
  }
  return message_of(outcome, trimmed, services);
}

AskResult ask_in_words(std::string_view question) {
  // Built once, on the first call. Suggestions go through the cached capability search, while the
  // score lookup calls the index directly.
  static const QuestionServices engine{&ask_question, &search_question_index, &search_capabilities};
  return ask_in_words(question, engine);
}

// Null means that `key` is not among the alternatives or that the reader gave no inputs for it.
const AlternativeReading* find_alternative_reading(const QuestionReading& reading, std::string_view key) {
  for (const AlternativeReading& other : reading.alternative_readings) {
    if (other.key == key) return &other;
  }
  return nullptr;
}

std::optional<OtherReading> next_other_reading(const QuestionReading& reading,
                                               std::string_view model_id, std::string_view key,
                                               std::size_t position) {
  // Position 0 stands for the hit and i for alternatives[i - 1], hence `<=`. With two alternatives
  // and the first one's page open, position 0 returns the hit and 1, position 1 skips to the
  // second alternative and returns 3, and position 3 ends the walk.
  for (std::size_t i = position; i <= reading.alternatives.size(); ++i) {
    const SearchHit& hit = i == 0 ? reading.hit : reading.alternatives[i - 1];
    // Both parts must match: the same key under another model is a different page.
    if (hit.model_id == model_id && hit.key == key) continue;
    return OtherReading{&hit, i + 1};
  }
  return std::nullopt;
}

}  // namespace orvane
