// Every figure of the worked examples and of a second set of requests (one or more for each
// capability, tests/figure_requests.jsonl, and a regression over 1000 points) as a reader
// sees it: every text whole inside the canvas, clear of the others, of the series and of
// the frame, none cut inside brackets, axis titles in words, marked points inside the
// frame, every point of a series drawn, a category in one colour across the figures of an
// answer, and line charts over values the inputs mostly admit.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>

#include "engine/request.h"
#include "engine/solve.h"
#include "figures/figure.h"
#include "figures/layout_audit.h"
#include "lib/model_instance.h"
#include "lib/structured_example.h"
#include "py/work_limit.h"

namespace ef {
namespace {

struct Planned {
  std::string key;
  std::vector<ov::figures::Figure> figures;
};

// As the program plans them: solved first, the answer and its work handed in.
Planned plan(std::string_view request_text) {
  const ov::Model& model = get_model();
  ov::json::ParseResult parsed = ov::json::parse(request_text);
  EXPECT_TRUE(parsed.ok()) << request_text.substr(0, 200);
  if (!parsed.ok()) return {};
  const ov::SolveRequest r = ov::read_solve_request(parsed.value());
  const std::uint64_t before = ov::py::work_counter();
  ov::Answer answer = ov::solve(model, r.key, r.given, r.target);
  const std::uint64_t work = ov::py::work_counter() - before;
  EXPECT_EQ(answer.outcome, "SOLVED") << request_text.substr(0, 200);
  return {r.key, ov::figures::plan_figures(model, r.key, r.given, std::nullopt, r.target, std::nullopt,
                                           ov::figures::MeasuredAnswer{std::move(answer), work})};
}

std::vector<std::string> worked_examples() {
  std::vector<std::string> requests;
  for (const ov::ProcedureSpec& spec : get_model().package.procedures) {
    requests.push_back(request_of_structured_example(spec.structured_example).value_or("{}"));
  }
  return requests;
}

std::vector<std::string> second_set() {
  std::vector<std::string> requests;
  std::ifstream in(OV_FIGURE_REQUESTS);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) requests.push_back(line);
  }
  // A line through 1000 scattered points: many entries, long labels.
  std::string x, y;
  for (int i = 0; i < 1000; ++i) {
    x += (i ? "," : "") + std::to_string(i / 10.0);
    y += (i ? "," : "") + std::to_string(2 * i / 10.0 + 1 + ((i * 37) % 19 - 9) / 9.0);
  }
  requests.push_back(R"({"key":"ols_simple","inputs":{"x":[)" + x + "],\"y\":[" + y + "]}}");
  return requests;
}

// What the reader would miss in the figures of one answer.
std::vector<std::string> faults_of(const Planned& planned) {
  std::vector<std::string> faults;
  std::vector<std::string_view> svgs;
  for (const ov::figures::Figure& figure : planned.figures) {
    for (const std::string& fault : ov::figures::figure_layout_faults(figure.svg)) {
      faults.push_back(figure.slug + ": " + fault);
    }
    svgs.push_back(figure.svg);
  }
  for (const std::string& fault : ov::figures::category_colour_faults(svgs)) faults.push_back(planned.key + ": " + fault);
  return faults;
}

// A line chart's samples with an answer and those in its range without one, from its
// caption: "(29 solutions)", "... admit no answer (3 of 32) ...".
struct SweepShare {
  int solved = 0;
  int refused = 0;
  [[nodiscard]] double share() const { return solved / static_cast<double>(solved + refused); }
};

std::optional<SweepShare> sweep_share(const std::string& caption) {
  static const std::regex solutions(R"(\((\d+) solutions\))"), refused(R"(admit no answer \((\d+) of \d+\))");
  std::smatch m;
  if (!std::regex_search(caption, m, solutions)) return std::nullopt;
  SweepShare share{std::stoi(m[1]), 0};
  if (std::regex_search(caption, m, refused)) share.refused = std::stoi(m[1]);
  return share;
}

void check_as_a_reader(const std::vector<std::string>& requests, bool print_shares) {
  std::set<std::string> drawn;
  for (const std::string& request : requests) {
    const Planned planned = plan(request);
    SCOPED_TRACE(planned.key);
    EXPECT_FALSE(planned.figures.empty());
    if (!planned.figures.empty()) drawn.insert(planned.key);
    for (const std::string& fault : faults_of(planned)) ADD_FAILURE() << fault;
    for (const ov::figures::Figure& figure : planned.figures) {
      const auto share = sweep_share(figure.caption);
      if (!share) continue;
      if (print_shares) {
        std::cout << figure.slug << ": " << share->solved << " of " << share->solved + share->refused
                  << " samples solved (" << static_cast<int>(100 * share->share()) << "%)\n";
      }
      EXPECT_GE(share->share(), 0.8) << figure.slug << ": " << figure.caption;
    }
  }
  EXPECT_EQ(drawn.size(), get_model().package.procedures.size()) << "every capability has figures";
}

