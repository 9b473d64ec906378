// The built-in package and the runner's table describe the same capabilities.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "engine/request.h"
#include "figures/figure_text.h"
#include "figures/quantity_words.h"
#include "lib/model_instance.h"
#include "lib/structured_example.h"
#include "unicode/unicode.h"
#include "model_data.h"
#include "pack/load_pack.h"
#include "units/unit_exponent.h"
#include "procedures/runner.h"

namespace ef {
namespace {

TEST(ModelInstance, IsBuiltOnceAndShared) {
  const ov::Model* seen[4] = {};
  std::vector<std::thread> threads;
  for (auto& slot : seen) threads.emplace_back([&slot] { slot = &get_model(); });
  for (std::thread& t : threads) t.join();
  for (const ov::Model* m : seen) EXPECT_EQ(m, &get_model());
  EXPECT_TRUE(model_is_built());
  EXPECT_EQ(get_model().runner, &model_runner);
  EXPECT_EQ(get_model().package.model, "economics_finance");
  EXPECT_EQ(get_model().package.version, "1.0.3");
}

TEST(ModelPackage, HoldsTheWholeCatalogue) {
  const ov::ModelPackage& package = get_model().package;
  size_t inputs = 0, outputs = 0;
  for (const ov::ProcedureSpec& spec : package.procedures) {
    inputs += spec.inputs.size();
    outputs += spec.outputs.size();
  }
  EXPECT_EQ(package.procedures.size(), 96u);
  EXPECT_EQ(inputs, 335u);
  EXPECT_EQ(outputs, 267u);
  EXPECT_TRUE(package.relations.empty());
  EXPECT_TRUE(package.labels.empty());
  EXPECT_EQ(package.distribution, "economics-finance-orvane");
  ASSERT_EQ(package.kinds.size(), 1u);
  const ov::KindSpec& number = package.kinds.at("number");
  EXPECT_EQ(number.unit, "1");
  EXPECT_TRUE(ov::units::is_dimensionless(number.dim));
}

// "rate per year", "frequency per year counting payment": a value's declaration in words.
std::string declared(ov::ValueDimension dimension, ov::ValuePeriod period,
                     ov::FrequencyCounts counts) {
  std::string words = std::string(ov::value_dimension_name(dimension)) + " per " +
                      std::string(ov::value_period_name(period));
  if (counts != ov::FrequencyCounts::none) {
    words += " counting " + std::string(ov::frequency_counts_name(counts));
  }
  return words;
}
template <class Spec>
std::string declared(const Spec& value) {
  return declared(value.dimension, value.period, value.counts);
}

// A declared default as a request gives it: 12, 0.0, "ordinary".
ov::json::Value default_json(const ov::InputDefault& value) {
  if (const auto* word = std::get_if<std::string>(&value)) return ov::json::Value::from_string(*word);
  if (const auto* whole = std::get_if<std::int64_t>(&value)) return ov::json::Value::from_int(*whole);
  return ov::json::Value::from_double(std::get<double>(value));
}

// What a procedure record read into, written out for comparison.
std::string procedure_digest(const ov::ProcedureSpec& spec) {
  std::string digest = spec.key + '|' + spec.name + '|' + spec.topic + '|' + spec.method + '|' +
                       spec.primary + '|' + (spec.native ? "native" : "") + '|' +
                       spec.structured_example + '|' + *spec.answer_texts;
  for (const ov::InputSpec& input : spec.inputs) {
    digest += '|' + input.symbol + ':' + input.type + (input.percent ? "%" : "") + ':' +
              declared(input);
    if (input.default_value) digest += '=' + ov::json::write(default_json(*input.default_value));
  }
  for (const ov::OutputSpec& output : spec.outputs) {
    digest += '|' + output.symbol + ':' + declared(output);
  }
  for (const auto* texts : {&spec.keywords, &spec.templates, &spec.questions}) {
    for (const std::string& text : *texts) digest += '|' + text;
  }
  return digest;
}

// The program reads its own procedure records on first use, where a record that does not
// read could only fail as an internal defect: the strict reader, every value declared,
// must load every record, and reading on first use, at the places the build found, must
// give the very records it gives.
TEST(ModelPackage, BuiltInTextLoadsStrictlyAndTheSameOnFirstUse) {
  ov::PackResult<ov::ModelPackage> strict =
      ov::load_pack_text(ov::data::model_package(), ov::ValueDeclarations::required);
  ASSERT_TRUE(strict.ok()) << strict.error();
  const ov::ModelPackage& on_first_use = get_model().package;
  ASSERT_EQ(on_first_use.procedures.size(), strict->procedures.size());
  for (std::size_t i = 0; i < strict->procedures.size(); ++i) {
    const ov::ProcedureSpec& spec = strict->procedures[i];
    EXPECT_EQ(procedure_digest(*ov::find_procedure(on_first_use, spec.key)), procedure_digest(spec));
    EXPECT_EQ(procedure_digest(on_first_use.procedures[i]), procedure_digest(spec));
  }
  ASSERT_EQ(on_first_use.forms.size(), strict->forms.size());
  EXPECT_EQ(on_first_use.forms.size(), 212u);
  for (std::size_t i = 0; i < strict->forms.size(); ++i) {
    EXPECT_EQ(ov::json::write(on_first_use.forms[i]), ov::json::write(strict->forms[i])) << i;
  }
}

// Every input says whether it takes a percentage; those that do are rates and shares, and
// an input described "as a decimal" is one of them.
TEST(ModelPackage, EveryInputSaysWhetherItTakesAPercentage) {
  ov::json::ParseResult raw = ov::json::parse(ov::data::model_package());
  ASSERT_TRUE(raw.ok());
  for (const ov::json::Value& record : raw.value().get("procedures").items()) {
    for (const ov::json::Value& input : record.get("inputs").items()) {
      SCOPED_TRACE(std::string(*record.get("key").as_string()) + " " +
                   std::string(*input.get("symbol").as_string()));
      EXPECT_TRUE(input.get("percent").as_bool().has_value());
    }
  }
  size_t taking = 0;
  for (const ov::ProcedureSpec& spec : get_model().package.procedures) {
    for (const ov::InputSpec& input : spec.inputs) {
      SCOPED_TRACE(spec.key + " " + input.symbol + ": " + input.meaning);
      taking += input.percent;
      if (input.meaning.find("decimal") != std::string::npos) EXPECT_TRUE(input.percent);
      if (input.type != "number" && input.type != "vector") EXPECT_FALSE(input.percent);
    }
  }
  EXPECT_EQ(taking, 126u);
  struct Case {
    const char* key;
    const char* input;
    bool percent;
  };
  const Case cases[] = {
      {"npv", "rate", true},          {"npv", "cash_flows", false},
      {"sharpe_ratio", "returns", true}, {"scenario_return", "probabilities", true},
      {"portfolio_return_risk", "weights", true}, {"herfindahl_index", "market_shares", true},
      {"two_asset_portfolio", "sd_1", true}, {"two_asset_portfolio", "correlation", false},
      {"simple_interest", "years", false}, {"simple_interest", "principal", false},
      {"gordon_implied_return", "price", false}, {"parametric_var", "horizon", false},
      {"capm", "beta", false},         {"cobb_douglas_demand", "alpha", false},
      {"solow_steady_state", "alpha", true}, {"survival_probability", "mortality_rates", true},
      // amounts, though a weight in the capital may stand for them: "40%" beside 600 is no 0.4
      {"wacc", "equity_value", false}, {"wacc", "debt_value", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.input);
    const ov::ProcedureSpec* spec = ov::find_procedure(get_model().package, c.key);
    ASSERT_NE(spec, nullptr);
    auto input = std::find_if(spec->inputs.begin(), spec->inputs.end(),
                              [&](const ov::InputSpec& in) { return in.symbol == c.input; });
    ASSERT_NE(input, spec->inputs.end());
    EXPECT_EQ(input->percent, c.percent);
  }
}

// Every input and output declares what it takes or gives, and the time it is per, in
// agreement with what else the package says of it: its type, whether it takes a
// percentage, its kind of output.
TEST(ModelPackage, EveryInputAndOutputDeclaresItsValue) {
  using D = ov::ValueDimension;
  using P = ov::ValuePeriod;
  // The periods a value of each dimension may be per.
  const auto period_fits = [](D dimension, P period) {
    switch (dimension) {
      case D::undeclared:
        return false;
      case D::frequency:
        return period == P::year;
      case D::span:
        return period == P::year || period == P::period;
      case D::count:
        return period == P::none || period == P::period;
      case D::position:
      case D::choice:
      case D::text:
        return period == P::none;
      default:
        return period != P::undeclared;
    }
  };
  for (const ov::ProcedureSpec& spec : get_model().package.procedures) {
    for (const ov::InputSpec& input : spec.inputs) {
      SCOPED_TRACE(spec.key + " input " + input.symbol + ": " + declared(input));
      EXPECT_TRUE(period_fits(input.dimension, input.period));
      EXPECT_EQ(input.dimension == D::frequency, input.counts != ov::FrequencyCounts::none);
      EXPECT_EQ(input.type == "choice", input.dimension == D::choice);
      EXPECT_EQ(input.percent, input.dimension == D::rate || input.dimension == D::share);
    }
    for (const ov::OutputSpec& output : spec.outputs) {
      SCOPED_TRACE(spec.key + " output " + output.symbol + ": " + declared(output));
      EXPECT_TRUE(period_fits(output.dimension, output.period));
      EXPECT_EQ(output.dimension == D::frequency, output.counts != ov::FrequencyCounts::none);
      EXPECT_EQ(output.kind == "text", output.dimension == D::text);
    }
  }
}

// A value of every dimension, every period and every thing a frequency counts.
TEST(ModelPackage, DeclarationsOfWellKnownValues) {
  struct Case {
    const char* key;
    const char* symbol;  // an input's, or, after "->", an output's
    const char* declared;
  };
  const Case cases[] = {
      {"loan_payment", "annual_rate", "rate per year"},
      {"loan_payment", "payments_per_year", "frequency per year counting payment"},
      {"present_value_annuity", "rate", "rate per period"},
      {"present_value_annuity", "periods", "span per period"},
      {"present_value_annuity", "timing", "choice per none"},
      {"compound_interest", "periods_per_year", "frequency per year counting compounding"},
      {"bond_price", "frequency", "frequency per year counting coupon"},
      {"sharpe_ratio", "periods_per_year", "frequency per year counting return"},
      {"break_even", "fixed_costs", "money per period"},
      {"break_even", "->quantity", "quantity per period"},
      {"black_scholes", "time", "span per year"},
      {"npv", "cash_flows", "money per period"},
      {"capm", "beta", "number per none"},
      {"capm", "->expected_return", "rate per period"},
      {"loan_payment_split", "payment_number", "position per none"},
      {"binomial_option", "steps", "count per none"},
      {"survival_probability", "mortality_rates", "share per year"},
      {"arc_price_elasticity", "->classification", "text per none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.symbol);
    const ov::ProcedureSpec* spec = ov::find_procedure(get_model().package, c.key);
    ASSERT_NE(spec, nullptr);
    const std::string_view symbol = c.symbol;
    std::string found = "(no such value)";
    if (symbol.starts_with("->")) {
      for (const ov::OutputSpec& output : spec->outputs) {
        if (output.symbol == symbol.substr(2)) found = declared(output);
      }
    } else {
      for (const ov::InputSpec& input : spec->inputs) {
        if (input.symbol == symbol) found = declared(input);
      }
    }
    EXPECT_EQ(found, c.declared);
  }
}

// Figures name each quantity by its label, whole on an axis turned upright (34 characters):
// a meaning cut to fit read "Strike (exercise) price, what the option is...".
TEST(ModelPackage, EveryInputAndOutputHasAShortLabelInWords) {
  constexpr std::size_t kUprightTitleChars = 34;
  std::size_t labelled = 0;
  for (const ov::ProcedureSpec& spec : get_model().package.procedures) {
    std::vector<std::pair<std::string, std::string>> named;
    for (const ov::InputSpec& input : spec.inputs) named.emplace_back(input.symbol, input.label);
    for (const ov::OutputSpec& output : spec.outputs) named.emplace_back(output.symbol, output.label);
    for (const auto& [symbol, label] : named) {
      SCOPED_TRACE(spec.key + " " + symbol + ": " + label);
      EXPECT_FALSE(label.empty());
      EXPECT_LE(ov::unicode::count_code_points(label), kUprightTitleChars);
      EXPECT_EQ(ov::figures::wording_fault(ov::figures::capitalize_first(label)), std::nullopt);
      EXPECT_EQ(ov::figures::shorten_at_words(label, kUprightTitleChars), label);
      labelled += !label.empty();
    }
  }
  EXPECT_EQ(labelled, 602u);
}

// Bond bodies take the yield before the years, while the package declares years first.
bool takes_ytm_first(std::string_view key) {
  return key == "bond_convexity" || key == "bond_duration" || key == "bond_price" ||
         key == "bond_price_change";
}

TEST(ModelPackage, KeysOfNoCapabilityFindNone) {
  using namespace std::literals;
  for (std::string_view key : {""sv, "loan"sv, "loan_payment "sv, "Loan_payment"sv, "npv\0"sv}) {
    EXPECT_EQ(find_capability(key), nullptr) << key;
  }
}

TEST(ModelPackage, AgreesWithTheRunner) {
  const ov::ModelPackage& package = get_model().package;
  std::set<std::string_view> package_keys;
  for (const ov::ProcedureSpec& spec : package.procedures) {
    SCOPED_TRACE(spec.key);
    package_keys.insert(spec.key);
    const Capability* capability = find_capability(spec.key);
    ASSERT_NE(capability, nullptr);
    EXPECT_TRUE(spec.native);
    ASSERT_EQ(capability->params.size(), spec.inputs.size());
    std::vector<std::string_view> declared;
    for (const ov::InputSpec& input : spec.inputs) declared.push_back(input.symbol);
    if (takes_ytm_first(spec.key)) {
      auto years = std::find(declared.begin(), declared.end(), "years");
      auto ytm = std::find(declared.begin(), declared.end(), "ytm");
      ASSERT_TRUE(years != declared.end() && ytm != declared.end());
      std::iter_swap(years, ytm);
    }
    for (size_t i = 0; i < declared.size(); ++i) {
      const Param& param = capability->params[i];
      EXPECT_EQ(param.name, declared[i]);
      const ov::InputSpec& input =
          *std::find_if(spec.inputs.begin(), spec.inputs.end(),
                        [&](const ov::InputSpec& in) { return in.symbol == param.name; });
      EXPECT_EQ(param.is_required(), input.required) << param.name;
      if (param.is_required()) continue;
      // A default has the type a given value of the input would have, or is none where the
      // procedure tells an empty input from any value (a deferral left empty at a life
      // table's end).
      Default::Kind kind = param.fallback.kind;
      if (input.type == "integer") {
        EXPECT_TRUE(kind == Default::Kind::Int || kind == Default::Kind::None) << param.name;
      } else if (input.type == "choice") {
        EXPECT_EQ(kind, Default::Kind::Str) << param.name;
      } else if (input.type == "number") {
        EXPECT_TRUE(kind == Default::Kind::Float || kind == Default::Kind::None) << param.name;
      }
      // The package declares the value exactly where the runner has one to fill in.
      EXPECT_EQ(input.default_value.has_value(), kind != Default::Kind::None) << param.name;
    }
    bool primary_declared = std::any_of(spec.outputs.begin(), spec.outputs.end(),
                                        [&](const ov::OutputSpec& o) { return o.symbol == spec.primary; });
    EXPECT_TRUE(primary_declared);
  }
  for (const Capability& capability : all_capabilities()) {
    EXPECT_TRUE(package_keys.count(capability.key)) << capability.key << " has no package record";
  }
}

// Another value the input takes: the next choice, or the default moved a little.
ov::json::Value another_value(const ov::InputSpec& input) {
  if (const auto* word = std::get_if<std::string>(&*input.default_value)) {
    const auto other = std::find_if(input.choices.begin(), input.choices.end(),
                                    [&](const std::string& choice) { return choice != *word; });
    return ov::json::Value::from_string(other == input.choices.end() ? *word : *other);
  }
  if (const auto* whole = std::get_if<std::int64_t>(&*input.default_value)) {
    return ov::json::Value::from_int(*whole + 1);
  }
  return ov::json::Value::from_double(std::get<double>(*input.default_value) + 0.01);
}

// The answer without the input's own entry among the given values in base units ("si",
// left out when empty), which echo the request rather than answer it.
std::string answer_beside(const std::string& answer, const std::string& symbol) {
  ov::json::ParseResult parsed = ov::json::parse(answer);
  if (!parsed.ok()) return answer;
  ov::json::Value out = ov::json::Value::object();
  for (const ov::json::Member& member : parsed.value().members()) {
    if (member.name != "si") {
      out.set(member.name, member.value);
      continue;
    }
    ov::json::Value si = ov::json::Value::array();
    for (const ov::json::Value& pair : member.value.items()) {
      if (pair.items().empty() || pair.items()[0].as_string() != symbol) si.push_back(pair);
    }
    if (!si.items().empty()) out.set("si", std::move(si));
  }
  return ov::json::write(out);
}

// A declared default is what the procedure takes for the input left out: each capability's
// worked example answers the same without the input as with its default, and otherwise
// with another value, so that a declaration that drifts from the code is seen.
TEST(ModelPackage, DeclaredDefaultsAnswerAsTheInputLeftOut) {
  std::size_t declared = 0;
  for (const ov::ProcedureSpec& spec : get_model().package.procedures) {
    const ov::json::ParseResult example =
        ov::json::parse(request_of_structured_example(spec.structured_example).value_or(""));
    ASSERT_TRUE(example.ok()) << spec.key;
    for (const ov::InputSpec& input : spec.inputs) {
      if (!input.default_value) continue;
      SCOPED_TRACE(spec.key + " " + input.symbol);
      ++declared;
      // The worked example's request with the input left out, or given `value`.
      const auto answer = [&](const ov::json::Value* value) {
        ov::json::Value request = example.value();
        ov::json::Value inputs = ov::json::Value::object();
        for (const ov::json::Member& given : request.get("inputs").members()) {
          if (given.name != input.symbol) inputs.set(given.name, given.value);
        }
        if (value != nullptr) inputs.set(input.symbol, *value);
        request.set("inputs", std::move(inputs));
        return answer_beside(ov::solve_request_text(get_model(), ov::json::write(request)), input.symbol);
      };
      const std::string left_out = answer(nullptr);
      EXPECT_NE(left_out.find(R"("outcome":"SOLVED")"), std::string::npos) << left_out;
      const ov::json::Value preset = default_json(*input.default_value);
      EXPECT_EQ(answer(&preset), left_out);
      const ov::json::Value other = another_value(input);
      EXPECT_NE(answer(&other), left_out) << ov::json::write(other);
    }
  }
  EXPECT_EQ(declared, 49u);
}

}  // namespace
}  // namespace ef
