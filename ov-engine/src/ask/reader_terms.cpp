/*
 * Turns the JSON word lists of the question reader into a ReaderTerms record and answers questions
 * about words and tokens from it. from_json fills the record once: a table of plain word sets
 * first, then the members with a shape of their own, and last the names it did not recognise. The
 * const methods then look words up, and a lookup has to spell its word as the loader spelt the
 * keys: lower-cased, stemmed, or without hyphens. with_words_read_as rewrites a token list so that
 * abbreviations and hyphenated numerals reach later readers as plain words. Phrase matching works
 * on word lists parallel to the tokens, and periods are passed around as numbers into the record's
 * own list.
 */
#include "ask/reader_terms.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "ask/reading.h"
#include "ask/spelled_numbers.h"
#include "ask/word_stems.h"
#include "unicode/unicode.h"

namespace ov::ask {
namespace {

// A value that is not a string reads as empty text, which the loaders below use as their sign for
// an absent field.
std::string text_of(const json::Value& v) { return std::string(v.as_string().value_or("")); }

std::vector<std::string> texts_of(const json::Value& list) {
  std::vector<std::string> out;
  for (const json::Value& item : list.items()) {
    // Items that are not strings are dropped without notice, so positions in the result can differ
    // from positions in the JSON list.
    if (item.is_string()) out.push_back(text_of(item));
  }
  return out;
}

// A member's words, lower-cased; `stems` keeps their stems instead.
WordSet word_set(const json::Value& list, bool stems = false) {
  WordSet out;
  for (const std::string& text : texts_of(list)) {
    const std::string lower = unicode::to_lower(text);
    // A set loaded as stems matches stems alone. Its lookups must put the word through
    // normalize_word and word_stem too, as says_compounding does.
    out.insert(stems ? word_stem(normalize_word(lower)) : lower);
  }
  return out;
}

// The phrases of a member, split at blanks; `at_hyphens` splits them at hyphens as well.
std::vector<PhrasePattern> patterns_of(const json::Value& list, bool at_hyphens = false) {
  std::vector<PhrasePattern> out;
  for (std::string text : texts_of(list)) {
    // Matched against the words as the question's are read: "today's" as "todays".
    if (at_hyphens) {
      // "interest-only" becomes the two words "interest" and "only". This has to happen before the
      // split at blanks below, or the hyphenated word would stay one piece.
      std::replace(text.begin(), text.end(), '-', ' ');
      std::erase(text, '\'');
    }
    if (PhrasePattern p = split_pieces(unicode::to_lower(text), ' '); !p.empty()) out.push_back(std::move(p));
  }
  return out;
}

std::optional<double> number_of(const json::Value& v) { return v.is_number() ? v.as_double() : std::nullopt; }

PeriodWords period_words(const json::Value& item) {
  // A missing or non-numeric count becomes 0, which from_json takes as the sign to skip the
  // period.
  return {number_of(item.get("per_year")).value_or(0), text_of(item.get("singular")), text_of(item.get("plural")),
          text_of(item.get("adjective")), text_of(item.get("adverb"))};
}

std::vector<InputPair> input_pairs(const json::Value& list) {
  std::vector<InputPair> out;
  for (const json::Value& item : list.items()) {
    const std::vector<std::string> two = texts_of(item);
    // Strings are counted after texts_of has dropped the rest, and a list without exactly two of
    // them gives no pair.
    if (two.size() == 2) out.push_back({two[0], two[1]});
  }
  return out;
}

// Words counted by a number: {"words": [...], "<count>": n}, into one map, spelt by `spelt`.
void add_counted_words(const json::Value& list, std::string_view count, std::unordered_map<std::string, double>& out,
                       std::string (*spelt)(std::string_view) = unicode::to_lower) {
  for (const json::Value& item : list.items()) {
    const std::optional<double> n = number_of(item.get(count));
    // A list of counts is not a number, so such an entry adds nothing here; from_json reads those
    // for "how_often" in a loop of its own.
    if (!n) continue;
    // emplace keeps what is already there: a word listed under two counts has the count of the
    // earlier entry.
    for (const std::string& w : texts_of(item.get("words"))) out.emplace(spelt(w), *n);
  }
}

constexpr std::size_t kMostWordsInGap = 8;       // "..." in a phrase: "half (of my money) in"
constexpr std::size_t kMostWordsInShortGap = 2;  // "..": "first (payment made) today"

// Whether the written word is one the pattern's word allows: "in/into" allows both.
bool word_fits(std::string_view allowed, std::string_view word) {
  std::size_t from = 0;
  while (from <= allowed.size()) {
    // Without a further slash, find gives npos and min turns it into the end of the text. For
    // "in/into" the pieces are 0 to 2 and 3 to 7; from then becomes 8, past the size of 7, and the
    // loop ends. Pieces are compared whole, so "int" fits neither.
    const std::size_t bar = std::min(allowed.find('/', from), allowed.size());
    if (allowed.substr(from, bar - from) == word) return true;
    from = bar + 1;
  }
  return false;
}

// Matches phrase[p...] from word w; `matched` holds the words matched so far.
std::optional<std::size_t> match_from(const PhrasePattern& phrase, std::size_t p, const std::vector<std::string>& words,
                                      std::size_t w, bool after_long_gap, std::vector<PhraseWord>& matched) {
  // The whole phrase is used up, so w is one past the last word taken. That index is what the
  // callers receive as the end of the match.
  if (p == phrase.size()) return w;
  if (phrase[p] == "..." || phrase[p] == "..") {
    const bool long_gap = phrase[p] == "...";
    const std::size_t most = long_gap ? kMostWordsInGap : kMostWordsInShortGap;
    // Tries the shortest gap first and lengthens it until the rest of the phrase fits. For "half
    // ... in" on "half of my money in" the gap starts at word 1, skipping 0, 1 and 2 words fails,
    // and skipping 3 finds "in", so the end is 5. The bound allows w + skipped to equal the size,
    // so that a phrase ending in a gap can match at the end of the words.
    for (std::size_t skipped = 0; skipped <= most && w + skipped <= words.size(); ++skipped) {
      if (auto end = match_from(phrase, p + 1, words, w + skipped, long_gap, matched)) return end;
    }
    return std::nullopt;
  }
  if (w >= words.size() || !word_fits(phrase[p], words[w])) return std::nullopt;
  // The flag is true just for the word right after a "..." gap; after ".." or another word it is
  // false.
  matched.push_back({w, after_long_gap});
  if (auto end = match_from(phrase, p + 1, words, w + 1, false, matched)) return end;
  // Takes the word back when the rest fails, so the next gap length tried starts from the list as
  // it was.
  matched.pop_back();
  return std::nullopt;
}

// A word list of the terms, a member or a member's part: as written (lower-cased) or by stem.
struct WordList {
  std::string_view member;
  WordSet ReaderTerms::*words;
  std::string_view part = {};
  bool stems = false;
};

// from_json walks this table, so a plain word set needs a row here and no code. One member can
// feed several sets through its parts, as "changes" does. The flag true loads stems, and changing
// it for a row means changing the lookups of that set as well.
constexpr WordList kWordLists[] = {
    {"present", &ReaderTerms::present}, {"remainders", &ReaderTerms::remainders},
    {"negations", &ReaderTerms::negations}, {"continuous", &ReaderTerms::continuous},
    {"rate_nouns", &ReaderTerms::rate_nouns}, {"rate_modifiers", &ReaderTerms::rate_modifiers},
    {"payment_nouns", &ReaderTerms::payment_nouns}, {"share_nouns", &ReaderTerms::share_nouns},
    {"decimal_markers", &ReaderTerms::decimal_markers}, {"percent_markers", &ReaderTerms::percent_markers},
    {"weight_words", &ReaderTerms::weight_words}, {"lump_sum_words", &ReaderTerms::lump_sum_words},
    {"financed_words", &ReaderTerms::financed_words},
    {"recurring_words", &ReaderTerms::recurring_words, {}, true},
    {"saving_verbs", &ReaderTerms::saving_verbs, {}, true},
    {"coupon_words", &ReaderTerms::coupon_words}, {"coupon_bases", &ReaderTerms::coupon_bases},
    {"coupon_payers", &ReaderTerms::coupon_payers}, {"compounding", &ReaderTerms::compounding, {}, true},
    {"interest_added", &ReaderTerms::interest_added}, {"growth", &ReaderTerms::growth, {}, true},
    {"rate_joins", &ReaderTerms::rate_joins}, {"losses", &ReaderTerms::losses},
    {"unchanged", &ReaderTerms::unchanged}, {"withdrawals", &ReaderTerms::withdrawals, {}, true},
    {"borrowings", &ReaderTerms::borrowings, {}, true}, {"outlays", &ReaderTerms::outlays, {}, true},
    {"returns", &ReaderTerms::returns, {}, true}, {"payment_verbs", &ReaderTerms::payment_verbs, {}, true},
    {"price_verbs", &ReaderTerms::price_verbs}, {"first_flow_markers", &ReaderTerms::first_flow_markers},
    {"worth", &ReaderTerms::worth}, {"asked_fillers", &ReaderTerms::asked_fillers},
    {"later", &ReaderTerms::later}, {"become", &ReaderTerms::become}, {"reaching", &ReaderTerms::reaching},
    {"after_have", &ReaderTerms::after_have}, {"chances", &ReaderTerms::chances},
    {"currency_signs", &ReaderTerms::currency_signs}, {"shared", &ReaderTerms::shared},
    {"point_words", &ReaderTerms::point_words}, {"part_nouns", &ReaderTerms::part_nouns},
    {"age_before", &ReaderTerms::age_before}, {"age_after", &ReaderTerms::age_after},
    {"age_verbs", &ReaderTerms::age_verbs},
    {"times_words", &ReaderTerms::times_words}, {"span_modifiers", &ReaderTerms::span_modifiers},
    {"span_openers", &ReaderTerms::span_openers}, {"item_nouns", &ReaderTerms::item_nouns},
    {"occasion_nouns", &ReaderTerms::occasion_nouns},
    {"remainder_verbs", &ReaderTerms::remainder_verbs}, {"operations", &ReaderTerms::operations},
    {"changes", &ReaderTerms::rises, "rise"}, {"changes", &ReaderTerms::falls, "fall"},
    {"changes", &ReaderTerms::changes, "either"}, {"changes", &ReaderTerms::change_particles, "particles"},
    {"changes", &ReaderTerms::change_joins, "joins"}, {"changes", &ReaderTerms::lower_words, "lower"},
    {"ordinal_forms", &ReaderTerms::position_words, "words"},
    {"ordinal_forms", &ReaderTerms::last_words, "last_words"},
    {"rate_kinds", &ReaderTerms::nominal_words, "nominal"},
    {"rate_kinds", &ReaderTerms::effective_words, "effective"}, {"fitting", &ReaderTerms::fit_verbs, "verbs"},
    {"fitting", &ReaderTerms::dependent, "dependent"}, {"fitting", &ReaderTerms::explanatory, "explanatory"},
    {"base_and_current", &ReaderTerms::base_words, "base_words"},
    {"base_and_current", &ReaderTerms::current_words, "current_words"},
    {"recurrence", &ReaderTerms::recurrence_determiners, "determiners"},
    {"quantity_words", &ReaderTerms::quantity_words}, {"margin_words", &ReaderTerms::margin_words},
    {"negative_signs", &ReaderTerms::negative_signs}, {"paid_down", &ReaderTerms::paid_down},
    {"end_values", &ReaderTerms::end_values}, {"window_words", &ReaderTerms::window_words},
    {"unit_amounts", &ReaderTerms::unit_amounts},
    {"name_suffixes", &ReaderTerms::name_suffixes}
};

}  // namespace

std::optional<std::size_t> phrase_at(const PhrasePattern& phrase, const std::vector<std::string>& words,
                                     std::size_t start, std::vector<PhraseWord>* matched) {
  // A match has to begin at the word at start, and a leading gap would let it begin further on, so
  // such phrases are refused.
  if (phrase.empty() || phrase.front() == "..." || phrase.front() == "..") return std::nullopt;
  std::vector<PhraseWord> own;
  std::vector<PhraseWord>& out = matched != nullptr ? *matched : own;
  // Clears what an earlier call left. match_from removes its words on failure, so after a failed
  // search the list is empty.
  out.clear();
  return match_from(phrase, 0, words, start, false, out);
}

std::optional<std::size_t> first_phrase_at(const std::vector<PhrasePattern>& phrases,
                                           const std::vector<std::string>& words, std::size_t start) {
  for (const PhrasePattern& phrase : phrases) {
    // The first phrase in list order that fits wins, even if a later one would cover more words. A
    // longer phrase must therefore be listed before a shorter one that opens the same way.
    if (const std::optional<std::size_t> end = phrase_at(phrase, words, start); end && *end > start) return end;
  }
  return std::nullopt;
}

std::vector<std::string> phrase_words(std::span<const QuestionToken> tokens) {
  std::vector<std::string> words;
  words.reserve(tokens.size());
  // One word per token, so an index into this list, such as the end phrase_at returns, is also an
  // index into the tokens.
  for (std::size_t k = 0; k < tokens.size(); ++k) words.emplace_back(word_text(tokens, k));
  return words;
}

// Builds the record in one pass over the members. Entries that lack a needed field or hold a
// number out of range are skipped rather than reported; member names that nothing asked for are
// gathered in unknown_members.
ReaderTerms ReaderTerms::from_json(const json::Value& all) {
  ReaderTerms t;
  // The members this record reads, and those the formula reader reads on its own.
  std::vector<std::string_view> read = {"context", "implied", "kind_tags", "refine", "role_default_tags", "sign",
                                        "unsupported"};
  const auto member = [&](std::string_view name) -> const json::Value& {
    // Noting the name is what keeps a member out of unknown_members. One read through all.get
    // directly would be listed there as unknown although it is used.
    read.push_back(name);
    return all.get(name);
  };
  // This loop runs before the rest because later lines build on its sets: recurrence starts as a
  // copy of recurrence_determiners.
  for (const WordList& list : kWordLists) {
    const json::Value& value = member(list.member);
    t.*list.words = word_set(list.part.empty() ? value : value.get(list.part), list.stems);
  }
  for (const json::Value& item : member("periods").items()) {
    const PeriodWords words = period_words(item);
    // Written as a negated test so that NaN is skipped as well as zero and negative counts.
    // Skipping comes before numbering, so the numbers given out have no holes.
    if (!(words.per_year > 0)) continue;
    t.periods.push_back(words);
    // A period is its place in t.periods counted from 1, taken after the push: the third one kept
    // is Period 3, and words_of finds it at periods[2]. The number is held in eight bits, so at
    // most 255 periods can be told apart.
    const Period period{static_cast<std::uint8_t>(t.periods.size())};
    t.every_period.push_back(period);
    for (const std::string& w : {words.singular, words.plural}) {
      // The words go in as the JSON spells them, without lower-casing, and a word claimed by two
      // periods stays with the first.
      if (!w.empty()) t.period_of.emplace(w, period);
    }
    for (const std::string& w : texts_of(item.get("short"))) t.period_of.emplace(w, period);
  }
  const json::Value& function_words = member("function_words");
  // Each group is merged into the one large set; the groups that are needed on their own are read
  // again below.
  for (const json::Member& group : function_words.members()) t.function_words.merge(word_set(group.value));
  t.object_pronouns = word_set(function_words.get("object_pronouns"));
  t.pronouns = word_set(function_words.get("pronouns"));
  t.prepositions = word_set(function_words.get("prepositions"));
  t.greetings = word_set(function_words.get("greetings"));
  t.clause_openers = word_set(function_words.get("conjunctions"));
  t.clause_openers.merge(word_set(function_words.get("question_words")));
  t.any_period = period_words(member("any_period"));
  t.ordinals = texts_of(member("ordinals"));
  t.recurrence = t.recurrence_determiners;
  t.recurrence.merge(word_set(member("recurrence").get("prepositions")));
  const json::Value& count_words = member("count_words");
  for (const std::string& w : texts_of(count_words.get("units"))) t.count_words.units.push_back(unicode::to_lower(w));
  for (const std::string& w : texts_of(count_words.get("tens"))) t.count_words.tens.push_back(unicode::to_lower(w));
  add_counted_words(count_words.get("groups"), "count", t.count_words.groups);
  add_counted_words(count_words.get("times"), "count", t.count_words.times);
  const json::Value& timing = member("timing");
  // Both ends of a period have the same members, so one loop fills them through a pointer to the
  // record's own struct.
  for (auto [name, words] : {std::pair{"start", &t.timing.start}, std::pair{"end", &t.timing.end}}) {
    const json::Value& end = timing.get(name);
    words->nouns = patterns_of(end.get("nouns"));
    words->verbs = word_set(end.get("verbs"));
    words->phrases = patterns_of(end.get("phrases"));
    words->before_each_period = patterns_of(end.get("before_each_period"));
    words->participles = word_set(end.get("participles"));
    words->at_once = word_set(end.get("at_once"));
  }
  const json::Value& how_often = member("how_often");
  // Hyphens are taken out of the keys, so "bi-weekly" and "biweekly" are one entry. count_per_year
  // and of_two_counts do the same to the word they look up.
  add_counted_words(how_often, "per_year", t.how_often, [](std::string_view w) { return without(w, '-'); });
  for (const json::Value& item : how_often.items()) {
    // A list of counts ("per_year": [6, 24]) says the words mean either.
    if (item.get("per_year").items().size() < 2) continue;
    for (const std::string& w : texts_of(item.get("words"))) t.how_often_either.insert(without(w, '-'));
  }
  // Read a second time because the set filled from the table has no list order, and the first noun
  // listed is the one kept by itself.
  if (const std::vector<std::string> nouns = texts_of(member("rate_nouns")); !nouns.empty()) {
    t.rate_noun = unicode::to_lower(nouns.front());
  }
  if (const std::vector<std::string> either = texts_of(member("changes").get("either")); !either.empty()) {
    // Normalised before stemming, the way other words are stemmed, so change_stem can be compared
    // with their stems in context_stem.
    t.change_noun = normalize_word(unicode::to_lower(either.front()));
    t.change_stem = word_stem(t.change_noun);
  }
  add_counted_words(member("multiples"), "factor", t.multiples);
  add_counted_words(member("lost_shares"), "share", t.lost_shares);

  for (const json::Value& group : member("kinds").items()) {
    KindGroup kinds{text_of(group.get("group")), {}, text_of(group.get("otherwise"))};
    for (const json::Value& kind : group.get("kinds").items()) {
      // Matched against the words of the question split at hyphens: "interest-only" is two.
      kinds.kinds.push_back({text_of(kind.get("kind")), patterns_of(kind.get("phrases"), true)});
    }
    // Groups and the kinds within them keep their order from the JSON.
    t.kinds.push_back(std::move(kinds));
  }
  const json::Value& period_forms = member("period_forms");
  t.period_forms.prefixes = texts_of(period_forms.get("prefixes"));
  t.period_forms.suffixes = texts_of(period_forms.get("suffixes"));
  t.period_forms.roots = word_set(period_forms.get("roots"));
  t.ordinal_suffixes = texts_of(member("ordinal_forms").get("suffixes"));
  t.negation_endings = texts_of(member("negation_endings"));
  t.multiple_endings = texts_of(member("multiple_endings"));
  t.remainder_phrases = patterns_of(member("remainder_phrases"));
  t.negation_phrases = patterns_of(member("negation_phrases"));
  t.hedges = patterns_of(member("hedges"));
  t.corrections = patterns_of(member("corrections"));
  const json::Value& claims = member("claims");
  t.claims = {patterns_of(claims.get("verbs")),          patterns_of(claims.get("checked_verbs")),
              patterns_of(claims.get("joined_verbs")),   word_set(claims.get("sources")),
              word_set(claims.get("source_verbs")),      word_set(claims.get("answer_nouns")),
              patterns_of(claims.get("copulas")),        word_set(claims.get("approximations")),
              patterns_of(claims.get("checks"))};
  for (const json::Value& item : member("symmetric_matrices").items()) {
    t.symmetric_matrices.push_back({text_of(item.get("input")), word_set(item.get("diagonal"), true),
                                    word_set(item.get("off_diagonal"), true)});
  }

  for (const json::Value& item : member("read_as").items()) {
    // The replacement is scanned into tokens once, here, and copied for each word that stands for
    // it. One that is empty or contains a number or a sign is skipped, so with_words_read_as puts
    // words alone into the text.
    std::vector<QuestionToken> meant = scan_question(unicode::to_lower(text_of(item.get("as"))));
    const auto is_word = [](const QuestionToken& token) { return token.kind == TokenKind::Word; };
    if (meant.empty() || !std::ranges::all_of(meant, is_word)) continue;
    // "attached": read so only written against a number: the "y" of "12y".
    auto& words_read = item.get("attached").as_bool().value_or(false) ? t.read_as_attached : t.read_as;
    // Keys are lower-cased. For letters joined by points the key has no final point:
    // joined_word_at builds "p.a" out of "p.a.".
    for (const std::string& w : texts_of(item.get("words"))) words_read.emplace(unicode::to_lower(w), meant);
  }
  for (const json::Value& item : member("spoken_symbols").items()) {
    const std::string symbol = text_of(item.get("symbol"));
    if (symbol.empty()) continue;
    for (const std::string& w : texts_of(item.get("words"))) t.spoken_symbols.emplace(unicode::to_lower(w), symbol);
  }
  for (const json::Value& item : member("phrasal_verbs").items()) {
    const std::string as = unicode::to_lower(text_of(item.get("as")));
    for (const std::string& phrase : texts_of(item.get("phrases"))) {
      const std::vector<QuestionToken> words = scan_question(unicode::to_lower(phrase));
      // A phrase must scan to exactly two tokens, the verb and its particle, as phrasal_verb_at
      // compares one token with each.
      if (as.empty() || words.size() != 2) continue;
      t.phrasal_verbs.push_back({words[0].text, words[1].text, as});
    }
  }
  for (const json::Value& item : member("money_parts").items()) {
    const std::optional<double> per_whole = number_of(item.get("per_whole"));
    // The test on per_whole also drops NaN, and a part as large as its whole or larger.
    if (!per_whole || !(*per_whole > 1)) continue;
    t.money_parts.push_back({word_set(item.get("wholes")), word_set(item.get("parts")), *per_whole});
  }
  add_counted_words(member("scales"), "factor", t.scales);
  // These keys keep their case, unlike those of scales, so "m" and "M" can carry different
  // factors.
  add_counted_words(member("attached_scales"), "factor", t.attached_scales,
                    [](std::string_view w) { return std::string(w); });
  for (const json::Value& item : member("percent_phrases").items()) {
    const std::optional<double> per_percent = number_of(item.get("per_percent"));
    // Skips a phrase without a positive number, NaN included.
    if (!per_percent || !(*per_percent > 0)) continue;
    for (PhrasePattern& p : patterns_of(item.get("phrases"))) t.percent_phrases.emplace_back(std::move(p), *per_percent);
  }

  for (const json::Value& item : member("settings").items()) {
    Setting s{patterns_of(item.get("phrases")), text_of(item.get("input")), number_of(item.get("value")),
              text_of(item.get("choice")), text_of(item.get("value_of")),
              item.get("phrases_only").as_bool().value_or(false)};
    // A setting must say exactly one thing: a number, a choice or another input to copy from. The
    // number counts by being present, so 0 is a valid value, while an entry with both a value and
    // a choice adds up to 2 and is dropped.
    const int values = (s.value ? 1 : 0) + (s.choice.empty() ? 0 : 1) + (s.value_of.empty() ? 0 : 1);
    if (!s.phrases.empty() && !s.input.empty() && values == 1) t.settings.push_back(std::move(s));
  }
  t.pairs = input_pairs(member("pairs"));
  t.changes_of = input_pairs(member("changes_of"));
  t.levels_and_changes = input_pairs(member("levels_and_changes"));
  t.one_series = input_pairs(member("one_series"));
  // The same member also feeds two word sets through the table; only its "lists" part is read
  // here.
  t.base_and_current = input_pairs(member("base_and_current").get("lists"));
  for (const json::Value& item : member("families").items()) {
    t.families.push_back({text_of(item.get("name")), texts_of(item.get("members")),
                          item.get("numbered").as_bool().value_or(false)});
  }
  for (const json::Value& item : member("timed_lists").items()) {
    t.timed_lists.push_back({text_of(item.get("amounts")), text_of(item.get("times"))});
  }
  for (const json::Value& item : member("rates_over_spans").items()) {
    t.rates_over_spans.push_back({text_of(item.get("rate")), text_of(item.get("span"))});
  }
  t.splits = texts_of(member("splits"));
  // Has to come last, when read holds the names of the members asked for above.
  for (const json::Member& m : all.members()) {
    if (std::find(read.begin(), read.end(), m.name) == read.end()) t.unknown_members.push_back(m.name);
  }
  return t;
}

bool ReaderTerms::chosen_by_phrases_only(std::string_view input, std::string_view choice) const {
  // One setting with the flag is enough, even if others lead to the same choice without it.
  return std::any_of(settings.begin(), settings.end(), [&](const Setting& s) {
    return s.phrases_only && s.input == input && s.choice == choice;
  });
}

// Finds a listed verb and particle with the amount between them or after them. It returns a
// pointer into phrasal_verbs, valid as long as this record is left unchanged, or null. particle is
// written on success alone, so callers must not read it after a null.
const ReaderTerms::PhrasalVerb* ReaderTerms::phrasal_verb_at(std::span<const QuestionToken> tokens, std::size_t k,
                                                             std::size_t* particle) const {
  // A word after a determiner is taken as a noun, not as the verb of a phrase.
  if (k + 1 >= tokens.size() || tokens[k].kind != TokenKind::Word || (k > 0 && is_determiner(tokens[k - 1].text))) {
    return nullptr;
  }
  // The amount moved, as written or folded: "$3,000", "3k", "it".
  std::size_t after = k + 1;
  // A pronoun is one token, so the particle can stand right behind it: "put it in".
  if (object_pronouns.contains(tokens[after].text) || tokens[after].text == "it") {
    ++after;
  } else {
    // Steps over signs, numbers and whatever is written against a number. In "put $3,000 in",
    // after passes the sign and the number and stops at "in"; in "put in $3,000" it does not move,
    // since "in" is no part of an amount. The check on k + 1 keeps the verb from being taken as
    // the token before.
    while (after < tokens.size() &&
           (tokens[after].kind == TokenKind::Number || is_currency_sign(*this, tokens[after]) ||
            (!tokens[after].space_before && after > k + 1 && tokens[after - 1].kind == TokenKind::Number))) {
      ++after;
    }
  }
  if (after >= tokens.size()) return nullptr;
  // The first listed verb that agrees wins, with its particle either behind the amount or directly
  // after the verb.
  const auto found = std::ranges::find_if(phrasal_verbs, [&](const PhrasalVerb& p) {
    return p.verb == tokens[k].text && (p.particle == tokens[after].text || p.particle == tokens[k + 1].text);
  });
  if (found == phrasal_verbs.end()) return nullptr;
  // Directly after the verb comes first when both places hold the particle, and the object is then
  // looked for behind the place chosen.
  const std::size_t at = found->particle == tokens[k + 1].text ? k + 1 : after;
  // "take out a $20k loan": what the verb takes out is borrowed, no sum drawn from savings.
  std::size_t object = at + 1;
  // For "take out a $20k loan" the loop passes "a", the sign, the number and, if it is a token of
  // its own, the "k" written against it. It stops at "loan", whose stem is looked up in
  // borrowings, a set loaded as stems.
  while (object < tokens.size() && (is_determiner(tokens[object].text) || tokens[object].kind != TokenKind::Word ||
                                    (!tokens[object].space_before && tokens[object - 1].kind == TokenKind::Number))) {
    ++object;
  }
  if (object < tokens.size() && borrowings.contains(word_stem(normalize_word(tokens[object].text)))) return nullptr;
  if (particle != nullptr) *particle = at;
  return &*found;
}

namespace {

// Letters joined by points or a slash ("p.a.", "s/a"), or a letter with a bracketed one after it
// ("E(r)", "E[R]"), read as one word written without spaces; the tokens after the first it takes.
std::size_t joined_word_at(std::span<const QuestionToken> tokens, std::size_t i, std::string& word) {
  // Also the bounds check for the lambdas below, which test it before they touch the token.
  const auto attached = [&](std::size_t k) { return k < tokens.size() && !tokens[k].space_before; };
  const auto letter = [&](std::size_t k) {
    return attached(k) && tokens[k].kind == TokenKind::Word && tokens[k].text.size() == 1;
  };
  if (tokens[i].kind != TokenKind::Word || tokens[i].text.size() != 1) return 0;
  const std::string& first = tokens[i].text;
  // Takes exactly two letters: "p.a." gives "p.a" and 2, and leaves the last point for the caller
  // to judge. On a return of 0, word is left as it was.
  if (attached(i + 1) && (tokens[i + 1].source == "." || tokens[i + 1].source == "/") && letter(i + 2)) {
    word = first + tokens[i + 1].source + tokens[i + 2].text;
    return 2;
  }
  const auto mark = [&](std::size_t k, std::string_view source) { return attached(k) && tokens[k].source == source; };
  if (mark(i + 1, "(") && letter(i + 2) && mark(i + 3, ")")) {
    word = first + "(" + tokens[i + 2].text + ")";
    return 3;
  }
  // Here the bracketed letter is a single token such as "[R]", so it is recognised by its length
  // of 3 and its two brackets. Its source is lower-cased to agree with the keys of read_as.
  const std::string bracketed = attached(i + 1) ? unicode::to_lower(tokens[i + 1].source) : "";
  if (bracketed.size() == 3 && bracketed.front() == '[' && bracketed.back() == ']') {
    word = first + bracketed;
    return 1;
  }
  return 0;
}

}  // namespace

std::vector<std::string> ReaderTerms::numeral_pieces(const QuestionToken& t, std::string_view word_before) const {
  // An empty result means the token is not a hyphenated numeral and is to be handled like other
  // words.
  if (t.kind != TokenKind::Word || t.text.find('-') == std::string::npos) return {};
  std::vector<std::string> pieces = split_pieces(t.text, '-');
  // "half", "quarters", "thirds": a part of one, named in the singular or the plural.
  const auto names_parts = [&](std::string_view piece) {
    // The singular is tried by cutting the final "s": "quarters" is looked up as "quarter".
    const bool plural = piece.ends_with('s');
    return parts_named(*this, piece) > 0 || (plural && parts_named(*this, piece.substr(0, piece.size() - 1)) > 0);
  };
  // "six and one-quarter": the part of one after a whole number and "and".
  const bool part_of_one = pieces.size() == 2 && count_words.value_of(pieces[0]).has_value() && names_parts(pieces[1]);
  // "one-quarter" comes apart only after "and". Elsewhere a word without "-and-" is left whole by
  // the next line.
  if (word_before == "and" && part_of_one) return pieces;
  if (t.text.find("-and-") == std::string::npos) return {};
  const auto of_a_numeral = [&](const std::string& piece) {
    return piece == "and" || piece == "a" || piece == "an" || count_words.value_of(piece).has_value() ||
           names_parts(piece);
  };
  // The numeral leads; a word after it stays whole: "one-and-a-half-year" is "one and a half year".
  const auto numeral_end = std::ranges::find_if_not(pieces, of_a_numeral);
  const auto and_word = std::ranges::find(pieces.begin(), numeral_end, std::string("and"));
  // The numeral needs something before "and" and something after it. "research-and-development"
  // stops at its first piece, so numeral_end and and_word are both the beginning and the word
  // stays whole.
  if (and_word == pieces.begin() || and_word == numeral_end || and_word + 1 == numeral_end) return {};
  if (numeral_end != pieces.end()) {
    // The rest is put together before the erase, which makes numeral_end invalid.
    // "one-and-a-half-year-old" ends with the single piece "year-old".
    std::string rest = *numeral_end;
    for (auto p = numeral_end + 1; p != pieces.end(); ++p) rest += "-" + *p;
    pieces.erase(numeral_end, pieces.end());
    pieces.push_back(std::move(rest));
  }
  return pieces;
}

// Returns the tokens with words replaced by what they are read as. A token takes one of four ways:
// split as a numeral, replaced from read_as or read_as_attached, split at "'ll", or moved over
// unchanged. Inserted tokens are not looked up again. They keep the original's written text and
// range, so later code can still point at what the user wrote.
std::vector<QuestionToken> ReaderTerms::with_words_read_as(std::vector<QuestionToken> tokens) const {
  std::vector<QuestionToken> out;
  out.reserve(tokens.size() + 4);
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    QuestionToken& t = tokens[i];
    // Taken from the output, so a word put in by a replacement counts as the word before. The view
    // points into out and must be used before out grows.
    const std::string_view word_before =
        out.empty() || out.back().kind != TokenKind::Word ? std::string_view() : std::string_view(out.back().text);
    if (std::vector<std::string> pieces = numeral_pieces(t, word_before); !pieces.empty()) {
      // "seven-and-a-half": the numeral's words, each read as if written apart.
      for (std::size_t k = 0; k < pieces.size(); ++k) {
        QuestionToken& piece = out.emplace_back(t);
        piece.text = piece.source = std::move(pieces[k]);
        // The first piece keeps the spacing of the whole word; the others count as set apart by a
        // space.
        piece.space_before = k > 0 || t.space_before;
        piece.written = written_text(t);
      }
      continue;
    }
    // A word joined of several tokens ("p.a.", "E(r)"), else the word alone, else one attached
    // to the number before it ("5y").
    std::string joined;
    std::size_t taken = joined_word_at(tokens, i, joined);
    auto found = taken > 0 ? read_as.find(joined) : read_as.end();
    if (found == read_as.end()) {
      // The joined form is not listed, so the tokens it covered are given back; otherwise the
      // steps below would skip them.
      taken = 0;
      found = t.kind == TokenKind::Word ? read_as.find(t.text) : read_as.end();
    }
    const bool attached = i > 0 && tokens[i - 1].kind == TokenKind::Number && !t.space_before;
    if (found == read_as.end() && attached && t.kind == TokenKind::Word) {
      found = read_as_attached.find(t.text);
      // An iterator of one map cannot be compared with the end of another, so a miss is turned
      // back into read_as.end() for the tests that follow.
      if (found == read_as_attached.end()) found = read_as.end();
    }
    if (found == read_as.end()) {
      // "what'll it be worth": the word and the word its ending stands for.
      constexpr std::string_view kWillEnding = "'ll";
      // The length test leaves a bare "'ll" alone, which would otherwise give an empty word.
      if (t.kind != TokenKind::Word || t.text.size() <= kWillEnding.size() || !t.text.ends_with(kWillEnding)) {
        out.push_back(std::move(t));
        continue;
      }
      // Copied before t is shortened and moved away, so "will" keeps the written range of the
      // whole word.
      QuestionToken whole = t;
      t.text.resize(t.text.size() - kWillEnding.size());
      if (t.source.size() >= kWillEnding.size()) t.source.resize(t.source.size() - kWillEnding.size());
      out.push_back(std::move(t));
      whole.text = whole.source = "will";
      whole.space_before = true;
      out.push_back(std::move(whole));
      continue;
    }
    // The words read in its place keep it as written: "p.a." for "per annum".
    std::string written = written_text(t);
    for (std::size_t k = i + 1; k <= i + taken; ++k) written += written_text(tokens[k]);
    std::size_t written_end = tokens[i + taken].written_end;
    // Moves past the joined tokens. t still refers to the first of them, whose spacing and start
    // are used below.
    i += taken;
    // The last point of letters joined by points is the word's, and ends no sentence where the
    // sentence goes on (a value or a word in lower case follows: "s.d. 17%") or a mark ends it.
    const bool last_point = taken > 0 && joined.find('.') != std::string::npos && i + 1 < tokens.size() &&
                            tokens[i + 1].source == "." && !tokens[i + 1].space_before;
    if (last_point) written += ".";
    if (last_point && i + 2 < tokens.size()) {
      const QuestionToken& next = tokens[i + 2];
      const bool lower_case = next.kind == TokenKind::Word && !next.source.empty() &&
                              std::islower(static_cast<unsigned char>(next.source[0]));
      const bool marked_end = next.source == "?" || next.source == "!";
      // Stepping i onto the point drops it from the output and stretches the written range over
      // it. Before a capitalised word, or at the end of the tokens, it stays as a token of its own
      // and can still end the sentence.
      if (next.kind == TokenKind::Number || lower_case || marked_end) written_end = tokens[++i].written_end;
    }
    // The tokens read in its place share one written text and range, and the first takes over the
    // spacing of the original.
    for (std::size_t k = 0; k < found->second.size(); ++k) {
      out.push_back(found->second[k]);
      out.back().space_before = k > 0 || t.space_before;
      out.back().written_first = t.written_first;
      out.back().written_end = written_end;
      out.back().written = written;
    }
  }
  return out;
}

