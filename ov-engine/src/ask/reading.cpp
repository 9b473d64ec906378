// Doubts: their texts, and those that depend on the other readings of a question.
#include "ask/reading.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <iterator>
#include <string_view>

#include "ask/word_stems.h"

namespace ov::ask {
namespace {

// The text of each kind, in the order of DoubtKind; "{}" takes the next word named.
constexpr std::array<std::string_view, 52> kTexts = {
    "{} is written as an expression this reader does not read",  // input
    "{} needs a unit of its kind",                                // input
    "{} is a pure number, but a unit is written after it",        // input
    "{} is given twice",                                          // input
    "points written as pairs are read only by a documented form",
    "a list that is not a list of numbers",
    "the words before {} describe a result, not {}",                // number as written, input
    "{} is an amount each period, which {} is not",                 // number as written, input
    "{} is said once, and {} is paid every period",                 // number as written, input
    "{} is saved or invested, and {} is a sum borrowed",            // number as written, input
    "the payments and the compounding come at different intervals",
    "the rate {}% is for a period other than the payments'",              // number as written
    "the term is no whole number of payment periods",
    "the question states two different counts per year for {}",    // input
    "several values of {} are written",                             // input
    "the question mentions '{}' of the optional input {}, which is not read",  // word, input
    "the question does not name a result this capability gives",
    "the result is the '{}' one, which the question does not say",  // word
    "the question asks about '{}', which this capability does not mention",  // word or symbol
    "the question does not say '{}', which tells this capability from {}",   // word, other's name
    "the question asks what something is worth now, not at the end",
    "the question asks what something will be worth later, not today",
    "{} is a sum that payments are drawn from, which {} is not",      // number as written, input
    "{} is paid now, which {} is not",                                // number as written, input
    "{} is needed later, which {} is not",                            // number as written, input
    "the question asks what must be paid, not what there will be at the end",
    "the question does not say which quantity it asks for",
    "the asked quantity is the input {}",                                  // input
    "the asked quantity is written as the symbol '{}'",                   // word
    "the asked '{}' is not a word of this capability",                    // word
    "the question asks how long, and the result '{}' is no span of time",  // result
    "the question asks how many, and the result '{}' is no count",        // result
    "the word '{}' changes the meaning in a way this reader does not read",  // negation word
    "the question says '{}', which this reading does not use",             // words as written
    "the question says '{}', which may mean either of two counts a year",  // word as written
    "the question says '{}', a kind of {} this capability does not compute",  // words, group
    "{} is stated for a period that {} is not for",                         // number as written, input
    "the question does not say what period the rate {}% is for",             // number as written
    "{} and the {} in brackets beside it do not agree",                      // value, aside as written
    "the values of {} start at time {}, and nothing is said for now",      // input, first time
    "the situation '{}' is not stated",                                   // situation
    "the asked '{}' is not part of {}",                                   // word, description
    "the wording '{}' is not read by this reader",                        // term
    "a list of values",
    "the wording sets which state a stated quantity belongs to",
    "the asked quantity is not named",
    "the number '{}' cannot be read as one number",  // words as written
    "the question asks for the '{}', which this capability does not give",  // words as written
    "the question asks about '{}' alone, and this capability answers for all its lists together",  // word
    "{} and {} are one quantity before and after a change, which this reading takes as {} and {}",  // values, inputs
    "{} is drawn out, and {} is paid in",  // number as written, input
    "the question asks for an amount each period, and the result '{}' is one sum",  // result
};
static_assert(kTexts.size() == static_cast<std::size_t>(DoubtKind::SumAskedEachPeriod) + 1,
              "one text for each kind of doubt");

// How near the first reading's score another must be to open its form for reading more; where
// the first misses what the question says, one that places every value, needs none and doubts
// only a word it leaves unused may score much lower.
constexpr float kNearFirst = 0.92f;
constexpr float kNearFirstMissing = 0.6f;

// How much higher a reading must score than its look-alike to be told apart by its score.
constexpr float kClearlyBetter = 1.1f;

bool takes_input(const ProcedureSpec& procedure, const std::string& symbol) {
  return std::ranges::find(procedure.inputs, symbol, &InputSpec::symbol) != procedure.inputs.end();
}

// Whether `wider` takes every input of `narrower` and more.
bool takes_more(const ProcedureSpec& wider, const ProcedureSpec& narrower) {
  return wider.inputs.size() > narrower.inputs.size() &&
         std::ranges::all_of(narrower.inputs,
                             [&](const InputSpec& input) { return takes_input(wider, input.symbol); });
}

// One value missing at most, and nothing doubted or left unread.
bool nearly_reads(const CapabilityReading& r) { return r.needs.size() <= 1 && r.unread == 0 && r.doubts.empty(); }

// The question's words that may tell capabilities apart, with their stems.
struct TellingWord {
  std::size_t token;
  std::string stem;
};

// Whether the word at i says what something becomes, with the value after it: "grows to $40,000".
bool becomes_a_value(const QuestionView& view, std::size_t i) {
  return view.terms().says_becoming(view.words_of(i).word) && i + 2 < view.size() && word_at(view.tokens(), i + 1, "to") && view[i + 2].kind == TokenKind::Number;
}

// Words of a stated value ("a year" of "40,000 a year") and periods say how a number is
// meant, not which capability is asked, and tell none apart.
std::vector<TellingWord> telling_words(const QuestionView& view) {
  std::vector<TellingWord> out;
  for (std::size_t i = 0; i < view.size(); ++i) {
    const bool of_occasions = view.terms().occasion_nouns.contains(std::string(view.text_at(i + 1)));  // "first time"
    if (view[i].kind != TokenKind::Word || is_stop_word(view[i].text) || view.in_stated_value(i) ||
        view.terms().period_of_word(view[i].text) != Period::None || becomes_a_value(view, i) || of_occasions) {
      continue;
    }
    out.push_back({i, word_stem(view.words_of(i).word)});
  }
  return out;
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

std::string Doubt::text() const {
  const std::string_view form = kTexts[static_cast<std::size_t>(kind)];
  std::string out;
  std::size_t named = 0, from = 0;
  for (std::size_t at = form.find("{}"); at != std::string_view::npos; at = form.find("{}", from)) {
    assert(named < words.size() && "a doubt names fewer words than its text");
    out.append(form.substr(from, at - from));
    if (named < words.size()) out.append(words[named++]);
    from = at + 2;
  }
  out.append(form.substr(from));
  return out;
}

bool is_about_the_wording(const Doubt& doubt) {
  return doubt.kind == DoubtKind::WordingNotRead || doubt.kind == DoubtKind::WordingSetsState;
}

std::vector<std::string> doubt_texts(const std::vector<Doubt>& doubts) {
  std::vector<std::string> texts(doubts.size());
  std::ranges::transform(doubts, texts.begin(), &Doubt::text);
  return texts;
}

void settle_doubts(std::vector<CapabilityReading>& readings, const WordTest& speaks_of) {
  const auto undoubted = [](const CapabilityReading& other) {
    return other.doubts.empty() || (other.doubts.size() == 1 && other.doubts[0].kind == DoubtKind::LookAlike);
  };
  // Two readings that each doubt a word the other speaks of ("pay" and "stock" of "what should
  // I pay for the stock") take no question from each other by those words: their scores decide.
  // A reading that lacks the noun heading what is asked still takes one from a reading that
  // lacks only a word around it: "the delta of a European put" asks for a delta first.
  const auto doubts_a_word_of = [&](const CapabilityReading& other, const CapabilityReading& r,
                                    const WordDoubt* doubted) {
    return std::ranges::any_of(other.word_doubts, [&](const WordDoubt& d) {
      return (doubted == nullptr || d.heads || !doubted->heads) && speaks_of(r.key, d.word);
    });
  };
  const auto competes = [&](const CapabilityReading& r, const WordDoubt* doubted, auto&& with) {
    return std::ranges::any_of(readings, [&](const CapabilityReading& other) {
      return other.key != r.key && other.needs.empty() && other.unread == 0 && undoubted(other) &&
             !doubts_a_word_of(other, r, doubted) && with(other);
    });
  };
  // Decided over the readings as they stand, then applied, the words' doubts first (a
  // look-alike doubted for a word takes no question), and of those the asked words first: a
  // reading that does not know what is asked takes no question from one that knows it.
  std::vector<std::pair<CapabilityReading*, Doubt>> added;
  for (const bool asked : {true, false}) {
    for (CapabilityReading& r : readings) {
      for (const WordDoubt& d : r.word_doubts) {
        if (d.asked != asked) continue;
        // A word beside what is asked ("the NPV of the machine") takes no question from a
        // capability the question names by a keyword for one it names by none.
        const auto takes_it = [&](const CapabilityReading& other) {
          return speaks_of(other.key, d.word) && (d.heads || !r.named || other.named);
        };
        if (competes(r, &d, takes_it)) {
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
    const auto& alikes = other.look_alikes;
    const bool mutual = std::ranges::find(alikes, r.key, &LookAlikeDoubt::key) != alikes.end();
    return mutual && r.score >= kClearlyBetter * other.score;
  };
  for (CapabilityReading& r : readings) {
    for (const LookAlikeDoubt& d : r.look_alikes) {
      if (competes(r, nullptr, [&](const CapabilityReading& other) {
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
    // Words the reading took as saying what something is ("my first car", "(rent, wages)") tell nothing.
    std::vector<TellingWord> telling;
    std::ranges::copy_if(words, std::back_inserter(telling), [&](const TellingWord& w) {
      return readings[r].ledger.role_of(w.token) != WordRole::Restated &&
             !in_brackets_describing_a_value(view, readings[r].ledger, w.token);
    });
    for (const CapabilityReading& other : readings) {
      if (other.key == readings[r].key || !nearly_reads(other)) continue;
      const ProcedureSpec* procedure = find_procedure(model.package, other.key);
      if (procedure == nullptr) continue;
      std::optional<CapabilityWords> afresh_other;
      const CapabilityWords& other_words = index.words_for(model.package, *procedure, afresh_other);
      // The first word that names the other capability and that this one never says, neither
      // in its texts nor as the symbol of an input ("principal" of a loan's payment).
      const auto naming = std::ranges::find_if(telling, [&](const TellingWord& w) {
        return other_words.name_part_stems.contains(w.stem) && !own_words.result_stems.contains(w.stem) &&
               !a_symbol_piece_of_one(own_words.inputs, w.stem);
      });
      const TellingWord* word = naming == telling.end() ? nullptr : &*naming;
      if (word == nullptr && takes_more(*procedure, *own)) {
        word = word_of_missing_input(telling, other_words, *procedure, own_words, *own);
      }
      if (word != nullptr) {
        doubted.emplace_back(r, word->token);
        break;
      }
    }
  }
  for (const auto& [r, token] : doubted) {
    readings[r].doubts.push_back({DoubtKind::UnreadWords, {view[token].source}});
    readings[r].unused_tokens.push_back(token);
  }
}

void order_by_use(std::vector<CapabilityReading>& readings) {
  if (readings.empty()) return;
  const auto count_doubts = [](const CapabilityReading& r, std::initializer_list<DoubtKind> kinds) {
    const auto of_kinds = [&](const Doubt& d) { return std::ranges::find(kinds, d.kind) != kinds.end(); };
    return std::ranges::count_if(r.doubts, of_kinds);
  };
  // The asked words its own texts do not hold.
  const auto foreign_asked = [&](const CapabilityReading& r) {
    return count_doubts(r, {DoubtKind::AskedWordForeign, DoubtKind::AskedPhraseForeign});
  };
  // The words it leaves unused, kinds it does not compute, and the asked words it takes for an input.
  const auto unused_words = [&](const CapabilityReading& r) {
    return count_doubts(r, {DoubtKind::UnreadWords, DoubtKind::KindNotComputed, DoubtKind::AskedInput});
  };
  const auto uses_more = [&](const CapabilityReading& a, const CapabilityReading& b) {
    if (a.unread != b.unread) return a.unread < b.unread;
    if (foreign_asked(a) != foreign_asked(b)) return foreign_asked(a) < foreign_asked(b);
    return unused_words(a) < unused_words(b);
  };
  // Only readings the words rank near the first compete: a capability the question names
  // keeps its form, however little of it is read. Where the first places none of the stated
  // values or does not hold the asked words, its words matched but not what the question says.
  const CapabilityReading& first = readings.front();
  const bool first_misses = (first.inputs.empty() && first.unread > 0) || foreign_asked(first) > 0;
  const auto reads_all_but_words = [&](const CapabilityReading& r) {
    return r.needs.empty() && r.unread == 0 && count_doubts(r, {DoubtKind::UnreadWords}) == std::ssize(r.doubts);
  };
  const auto near_first = [&](const CapabilityReading& r) {
    if (r.score >= kNearFirst * first.score) return true;
    return first_misses && reads_all_but_words(r) && r.score >= kNearFirstMissing * first.score;
  };
  auto chosen = readings.begin();
  for (auto r = readings.begin() + 1; r != readings.end(); ++r) {
    if (near_first(*r) && uses_more(*r, *chosen)) chosen = r;
  }
  std::rotate(readings.begin(), chosen, chosen + 1);
}

std::vector<std::string> split_pieces(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  for (std::size_t from = 0; from <= text.size();) {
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
