/*
 * Reads the question once into words, tags, numbers with units, an asked label and doubts, then
 * tries that record on each ranked candidate that is a formula. A formula gives a reading only if
 * the label picks one of its quantities, no excluding tag is said and the numbers all find a place
 * among its other quantities. Whatever is still open then becomes a need or a doubt of the reading
 * and does not reject it. The question's notes go into each reading and are also returned on their
 * own, so they survive when no formula fits.
 */
#include "ask/formula_reader.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "ask/reading_tools.h"
#include "ask/unit_list_readers.h"
#include "num/number_text.h"
#include "units/parse_unit.h"

namespace ov::ask {
namespace {

constexpr float kPlacementMargin = 1.25f;

// One number stated in the question, with its unit.
struct ValueMention {
  // The number as typed, with a blank and the unit's text when one follows; it becomes the input's
  // value unchanged.
  std::string text;
  std::vector<WeightedWord> near_words;
  units::Dimensions dimension{};
};

struct AskedLabel {
  std::string kind, role;
  std::vector<std::string> words;
};

std::string text_or_empty(const json::Value& v) { return std::string(v.as_string().value_or("")); }

// Everything the question says, read once for every formula capability.
struct FormulaQuestion {
  std::vector<std::string> words;
  std::vector<Doubt> notes;
  std::set<std::string> context_tags;
  std::vector<ValueMention> mentions;
  std::optional<AskedLabel> label;
  WordSet asked_set;
  // Asked words outside the label, kept so that each formula can check them against its own
  // target.
  std::vector<std::string> unexplained;

  // Whether the question says the item's "phrase".
  bool says(const json::Value& item) const {
    return item.is_object() && phrase_occurs(phrase_words(text_or_empty(item.get("phrase"))), words);
  }
};

// The order of steps matters: the numbers are gathered before the kinds they measure can add tags,
// and the tags must be complete before the role defaults are checked against them.
FormulaQuestion read_question(const Model& model, const ReaderTerms& reader_terms,
                           std::span<const QuestionToken> tokens) {
  const ModelPackage& package = model.package;
  const json::Value& terms = package.terms;
  FormulaQuestion q;
  q.words = hyphen_split_words(tokens);

  // The stem test takes a single word of at least six characters, and never one of "unsupported",
  // which must occur as written.
  for (const std::string_view member : {"unsupported", "sign", "refine"}) {
    for (const json::Value& item : terms.get(member).items()) {
      if (!item.is_string()) continue;
      const std::string t = text_or_empty(item);
      const std::vector<std::string> phrase = phrase_words(t);
      // A long word of sign or refinement is found by its stem too: "compress" in "compressed".
      const bool stem = member != "unsupported" && phrase.size() == 1 && phrase[0].size() > 5 &&
                        std::ranges::any_of(q.words, [&](const auto& w) { return w.starts_with(phrase[0]); });
      if (phrase_occurs(phrase, q.words) || stem) q.notes.push_back({DoubtKind::WordingNotRead, {t}});
    }
  }
  for (const json::Value& item : terms.get("context").items()) {
    if (q.says(item)) q.context_tags.insert(text_or_empty(item.get("tag")));
  }

  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const QuestionToken& t = tokens[i];
    if (t.kind == TokenKind::List) {
      q.notes.push_back({DoubtKind::ListOfValues, {}});
      continue;
    }
    // A number after "^" is an exponent. Taken as a value it would need a place of its own, and a
    // number without one rejects the formula.
    if (t.kind != TokenKind::Number || (i > 0 && tokens[i - 1].source == "^")) continue;
    const auto unit = read_unit_after(tokens, i);
    const std::size_t extra = unit ? unit->tokens : 0;
    q.mentions.push_back({unit ? t.source + " " + unit->text : t.source, span_context_words(tokens, i, extra),
                          unit ? unit->unit.dims : units::Dimensions{}});
    // Steps over the unit, so that a digit within it is not read as another value.
    i += extra;
  }

  for (const json::Member& m : terms.get("kind_tags").members()) {
    const KindSpec* kind = find_kind(package, m.name);
    // Dimensionless kinds are passed over, or a mere count in the question could set their tag.
    if (kind == nullptr || units::is_dimensionless(kind->dim)) continue;
    const auto measured = [&](const ValueMention& v) { return v.dimension == kind->dim; };
    if (std::ranges::any_of(q.mentions, measured)) q.context_tags.insert(text_or_empty(m.value));
  }
  for (const json::Value& item : terms.get("role_default_tags").items()) {
    if (q.context_tags.contains(text_or_empty(item))) q.notes.push_back({DoubtKind::WordingSetsState, {}});
  }

