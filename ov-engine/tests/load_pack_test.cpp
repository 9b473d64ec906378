/*
 * Checks how a JSON package text becomes a ModelPackage, once through load_pack_text, which reads
 * the procedure records as it loads, and once through load_builtin_pack_text, which leaves them
 * unread until they are looked up. Tests splice a small JSON text together, load it, and compare
 * fields or the exact error string. The first loader is the yardstick for the second: failures of
 * the parse, the kinds and the relations must carry the same message, while a bad procedure record
 * surfaces later as a thrown InternalDefect. Several tests compare addresses as well as values,
 * because lookups hand out pointers into the package's own procedure list.
 */
#include "pack/load_pack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <thread>
#include <string>
#include <tuple>
#include <vector>

#include "pack/procedure_reader.h"
#include "support/defect.h"

namespace ov {
namespace {

// This is a bare member, not a complete object, so it must be placed between the braces of
// "kinds". Its eight "0" exponents are what make the kind dimensionless.
const char* const kNumberKind =
    R"("number": {"difference": false, "dim": ["0","0","0","0","0","0","0","0"], "unit": "1"})";

// A package with the number kind, no relations and the given procedures.
std::string package_with_procedures(const std::string& procedures) {
  // The argument is pasted unescaped between the list brackets. It may therefore hold several
  // records separated by commas, or items that are deliberately not valid records.
  return std::string(R"({"kinds": {)") + kNumberKind + R"(}, "relations": [], "procedures": [)" +
         procedures + "]}";
}

// A package whose only kind is `speed` with the given "dim" member.
std::string package_with_dim(const std::string& dim) {
  // The argument is raw JSON, which lets a test pass a list, a plain string or a malformed item.
  // The kind has no "difference" member and the package no "procedures", so both must be optional
  // for this text to load.
  return R"({"kinds": {"speed": {"dim": )" + dim + R"(, "unit": "m/s"}}, "relations": []})";
}

// A failed load is recorded with EXPECT rather than ASSERT, since ASSERT needs a function
// returning void. The caller then goes on with an empty package. The error is fetched only when
// the load failed, because a loaded result has none to show.
ModelPackage load_ok(const std::string& text) {
  PackResult<ModelPackage> loaded = load_pack_text(text);
  EXPECT_TRUE(loaded.ok()) << text << "\n" << (loaded.ok() ? "" : loaded.error());
  return loaded.ok() ? std::move(loaded).value() : ModelPackage{};
}

// The marker "(loaded)" stands for success, so a table can state either outcome as one string and
// compare it in one step.
std::string load_error(const std::string& text) {
  PackResult<ModelPackage> loaded = load_pack_text(text);
  return loaded.ok() ? "(loaded)" : loaded.error();
}

TEST(LoadPack, ReadsEveryTopLevelMember) {
  // The raw string needs the delimiter j because the structured_example value contains a closing
  // parenthesis followed by a quote, which would end a plain raw literal early.
  const ModelPackage pack = load_ok(std::string(R"j({
    "model": "economics_finance", "distribution": "economics-finance-orvane", "version": "1.0.3",
    "kinds": {)j") + kNumberKind + R"j(},
    "relations": [],
    "labels": {"pair": ["x", "y"], "half": [1, "y"], "single": ["x"], "triple": ["a", "b", "c"],
               "text": "x"},
    "forms": [{"q": "What is 1?", "outcome": "NEEDS_INPUT"}, {"q": "two"}],
    "terms": {"sign": [], "kind_tags": {}},
    "skipped": [],
    "procedures": [{
      "key": "annuity_rate", "name": "Interest rate of an annuity",
      "topic": "time value of money / annuities", "method": "bisection", "primary": "rate",
      "native": true, "assumptions": ["present_value > 0", 7, "payment > 0"],
      "keywords": ["annuity"], "templates": ["t"], "questions": ["q1", "q2"],
      "structured_example": "solve('annuity_rate', present_value=1000)",
      "inputs": [
        {"symbol": "present_value", "meaning": "present value", "label": "value today", "kind": "number",
         "type": "number"},
        {"symbol": "timing", "kind": "number", "type": "choice", "required": false,
         "choices": ["ordinary", 3, "due"]},
        {"symbol": "steps", "type": "integer", "required": "no", "min": 1, "max": 0.5},
        {"symbol": "cash_flows", "type": "vector", "min_length": 2, "max_length": 2.0}],
      "outputs": [{"expr": null, "kind": "number", "meaning": "rate per period", "symbol": "rate", "label": "rate"},
                  {"kind": "text", "symbol": "note"},
                  {"expr": {"n": 2}, "symbol": "two"}]
    }]
  })j");

  EXPECT_EQ(pack.model, "economics_finance");
  EXPECT_EQ(pack.distribution, "economics-finance-orvane");
  EXPECT_EQ(pack.version, "1.0.3");
  ASSERT_EQ(pack.kinds.size(), 1u);
  const KindSpec* number = find_kind(pack, "number");
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->unit, "1");
  EXPECT_FALSE(number->difference);
  EXPECT_TRUE(units::is_dimensionless(number->dim));
  EXPECT_TRUE(pack.relations.empty());

