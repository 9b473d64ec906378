// A small package of finance capabilities for the question reader's tests: look-alike
// annuities, a bond with three outputs, lists, a choice, a mass with a unit, two
// documented questions with checks, and the words of time, rates and amounts its
// questions are read with.
#pragma once

#include <gtest/gtest.h>

#include "ask/question_index.h"
#include "engine/model.h"
#include "pack/load_pack.h"

namespace ask_fixture {

// Tests refer to these entries by key, symbol and meaning, so edits here can change their results:
// the capability words test, for one, copies `bond_price` and adds a "duration" output that must
// stay absent here. The two annuity procedures mirror each other, with `rate` and `present_value`
// swapping places as input and output, so wording alone has to tell them apart. Each entry under
// `checks` repeats its documented question with exactly one input changed, in both the text and
// `inputs`: for the elasticity question p1 goes from 10 to 11, then q1 from 100 to 90, then p2
// from 12 to 13.
inline constexpr const char* kPackage = R"j({
  "model": "fixture", "version": "1",
  "kinds": {
    "number": {"dim": ["0","0","0","0","0","0","0","0"], "unit": "1"},
    "mass": {"dim": ["1","0","0","0","0","0","0","0"], "unit": "kg"}
  },
  "relations": [],
  "procedures": [
    {"key": "annuity_rate", "name": "Interest rate of an annuity", "topic": "annuities",
     "primary": "rate", "native": true,
     "inputs": [{"symbol": "present_value", "meaning": "present value of the payments", "kind": "number"},
                {"symbol": "payment", "meaning": "payment per period", "kind": "number"},
                {"symbol": "periods", "meaning": "number of periods", "kind": "number", "type": "integer"},
                {"symbol": "timing", "meaning": "when payments are made", "kind": "number",
                 "type": "choice", "choices": ["ordinary", "due"], "required": false}],
     "outputs": [{"symbol": "rate", "meaning": "interest rate per period"}],
     "keywords": ["annuity rate"], "templates": [], "questions": []},
    {"key": "present_value_annuity", "name": "Present value of an annuity", "topic": "annuities",
     "primary": "present_value", "native": true,
     "inputs": [{"symbol": "payment", "meaning": "payment per period", "kind": "number"},
                {"symbol": "rate", "meaning": "interest rate per period", "kind": "number"},
                {"symbol": "periods", "meaning": "number of periods", "kind": "number", "type": "integer"},
                {"symbol": "timing", "meaning": "when payments are made", "kind": "number",
                 "type": "choice", "choices": ["ordinary", "due"], "required": false}],
     "outputs": [{"symbol": "present_value", "meaning": "present value of the annuity"}],
     "keywords": [], "templates": [], "questions": []},
    {"key": "bond_price", "name": "Bond price from its yield", "topic": "bonds", "primary": "price",
     "native": true,
     "inputs": [{"symbol": "face", "meaning": "face value", "kind": "number"},
                {"symbol": "coupon_rate", "meaning": "annual coupon rate", "kind": "number"},
                {"symbol": "ytm", "meaning": "yield to maturity", "kind": "number"}],
     "outputs": [{"symbol": "price", "meaning": "bond price"},
                 {"symbol": "current_yield", "meaning": "annual coupon / price"},
                 {"symbol": "coupon", "meaning": "coupon per period"}],
     "keywords": ["bond price"], "templates": [], "questions": []},
    {"key": "mean_returns", "name": "Mean return", "topic": "returns", "primary": "geometric",
     "native": true,
     "inputs": [{"symbol": "returns", "meaning": "returns per period", "kind": "number", "type": "vector"},
                {"symbol": "weights", "meaning": "portfolio weights", "kind": "number", "type": "vector",
                 "required": false}],
     "outputs": [{"symbol": "geometric", "meaning": "geometric mean return"}],
     "keywords": [], "templates": [], "questions": []},
    {"key": "npv", "name": "Net present value", "topic": "capital budgeting", "primary": "npv",
     "native": true,
     "inputs": [{"symbol": "rate", "meaning": "discount rate in percent", "kind": "number"},
                {"symbol": "cash_flows", "meaning": "cash flows", "kind": "number", "type": "vector"}],
     "outputs": [{"symbol": "npv", "meaning": "net present value"}],
     "keywords": ["NPV"], "templates": [], "questions": []},
    {"key": "weigh", "name": "Weight of a load", "topic": "loads", "primary": "weight", "native": true,
     "inputs": [{"symbol": "mass", "meaning": "mass of the load", "kind": "mass"},
                {"symbol": "n", "meaning": "count", "kind": "number"}],
     "outputs": [{"symbol": "weight", "meaning": "weight of the load"}],
     "keywords": [], "templates": [], "questions": []}
  ],
  "labels": {},
  "forms": [
    {"q": "Find the price elasticity of demand with p1 = 10, q1 = 100, p2 = 12, q2 = 80.",
     "key": "elasticity", "outcome": "SOLVED",
     "inputs": {"p1": 10, "q1": 100, "p2": 12, "q2": 80},
     "checks": [{"q": "Find the price elasticity of demand with p1 = 11, q1 = 100, p2 = 12, q2 = 80.",
                 "inputs": {"p1": 11, "q1": 100, "p2": 12, "q2": 80}},
                {"q": "Find the price elasticity of demand with p1 = 10, q1 = 90, p2 = 12, q2 = 80.",
                 "inputs": {"p1": 10, "q1": 90, "p2": 12, "q2": 80}},
                {"q": "Find the price elasticity of demand with p1 = 10, q1 = 100, p2 = 13, q2 = 80.",
                 "inputs": {"p1": 10, "q1": 100, "p2": 13, "q2": 80}}]},
    {"q": "Find the interest rate of an annuity with present value = 1000, payment = 263.80, periods = 4.",
     "key": "annuity_rate", "outcome": "SOLVED",
     "inputs": {"present_value": 1000, "payment": 263.8, "periods": 4.0},
     "checks": [{"q": "Find the interest rate of an annuity with present value = 2000, payment = 263.80, periods = 4.",
                 "inputs": {"present_value": 2000, "payment": 263.8, "periods": 4.0}},
                {"q": "Find the interest rate of an annuity with present value = 1000, payment = 300, periods = 4.",
                 "inputs": {"present_value": 1000, "payment": 300, "periods": 4.0}}]},
    {"q": "What is the rate of a loan of -5 at 3%?", "key": "annuity_rate", "outcome": "INVALID_INPUT"}
  ],
  "terms": {
    "periods": [
      {"singular": "year", "plural": "years", "short": ["yr", "yrs"], "per_year": 1, "adjective": "annual", "adverb": "yearly"},
      {"singular": "month", "plural": "months", "short": ["mo"], "per_year": 12, "adjective": "monthly", "adverb": "monthly"},
      {"singular": "week", "plural": "weeks", "short": [], "per_year": 52, "adjective": "weekly", "adverb": "weekly"},
      {"singular": "day", "plural": "days", "short": [], "per_year": 365, "adjective": "daily", "adverb": "daily"},
      {"singular": "quarter", "plural": "quarters", "short": [], "per_year": 4, "adjective": "quarterly", "adverb": "quarterly"}],
    "any_period": {"singular": "period", "plural": "periods"},
    "present": ["now", "today"],
    "recurrence": {"determiners": ["each", "every"], "prepositions": ["per"]},
    "ordinals": ["first", "second", "third", "fourth", "fifth", "sixth", "seventh", "eighth", "ninth", "tenth"],
    "ordinal_forms": {"suffixes": ["th", "st", "nd", "rd"]},
    "times_words": ["times"],
    "count_words": {"units": ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
                              "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen",
                              "eighteen", "nineteen"],
                    "tens": ["twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"],
                    "groups": [{"words": ["dozen"], "count": 12}, {"words": ["hundred"], "count": 100},
                               {"words": ["couple"], "count": 2}],
                    "times": [{"words": ["once"], "count": 1}, {"words": ["twice"], "count": 2},
                              {"words": ["thrice"], "count": 3}]},
    "timing": {"start": {"nouns": ["start", "beginning", "first day"], "verbs": ["begins", "starts"],
                         "phrases": ["in advance"], "before_each_period": ["up front"]},
               "end": {"nouns": ["end", "close", "last day"], "verbs": ["ends", "closes"],
                       "phrases": ["in arrears"]}},
    "how_often": [{"words": ["annual", "annually", "yearly"], "per_year": 1},
                  {"words": ["semiannual", "semiannually"], "per_year": 2},
                  {"words": ["quarterly"], "per_year": 4}, {"words": ["monthly"], "per_year": 12},
                  {"words": ["biweekly"], "per_year": 26}, {"words": ["weekly"], "per_year": 52},
                  {"words": ["daily"], "per_year": 365}],
    "rate_nouns": ["rate", "yield", "return", "interest"],
    "rate_modifiers": ["percentage"],
    "payment_nouns": ["payment"],
    "decimal_markers": ["decimal", "%"],
    "percent_markers": ["percent"],
    "changes": {"either": ["change", "move"], "rise": ["up", "rise", "rose"], "fall": ["down", "fall", "fell", "dropped"]},
    "unchanged": ["stays", "remains"],
    "currency_signs": ["$", "€", "£"],
    "spoken_symbols": [{"words": ["equals"], "symbol": "="}, {"words": ["minus"], "symbol": "-"},
                       {"words": ["plus"], "symbol": "+"}],
    "money_parts": [{"wholes": ["dollar", "dollars", "buck", "bucks", "euro", "euros"], "parts": ["cent", "cents"],
                     "per_whole": 100}],
    "scales": [{"words": ["thousand"], "factor": 1000}, {"words": ["million", "mn"], "factor": 1000000},
               {"words": ["billion", "bn"], "factor": 1000000000}],
    "attached_scales": [{"words": ["k", "K"], "factor": 1000}, {"words": ["M"], "factor": 1000000}],
    "point_words": ["point", "points"],
    "asked_fillers": ["new", "value", "exact", "total", "values", "needed", "required", "expected", "resulting",
                      "numerical", "approximate", "corresponding"],
    "percent_phrases": [{"phrases": ["percent", "per cent"], "per_percent": 1},
                        {"phrases": ["bp", "bps", "basis point/points"], "per_percent": 100}]
  }
})j";

