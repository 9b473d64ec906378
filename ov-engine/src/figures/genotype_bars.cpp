// The answer for each genotype of each gene of genotype inputs (texts such as AaBb, one
// pair of letters per gene): bars with one gene changed at a time, and a 3 x 3 grid over
// the first gene of two inputs.
#include <algorithm>
#include <cmath>

#include "figures/charts.h"
#include "figures/drawers.h"
#include "figures/field_text.h"
#include "figures/figure_context.h"
#include "figures/figure_text.h"
#include "figures/input_text.h"
#include "unicode/unicode.h"

namespace ov::figures {
namespace {

// Shows how one value of the answer depends on genotypes by solving again with gene pairs
// replaced. Text inputs that split into letter pairs are collected first, and nothing is drawn
// unless at least two exist and all of them list the same genes in the same order. A combination
// equal to the entered one reuses the known answer, so only the others need an evaluation. The
// bars vary each gene of the last input and run first; the grid then varies the first gene of the
// first two inputs if enough of the budget remains.
struct GenotypeInput {
  std::string name;
  std::string text;
  std::vector<std::string> pairs;  // one pair of letters per gene, as entered
};

// ASCII only: the two cases lie 32 apart, so 'A' (65) becomes 'a' (97), and other bytes pass
// unchanged.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// An input counts when its trimmed text has an even length of 2 to 16 bytes and each pair is one
// letter in either case. "AaBb" yields "Aa" and "Bb"; "AaBc" stops at "Bc" and is left out. The
// order of context.inputs is kept, and it decides which inputs the drawer takes as first, second
// and last.
std::vector<GenotypeInput> genotype_inputs(const FigureContext& context) {
  std::vector<GenotypeInput> found;
  for (const GivenInput& given : context.inputs) {
    const FigureInput* input = context.figure_input(given.name);
    if (input == nullptr || input->type != "text") continue;
    const auto value = input_value_text(given.value);
    if (!value) continue;
    const std::string text(unicode::trim_white_space(*value));
    if (text.size() < 2 || text.size() > 16 || text.size() % 2 != 0) continue;
    GenotypeInput genotype{given.name, text, {}};
    bool fits = true;
    for (std::size_t i = 0; i < text.size() && fits; i += 2) {
      // The even length checked above keeps text[i + 1] inside the text.
      fits = is_letter(text[i]) && is_letter(text[i + 1]) && lower(text[i]) == lower(text[i + 1]);
      genotype.pairs.push_back(text.substr(i, 2));
    }
    if (fits) found.push_back(std::move(genotype));
  }
  return found;
}

// One lower-case letter per gene in entered order: "AaBb" gives "ab" but "BbAa" gives "ba", so
// those two do not match.
std::string gene_letters(const GenotypeInput& g) {
  std::string letters;
  for (const std::string& pair : g.pairs) letters += lower(pair[0]);
  return letters;
}

// UU, the mixed genotype (the pair as entered when it is mixed), LL.
std::vector<std::string> genotype_choices(const std::string& pair) {
  const char u = upper(pair[0]), l = lower(pair[0]);
  // An entered "aA" must stay "aA": callers find the entered genotype by comparing strings, and
  // "Aa" would not equal it.
  const std::string mixed = pair[0] == pair[1] ? std::string{u, l} : pair;
  // Braces build two-letter strings; parentheses would take the first letter as a repeat count.
  return {std::string{u, u}, mixed, std::string{l, l}};
}

// Replaces pair k and keeps the rest: "AaBb" with k = 1 and "bb" becomes "Aabb".
std::string with_gene(const GenotypeInput& g, std::size_t k, const std::string& genotype) {
  std::string text;
  for (std::size_t i = 0; i < g.pairs.size(); ++i) text += i == k ? genotype : g.pairs[i];
  return text;
}

}  // namespace

std::vector<std::optional<DrawnFigure>> draw_genotype_bars(EvaluationBudget& budget, const FigureContext& context) {
  std::vector<std::optional<DrawnFigure>> figures;
  if (context.series.empty()) return figures;
  const SeriesRef& followed = context.series.front();
  const std::vector<GenotypeInput> genotypes = genotype_inputs(context);
  if (genotypes.size() < 2) return figures;
  const std::string letters = gene_letters(genotypes.front());
  for (const GenotypeInput& g : genotypes) {
    if (gene_letters(g) != letters) return figures;
  }
  const std::optional<double> base = series_value(context.fields, followed);
  const std::string axis_label = field_axis_label(context.fields, followed.name, followed.index);
  const std::string phrase = label_without_unit(axis_label);
  const std::string followed_name = series_name(followed);
  const std::string base_text = base ? sig4(*base) : std::string();
  // Solves with the changed inputs and reads the same series from the new answer; empty when there
  // is no answer or it lacks that value.
  const auto value_for = [&](const std::vector<GivenInput>& inputs) -> std::optional<double> {
    const auto answer = evaluate_within_budget(budget, inputs);
    return answer ? series_value(build_figure_context(*budget.model, budget.key, *answer), followed) : std::nullopt;
  };

  const GenotypeInput& last = genotypes.back();
  // Each gene has three genotypes and one is the entered one, so it costs two evaluations. "AaBb"
  // needs 4 for the bars AA, Aa, aa, BB, Bb, bb, with indices 1 and 4 highlighted.
  if (remaining_evaluations(budget) >= 2 * last.pairs.size()) {
    std::vector<std::string> labels;
    BarSeries bars;
    std::vector<std::size_t> highlights;
    for (std::size_t k = 0; k < last.pairs.size(); ++k) {
      for (const std::string& g : genotype_choices(last.pairs[k])) {
        labels.push_back(g);
        // Both branches push exactly one value, even an empty one, so values stay aligned with
        // labels.
        if (g == last.pairs[k]) {
          highlights.push_back(labels.size() - 1);
          bars.values.push_back(base);
        } else {
          bars.values.push_back(value_for(inputs_with_text(context.inputs, last.name, with_gene(last, k, g))));
        }
      }
    }
    if (std::count_if(bars.values.begin(), bars.values.end(), [](const auto& v) { return v.has_value(); }) >= 2) {
      DrawnFigure figure;
      figure.body = draw_bar_chart(labels, {bars}, highlights, "Genotype of one gene of " + last.name, axis_label,
                                   context.answer_text);
      figure.title = capitalize_first(shorten_at_words(phrase, 50)) + " for each genotype of each gene of " + last.name;
      figure.caption = "Each bar: " + lowercase_first_word(phrase) + " with one gene of " + last.name +
                       " changed to the genotype under it, every other gene and input as you entered them. "
                       "Highlighted: your " + last.name + " = " + last.text + ", which gives " + followed_name + " = " +
                       base_text + ".";
      figures.push_back(std::move(figure));
    }
  }

  const GenotypeInput& first = genotypes[0];
  const GenotypeInput& second = genotypes[1];
  // Nine cells less the entered one make 8 evaluations. The budget is asked again here because the
  // bars may have used part of it.
  if (remaining_evaluations(budget) >= 8) {
    const auto rows = genotype_choices(first.pairs[0]);
    const auto columns = genotype_choices(second.pairs[0]);
    // A cell whose evaluation gives no finite number stays NaN and is not counted.
    std::vector<std::vector<double>> cells(3, std::vector<double>(3, NAN));
    std::size_t finite = 0;
    for (std::size_t i = 0; i < 3; ++i) {
      for (std::size_t j = 0; j < 3; ++j) {
        std::optional<double> v;
        // Both genes must match; a cell in the entered row but another column is still a new
        // combination.
        if (rows[i] == first.pairs[0] && columns[j] == second.pairs[0]) {
          v = base;
        } else {
          // The inner call changes the first input and the outer call changes the second on top of
          // it, so both changes reach one evaluation.
          v = value_for(inputs_with_text(inputs_with_text(context.inputs, first.name, with_gene(first, 0, rows[i])),
                                         second.name, with_gene(second, 0, columns[j])));
        }
        if (v && std::isfinite(*v)) {
          cells[i][j] = *v;
          ++finite;
        }
      }
    }
    // With fewer than 4 of the 9 cells filled, the grid is left out.
    if (finite >= 4) {
      std::vector<std::string> row_labels, column_labels;
      for (const std::string& r : rows) row_labels.push_back(first.name + " " + r);
      for (const std::string& c : columns) column_labels.push_back(second.name + " " + c);
      DrawnFigure figure;
      figure.body = draw_matrix_cells(cells, row_labels, column_labels, context.answer_text);
      figure.title = capitalize_first(shorten_at_words(phrase, 40)) + " for every genotype of the first gene of " +
                     first.name + " and " + second.name;
      figure.caption = "Each cell: " + lowercase_first_word(phrase) + " with the first gene of " + first.name +
                       " (row) and of " + second.name + " (column) as labelled, every other gene and input as you "
                       "entered them (your " + first.name + " = " + first.text + ", " + second.name + " = " +
                       second.text + "; " + followed_name + " = " + base_text + ").";
      figures.push_back(std::move(figure));
    }
  }
  return figures;
}

}  // namespace ov::figures
