// A reading answers another question when the question speaks as only another capability
// is asked (see the header). Words of a stated value ("a year" of "40,000 a year") and
// periods say how a number is meant, not which capability is asked, and count for neither.
#include "ask/other_capabilities_words.h"

#include <algorithm>
#include <optional>
#include <string>

#include "ask/capability_words.h"
#include "ask/word_stems.h"

namespace ov::ask {
namespace {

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

}  // namespace ov::ask