// Parses the package text and returns a new model by value on each call. Tests normally go through
// `model()`, which calls this once and keeps the result; calling it directly would parse the whole
// text again and give a separate object.
inline ov::Model load_model() {
  // The JSON is an ordinary string to the compiler, so a misplaced comma or an entry the loader
  // rejects shows up only when a test first asks for the model, not when the tests are built.
  auto loaded = ov::load_pack_text(kPackage);
  // ADD_FAILURE records the loader's message against the running test and lets the function carry
  // on. The ASSERT macros, which the doubt test uses for the same check, cannot stand here: they
  // leave with a plain `return`, which compiles only in a function returning void.
  if (!loaded.ok()) ADD_FAILURE() << loaded.error();
  // Calling `value()` on the moved result lets the package be moved into the model instead of
  // copied, and `loaded` is not used again. The second member is null, as in the model that the
  // doubt test builds, so tests on this fixture work from the package alone.
  return ov::Model{std::move(loaded).value(), nullptr};
}

// The fixture model, loaded once.
inline const ov::Model& model() {
  // A local static is initialised on the first call, and the language makes that happen once even
  // if several threads arrive together. Because the function is inline, the test files linked into
  // one program share this single object. A loading failure is therefore reported in whichever
  // test calls first, and later tests do not report it again.
  static const ov::Model instance = load_model();
  // The reference stays valid until the program ends, so tests may hold it. It is const because
  // the tests share the model: one that needs a variant copies the part it changes, as the
  // capability words test does with its bond.
  return instance;
}

// The words the fixture model reads its questions with.
inline const ov::ask::ReaderTerms& terms() {
  // The function returns a reference into the index, so the handle has to outlive the call; held
  // in a plain local it would be destroyed on return, and the terms could go with it. The call to
  // `model()` completes before this static does, and since statics are destroyed in reverse order,
  // the model is still there when the handle is released.
  static const auto index = ov::ask::current_question_index(model());
  // These are the words read from the package's `terms` section, such as twelve months to a year.
  // They can be used without the fixture's procedures: the capability words test pairs them with
  // an empty package to read one input on its own. Adding or removing a word there changes what
  // such tests see.
  return index->terms;
}

}  // namespace ask_fixture
