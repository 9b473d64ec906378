// The answer over every assignment of true and false to the variables of logic inputs:
// a list of named truth values (assignment mode) or logic formulas (formula mode).
#include <algorithm>
#include <cctype>
#include <cmath>

#include "figures/drawers.h"
#include "figures/field_text.h"
#include "figures/figure_context.h"
#include "figures/figure_text.h"
#include "figures/input_text.h"
#include "figures/truth_grid.h"

namespace ov::figures {
namespace {

// Compared with <=, so four variables still give a table of 16 rows and five give a map of 32
// cells.
constexpr std::size_t kTableVariables = 4;  // more are drawn as a Karnaugh map

struct TextInput {
  std::string name;
  std::string text;
};

// The occurrences hold start and end offsets into `text`, so the two have to stay together; a
// change to `text` makes the offsets point at the wrong characters.
struct FormulaInput {
  std::string name;
  std::string text;
  std::vector<VariableOccurrence> occurrences;
};

// Booleans are tried first and become 1 or 0, so boolean and numeric answers share one cell type.
// Nothing is returned for a value that is neither, which later stands for a cell without an
// answer.
std::optional<double> tabulable(const json::Value& value) {
  if (const auto b = value.as_bool()) return *b ? 1.0 : 0.0;
  return finite_number(value);
}

// Keeps the order of the given inputs, which decides later which assignment list is used and which
// formulas come first. An input that is not declared as text, or whose value has no text form, is
// left out.
std::vector<TextInput> text_inputs(const FigureContext& context) {
  std::vector<TextInput> inputs;
  for (const GivenInput& given : context.inputs) {
    const FigureInput* input = context.figure_input(given.name);
    if (input == nullptr || input->type != "text") continue;
    if (auto text = input_value_text(given.value)) inputs.push_back({given.name, std::move(*text)});
  }
  return inputs;
}

std::string joined(const std::vector<std::string>& items, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) out += (i ? std::string(separator) : "") + items[i];
  return out;
}

// A missing field and a field whose value is no number or boolean look the same to the caller: no
// value.
std::optional<double> field_cell(const std::vector<FigureField>& fields, std::string_view name) {
  const FigureField* field = find_field(fields, name);
  return field ? tabulable(field->value) : std::nullopt;
}

// One run of the model with changed inputs. The answer is turned into a figure context again, so
// the field is found by name just as in the context of the original answer. A run without an
// answer gives an empty cell, not an error, and callers check the remaining budget before a series
// of these.
std::optional<double> evaluate_cell(EvaluationBudget& budget, const std::vector<GivenInput>& inputs,
                                    std::string_view field) {
  const auto answer = evaluate_within_budget(budget, inputs);
  if (!answer) return std::nullopt;
  return field_cell(build_figure_context(*budget.model, budget.key, *answer), field);
}

// A map has room for one value per cell, so beyond four variables only the last column is drawn.
// Callers must pass at least one column and put the one that matters most last.
std::string body_of(const std::vector<std::string>& variables, const std::vector<TruthColumn>& columns,
                    std::optional<std::uint64_t> ringed, const std::string& heading) {
  std::string body;
  if (variables.size() <= kTableVariables) draw_truth_table_grid(body, variables, columns, ringed, heading);
  else draw_karnaugh_map(body, variables, columns.back().cells, ringed, heading);
  return body;
}

// "0"/"1" stay digits; other values become t/f or true/false in the replaced value's case.
std::string truth_word(std::string_view replaced, bool bit) {
  // The new word imitates the old one so that the model reads the changed text as it read the
  // entered one. With bit true, "F" gives "T", "False" gives "True", "FALSE" gives "TRUE" and "0"
  // gives "1".
  if (replaced == "0" || replaced == "1") return bit ? "1" : "0";
  std::string word = replaced.size() == 1 ? (bit ? "t" : "f") : (bit ? "true" : "false");
  const auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
  // An empty value also passes this test, which keeps front() below from being called on an empty
  // view.
  if (std::all_of(replaced.begin(), replaced.end(), upper)) {
    for (char& c : word) c = static_cast<char>(c - 32);
  } else if (upper(replaced.front())) {
    word.front() = static_cast<char>(word.front() - 32);
  }
  return word;
}

// Any other word, "yes" included, counts as false. The cast to unsigned char is needed because
// tolower is undefined for negative char values.
bool is_true_text(std::string_view value) {
  std::string lower(value);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower == "true" || lower == "t" || lower == "1";
}

// Varies one text input that lists values by name and leaves the other inputs as entered. The
// entries must be in text order without overlaps, because the text is rebuilt from left to right.
// Gives nothing when the budget is too small or too few rows have an answer.
std::optional<DrawnFigure> assignment_table(EvaluationBudget& budget, const FigureContext& context,
                                            const TextInput& input, const std::vector<AssignmentEntry>& entries,
                                            const FigureField& field) {
  const std::size_t k = entries.size();
  const std::uint64_t rows = std::uint64_t{1} << k;
  // The entered row costs no evaluation, hence the + 1: three entries make 8 rows but need only 7
  // runs.
  if (remaining_evaluations(budget) + 1 < rows) return std::nullopt;
  std::vector<std::string> variables;
  std::uint64_t entered = 0;
  for (const AssignmentEntry& e : entries) {
    variables.push_back(e.name);
    // The first entry ends up as the highest bit, so p = T, q = F, r = T gives binary 101, row 5.
    // The row numbers used with row_bits and for the ring must follow the same order.
    entered = (entered << 1) | (is_true_text(std::string_view(input.text).substr(e.value_start, e.value_end - e.value_start)) ? 1 : 0);
  }
  TruthColumn column{field.name, {}};
  for (std::uint64_t r = 0; r < rows; ++r) {
    // The answer for this row is already known, so it is taken from the field and no run is spent.
    if (r == entered) {
      column.cells.push_back(tabulable(field.value));
      continue;
    }
    const auto bits = row_bits(k, r);
    std::string text;
    std::size_t copied = 0;
    // Only the values are exchanged; names, separators and spaces between them are copied as
    // entered. `copied` is the end of the last value replaced, so "p=T, q=F" with bits 0 and 1
    // becomes "p=F, q=T".
    for (std::size_t i = 0; i < k; ++i) {
      text += input.text.substr(copied, entries[i].value_start - copied);
      text += truth_word(std::string_view(input.text).substr(entries[i].value_start, entries[i].value_end - entries[i].value_start), bits[i] == 1);
      copied = entries[i].value_end;
    }
    text += input.text.substr(copied);
    column.cells.push_back(evaluate_cell(budget, inputs_with_text(context.inputs, input.name, text), field.name));
  }
  const auto answered = std::count_if(column.cells.begin(), column.cells.end(), [](const auto& c) { return c.has_value(); });
  // The entered row has a value already, so this asks for at least one other row that the model
  // could answer.
  if (answered < 2) return std::nullopt;
  // Rows without an answer are not counted here, though the caption's total still includes them.
  const auto nonzero = std::count_if(column.cells.begin(), column.cells.end(), [](const auto& c) { return c && *c != 0; });
  const bool map = k > kTableVariables;
  const std::string count = std::to_string(rows);
  const auto current = tabulable(field.value);
  DrawnFigure figure;
  figure.body = body_of(variables, {column}, entered, context.answer_text);
  figure.title = "Truth table: " + field.name + " for every value of " + shorten_text(joined(variables, ", "), 40);
  figure.caption = capitalize_first(strip_parenthetical(field_label(context.fields, field.name))) + " for each of the " +
                   count + " assignments of 0 and 1 to " + joined(variables, ", ") +
                   (map ? " (cells ordered as a Karnaugh map)" : "") + ", each computed with that assignment as " +
                   input.name + " and your other inputs as entered; " + std::to_string(nonzero) + " of " + count +
                   " give a nonzero value. " + (map ? "Ringed cell" : "Ringed row") + ": your " + input.name + " (" +
                   shorten_text(input.text, 40) + ") gives " + field.name + " = " + (current ? sig4(*current) : "") + ".";
  return figure;
}

// Writes the row's values into the formula, each occurrence of a variable getting the same bit.
// `bits` runs parallel to `variables`; with p = 1 and q = 0, "p & (q | p)" becomes "1 & (0 | 1)".
// The offsets refer to the original text, so the result is built separately rather than edited in
// place.
std::string substitute_variables(const FormulaInput& formula, const std::vector<std::string>& variables,
                                 const std::vector<int>& bits, const std::string& true_text,
                                 const std::string& false_text) {
  std::string text;
  std::size_t copied = 0;
  for (const VariableOccurrence& o : formula.occurrences) {
    text += formula.text.substr(copied, o.start - copied);
    const auto at = std::find(variables.begin(), variables.end(), o.name);
    const bool bit = at != variables.end() && bits[static_cast<std::size_t>(at - variables.begin())] == 1;
    text += bit ? true_text : false_text;
    copied = o.end;
  }
  return text + formula.text.substr(copied);
}

// Works on its own copy of the inputs, so the caller's list keeps the formulas as entered.
std::vector<GivenInput> with_all_formulas(std::vector<GivenInput> inputs, const std::vector<FormulaInput>& formulas,
                                          const std::string& text) {
  for (const FormulaInput& f : formulas) inputs = inputs_with_text(inputs, f.name, text);
  return inputs;
}

// The first field whose object names variables only, each with a truth value.
std::optional<std::pair<std::string, std::uint64_t>> ringed_row(const FigureContext& context,
                                                                const std::vector<std::string>& variables) {
  for (const FigureField& field : context.fields) {
    // An object may name fewer variables than there are; the ones it leaves out keep bit 0 and so
    // count as false.
    if (!field.value.is_object() || field.value.size() < 1 || field.value.size() > variables.size()) continue;
    bool fits = true;
    std::uint64_t row = 0;
    for (const json::Member& m : field.value.members()) {
      const auto at = std::find(variables.begin(), variables.end(), m.name);
      const auto value = tabulable(m.value);
      if (at == variables.end() || !value) {
        fits = false;
        break;
      }
      // The first variable is the highest bit, as in assignment_table: for p, q, r an object with
      // p and r true gives 4 + 1 = row 5.
      if (*value != 0) row |= std::uint64_t{1} << (variables.size() - 1 - static_cast<std::size_t>(at - variables.begin()));
    }
    if (fits) return std::pair{field.name, row};
  }
  return std::nullopt;
}

// Formulas cannot be evaluated here, so their values are read off the model's boolean answer. All
// formulas are first set to a constant true, giving a reference answer. If making one formula
// false changes that answer, the formula's value in a row follows from whether the answer still
// equals the reference. The formulas' joint answer gets its own column at the end.
std::optional<DrawnFigure> formula_table(EvaluationBudget& budget, const FigureContext& context,
                                         const std::vector<TextInput>& texts) {
  const FigureField* answer_field = nullptr;
  for (const FigureField& field : context.fields) {
    if (!field.value.is_bool()) continue;
    // The primary field wins wherever it stands; otherwise the first boolean field is used.
    if (field.name == context.primary) {
      answer_field = &field;
      break;
    }
    if (answer_field == nullptr) answer_field = &field;
  }
  if (answer_field == nullptr) return std::nullopt;
  std::vector<FormulaInput> formulas;
  for (const TextInput& t : texts) {
    // At most three formulas are varied; further text inputs stay as entered in each run.
    if (formulas.size() == 3) break;
    if (auto formula = read_logic_formula(t.text)) formulas.push_back({t.name, t.text, std::move(formula->occurrences)});
  }
  if (formulas.empty()) return std::nullopt;
  std::vector<std::string> variables;
  for (const FormulaInput& f : formulas) {
    for (const VariableOccurrence& o : f.occurrences) variables.push_back(o.name);
  }
  // unique removes only neighbouring duplicates, so the sort must come first. It also fixes the
  // bit order: the alphabetically first variable is the highest bit.
  std::sort(variables.begin(), variables.end());
  variables.erase(std::unique(variables.begin(), variables.end()), variables.end());
  const std::size_t n = variables.size();
  if (n > 6) return std::nullopt;
  const std::uint64_t rows = std::uint64_t{1} << n;
  // Room for the first probe and one run per row: three variables ask for 9.
  if (remaining_evaluations(budget) < rows + 1) return std::nullopt;

  const std::string& name = answer_field->name;
  // The model may accept only one spelling of constants, so digits are tried before words. The
  // spelling that gets an answer is used in all later substitutions; when neither does, there is
  // no table.
  std::string true_text = "1", false_text = "0";
  auto probe = evaluate_cell(budget, with_all_formulas(context.inputs, formulas, "1"), name);
  if (!probe) {
    true_text = "true";
    false_text = "false";
    probe = evaluate_cell(budget, with_all_formulas(context.inputs, formulas, "true"), name);
  }
  if (!probe) return std::nullopt;
  const std::vector<GivenInput> base = with_all_formulas(context.inputs, formulas, true_text);

  std::vector<TruthColumn> columns;
  std::size_t dependent = 0;
  for (const FormulaInput& f : formulas) {
    const std::uint64_t left = remaining_evaluations(budget);
    // With three variables the first formula needs 17 runs left: one test with false, 8 for its
    // column and 8 kept for the answer column. Each column already made raises the demand by 8
    // more. The check for zero keeps the unsigned subtraction from wrapping. A formula skipped
    // here still takes part in the answer column.
    if ((dependent + 2) * rows > (left > 0 ? left - 1 : 0)) continue;
    const auto cell = evaluate_cell(budget, inputs_with_text(base, f.name, false_text), name);
    // When the answer does not react to this formula alone, its value cannot be told from the
    // answer and it gets no column.
    if (!cell || *cell == *probe) continue;
    ++dependent;
    TruthColumn column{f.name, {}};
    for (std::uint64_t r = 0; r < rows; ++r) {
      const auto value = evaluate_cell(
          budget, inputs_with_text(base, f.name, substitute_variables(f, variables, row_bits(n, r), true_text, false_text)), name);
      // Not the answer itself but the formula's value: an answer equal to the reference means the
      // formula acted as true in this row.
      column.cells.push_back(value ? std::optional<double>(*value == *probe ? 1.0 : 0.0) : std::nullopt);
    }
    columns.push_back(std::move(column));
  }
  // A lone formula with a column of its own already shows what the answer depends on. In all other
  // cases the answer column is added, so `columns` is not empty when back() is called below.
  const bool answer_column = !(formulas.size() == 1 && columns.size() == 1);
  if (answer_column) {
    TruthColumn column{name, {}};
    for (std::uint64_t r = 0; r < rows; ++r) {
      std::vector<GivenInput> inputs = context.inputs;
      // Unlike the columns above, all formulas take this row's values at once.
      for (const FormulaInput& f : formulas) {
        inputs = inputs_with_text(inputs, f.name, substitute_variables(f, variables, row_bits(n, r), true_text, false_text));
      }
      column.cells.push_back(evaluate_cell(budget, inputs, name));
    }
    columns.push_back(std::move(column));
  }
  const bool any_two = std::any_of(columns.begin(), columns.end(), [](const TruthColumn& c) {
    return std::count_if(c.cells.begin(), c.cells.end(), [](const auto& v) { return v.has_value(); }) >= 2;
  });
  if (!any_two) return std::nullopt;

  const auto ringed = ringed_row(context, variables);
  std::vector<std::string> formula_names;
  for (const FormulaInput& f : formulas) formula_names.push_back(f.name);
  std::vector<std::string> formula_columns;
  for (const TruthColumn& c : columns) {
    if (c.name != name) formula_columns.push_back(c.name);
  }
  const auto& last = columns.back().cells;
  const auto ones = std::count_if(last.begin(), last.end(), [](const auto& v) { return v && *v != 0; });
  const std::string count = std::to_string(rows);
  DrawnFigure figure;
  figure.body = body_of(variables, columns, ringed ? std::optional(ringed->second) : std::nullopt, context.answer_text);
  figure.title = "Truth table of " + shorten_text(joined(formula_names, " and "), 30) + " over " +
                 shorten_text(joined(variables, ", "), 30);
  std::string caption = "Every assignment of true (1) and false (0) to " + joined(variables, ", ") + " (" + count + " " +
                        (n <= kTableVariables ? "rows" : "cells, ordered as a Karnaugh map") +
                        "), each computed with the variables of " + joined(formula_names, " and ") +
                        " replaced by those values. ";
  if (formula_columns.size() == 1 && columns.back().name != name) {
    caption += "Column " + formula_columns.front() + ": the formula's value in that row; " + std::to_string(ones) + " of " +
               count + " rows make it true.";
  } else {
    // The map shows the last column only, so formula columns are mentioned just for a table.
    if (!formula_columns.empty() && n <= kTableVariables) {
      caption += "Columns " + joined(formula_columns, ", ") + ": each formula's value in that row; ";
    }
    caption += "column " + name + " (" + lowercase_first_word(field_label(context.fields, name)) +
               "): the answer for that row's values alone; " + std::to_string(ones) + " of " + count + " rows give true.";
  }
  if (ringed) {
    std::vector<std::string> assignments;
    // Turns the row back into values by name; variables the answer did not mention show as 0.
    const auto bits = row_bits(n, ringed->second);
    for (std::size_t i = 0; i < n; ++i) assignments.push_back(variables[i] + " = " + std::to_string(bits[i]));
    caption += " Ringed: " + ringed->first + " (" + joined(assignments, ", ") + ").";
  }
  figure.caption = std::move(caption);
  return figure;
}

}  // namespace

// Formula mode also needs a tabulable field here, although it then picks a boolean one for itself.
// The first text that reads as an assignment list settles the mode: if its table cannot be made,
// formulas are not tried.
std::optional<DrawnFigure> draw_truth_table(EvaluationBudget& budget, const FigureContext& context) {
  const std::vector<TextInput> texts = text_inputs(context);
  const FigureField* field = nullptr;
  for (const FigureField& f : context.fields) {
    if (!tabulable(f.value)) continue;
    if (f.name == context.primary) {
      field = &f;
      break;
    }
    if (field == nullptr) field = &f;
  }
  if (field == nullptr) return std::nullopt;
  for (const TextInput& t : texts) {
    if (const auto entries = read_assignment_list(t.text)) return assignment_table(budget, context, t, *entries, *field);
  }
  return formula_table(budget, context, texts);
}

}  // namespace ov::figures