Period ReaderTerms::period_of_word(std::string_view word) const {
  const auto found = period_of.find(std::string(word));
  return found == period_of.end() ? Period::None : found->second;
}

bool ReaderTerms::says_compounding(std::string_view word) const {
  // Stemmed on lookup because compounding is loaded as stems.
  return compounding.contains(word_stem(normalize_word(word)));
}

double ReaderTerms::count_per_year_of_aside(std::span<const QuestionToken> tokens, std::size_t i) const {
  double years = 1;
  // Runs up to the closing bracket, or to the end if there is none, and the last "per" period
  // found decides. With 4 quarters a year, "2 per quarter" has years = 0.25 and gives 2 / 0.25 =
  // 8. With no period named, the number is taken as already yearly.
  for (std::size_t k = i + 1; k < tokens.size() && tokens[k].source != ")"; ++k) {
    if (const Period period = says_per(tokens, k) ? period_at(tokens, k + 1) : Period::None; period != Period::None) {
      years = years_in(period);
    }
  }
  return tokens[i].number / years;
}

const PeriodWords& ReaderTerms::words_of(Period period) const {
  // Static, so the reference returned for a period without words outlives the call.
  static const PeriodWords kNone;
  const auto k = static_cast<std::size_t>(period);
  return k == 0 || k > periods.size() ? kNone : periods[k - 1];
}

