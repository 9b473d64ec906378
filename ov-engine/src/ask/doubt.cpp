/*
 * Turns a doubt, held as a kind and some words, into the clause shown to the reader. Doubt::text
 * takes a template from a constant table and puts the doubt's words into its "{}" marks from left
 * to right, and doubt_texts does this for a list. The order of the words therefore carries
 * meaning, while is_about_the_wording looks at the kind alone. Nothing here keeps state between
 * calls.
 */
#include "ask/doubt.h"

#include <array>
#include <cassert>
#include <string_view>

namespace ov::ask {
namespace {

// The text of each kind, in the order of DoubtKind; "{}" takes the next word named.
constexpr std::array<std::string_view, 40> kTexts = {
    "{} is written as an expression this reader does not read",  // input
    "{} needs a unit of its kind",                                // input
    "{} is a pure number, but a unit is written after it",        // input
    "{} is given twice",                                          // input
    "points written as pairs are read only by a documented form",
    "a list that is not a list of numbers",
    "the words before {} describe a result, not {}",                // number as written, input
    "{} is an amount each period, which {} is not",                 // number as written, input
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
    "the question asks what must be paid, not what there will be at the end",
    "the question does not say which quantity it asks for",
    "the asked quantity is the input {}",                                  // input
    "the asked quantity is written as the symbol '{}'",                   // word
    "the asked '{}' is not a word of this capability",                    // word
    "the question asks how long, and the result '{}' is no span of time",  // result
    "the word '{}' changes the meaning in a way this reader does not read",  // negation word
    "the question says '{}', which this reading does not use",             // words as written
    "the question says '{}', which may mean either of two counts a year",  // word as written
    "the question says '{}', a kind of {} this capability does not compute",  // words, group
    "{} is stated for a period that {} is not for",                         // number as written, input
    "the question does not say what period the rate {}% is for",             // number as written
    "the situation '{}' is not stated",                                   // situation
    "the asked '{}' is not part of {}",                                   // word, description
    "the wording '{}' is not read by this reader",                        // term
    "a list of values",
    "the wording sets which state a stated quantity belongs to",
    "the asked quantity is not named",
};
static_assert(kTexts.size() == static_cast<std::size_t>(DoubtKind::AskedNotNamed) + 1,
              "one text for each kind of doubt");

}  // namespace

// Builds the clause in one pass, alternating stretches of the template with words. "{} is an
// amount each period, which {} is not" with the words "500" and "principal" gives "500 is an
// amount each period, which principal is not".
std::string Doubt::text() const {
  const std::string_view form = kTexts[static_cast<std::size_t>(kind)];
  std::string out;
  std::size_t named = 0, from = 0;
  // The search runs over the template and not over the output, so a word that itself contains "{}"
  // is copied as it is and never filled.
  for (std::size_t at = form.find("{}"); at != std::string_view::npos; at = form.find("{}", from)) {
    assert(named < words.size() && "a doubt names fewer words than its text");
    out.append(form.substr(from, at - from));
    // Where assertions are compiled out, a missing word leaves its place empty instead of reading
    // past the end of `words`. Words beyond the last mark are ignored.
    if (named < words.size()) out.append(words[named++]);
    // Steps over the two characters of "{}".
    from = at + 2;
  }
  // The rest after the last mark; for a template without marks `from` is still 0, so this copies
  // it whole.
  out.append(form.substr(from));
  return out;
}

// Decided by kind, so rewording a template cannot change the answer.
bool is_about_the_wording(const Doubt& doubt) {
  return doubt.kind == DoubtKind::WordingNotRead || doubt.kind == DoubtKind::WordingSetsState;
}

// One text per doubt, with repeated doubts kept, so positions in the result match those in the
// input.
std::vector<std::string> doubt_texts(const std::vector<Doubt>& doubts) {
  std::vector<std::string> texts;
  texts.reserve(doubts.size());
  for (const Doubt& doubt : doubts) texts.push_back(doubt.text());
  return texts;
}

}  // namespace ov::ask
