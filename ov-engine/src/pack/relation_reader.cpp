/*
 * Turns one JSON relation record into a FormulaSpec in a single pass that stops at the first
 * failure. read_relation checks the containers it needs, then hands "symbols" to read_quantities
 * and "forms" to read_forms, which in turn call read_default and read_solved_form for the nested
 * records. Each helper returns a PackResult, and its caller passes a failure up unchanged through
 * take_failure, so a half-filled spec is dropped and not returned. The order of the reads
 * therefore decides which message a record with several faults gives.
 */
#include "pack/relation_reader.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "coerce/parse_float_text.h"
#include "pack/pack_fields.h"
#include "unicode/unicode.h"

namespace ov {

namespace {

// A default's value written as text: sign, digits with an optional point and exponent,
// or inf, infinity, nan in any case; blanks around it are ignored, underscores are not
// digit separators here.
PackResult<double> read_default_text(std::string_view text) {
  // Trimming comes before the empty test, so a text of blanks alone gives the "empty string"
  // message and not "invalid float literal".
  const std::string_view trimmed = unicode::trim_white_space(text);
  if (trimmed.empty()) return PackFailure{"cannot parse float from empty string"};
  // Refused before the shared parser sees it, so "1_000" fails here whatever that parser accepts.
  if (trimmed.find('_') != std::string_view::npos) return PackFailure{"invalid float literal"};
  const std::optional<double> x = coerce::parse_float_text(trimmed);
  if (!x) return PackFailure{"invalid float literal"};
  return *x;
}

// Takes the value as a JSON number or as text, so 0.05 and "0.05" both work, and text is also the
// way to write an infinity, which JSON numbers lack. A value of another type fails with the
// relation's key in the message, while a failure from the text reader carries no key.
PackResult<QuantityDefault> read_default(const json::Value& object, std::string_view key) {
  QuantityDefault preset;
  const json::Value& value = object.get("value");
  if (auto literal = value.number_text()) {
    preset.value = json::literal_to_double(*literal).value_or(0.0);  // parsed, so it reads
  } else if (auto text = value.as_string()) {
    auto x = read_default_text(*text);
    if (!x) return std::move(x).take_failure();
    preset.value = x.value();
  } else {
    return PackFailure{std::string(key) + ": bad default"};
  }
  preset.unit = text_member(object, "unit");
  // The assumption stays unset unless the member is a string, so a reader of the spec can tell an
  // absent assumption from an empty one.
  if (auto assumption = object.get("assumption").as_string()) {
    preset.assumption.emplace(*assumption);
  }
  preset.unless = text_list_member(object, "unless");
  return preset;
}

std::string nonempty_or(std::string text, const char* fallback) {
  return text.empty() ? std::string(fallback) : std::move(text);
}

// Walks "order" and looks each name up in `symbols`, so the result has one entry per listed name,
// and a name listed twice is read twice. An empty order gives an empty list, not a failure.
PackResult<std::vector<QuantitySpec>> read_quantities(const json::Value& item,
                                                      const json::Value& symbols,
                                                      std::string_view key) {
  std::vector<QuantitySpec> quantities;
  std::vector<std::string> order = text_list_member(item, "order");
  quantities.reserve(order.size());
  for (std::string& name : order) {
    const json::Value* record = symbols.find(name);
    if (record == nullptr) {
      // The package guarantees every ordered name a record; a broken package is fatal.
      return PackFailure{std::string(key) + ": order names " + name + ", which symbols lacks"};
    }
    QuantitySpec quantity;
    // A "default" that is not an object, null included, leaves default_value unset instead of
    // failing; a malformed object fails the whole relation.
    if (const json::Value& preset = record->get("default"); preset.is_object()) {
      auto read = read_default(preset, key);
      if (!read) return std::move(read).take_failure();
      quantity.default_value = std::move(read).value();
    }
    // The name is moved out of `order` only here, after the lookup and the message above have used
    // it.
    quantity.name = std::move(name);
    quantity.role = nonempty_or(text_member(*record, "role"), "plain");
    quantity.sign = nonempty_or(text_member(*record, "sign"), "any");
    quantity.kind = text_member(*record, "kind");
    quantity.desc = text_member(*record, "desc");
    quantities.push_back(std::move(quantity));
  }
  return quantities;
}

// "alt" and "variants" are optional: a member of another type than object or array is passed over
// and leaves the field empty. The other three are read unconditionally, so a failure in one of
// them fails the form. The optional members are read first, so their messages come before one
// about "form".
PackResult<SolvedForm> read_solved_form(const json::Value& record) {
  std::optional<expr::ExprNode> alt;
  if (record.get("alt").is_object()) {
    auto node = node_member(record, "alt");
    if (!node) return std::move(node).take_failure();
    alt.emplace(std::move(node).value());
  }
  std::vector<expr::ExprNode> variants;
  if (record.get("variants").is_array()) {
    auto nodes = node_list_member(record, "variants");
    if (!nodes) return std::move(nodes).take_failure();
    variants = std::move(nodes).value();
  }
  auto form = node_member(record, "form");
  if (!form) return std::move(form).take_failure();
  auto terms = node_list_member(record, "terms");
  if (!terms) return std::move(terms).take_failure();
  auto bounded_terms = node_list_member(record, "bounded_terms");
  if (!bounded_terms) return std::move(bounded_terms).take_failure();
  return SolvedForm{std::move(form).value(), std::move(alt), std::move(variants),
                    std::move(terms).value(), std::move(bounded_terms).value()};
}

// Each member name is a target and its value the list of that target's forms, kept in document
// order. An empty array still gives the target an entry, with no forms in it. Should a name occur
// again, the later list replaces the earlier one.
PackResult<TextMap<std::vector<SolvedForm>>> read_forms(const json::Value& forms) {
  TextMap<std::vector<SolvedForm>> by_target;
  by_target.reserve(forms.size());
  for (const json::Member& member : forms.members()) {
    if (!member.value.is_array()) return PackFailure{"bad forms"};
    std::vector<SolvedForm> list;
    list.reserve(member.value.size());
    for (const json::Value& record : member.value.items()) {
      auto form = read_solved_form(record);
      if (!form) return std::move(form).take_failure();
      list.push_back(std::move(form).value());
    }
    by_target.insert_or_assign(member.name, std::move(list));
  }
  return by_target;
}

}  // namespace

PackResult<FormulaSpec> read_relation(const json::Value& item) {
  // Both containers are checked before their contents are read, and "symbols" is dealt with
  // completely before "forms": a record lacking both reports "no symbols", and a bad default is
  // reported ahead of missing forms.
  const json::Value& symbols = item.get("symbols");
  if (!symbols.is_object()) return PackFailure{"no symbols"};
  FormulaSpec spec;
  spec.key = text_member(item, "key");  // named in the messages below

  auto quantities = read_quantities(item, symbols, spec.key);
  if (!quantities) return std::move(quantities).take_failure();
  spec.quantities = std::move(quantities).value();

  const json::Value& forms = item.get("forms");
  if (!forms.is_object()) return PackFailure{"no forms"};
  auto by_target = read_forms(forms);
  if (!by_target) return std::move(by_target).take_failure();
  spec.forms = std::move(by_target).value();

  spec.name = text_member(item, "name");
  spec.equation = text_member(item, "equation");
  spec.lhs = text_member(item, "lhs");
  spec.assumptions = text_list_member(item, "assumptions");
  spec.requires_tags = text_list_member(item, "requires");
  spec.excludes_tags = text_list_member(item, "excludes");
  spec.dimensions_consistent = flag_member(item, "dimensions_consistent", false);
  auto residual_terms = node_list_member(item, "residual_terms");
  if (!residual_terms) return std::move(residual_terms).take_failure();
  spec.residual_terms = std::move(residual_terms).value();
  auto residual_bounded = node_list_member(item, "residual_bounded");
  if (!residual_bounded) return std::move(residual_bounded).take_failure();
  spec.residual_bounded = std::move(residual_bounded).value();
  spec.family = text_member(item, "family");
  spec.examples = text_list_member(item, "examples");
  return spec;
}

}  // namespace ov