double ReaderTerms::years_in(Period period) const {
  const double per_year = words_of(period).per_year;
  // Guards the division: 12 a year gives 1/12, and a count of 0 gives 0.
  return per_year > 0 ? 1.0 / per_year : 0.0;
}

Period ReaderTerms::period_with_count(double per_year) const {
  // The place found is counted from 0 and periods from 1, hence k + 1. Counts are compared
  // exactly, and of two periods with the same count the first is returned.
  const auto k = std::ranges::find(periods, per_year, &PeriodWords::per_year) - periods.begin();
  return k == std::ssize(periods) ? Period::None : Period{static_cast<std::uint8_t>(k + 1)};
}

double ReaderTerms::most_per_year() const {
  double most = 0;
  for (const PeriodWords& period : periods) most = std::max(most, period.per_year);
  return most;
}

std::optional<double> ReaderTerms::count_per_year(std::string_view word) const {
  // Infinity stands for compounding without a count; a caller that divides by the result or prints
  // it has to allow for that.
  if (continuous.contains(std::string(word))) return std::numeric_limits<double>::infinity();
  if (const auto found = how_often.find(without(word, '-')); found != how_often.end()) return found->second;
  // "two-weekly", "four-monthly": every so many periods, as its count of them says.
  const std::size_t dash = word.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  // Split at the first hyphen: with weekly at 52, "two-weekly" gives 52 / 2 = 26, and with monthly
  // at 12, "four-monthly" gives 3.
  const std::optional<double> count = count_words.value_of(word.substr(0, dash));
  const auto each = how_often.find(std::string(word.substr(dash + 1)));
  const bool of_one_period = each != how_often.end() && period_with_count(each->second) != Period::None;
  // Requires a whole count of 2 or more and a unit that is itself one period. A word whose count
  // per year matches no period is refused, since a number of them would not be a number of
  // periods.
  if (!count || *count < 2 || std::floor(*count) != *count || !of_one_period) return std::nullopt;
  return each->second / *count;
}