  // Labels: exactly two items; an item that is not a string reads as the empty text.
  ASSERT_EQ(pack.labels.size(), 2u);
  // Five labels go in and two come out: "single" has one item, "triple" has three and "text" is no
  // list, so these are dropped without an error. The first item becomes the kind and the second
  // the role.
  EXPECT_EQ(pack.labels.at("pair").kind, "x");
  EXPECT_EQ(pack.labels.at("pair").role, "y");
  EXPECT_EQ(pack.labels.at("half").kind, "");
  EXPECT_EQ(pack.labels.at("half").role, "y");

  ASSERT_EQ(pack.forms.size(), 2u);
  // Forms and terms stay JSON values instead of becoming structs, so they are compared in written
  // form. Writing drops the blanks of the source and keeps the order of the members.
  EXPECT_EQ(json::write(pack.forms[0]), R"({"q":"What is 1?","outcome":"NEEDS_INPUT"})");
  EXPECT_EQ(json::write(pack.terms), R"({"sign":[],"kind_tags":{}})");

  ASSERT_EQ(pack.procedures.size(), 1u);
  const ProcedureSpec* p = find_procedure(pack, "annuity_rate");
  // The lookup must return the address of the element in the list, not of a copy. The size check
  // before it makes indexing element 0 valid.
  ASSERT_EQ(p, &pack.procedures[0]);
  EXPECT_EQ(p->name, "Interest rate of an annuity");
  EXPECT_EQ(p->topic, "time value of money / annuities");
  EXPECT_EQ(p->method, "bisection");
  EXPECT_EQ(p->primary, "rate");
  EXPECT_TRUE(p->native);
  // Items that are not strings are skipped and the rest keep their order: the 7 between the two
  // assumptions disappears here, as does the 3 among the choices of "timing".
  EXPECT_EQ(p->assumptions, (std::vector<std::string>{"present_value > 0", "payment > 0"}));
  EXPECT_EQ(p->keywords, std::vector<std::string>{"annuity"});
  EXPECT_EQ(p->templates, std::vector<std::string>{"t"});
  EXPECT_EQ(p->questions, (std::vector<std::string>{"q1", "q2"}));
  EXPECT_EQ(p->structured_example, "solve('annuity_rate', present_value=1000)");

  ASSERT_EQ(p->inputs.size(), 4u);
  const InputSpec& pv = p->inputs[0];
  EXPECT_EQ(pv.symbol, "present_value");
  EXPECT_EQ(pv.meaning, "present value");
  EXPECT_EQ(pv.kind, "number");
  EXPECT_EQ(pv.type, "number");
  EXPECT_EQ(pv.label, "value today");
  EXPECT_EQ(p->inputs[1].label, "");  // absent: no label
  EXPECT_TRUE(pv.required);  // absent flag: required
  // A limit that is absent stays an empty optional, so "no limit" can be told apart from a limit
  // of zero.
  EXPECT_FALSE(pv.min || pv.max || pv.min_length || pv.max_length);
  EXPECT_FALSE(p->inputs[1].required);
  EXPECT_EQ(p->inputs[1].choices, (std::vector<std::string>{"ordinary", "due"}));
  EXPECT_TRUE(p->inputs[2].required);  // a flag that is not a boolean: the default
  // The lenient reading keeps both bounds as written, although 1 is greater than 0.5: the two are
  // not compared with each other at this point.
  ASSERT_TRUE(p->inputs[2].min && p->inputs[2].max);
  EXPECT_EQ(p->inputs[2].min->text, "1");
  EXPECT_EQ(p->inputs[2].max->text, "0.5");
  // A length must be written as an integer. The 2 is taken, while 2.0 has the same value but
  // counts as no length at all, and the package still loads.
  EXPECT_EQ(p->inputs[3].min_length, std::optional<uint64_t>(2));
  EXPECT_EQ(p->inputs[3].max_length, std::nullopt);