TEST(FigureLayout, WorkedExamplesAsAReaderSeesThem) { check_as_a_reader(worked_examples(), true); }

TEST(FigureLayout, SecondSetAsAReaderSeesThem) { check_as_a_reader(second_set(), false); }

// A meaning may add, after ": ", the everyday words a question uses for its quantity ("amount
// borrowed or financed: the loan, car loan or mortgage amount") or the letter a textbook
// writes for it (", written K"). Titles and captions name
// the quantity alone.
TEST(FigureLayout, TitlesNameAQuantityWithoutItsEverydayWords) {
  const std::vector<std::string> requests = worked_examples();
  const auto& procedures = get_model().package.procedures;
  int glossed = 0;
  for (std::size_t i = 0; i < requests.size(); ++i) {
    std::vector<std::string> glosses;
    auto note_gloss = [&](const std::string& meaning) {
      for (const char* gloss : {": ", ", written "}) {
        const std::size_t at = meaning.find(gloss);
        if (at != std::string::npos && at > 0) glosses.push_back(meaning.substr(at));
      }
    };
    for (const ov::InputSpec& input : procedures[i].inputs) note_gloss(input.meaning);
    for (const ov::OutputSpec& output : procedures[i].outputs) note_gloss(output.meaning);
    if (glosses.empty()) continue;
    ++glossed;
    for (const ov::figures::Figure& figure : plan(requests[i]).figures) {
      for (const std::string& gloss : glosses) {
        const std::string opening = gloss.substr(0, 12);
        EXPECT_EQ(figure.title.find(opening), std::string::npos) << figure.slug << ": " << figure.title;
        EXPECT_EQ(figure.caption.find(opening), std::string::npos) << figure.slug << ": " << figure.caption;
      }
    }
  }
  EXPECT_GT(glossed, 20) << "the package's meanings carry everyday words";
}

// The requests the faults were first seen in, their figures named.
TEST(FigureLayout, KnownFaultsStayMended) {
  const struct {
    const char* request;
    const char* slug;
    const char* sweep;  // the caption's account of the sweep, after the output's meaning
  } cases[] = {
      // Term in years alternated admitted and refused values: lone points, drawn as nothing.
      {R"({"key":"loan_cumulative_interest","inputs":{"principal":200000,"annual_rate":0.06,"years":30,"payments_made":12}})",
       "loan-cumulative-interest-live-1",
       "as years runs from 7.5 to 52.5, every other input as you entered it (41 solutions)."},
      {R"({"key":"loan_payment","inputs":{"principal":1e-300,"annual_rate":0.06,"years":30}})", "loan-payment-live-1",
       "as years runs from 7.5 to 52.5, every other input as you entered it (41 solutions)."},
      // A sample at the pole r = g made the value axis logarithmic up to 1e17.
      {R"({"key":"gordon_growth","inputs":{"required_return":0.1,"growth":0.04,"dividend":2}})", "gordon-growth-live-1",
       "as required_return runs from 0.04375 to 0.175, every other input as you entered it (36 solutions)."},
      // The titled price moved over 2 px of an axis it shared with surpluses in the hundreds:
      // it is drawn alone, over an axis of its own.
      {R"({"key":"market_equilibrium","inputs":{"demand_intercept":100,"demand_slope":2,"supply_intercept":-20,"supply_slope":4}})",
       "market-equilibrium-live-2", "Equilibrium price as demand_slope runs from 0.5 to 3.5"},
      // An input entered as 0 was swept from 0 to 1 beside values in the hundreds: a flat
      // line, a sliver. It is swept over the size of what it stands beside.
      {R"({"key":"wacc","inputs":{"equity_value":1000,"debt_value":0,"cost_of_equity":0.12,"cost_of_debt":0.06,"tax_rate":0.25}})",
       "wacc-live-1", "as debt_value runs from 0 to 1000, every other input as you entered it"},
      {R"({"key":"gini_coefficient","inputs":{"incomes":"0, 100"}})", "gini-coefficient-live-1",
       "as incomes[1] runs from 0 to 100, every other input as you entered it"},
      {R"({"key":"gini_coefficient","inputs":{"incomes":"0, 250, 40"}})", "gini-coefficient-live-1",
       "as incomes[1] runs from 0 to 250, every other input as you entered it"},
  };
  for (const auto& c : cases) {
    const Planned planned = plan(c.request);
    const auto figure = std::find_if(planned.figures.begin(), planned.figures.end(),
                                     [&](const ov::figures::Figure& f) { return f.slug == c.slug; });
    ASSERT_NE(figure, planned.figures.end()) << c.slug;
    EXPECT_NE(figure->caption.find(c.sweep), std::string::npos) << figure->caption;
    EXPECT_TRUE(faults_of(planned).empty()) << c.slug;
  }
}