bool ReaderTerms::of_two_counts(std::string_view word) const {
  return how_often_either.contains(without(word, '-'));
}

std::int64_t ReaderTerms::ordinal_of(std::string_view word) const { return spelled_ordinal(*this, word); }

bool ReaderTerms::names_an_end_of_a_period(std::string_view word) const {
  return timing.start.has_noun(word) || timing.end.has_noun(word);
}

bool ReaderTerms::is_change_word(std::string_view normalised) const {
  const std::string w(normalised);
  return rises.contains(w) || falls.contains(w) || changes.contains(w);
}

bool ReaderTerms::says_becoming(std::string_view word) const {
  const std::string stem = word_stem(normalize_word(word));
  // become is loaded as written, so both sides are stemmed here.
  return std::any_of(become.begin(), become.end(), [&](const std::string& w) { return word_stem(w) == stem; });
}

bool ReaderTerms::is_fall_word(std::string_view normalised) const { return falls.contains(std::string(normalised)); }

std::string ReaderTerms::context_stem(std::string_view normalised) const {
  // Rise, fall and neutral change words share one stem, so contexts that differ only in the word
  // for change compare equal.
  return is_change_word(normalised) ? change_stem : word_stem(normalised);
}

const InputPair* ReaderTerms::pair_of(std::string_view symbol, bool* second) const {
  // pairs is searched before changes_of, so a symbol in both lists is answered from pairs. second
  // is written only when a pair is found.
  for (const std::vector<InputPair>* list : {&pairs, &changes_of}) {
    for (const InputPair& pair : *list) {
      if (pair.first != symbol && pair.second != symbol) continue;
      if (second != nullptr) *second = pair.second == symbol;
      return &pair;
    }
  }
  return nullptr;
}