  ASSERT_EQ(p->outputs.size(), 3u);
  EXPECT_EQ(p->outputs[0].symbol, "rate");
  EXPECT_EQ(p->outputs[0].meaning, "rate per period");
  EXPECT_EQ(p->outputs[0].kind, "number");
  EXPECT_EQ(p->outputs[0].label, "rate");
  EXPECT_EQ(p->outputs[1].label, "");
  EXPECT_FALSE(p->outputs[0].expr);  // null
  EXPECT_FALSE(p->outputs[1].expr);  // absent
  // An empty expression is legal for an output, so its presence has to be asserted before it is
  // dereferenced.
  ASSERT_TRUE(p->outputs[2].expr);
  EXPECT_EQ(p->outputs[2].expr->number_value(), 2.0);
}

TEST(LoadPack, OptionalMembersMayBeMissing) {
  // This is the smallest text that loads: "kinds" and "relations" must be present but may be
  // empty. Terms that were not given read as JSON null, not as an empty object.
  const ModelPackage pack = load_ok(R"({"kinds": {}, "relations": []})");
  EXPECT_TRUE(pack.procedures.empty());
  EXPECT_TRUE(pack.labels.empty());
  EXPECT_TRUE(pack.forms.empty());
  EXPECT_TRUE(pack.terms.is_null());
  EXPECT_EQ(pack.model, "");
  EXPECT_EQ(pack.version, "");

  // Wrong types are lenient: no procedures, no labels, no forms, empty texts.
  const ModelPackage odd = load_ok(
      R"({"kinds": {}, "relations": [], "procedures": {}, "labels": [], "forms": {},
          "version": 1, "model": null})");
  EXPECT_TRUE(odd.procedures.empty());
  EXPECT_TRUE(odd.labels.empty());
  EXPECT_TRUE(odd.forms.empty());
  EXPECT_EQ(odd.version, "");
}

TEST(LoadPack, ConditionsAndEquations) {
  const ModelPackage pack = load_ok(package_with_procedures(R"({
    "key": "k",
    "conditions": [{"text": "x > 0", "diff": {"s": "x"}, "op": ">"}],
    "equations": [{"lhs": {"s": "y"}, "rhs": {"n": 1}}]})"));
  const ProcedureSpec& p = pack.procedures.at(0);
  // An absent "native" reads as false, whereas an absent "required" on an input reads as true, so
  // the two flags have opposite defaults.
  EXPECT_FALSE(p.native);
  ASSERT_EQ(p.conditions.size(), 1u);
  EXPECT_EQ(p.conditions[0].text, "x > 0");
  EXPECT_EQ(p.conditions[0].op, ">");
  // A node {"s": ...} is a symbol and {"n": ...} a number. The condition's text is stored beside
  // its expression and is not used here to derive it.
  EXPECT_EQ(p.conditions[0].diff.symbol_name(), "x");
  ASSERT_EQ(p.equations.size(), 1u);
  EXPECT_EQ(p.equations[0].lhs.symbol_name(), "y");
  EXPECT_EQ(p.equations[0].rhs.number_value(), 1.0);
}

