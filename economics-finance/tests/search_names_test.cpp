// The word search over the built-in model finds a capability by what people call it: its
// name, and each of its keywords, puts it first. A keyword that several capabilities share
// ("value at risk") may put any of them first.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "ask/ask.h"
#include "ask/naming_phrases.h"
#include "json/json.h"
#include "lib/model_instance.h"

namespace {

using Words = std::vector<std::string>;

// For every name and keyword (as the word search compares them), the capabilities it names.
std::map<Words, std::set<std::string>> capabilities_by_name(const ov::ModelPackage& package) {
  std::map<Words, std::set<std::string>> named;
  for (const ov::ProcedureSpec& procedure : package.procedures) {
    named[ov::ask::naming_words(procedure.name)].insert(procedure.key);
    for (const std::string& keyword : procedure.keywords) named[ov::ask::naming_words(keyword)].insert(procedure.key);
  }
  return named;
}

std::string first_hit(const std::string& query) {
  const ov::json::Value hits = ov::json::parse(ov::ask::search_question_index(ef::get_model(), query, 3)).value();
  return hits.size() == 0 ? std::string() : std::string(hits.items()[0].get("key").as_string().value_or(""));
}

TEST(SearchByName, EveryCapabilityComesFirstForItsNameAndEachOfItsKeywords) {
  const ov::ModelPackage& package = ef::get_model().package;
  ASSERT_EQ(package.procedures.size(), 96u);
  const std::map<Words, std::set<std::string>> named = capabilities_by_name(package);
  for (const ov::ProcedureSpec& procedure : package.procedures) {
    EXPECT_EQ(first_hit(procedure.name), procedure.key) << "name: " << procedure.name;
    ASSERT_GE(procedure.keywords.size(), 2u) << procedure.key;
    for (const std::string& keyword : procedure.keywords) {
      const std::string first = first_hit(keyword);
      EXPECT_TRUE(named.at(ov::ask::naming_words(keyword)).contains(first))
          << procedure.key << " keyword \"" << keyword << "\" puts " << first << " first";
    }
  }
}

// The names and keywords again, as typed: all in lower case, with the last word half
// written, or followed by a blank.
TEST(SearchByName, FindsTheCapabilityAsTheUserTypesItsName) {
  struct Case {
    const char* query;
    std::set<std::string> first;
  } cases[] = {
      {"value at risk", {"historical_var", "parametric_var", "portfolio_var"}},
      {"value at ri", {"historical_var", "parametric_var", "portfolio_var"}},
      {"value at risk ", {"historical_var", "parametric_var", "portfolio_var"}},
      {"historical value at risk", {"historical_var"}},
      {"parametric value", {"parametric_var"}},
      {"black-scholes", {"black_scholes"}},
      {"binomial option pri", {"binomial_option"}},
      {"internal rate of return", {"irr"}},
      {"doubling ti", {"doubling_time"}},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.first.contains(first_hit(c.query))) << c.query << ": " << first_hit(c.query);
}

// Words of what a capability does, in any order and none of them its name: the capability
// one of whose keywords holds them all comes before one whose phrases hold them apart
// ("value" met only in "present value of dividends" of a forward price).
TEST(SearchByName, WordsThatOneKeywordHoldsPutItsCapabilityFirst) {
  const struct {
    const char* query;
    const char* first;
  } cases[] = {
      {"stock value dividends", "gordon_growth"},
      {"dividends value stock", "gordon_growth"},
      {"expected return stock beta", "capm"},
      {"stock forward dividends", "forward_price_dividends"},
      {"bond price yield", "bond_price"},
      {"payment loan monthly", "loan_payment"},
      {"inflation real rate", "fisher_real_rate"},
      {"share market concentration", "herfindahl_index"},
      {"variance minimum portfolio", "global_min_variance"},
  };
  for (const auto& c : cases) EXPECT_EQ(first_hit(c.query), c.first) << c.query;
}

}  // namespace