  std::vector<std::string> asked_list;
  // Label phrases may open with "how", so it leads the list they are matched against; asked_set
  // does without it.
  if (word_at(tokens, asked_clause(tokens).first, "how")) asked_list.push_back("how");
  for (const std::string& word : asked_words(reader_terms, tokens)) {
    for (std::string& piece : split_pieces(word, '-')) {
      // The normalised copy is made before the piece is moved away below. Stop words stay in
      // asked_list, where phrases need them, but not in asked_set, where shared words are counted.
      if (std::string n = normalize_word(piece); !is_stop_word(n)) q.asked_set.insert(std::move(n));
      asked_list.push_back(std::move(piece));
    }
  }

  // Sorted by phrase, so that of two equally long phrases with the same kind and role the
  // alphabetically first lends its words to the label.
  const std::map<std::string, Label> labels(package.labels.begin(), package.labels.end());
  // The label of the longest phrase the asked words hold, unless two such disagree.
  bool undecided = false;
  for (const auto& [phrase, label] : labels) {
    const std::vector<std::string> words = phrase_words(phrase);
    const std::size_t longest = q.label ? q.label->words.size() : 0;
    if (words.size() < longest || !phrase_occurs(words, asked_list)) continue;
    if (words.size() > longest) {
      q.label = AskedLabel{label.kind, label.role, words};
      // A longer phrase settles an earlier tie: two phrases of two words that disagree no longer
      // matter once one of three words matches.
      undecided = false;
    } else if (!(q.label && q.label->kind == label.kind && q.label->role == label.role)) {
      undecided = true;
    }
  }
  // With no label every formula is turned down, and the caller gets a note that the asked quantity
  // is not named.
  if (undecided) q.label.reset();