TEST(LoadPack, Bounds) {
  // Texts of non-integers as python3 repr() writes them: repr(9223372036854775808.0).
  struct Case {
    const char* json;
    std::optional<double> value;
    const char* text;
  };
  // An integer that fits a signed 64-bit value keeps its digits as text, while other numbers are
  // rewritten: 1e3 becomes "1000.0". 9223372036854775808 is one past the largest int64_t, so it
  // falls in the second group. 1e400 is beyond the range of a double and gives no bound, just like
  // values that are not numbers.
  const Case cases[] = {
      {"1", 1.0, "1"},
      {"0.5", 0.5, "0.5"},
      {"1.0", 1.0, "1.0"},
      {"-0", 0.0, "0"},
      {"-3", -3.0, "-3"},
      {"1e3", 1000.0, "1000.0"},
      {"9223372036854775808", 9223372036854775808.0, "9.223372036854776e+18"},
      {"1e400", std::nullopt, ""},
      {"\"1\"", std::nullopt, ""},
      {"true", std::nullopt, ""},
      {"null", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const std::optional<Bound> bound = read_bound(json::parse(c.json).value());
    ASSERT_EQ(bound.has_value(), c.value.has_value());
    // Both sides are known to agree on presence here, so an expected absence has nothing further
    // to compare.
    if (!bound) continue;
    EXPECT_EQ(bound->value, *c.value);
    // The equality above can't catch a wrong sign, because 0.0 == -0.0 is true. The sign bit has
    // to be compared separately.
    EXPECT_EQ(std::signbit(bound->value), std::signbit(*c.value));  // -0 gives +0.0
    EXPECT_EQ(bound->text, c.text);
  }
}

TEST(LoadPack, LengthCounts) {
  struct Case {
    const char* json;
    std::optional<uint64_t> count;
  };
  // The range is that of uint64_t: 18446744073709551615 is its maximum and is kept, and the next
  // integer is dropped instead of wrapping to 0. A minus sign rules a count out even for -0, which
  // read_bound accepts as 0.
  const Case cases[] = {
      {"2", 2}, {"18446744073709551615", UINT64_MAX}, {"18446744073709551616", std::nullopt},
      {"2.0", std::nullopt}, {"-1", std::nullopt}, {"-0", std::nullopt}, {"\"2\"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // The record has no "key", so this also relies on keyless procedures loading.
    const ModelPackage pack = load_ok(package_with_procedures(
        std::string(R"({"inputs": [{"symbol": "v", "min_length": )") + c.json + "}]}"));
    EXPECT_EQ(pack.procedures.at(0).inputs.at(0).min_length, c.count);
  }
}

TEST(LoadPack, KindDimensions) {
  using units::UnitExponent;
  // An exponent is a numerator and a denominator, so zero is 0/1 and not 0/0.
  const UnitExponent one{1, 1}, half{1, 2}, zero{0, 1};
  struct Case {
    const char* dim;
    units::Dimensions expected;
  };
  // A list shorter than eight is filled up with zeros: "0.5", "-1" gives 1/2, -1 and six zeros. An
  // empty list, or a value that is no list, gives the default dimensions. Items after the eighth
  // are not examined, so the ninth item "bad" does no harm, while an unreadable string among the
  // first eight is an error.
  const Case cases[] = {
      // The number item is dropped before reading, so "1/2" becomes the second exponent.
      {R"(["1", 2, "1/2"])", {one, half, zero, zero, zero, zero, zero, zero}},
      {R"(["0.5", "-1"])", {half, {-1, 1}, zero, zero, zero, zero, zero, zero}},
      {R"([])", {}},
      {R"("1")", {}},
      {R"(["0","0","0","0","0","0","0","1","bad"])", {zero, zero, zero, zero, zero, zero, zero, one}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dim);
    const ModelPackage pack = load_ok(package_with_dim(c.dim));
    const KindSpec* speed = find_kind(pack, "speed");
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->dim, c.expected);
    EXPECT_EQ(speed->unit, "m/s");
  }
  // Unlike a wrong type, a string that does not read as an exponent fails the load, and the
  // message names the kind. The second text puts "1e3" in the eighth and last place that counts,
  // showing that exponent notation is refused although it is a number in JSON.
  EXPECT_EQ(load_error(package_with_dim(R"(["m"])")), "bad dimension of speed");
  EXPECT_EQ(load_error(package_with_dim(R"(["0","0","0","0","0","0","0","1e3"])")),
            "bad dimension of speed");
}

TEST(LoadPack, Errors) {
  struct Case {
    std::string text;
    std::string error;
  };
  // A missing list and one of the wrong type give the same message. An output may lack its "expr",
  // but a condition without "diff" or an equation without "rhs" is reported as a node that is not
  // an object, so those expressions are mandatory.
  const Case cases[] = {
      {R"({"relations": []})", "no kinds"},
      {R"({"kinds": [], "relations": []})", "no kinds"},
      {R"({"kinds": {}})", "no relations"},
      {R"({"kinds": {}, "relations": {}, "procedures": []})", "no relations"},
      // Kinds are read before relations.
      {R"({"kinds": {"k": {"dim": ["x"]}}})", "bad dimension of k"},
      {R"({"kinds": {}, "relations": [{}]})", "no symbols"},
      {package_with_procedures(R"({"outputs": [{"expr": 3}]})"),
       "an expression node must be an object"},
      {package_with_procedures(R"({"conditions": [{"text": "t", "op": ">"}]})"),
       "an expression node must be an object"},
      {package_with_procedures(R"({"equations": [{"lhs": {"n": 1}}]})"),
       "an expression node must be an object"},
      {package_with_procedures(R"({"outputs": [{"expr": {"zz": 1}}]})"),
       "unknown expression node"},
      // Procedures are read while the text is parsed, yet their failure comes after those
      // of kinds and relations, and a procedure list given again replaces the first.
      {R"({"procedures": [{"outputs": [{"expr": 3}]}], "kinds": {"k": {"dim": ["x"]}}})",
       "bad dimension of k"},
      {R"({"procedures": [{"outputs": [{"expr": 3}]}], "kinds": {}})", "no relations"},
      {R"({"kinds": {}, "relations": [], "procedures": [{"outputs": [{"expr": 3}]}],
           "procedures": [{"key": "k"}]})",
       "(loaded)"},
      {R"({"kinds": {}, "relations": [], "procedures": [{"key": "k"}],
           "procedures": [{"outputs": [{"expr": {"zz": 1}}]}]})",
       "unknown expression node"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(load_error(c.text), c.error);
  }
}

