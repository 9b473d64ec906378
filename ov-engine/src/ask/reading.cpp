// The doubts that depend on the other readings of a question.
#include "ask/reading.h"

#include <algorithm>
#include <optional>
#include <string>

#include "ask/capability_words.h"
#include "ask/other_capabilities_words.h"
#include "ask/word_stems.h"

namespace ov::ask {
namespace {

// How much higher a reading must score than its look-alike to be told apart by its score.
constexpr float kClearlyBetter = 1.1f;

bool takes_input(const ProcedureSpec& procedure, const std::string& symbol) {
  return std::any_of(procedure.inputs.begin(), procedure.inputs.end(),
                     [&](const InputSpec& input) { return input.symbol == symbol; });
}

// Whether `wider` takes every input of `narrower` and more.
bool takes_more(const ProcedureSpec& wider, const ProcedureSpec& narrower) {
  return wider.inputs.size() > narrower.inputs.size() &&
         std::all_of(narrower.inputs.begin(), narrower.inputs.end(),
                     [&](const InputSpec& input) { return takes_input(wider, input.symbol); });
}

// One value missing at most, and nothing doubted or left unread.
bool nearly_reads(const CapabilityReading& r) { return r.needs.size() <= 1 && r.unread == 0 && r.doubts.empty(); }

// The question's words that may tell capabilities apart, with their stems.
struct TellingWord {
  std::size_t token;
  std::string stem;
};

// Whether the word at i says what something becomes, with the value after it: "grows to
// $40,000" states a value later and names no capability.
bool becomes_a_value(const QuestionView& view, std::size_t i) {
  return view.terms().says_becoming(view.words_of(i).word) && i + 2 < view.size() && word_at(view.tokens(), i + 1, "to") && view[i + 2].kind == TokenKind::Number;
}

// Words of a stated value ("a year" of "40,000 a year") and periods say how a number is
// meant, not which capability is asked, and tell none apart.
std::vector<TellingWord> telling_words(const QuestionView& view) {
  std::vector<TellingWord> out;
  for (std::size_t i = 0; i < view.size(); ++i) {
    if (view[i].kind != TokenKind::Word || is_stop_word(view[i].text) || view.in_stated_value(i) ||
        view.terms().period_of_word(view[i].text) != Period::None || becomes_a_value(view, i)) {
      continue;
    }
    out.push_back({i, word_stem(view.words_of(i).word)});
  }
  return out;
}

// The first word that names `other` and that `own` never says.
const TellingWord* word_naming(const std::vector<TellingWord>& words, const CapabilityWords& other,
                               const CapabilityWords& own) {
  for (const TellingWord& w : words) {
    if (other.name_part_stems.contains(w.stem) && !own.result_stems.contains(w.stem)) return &w;
  }
  return nullptr;
}

// The first word that speaks of an input `wider` takes and `narrower` does not, as `wider`
// is asked by and `narrower` never says.
const TellingWord* word_of_missing_input(const std::vector<TellingWord>& words, const CapabilityWords& wider,
                                         const ProcedureSpec& wider_procedure, const CapabilityWords& narrower,
                                         const ProcedureSpec& narrower_procedure) {
  for (const TellingWord& w : words) {
    if (!wider.vocabulary.contains(w.stem) || narrower.result_stems.contains(w.stem)) continue;
    for (std::size_t k = 0; k < wider_procedure.inputs.size(); ++k) {
      if (takes_input(narrower_procedure, wider_procedure.inputs[k].symbol)) continue;
      if (wider.inputs[k].stems.contains(w.stem)) return &w;
    }
  }
  return nullptr;
}

}  // namespace

void sort_readings(std::vector<CapabilityReading>& readings) {
  std::stable_sort(readings.begin(), readings.end(),
                   [](const CapabilityReading& a, const CapabilityReading& b) {
                     if (a.score != b.score) return a.score > b.score;
                     return a.key < b.key;
                   });
}

void settle_doubts(std::vector<CapabilityReading>& readings, const WordTest& speaks_of) {
  const auto undoubted = [](const CapabilityReading& other) {
    return other.doubts.empty() || (other.doubts.size() == 1 && other.doubts[0].kind == DoubtKind::LookAlike);
  };
  // Two readings that each doubt a word the other speaks of ("pay" and "stock" of "what should
  // I pay for the stock") take no question from each other by those words: their scores decide.
  const auto doubts_a_word_of = [&](const CapabilityReading& other, const CapabilityReading& r) {
    return std::any_of(other.word_doubts.begin(), other.word_doubts.end(),
                       [&](const WordDoubt& d) { return speaks_of(r.key, d.word); });
  };
  const auto competes = [&](const CapabilityReading& r, auto&& with) {
    return std::any_of(readings.begin(), readings.end(), [&](const CapabilityReading& other) {
      return other.key != r.key && other.needs.empty() && other.unread == 0 && undoubted(other) &&
             !doubts_a_word_of(other, r) && with(other);
    });
  };
  // Decided over the readings as they stand, then applied, the words' doubts first: a
  // look-alike doubted for a word ("deposit" of a loan) takes no question, and of those the
  // asked words first: a reading that does not know what is asked ("what is the stock worth"
  // of the CAPM) takes no question from one that knows it.
  std::vector<std::pair<CapabilityReading*, Doubt>> added;
  for (const bool asked : {true, false}) {
    for (CapabilityReading& r : readings) {
      for (const WordDoubt& d : r.word_doubts) {
        if (d.asked != asked) continue;
        if (competes(r, [&](const CapabilityReading& other) { return speaks_of(other.key, d.word); })) {
          added.emplace_back(&r, d.doubt);
        }
      }
    }
    for (const auto& [reading, doubt] : added) reading->doubts.push_back(doubt);
    added.clear();
  }
  // Two capabilities that each take the other for a look-alike are told apart by their
  // scores where one reads the question clearly better.
  const auto outscores_its_look_alike = [](const CapabilityReading& r, const CapabilityReading& other) {
    const bool mutual = std::any_of(other.look_alikes.begin(), other.look_alikes.end(),
                                    [&](const LookAlikeDoubt& d) { return d.key == r.key; });
    return mutual && r.score >= kClearlyBetter * other.score;
  };
  for (CapabilityReading& r : readings) {
    for (const LookAlikeDoubt& d : r.look_alikes) {
      if (competes(r, [&](const CapabilityReading& other) {
            return other.key == d.key && !outscores_its_look_alike(r, other);
          })) {
        added.emplace_back(&r, d.doubt);
        break;
      }
    }
  }
  // A reading's look-alike doubt goes, or is replaced by the one that stands.
  for (CapabilityReading& r : readings) {
    if (!r.look_alikes.empty()) {
      std::erase_if(r.doubts, [](const Doubt& d) { return d.kind == DoubtKind::LookAlike; });
    }
    r.word_doubts.clear();
    r.look_alikes.clear();
  }
  for (const auto& [reading, doubt] : added) reading->doubts.push_back(doubt);
}

void doubt_words_of_other_capabilities(std::vector<CapabilityReading>& readings, const Model& model,
                                       const QuestionIndex& index, const QuestionView& view) {
  const std::vector<TellingWord> words = telling_words(view);
  std::vector<std::pair<std::size_t, std::size_t>> doubted;  // reading, token
  for (std::size_t r = 0; r < readings.size(); ++r) {
    if (!readings[r].complete()) continue;
    const ProcedureSpec* own = find_procedure(model.package, readings[r].key);
    if (own == nullptr) continue;
    std::optional<CapabilityWords> afresh_own;
    const CapabilityWords& own_words = index.words_for(model.package, *own, afresh_own);
    for (const CapabilityReading& other : readings) {
      if (other.key == readings[r].key || !nearly_reads(other)) continue;
      const ProcedureSpec* procedure = find_procedure(model.package, other.key);
      if (procedure == nullptr) continue;
      std::optional<CapabilityWords> afresh_other;
      const CapabilityWords& other_words = index.words_for(model.package, *procedure, afresh_other);
      const TellingWord* word = word_naming(words, other_words, own_words);
      if (word == nullptr && takes_more(*procedure, *own)) {
        word = word_of_missing_input(words, other_words, *procedure, own_words, *own);
      }
      if (word != nullptr) {
        doubted.emplace_back(r, word->token);
        break;
      }
    }
  }
  for (const auto& [r, token] : doubted) {
    readings[r].doubts.push_back({DoubtKind::UnreadWords, {view[token].source}});
  }
}

std::vector<std::string> split_pieces(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  std::size_t from = 0;
  while (from <= text.size()) {
    const std::size_t end = std::min(text.find(separator, from), text.size());
    if (end > from) pieces.emplace_back(text.substr(from, end - from));
    from = end + 1;
  }
  return pieces;
}

std::vector<std::string> hyphen_split_words(std::span<const QuestionToken> tokens) {
  std::vector<std::string> words;
  for (const QuestionToken& token : tokens) {
    if (token.kind != TokenKind::Word) continue;
    for (const std::string& piece : split_pieces(token.text, '-')) {
      std::string word = without_apostrophes(piece);
      if (!word.empty()) words.push_back(std::move(word));
    }
  }
  return words;
}

}  // namespace ov::ask