bool ReaderTerms::in_one_series(std::string_view a, std::string_view b) const {
  return std::any_of(one_series.begin(), one_series.end(), [&](const InputPair& pair) {
    // The order within the pair does not matter here, unlike in pair_of and place_in_pair.
    return (pair.first == a && pair.second == b) || (pair.first == b && pair.second == a);
  });
}

std::optional<std::string> ReaderTerms::second_of(std::string_view symbol) const {
  bool second = false;
  const InputPair* pair = pair_of(symbol, &second);
  // Answers for the first of a pair alone; a symbol that is the second, or in no pair, gives
  // nothing.
  return pair == nullptr || second ? std::nullopt : std::optional(pair->second);
}

int ReaderTerms::place_in_pair(std::string_view symbol) const {
  // Looks in pairs and not in changes_of, so a symbol can give 0 here and still have a pair
  // according to pair_of.
  for (const InputPair& pair : pairs) {
    if (pair.first == symbol) return 1;
    if (pair.second == symbol) return 2;
  }
  return 0;
}

bool is_currency_sign(const ReaderTerms& terms, const QuestionToken& t) {
  return t.kind == TokenKind::Symbol && terms.currency_signs.contains(t.source);
}

const ReaderTerms::MoneyPart* money_named_at(const ReaderTerms& terms, std::span<const QuestionToken> tokens,
                                             std::size_t i, WordSet ReaderTerms::MoneyPart::*words) {
  const std::string word(word_text(tokens, i));
  // The member pointer selects which word set of an entry is searched, so one function serves both
  // the wholes and the parts. The result points into terms and is null when no entry has the word.
  const auto money = std::ranges::find_if(
      terms.money_parts, [&](const ReaderTerms::MoneyPart& m) { return (m.*words).contains(word); });
  return money == terms.money_parts.end() ? nullptr : &*money;
}

}  // namespace ov::ask