// The build reads its package with every value declared: a value that is not is refused,
// named with its procedure. A package read leniently loads, with such a value undeclared.
TEST(LoadPack, ValueDeclarationsRequiredOrLeftUndeclared) {
  using D = ValueDimension;
  using P = ValuePeriod;
  using C = FrequencyCounts;
  struct Case {
    const char* side;   // "inputs" or "outputs"
    const char* value;  // the members after "symbol"
    std::string error;  // of the strict reading, or "(loaded)"
    D dimension;        // as read leniently
    P period;
    C counts;
  };
  // The strict reading checks dimension, then period, then counts, and reports the first failure:
  // the first case lacks a period too, yet only the dimension is named. The lenient reading judges
  // the parts separately, so an unknown "percent" still leaves the year in place. Counts belong to
  // a frequency alone, and "payment" on a rate is dropped to none. The accepted spelling is
  // "return", although the enumerator is called returns.
  const Case cases[] = {
      {"inputs", R"("kind": "number")",
       "input v of k: no dimension", D::undeclared, P::undeclared, C::none},
      {"inputs", R"("dimension": "percent", "period": "year")",
       R"(input v of k: unknown dimension "percent")", D::undeclared, P::year, C::none},
      {"inputs", R"("dimension": "Money", "period": "none")",
       R"(input v of k: unknown dimension "Money")", D::undeclared, P::none, C::none},
      {"inputs", R"("dimension": 1, "period": "none")",
       "input v of k: unknown dimension 1", D::undeclared, P::none, C::none},
      {"inputs", R"("dimension": "span")",
       "input v of k: no period", D::span, P::undeclared, C::none},
      {"outputs", R"("dimension": "span", "period": "month")",
       R"(output v of k: unknown period "month")", D::span, P::undeclared, C::none},
      {"inputs", R"("dimension": "frequency", "period": "year")",
       "input v of k: no counts", D::frequency, P::year, C::none},
      {"inputs", R"("dimension": "frequency", "period": "year", "counts": "returns")",
       R"(input v of k: unknown counts "returns")", D::frequency, P::year, C::none},
      {"outputs", R"("dimension": "rate", "period": "year", "counts": "payment")",
       "output v of k: counts of no frequency", D::rate, P::year, C::none},
      {"inputs", R"("dimension": "frequency", "period": "year", "counts": "return")",
       "(loaded)", D::frequency, P::year, C::returns},
      {"outputs", R"("dimension": "money", "period": "period")",
       "(loaded)", D::money, P::period, C::none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.side) + ": " + c.value);
    const std::string text = package_with_procedures(
        std::string(R"({"key": "k", ")") + c.side + R"(": [{"symbol": "v", )" + c.value + "}]}");
    // The same text is loaded twice, strictly and then leniently, so that the two readings differ
    // in nothing but the mode.
    PackResult<ModelPackage> strict = load_pack_text(text, ValueDeclarations::required);
    EXPECT_EQ(strict.ok() ? "(loaded)" : strict.error(), c.error);

    const ModelPackage lenient = load_ok(text);
    const ProcedureSpec& p = lenient.procedures.at(0);
    ASSERT_EQ(p.inputs.size() + p.outputs.size(), 1u);
    // The one value sits in either list depending on the case, so the list that is not empty is
    // read. The two branches must yield the same tuple type, which ties inputs and outputs to the
    // same three declaration types.
    const auto read = p.inputs.empty() ? std::tuple(p.outputs[0].dimension, p.outputs[0].period,
                                                    p.outputs[0].counts)
                                       : std::tuple(p.inputs[0].dimension, p.inputs[0].period,
                                                    p.inputs[0].counts);
    EXPECT_EQ(read, std::tuple(c.dimension, c.period, c.counts));
  }
}