  WordSet label_words;
  if (q.label) {
    for (const std::string& w : q.label->words) label_words.insert(normalize_word(w));
  }
  for (const std::string& w : q.asked_set) {
    if (!label_words.contains(w)) q.unexplained.push_back(w);  // "how" is a stop word
  }
  // Fixes which word a doubt names: the first in the alphabet, not the first in the question.
  std::sort(q.unexplained.begin(), q.unexplained.end());
  return q;
}

// A label of role "plain" accepts a quantity of any role; another role must be equal. A single
// match is taken even if its description shares no asked word.
std::optional<std::size_t> asked_quantity(const FormulaSpec& formula, const AskedLabel& label,
                                          const WordSet& asked_set) {
  std::vector<std::size_t> matching;
  for (std::size_t i = 0; i < formula.quantities.size(); ++i) {
    const QuantitySpec& q = formula.quantities[i];
    if (q.kind == label.kind && (label.role == "plain" || q.role == label.role)) matching.push_back(i);
  }
  if (matching.empty()) return std::nullopt;
  if (matching.size() == 1) return matching[0];
  // Of several, the one whose description shares the most asked words, by a clear lead.
  std::vector<std::size_t> shared;
  for (std::size_t i : matching) {
    shared.push_back(shared_word_count(word_set_of(formula.quantities[i].desc), asked_set));
  }
  const auto best = std::ranges::max_element(shared);
  // Shared counts of 2, 1 and 1 pick the first; 2, 2 and 0 pick none, and neither do counts that
  // are all 0.
  if (*best == 0 || std::ranges::count(shared, *best) > 1) return std::nullopt;
  return matching[static_cast<std::size_t>(best - shared.begin())];
}

std::optional<CapabilityReading> read_formula(const Model& model, const QuestionIndex& index,
                                              const FormulaSpec& formula, const FormulaQuestion& q,
                                              float score) {
  const ModelPackage& package = model.package;
  CapabilityReading reading;
  reading.key = formula.key;
  const auto asked = q.label ? asked_quantity(formula, *q.label, q.asked_set) : std::nullopt;
  if (!asked) return std::nullopt;
  const QuantitySpec& target = formula.quantities[*asked];
  reading.target = target.name;
  const auto said = [&](const std::string& tag) { return q.context_tags.contains(tag); };
  if (std::ranges::any_of(formula.excludes_tags, said)) return std::nullopt;
  // A required tag left unsaid costs only a doubt, while an excluding tag that is said ends the
  // reading.
  for (const std::string& tag : formula.requires_tags) {
    if (!said(tag)) reading.doubts.push_back({DoubtKind::SituationUnstated, {blanks_for_underscores(tag)}});
  }

  // These three lists run in parallel, and their index is the matrix column. If quantity 1 of four
  // is asked, unknowns holds 0, 2 and 3, so column 1 stands for quantity 2.
  std::vector<std::size_t> unknowns;
  std::vector<WordSet> unknown_words;
  std::vector<const KindSpec*> unknown_kinds;
  for (std::size_t i = 0; i < formula.quantities.size(); ++i) {
    if (i == *asked) continue;
    const QuantitySpec& quantity = formula.quantities[i];
    WordSet words = word_set_of(quantity.desc);
    // The label phrases of the same kind and role add everyday names that the description may
    // lack.
    for (const auto& [phrase, label] : package.labels) {
      if (label.kind != quantity.kind || label.role != quantity.role) continue;
      for (std::string& w : text_to_words(phrase)) words.insert(std::move(w));
    }
    unknowns.push_back(i);
    unknown_words.push_back(std::move(words));
    unknown_kinds.push_back(find_kind(package, quantity.kind));
  }

  // A number goes to an unknown of its dimension; the only one of that dimension gains 1.0.
  ScoreMatrix matrix(q.mentions.size(), std::vector<float>(unknowns.size(), 0.0f));
  for (std::size_t r = 0; r < q.mentions.size(); ++r) {
    const auto fits = [&](const KindSpec* kind) { return kind != nullptr && kind->dim == q.mentions[r].dimension; };
    // The asked quantity is not counted here: in a formula with two lengths, one of them asked,
    // the other is alone. Cells of another dimension stay at 0.
    const bool alone = std::count_if(unknown_kinds.begin(), unknown_kinds.end(), fits) == 1;
    for (std::size_t c = 0; c < unknowns.size(); ++c) {
      if (!fits(unknown_kinds[c])) continue;
      matrix[r][c] = context_match_score(q.mentions[r].near_words, unknown_words[c], index.word_weight) + (alone ? 1.0f : 0.0f);
    }
  }
  const Assignment placed = assign_with_margin(matrix, kPlacementMargin);
  // Rows are the question's numbers, and one left over rejects the formula. Quantities left over
  // are handled below.
  if (!placed.free_rows.empty()) return std::nullopt;
  // Filled in order of precedence: numbers stated in the question, then values its wording
  // implies. Defaults are considered only for what is still empty.
  std::vector<std::optional<std::string>> values(formula.quantities.size());
  for (const auto& [r, c] : placed.pairs) values[unknowns[c]] = q.mentions[r].text;

  for (const json::Value& item : package.terms.get("implied").items()) {
    if (!q.says(item)) continue;
    const std::string kind = text_or_empty(item.get("kind"));
    const std::string role(item.get("role").as_string().value_or("plain"));
    const double value = item.get("value").as_double().value_or(NAN);
    for (std::size_t u : unknowns) {
      const QuantitySpec& quantity = formula.quantities[u];
      // An implied value never replaces a stated number, and each item fills at most one quantity,
      // the first empty one of its kind and role. Unlike in asked_quantity, "plain" here matches
      // only "plain".
      if (quantity.kind != kind || quantity.role != role || values[u]) continue;
      values[u] = num::float_repr(value) + " " + text_or_empty(item.get("unit"));
      break;
    }
  }
  for (std::size_t u : unknowns) {
    if (values[u]) continue;
    // A default holds unless the question says one of its situations.
    const QuantitySpec& quantity = formula.quantities[u];
    // A default that holds leaves the value empty, so the quantity appears neither among the needs
    // nor among the inputs.
    if (!quantity.default_value || std::ranges::any_of(quantity.default_value->unless, said)) {
      reading.needs.push_back(quantity.name);
    }
  }
  // Inputs follow the formula's order, not the question's. The asked quantity has no value here,
  // since it was kept out of the unknowns.
  for (std::size_t i = 0; i < formula.quantities.size(); ++i) {
    if (values[i]) reading.inputs.push_back({formula.quantities[i].name, InputValue(*values[i])});
  }
  reading.doubts.insert(reading.doubts.end(), q.notes.begin(), q.notes.end());

  // The first asked word that neither the label nor the target explains.
  WordSet accepted = word_set_of(target.desc);
  // Names are split at underscores, so a kind such as "spring_constant" would explain both
  // "spring" and "constant".
  add_split_words(accepted, target.kind, '_');
  add_split_words(accepted, target.role, '_');
  const auto unread = [&](const std::string& w) { return !accepted.contains(w) && !is_list_noun(w); };
  if (const auto w = std::ranges::find_if(q.unexplained, unread); w != q.unexplained.end()) {
    reading.doubts.push_back({DoubtKind::AskedNotPart, {*w, target.desc}});
  }
  reading.score = score;
  return reading;
}

}  // namespace

FormulaReadings read_formula_capabilities(const Model& model, const QuestionIndex& index,
                                          std::span<const QuestionToken> tokens,
                                          const std::vector<RankedCandidate>& ranked) {
  FormulaQuestion q = read_question(model, index.terms, tokens);
  FormulaReadings out;
  for (const RankedCandidate& candidate : ranked) {
    const FormulaSpec* formula = find_relation(model.package, index.entries[candidate.entry].key);
    // The ranking may hold capabilities that are not formulas; they are skipped here.
    if (formula == nullptr) continue;
    if (auto reading = read_formula(model, index, *formula, q, candidate.score)) {
      out.readings.push_back(std::move(*reading));
    }
  }
  if (!q.label) q.notes.push_back({DoubtKind::AskedNotNamed, {}});
  // Moved only after the loop, because each reading copies these notes from q.
  out.notes = std::move(q.notes);
  return out;
}

}  // namespace ov::ask