// Answers whose figures hid what matters: an estimate drawn without the exact value it
// parts from, a near-infinite value that flattened every other point (or the user's) onto
// zero, a refused bound written for the user's value, ticks that part in the 8th digit under
// the axis title, values of different units on one axis.
TEST(FigureLayout, FiguresShowTheUsersValueAndWhatLiesOffTheAxis) {
  const struct {
    const char* request;
    const char* slug;
    std::vector<std::string> shown;      // parts of the figure's SVG
    std::vector<std::string> not_shown;
  } cases[] = {
      // The choke price is 50: the mark says 49.999; the pole's values lie beyond the axis,
      // marked at its edge, the marked point among them.
      {R"({"key":"point_elasticity","inputs":{"demand_intercept":100,"demand_slope":2,"price":49.999}})",
       "point-elasticity-live-2", {"49.999", "<path class=\"ovp-d\" d=\"M", "<path class=\"ovp-m\" d=\"M"},
       {"price = 50<", ">-5e+04</text><line"}},
      {R"({"key":"forward_rate","inputs":{"spot_rate_1":0.04,"maturity_1":1,"spot_rate_2":0.05,"maturity_2":1.0001}})",
       "forward-rate-live-1", {"<path class=\"ovp-m\" d=\"M", "at spot_rate_1 = 0.04"}, {"e+35<", "e+41</text><line"}},
      // Ticks 2e-06 apart under 555.555558 +.
      {R"({"key":"loan_payment","inputs":{"principal":200000,"annual_rate":1e-9,"years":30}})", "loan-payment-live-1",
       {"555.555558 +<", ">2e-06<"}, {}},
      {R"({"key":"effective_annual_rate","inputs":{"rate":0.06,"periods_per_year":100000}})", "effective-annual-rate-live-2",
       {"e-07 +<"}, {}},
      // The index, the same index as a fraction, a percent of the market and a count of
      // firms share no unit: the answer stands alone, never beside a count of 1.
      {R"({"key":"herfindahl_index","inputs":{"market_shares":[100]}})", "herfindahl-index-live-1",
       {">hhi<"}, {">hhi_fraction<", ">equivalent_firms<", ">cr4<", "…", "...<"}},
      // The duration-and-convexity estimate gains where repricing loses: the exact change is
      // drawn beside it, both named whole in the legend.
      {R"({"key":"bond_price_change","inputs":{"face":1000,"coupon_rate":0.05,"years":10,"ytm":0.06,"yield_change":0.45,"frequency":2}})",
       "bond-price-change-live-1", {">actual_change<", ">duration_convexity_estimate<", "<path class=\"ovp-c3\""}, {"...<"}},
      // Over the longer spot rate the forward rate runs to 1e184: the axis holds the user's
      // 3.8e41, the values beyond it marked at the top edge.
      {R"({"key":"forward_rate","inputs":{"spot_rate_1":0.04,"maturity_1":1,"spot_rate_2":0.05,"maturity_2":1.0001}})",
       "forward-rate-live-2", {">4e+41<", "<path class=\"ovp-d\" d=\"M", "<circle class=\"ovp-m\""},
       {"<path class=\"ovp-m\" d=\"M", "e+85<"}},
      // An amount that grows by a factor each year has no pole to leave the user's value
      // off its log axis: 3.1e24 is marked on it, at any rate or term.
      {R"({"key":"continuous_compounding","inputs":{"principal":1000,"rate":0.99,"years":50}})",
       "continuous-compounding-live-1", {"<circle class=\"ovp-m\"", ">1e+24<"}, {"<path class=\"ovp-m\" d=\"M"}},
      {R"({"key":"compound_interest","inputs":{"principal":100,"rate":0.9,"years":60}})", "compound-interest-live-2",
       {"<circle class=\"ovp-m\""}, {"<path class=\"ovp-m\" d=\"M"}},
      // Every curve drawn is named in the caption, not the titled one alone.
      {R"({"key":"capm","inputs":{"risk_free":0.03,"beta":1.2,"market_return":0.09}})", "capm-live-1",
       {"Expected return, market risk premium and risk premium as market_return"}, {}},
      // At 500 steps the budget buys three prices across the spot's range, or none on a busy
      // machine: shown as points, never joined through the bend between them.
      {R"({"key":"binomial_option","inputs":{"spot":100,"strike":100,"time":1,"rate":0.05,"volatility":0.2,"steps":500}})",
       "binomial-option-live-1", {}, {"<path class=\"ovp-c\""}},
      // Prices a few cents apart by compounding read apart, over the bars and in the caption.
      {R"({"key":"zero_coupon_bond","inputs":{"face":1000,"ytm":-0.01,"years":10,"compounding":"annual"}})",
       "zero-coupon-bond-live-2", {">1105.45<", ">1105.31<", "semiannual: 1105.45; quarterly: 1105.31"}, {">1105<"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slug);
    const Planned planned = plan(c.request);
    const auto figure = std::find_if(planned.figures.begin(), planned.figures.end(),
                                     [&](const ov::figures::Figure& f) { return f.slug == c.slug; });
    std::string slugs;
    for (const auto& f : planned.figures) slugs += f.slug + " ";
    ASSERT_NE(figure, planned.figures.end()) << slugs;
    for (const std::string& part : c.shown) EXPECT_NE(figure->svg.find(part), std::string::npos) << part << "\n" << figure->svg;
    for (const std::string& part : c.not_shown) EXPECT_EQ(figure->svg.find(part), std::string::npos) << part << "\n" << figure->svg;
    EXPECT_EQ(faults_of(planned), std::vector<std::string>{});
  }
}

// A value at risk holds level while the tail keeps its returns and jumps when it takes
// another: over the confidence level its line runs flat and rises straight up, never
// sloping across a jump.
TEST(FigureLayout, StepsRiseStraightUp) {
  const Planned planned = plan(R"({"key":"historical_var","inputs":{"returns":"-0.05, 0.02, -0.03, 0.01, 0.04, -0.02, 0.03, -0.01, 0.02, 0.015","confidence":0.9,"portfolio_value":1000000}})");
  const auto figure = std::find_if(planned.figures.begin(), planned.figures.end(),
                                   [](const ov::figures::Figure& f) { return f.slug == "historical-var-live-1"; });
  ASSERT_NE(figure, planned.figures.end());
  ASSERT_NE(figure->title.find("confidence"), std::string::npos) << figure->title;
  static const std::regex path(R"~(<path class="ovp-c\d?" d="([^"]*)")~"), point(R"~(([\d.]+),([\d.]+))~");
  int paths = 0, risers = 0;
  for (auto p = std::sregex_iterator(figure->svg.begin(), figure->svg.end(), path); p != std::sregex_iterator(); ++p) {
    ++paths;
    const std::string d = (*p)[1];
    double x0 = NAN, y0 = NAN;
    for (auto q = std::sregex_iterator(d.begin(), d.end(), point); q != std::sregex_iterator(); ++q) {
      const double x = std::stod((*q)[1]), y = std::stod((*q)[2]);
      if (!std::isnan(x0)) {
        EXPECT_TRUE(x == x0 || y == y0) << "a sloped riser from " << x0 << "," << y0 << " to " << x << "," << y;
        risers += x == x0 && y != y0;
      }
      x0 = x;
      y0 = y;
    }
  }
  EXPECT_EQ(paths, 2);
  EXPECT_GE(risers, 2);
}

// Bars of several answers stand on one axis only where the package declares them measured
// alike: one dimension per one time (never a count of firms beside a fraction).
TEST(FigureLayout, ValuesSideBySideShareTheirDeclaredDimension) {
  static const std::regex item(R"((?:: |; )(\w+) \()");
  int compared = 0;
  std::vector<std::string> requests = worked_examples();
  for (const std::string& request : second_set()) requests.push_back(request);
  for (const std::string& request : requests) {
    const Planned planned = plan(request);
    const ov::ProcedureSpec* spec = ov::find_procedure(get_model().package, planned.key);
    if (spec == nullptr) continue;
    for (const ov::figures::Figure& figure : planned.figures) {
      if (figure.title != "The computed values side by side") continue;
      SCOPED_TRACE(figure.slug + ": " + figure.caption);
      std::set<std::pair<ov::ValueDimension, ov::ValuePeriod>> kinds;
      for (auto it = std::sregex_iterator(figure.caption.begin(), figure.caption.end(), item); it != std::sregex_iterator(); ++it) {
        for (const ov::OutputSpec& output : spec->outputs) {
          if (output.symbol == (*it)[1]) kinds.insert({output.dimension, output.period});
        }
      }
      EXPECT_EQ(kinds.size(), 1u);
      ++compared;
    }
  }
  EXPECT_GE(compared, 3) << "some answers draw their values side by side";
}

}  // namespace
}  // namespace ef