// An optional input may declare what the procedure takes when it is left out: a value of
// its own type within its bounds. The build's strict reading refuses any other default, and
// a default of a required input; a package read leniently takes none of them.
TEST(LoadPack, DefaultsAreValuesOfOptionalInputs) {
  using Read = std::optional<InputDefault>;
  struct Case {
    const char* input;  // the members after "symbol" and the declarations
    std::string error;  // of the strict reading, or "(loaded)"
    Read read;          // as read leniently
  };
  // The number's spelling decides the stored type: 1 stays an int64_t even for an input of type
  // "number", while 0.0 is a double. A default must also meet the limits, so 0 fails against a
  // minimum of 1 and "weekly" against the choices. An explicit null counts as a default that was
  // given and is refused, unlike a missing member. The input without "required" is a required one,
  // hence its own message.
  const Case cases[] = {
      {R"("type": "choice", "choices": ["ordinary", "due"], "required": false, "default": "ordinary")",
       "(loaded)", std::string("ordinary")},
      {R"("type": "integer", "min": 1, "required": false, "default": 12)", "(loaded)", std::int64_t{12}},
      {R"("type": "number", "required": false, "default": 0.0)", "(loaded)", 0.0},
      {R"("type": "number", "required": false, "default": 1)", "(loaded)", std::int64_t{1}},
      {R"("type": "number", "required": false)", "(loaded)", std::nullopt},
      {R"("type": "number", "default": 1)", "input v of k: default of a required input", std::nullopt},
      {R"("type": "choice", "choices": ["ordinary", "due"], "required": false, "default": "weekly")",
       R"(input v of k: default "weekly" is not a value it takes)", std::nullopt},
      {R"("type": "integer", "min": 1, "required": false, "default": 0)",
       "input v of k: default 0 is not a value it takes", std::nullopt},
      {R"("type": "integer", "required": false, "default": 2.5)",
       "input v of k: default 2.5 is not a value it takes", std::nullopt},
      {R"("type": "number", "required": false, "default": "0")",
       R"(input v of k: default "0" is not a value it takes)", std::nullopt},
      {R"("type": "number", "required": false, "default": null)",
       "input v of k: default null is not a value it takes", std::nullopt},
      {R"("type": "vector", "required": false, "default": 1)",
       "input v of k: default 1 is not a value it takes", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    // Dimension and period are declared here so that the strict reading gets past those checks and
    // any error comes from the default.
    const std::string text = package_with_procedures(
        std::string(R"({"key": "k", "inputs": [{"symbol": "v", "dimension": "number", "period": "none", )") +
        c.input + "}]}");
    PackResult<ModelPackage> strict = load_pack_text(text, ValueDeclarations::required);
    EXPECT_EQ(strict.ok() ? "(loaded)" : strict.error(), c.error);
    const ModelPackage lenient = load_ok(text);
    ASSERT_EQ(lenient.procedures.at(0).inputs.size(), 1u);
    EXPECT_EQ(lenient.procedures.at(0).inputs[0].default_value, c.read);
  }
}

TEST(LoadPack, ProceduresGivenAgainKeepTheLastList) {
  struct Case {
    const char* procedures;  // the members after kinds and relations
    std::vector<std::string> keys;
  } cases[] = {
      {R"("procedures": [{"key": "a"}, {"key": "b"}])", {"a", "b"}},
      {R"("procedures": [{"key": "a"}], "procedures": [{"key": "b"}])", {"b"}},
      {R"("procedures": [{"key": "a"}], "procedures": [])", {}},
      {R"("procedures": [{"key": "a"}], "procedures": null)", {}},
      {R"("procedures": null, "procedures": [{"key": "b"}])", {"b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.procedures);
    const ModelPackage pack =
        load_ok(std::string(R"({"kinds": {}, "relations": [], )") + c.procedures + "}");
    std::vector<std::string> keys;
    for (const ProcedureSpec& p : pack.procedures) keys.push_back(p.key);
    EXPECT_EQ(keys, c.keys);
  }
}

TEST(LoadPack, JsonSyntaxErrorNamesThePlace) {
  // The stray comma sits after the line break, so the place must be counted from the second line.
  // The column is left open and only its mention is checked.
  const std::string error = load_error("{\"kinds\": {},\n \"relations\": [,]}");
  EXPECT_NE(error.find("line 2 column"), std::string::npos) << error;
}

// The built-in loader reads a procedure record when it is first asked for: a record that
// does not read fails then, as an internal defect, and asking for another never reads it.
TEST(LoadBuiltinPack, ReadsEachProcedureOnFirstUse) {
  // Static storage keeps the text alive longer than the package, whose records are read after the
  // loader has returned.
  static const std::string text = package_with_procedures(
      R"({"key": "good", "name": "first"},
         {"key": "bad", "outputs": [{"expr": {"zz": 1}}]},
         {"key": "good", "name": "second"},
         {"name": "keyless"}, {"key": 7, "name": "numeric key"}, "not a record")");
  EXPECT_EQ(load_error(text), "unknown expression node");

  PackResult<ModelPackage> loaded = load_builtin_pack_text(text);
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  const ModelPackage& pack = loaded.value();
  // The count is known before any record is read, and it includes the duplicate, the keyless
  // records and the string that is no record.
  ASSERT_EQ(pack.procedures.size(), 6u);
  const ProcedureSpec* good = find_procedure(pack, "good");
  ASSERT_NE(good, nullptr);
  EXPECT_EQ(good->name, "first");  // the first of a duplicated key
  EXPECT_EQ(good, &pack.procedures[0]);
  EXPECT_EQ(pack.procedures[2].name, "second");
  // A failed search returns null rather than throwing, although the bad record is in the list:
  // keys are compared without reading the records behind them.
  EXPECT_EQ(find_procedure(pack, "none"), nullptr);
  // A record without a key, or whose key is no text, is found under the empty key.
  ASSERT_NE(find_procedure(pack, ""), nullptr);
  // Three records share the empty key, namely the keyless one, the one with key 7 and the plain
  // string. The first of them wins, as with any duplicate.
  EXPECT_EQ(find_procedure(pack, "")->name, "keyless");
  EXPECT_EQ(pack.procedures[5].key, "");
  // The exception is caught by hand because its message matters too: it must carry the reason that
  // load_pack_text reports for the same record.
  try {
    (void)find_procedure(pack, "bad");
    ADD_FAILURE() << "the bad record read";
  } catch (const InternalDefect& defect) {
    EXPECT_NE(std::string(defect.what()).find("unknown expression node"), std::string::npos)
        << defect.what();
  }
  // Asking for the whole list has to read the bad record as well. It throws again even though the
  // earlier lookup has already failed on it.
  EXPECT_THROW((void)pack.procedures.all(), InternalDefect);
}

// A layout found beforehand loads the package the built-in loader loads from the text.
TEST(LoadBuiltinPack, ALayoutFoundBeforehandLoadsTheSamePackage) {
  static const std::string text = std::string(R"({"kinds": {}, "relations": [],)") +
                                  R"( "procedures": [{"key": "a", "name": "A"}, {"key": "b"}],)" +
                                  R"( "forms": [{"q": "one"}], "terms": {"t": [1]}, "version": "2"})";
  PackResult<PackLayout> layout = find_pack_layout(text);
  ASSERT_TRUE(layout.ok()) << layout.error();
  // The head is the package written without blanks and with its procedure list emptied. The
  // records are described apart from it, tagged with their keys.
  EXPECT_EQ(layout->head,
            R"({"kinds":{},"relations":[],"procedures":[],"forms":[],"terms":{"t":[1]},"version":"2"})");
  ASSERT_EQ(layout->procedures.size(), 2u);
  EXPECT_EQ(layout->procedures[1].tag, "b");

  PackResult<ModelPackage> loaded = load_builtin_pack_text(text, layout.value());
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  ASSERT_NE(find_procedure(*loaded, "a"), nullptr);
  EXPECT_EQ(find_procedure(*loaded, "a")->name, "A");
  // Looking up by index and by key must lead to the same object, whichever of them causes the
  // record to be read.
  EXPECT_EQ(&loaded->procedures[1], find_procedure(*loaded, "b"));
  ASSERT_EQ(loaded->forms.size(), 1u);
  EXPECT_EQ(json::write(loaded->forms[0]), R"({"q":"one"})");
  EXPECT_EQ(json::write(loaded->terms), R"({"t":[1]})");
  EXPECT_EQ(loaded->version, "2");

  // Finding a layout parses the text, so a broken text fails with the message of the ordinary
  // loader.
  EXPECT_EQ(find_pack_layout(R"({"kinds": {},)").error(), load_error(R"({"kinds": {},)"));
  PackLayout no_kinds = layout.value();
  // The text itself does have kinds, so the error "no kinds" proves that the head of a matching
  // layout is read in place of the text.
  no_kinds.head = R"({"relations":[]})";
  EXPECT_EQ(load_builtin_pack_text(text, no_kinds).error(), "no kinds");

  // A layout of another text (here one blank longer) is not used: its places would
  // point into the wrong bytes.
  PackLayout of_another_text = layout.value();
  // The changed size makes the layout count as foreign. The head without kinds is the probe: had
  // it been used, the load would fail as above, so success shows that the text was parsed again.
  of_another_text.text_size += 1;
  of_another_text.head = R"({"relations":[]})";
  PackResult<ModelPackage> reparsed = load_builtin_pack_text(text, of_another_text);
  ASSERT_TRUE(reparsed.ok()) << reparsed.error();
  EXPECT_EQ(find_procedure(*reparsed, "a")->name, "A");
}

// A copied package has its own records, all read, and finds by key among them.
TEST(LoadBuiltinPack, ACopyHoldsEveryRecordRead) {
  static const std::string text = std::string(R"({"kinds": {}, "relations": [],)") +
                                  R"("procedures": [{"key": "a"}, {"key": "b", "name": "B"}],)" +
                                  R"("forms": [{"q": "one"}, 2]})";
  PackResult<ModelPackage> loaded = load_builtin_pack_text(text);
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  const ModelPackage copy = loaded.value();
  ASSERT_EQ(copy.procedures.size(), 2u);
  ASSERT_NE(find_procedure(copy, "b"), nullptr);
  EXPECT_EQ(find_procedure(copy, "b"), &copy.procedures[1]);
  // Equal addresses would mean that the copy still leans on the records of the original.
  EXPECT_NE(find_procedure(copy, "b"), find_procedure(loaded.value(), "b"));
  EXPECT_EQ(find_procedure(copy, "b")->name, "B");
  ASSERT_EQ(copy.forms.size(), 2u);
  EXPECT_EQ(json::write(copy.forms[0]), R"({"q":"one"})");
  EXPECT_EQ(json::write(copy.forms[1]), "2");
}

// Every failure the built-in loader still reports is the one load_pack_text reports.
TEST(LoadBuiltinPack, ReportsTheFailuresOfTheParseKindsAndRelations) {
  for (const std::string& text :
       {std::string(R"({"kinds": {}, "relations": [], "forms": [{"q": 1,}]})"),
        std::string(R"({"kinds": {}, "relations": [], "procedures": [{"key": "k"])"),
        std::string(R"({"relations": [], "procedures": [{"key": "k"}]})"),
        package_with_dim(R"(["1", "x"])"),
        std::string(R"({"kinds": {}, "procedures": [{"key": "k"}]})"),
        std::string(R"({"kinds": {}, "relations": [{"key": "r", "forms": 1}]})")}) {
    SCOPED_TRACE(text);
    const std::string error = load_error(text);
    // Without this check a text that happens to load would be compared against the marker for
    // success instead of a real message.
    ASSERT_NE(error, "(loaded)");
    PackResult<ModelPackage> builtin = load_builtin_pack_text(text);
    ASSERT_FALSE(builtin.ok());
    EXPECT_EQ(builtin.error(), error);
  }
}

// Threads that ask for the same unread records at once all get the one record.
TEST(LoadBuiltinPack, RecordsReadOnFirstUseAreSharedAcrossThreads) {
  std::string procedures;
  for (int i = 0; i < 40; ++i) {
    if (i > 0) procedures += ',';
    procedures += R"({"key": "p)" + std::to_string(i) + R"(", "assumptions": ["a"]})";
  }
  static const std::string text = package_with_procedures(procedures);
  PackResult<ModelPackage> loaded = load_builtin_pack_text(text);
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  const ModelPackage& pack = loaded.value();
  // Each thread appends to a vector of its own, so the results need no lock and the package is the
  // only thing they share.
  std::vector<const ProcedureSpec*> seen[4];
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < std::size(seen); ++t) {
    // The index is captured by value because the loop goes on changing it while the thread runs.
    // The vector is captured by reference so that the results outlast the thread.
    threads.emplace_back([&pack, &found = seen[t], t] {
      for (int i = 0; i < 40; ++i) {
        // Even threads walk up from p0 and odd ones down from p39. Threads 0 and 2 thus compete
        // for the same record from the start, as do 1 and 3, and the two directions cross near the
        // middle.
        const std::string key = "p" + std::to_string(t % 2 == 0 ? i : 39 - i);
        found.push_back(find_procedure(pack, key));
      }
      // One thread also asks for the whole list, so bulk reading runs alongside lookups of single
      // records.
      if (t == 3) (void)pack.procedures.all();
    });
  }
  // The threads must be joined before their vectors are read, since only then are the writes
  // finished and visible here.
  for (std::thread& thread : threads) thread.join();
  for (int i = 0; i < 40; ++i) {
    const ProcedureSpec& p = pack.procedures[static_cast<std::size_t>(i)];
    EXPECT_EQ(p.key, "p" + std::to_string(i));
    // The assumptions are also held as a ready JSON fragment with a leading comma, in a form that
    // can follow another member.
    EXPECT_EQ(*p.answer_texts, R"(,"assumptions":["a"])");
    EXPECT_EQ(seen[0][i], &p);
    // The odd threads stored their results in reverse, so p0 is in place 39 and record i in place
    // 39 - i.
    EXPECT_EQ(seen[1][39 - i], &p);
    EXPECT_EQ(seen[2][i], &p);
    EXPECT_EQ(seen[3][39 - i], &p);
  }
}

TEST(LoadPack, FromAFile) {
  PackResult<ModelPackage> fixture = load_pack_file(OV_FORMULA_PACK);
  ASSERT_TRUE(fixture.ok()) << fixture.error();
  EXPECT_EQ(fixture.value().model, "formula_fixture");
  EXPECT_EQ(fixture.value().relations.size(), 7u);
  // A path that does not exist and a directory must give the same message, so opening and reading
  // failures are not told apart.
  for (const char* path : {"/nonexistent/package.json", "/"}) {
    PackResult<ModelPackage> missing = load_pack_file(path);
    ASSERT_FALSE(missing.ok()) << path;
    EXPECT_EQ(missing.error(), "cannot read the file") << path;
  }
}

}  // namespace
}  // namespace ov
