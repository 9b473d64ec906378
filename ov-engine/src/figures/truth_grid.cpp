/*
 * Draws a truth table as SVG appended to the caller's string, either as a grid with one line per
 * assignment or as a Karnaugh map. Both drawings put the heading first, derive the cell size from
 * the room and the number of cells, centre the result across the canvas, and then emit cells row
 * by row. Both index cells by the assignment read as a binary number with the first variable as
 * its highest bit, so the same column data and ringed index serve either one. An absent value is
 * drawn differently from a value of zero.
 */
#include "figures/truth_grid.h"

#include <algorithm>
#include <cmath>

#include "figures/canvas.h"
#include "figures/figure_text.h"
#include "figures/plot_frame.h"

namespace ov::figures {
namespace {

// Writes the lowest `width` bits, highest first, keeping leading zeros: code 2 at width 3 is
// "010". Width 0 gives an empty string.
std::string bit_digits(std::uint64_t code, std::size_t width) {
  std::string digits;
  for (std::size_t i = width; i > 0; --i) digits += ((code >> (i - 1)) & 1) ? '1' : '0';
  return digits;
}

std::string joined(const std::vector<std::string>& names, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t i = from; i < to; ++i) out += (i > from ? " " : "") + names[i];
  return out;
}

std::string value_cell(double x, double y, double w, double h, double tx, double ty, double font, double v) {
  // A value of exactly zero gets its own class, so zeros can be told from other results by their
  // fill.
  return "<rect class=\"" + std::string(v == 0 ? "ovp-b4" : "ovp-b") + "\" x=\"" + fixed1(x) + "\" y=\"" + fixed1(y) +
         "\" width=\"" + fixed1(w) + "\" height=\"" + fixed1(h) + "\"/><text class=\"ovp-bt\" x=\"" + fixed1(tx) +
         "\" y=\"" + fixed1(ty) + "\" text-anchor=\"middle\" font-size=\"" + short_number(font) + "\">" +
         xml_escape(sig4(v)) + "</text>";
}

std::string ring(double x, double y, double w, double h) {
  return "<rect class=\"ovp-k\" x=\"" + fixed1(x) + "\" y=\"" + fixed1(y) + "\" width=\"" + fixed1(w) +
         "\" height=\"" + fixed1(h) + "\"/>";
}

}  // namespace

// Row 6 of three inputs gives 1, 1, 0.
std::vector<int> row_bits(std::size_t n, std::uint64_t row) {
  std::vector<int> bits;
  for (std::size_t i = 0; i < n; ++i) bits.push_back(static_cast<int>((row >> (n - 1 - i)) & 1));
  return bits;
}

void draw_truth_table_grid(std::string& out, const std::vector<std::string>& inputs,
                           const std::vector<TruthColumn>& columns, std::optional<std::uint64_t> ringed,
                           std::string_view heading) {
  draw_heading_line(out, heading);
  const std::size_t n = inputs.size();
  const double c = static_cast<double>(n + columns.size());
  // The shift needs n below 64, and the output doubles with each further input.
  const std::uint64_t rows = std::uint64_t{1} << n;
  // One more than the assignments, for the header row.
  const double R = static_cast<double>(rows + 1);
  // Three inputs make 9 rows; 300 / 9 exceeds the cap, so H is 24 and the 216 units are centred
  // from y0 = 42 + 34 = 76. Four inputs make 17 rows of about 17.6, which fill the height from y0
  // = 34.
  const double H = std::min(300 / R, 24.0);
  const double W = std::min((canvas_width() - 80) / c, 72.0);
  const double y0 = (300 - R * H) * 0.5 + 34;
  const double x0 = (canvas_width() - c * W) * 0.5;
  const double F = std::clamp(0.72 * H, 8.0, 14.0);
  const double B = 0.72 * H;
  // Header names are cut by an estimated 6.8 units a character, not measured: a full column of 72
  // holds 10 characters, and narrow columns still keep 3.
  const double limit = std::floor(W / 6.8);
  const std::size_t keep = limit >= 4 ? static_cast<std::size_t>(limit) : 3;
  const auto header = [&](std::size_t k, const std::string& name) {
    out += "<text class=\"ovp-bt\" x=\"" + fixed1((static_cast<double>(k) + 0.5) * W + x0) + "\" y=\"" +
           fixed1(y0 + B) + "\" text-anchor=\"middle\" font-size=\"" + short_number(F) + "\">" +
           xml_escape(truncate_chars(name, keep)) + "</text>";
  };
  for (std::size_t k = 0; k < n; ++k) header(k, inputs[k]);
  for (std::size_t k = 0; k < columns.size(); ++k) header(n + k, columns[k].name);
  // The output columns start here, and the vertical line divides them from the inputs.
  const double xs = x0 + static_cast<double>(n) * W;
  out += "<line class=\"ovp-g\" x1=\"" + fixed1(xs) + "\" y1=\"" + fixed1(y0) + "\" x2=\"" + fixed1(xs) + "\" y2=\"" +
         fixed1(y0 + R * H) + "\"/><line class=\"ovp-g\" x1=\"" + fixed1(x0) + "\" y1=\"" + fixed1(y0 + H) +
         "\" x2=\"" + fixed1(x0 + c * W) + "\" y2=\"" + fixed1(y0 + H) + "\"/>";
  for (std::uint64_t r = 0; r < rows; ++r) {
    const double yr = static_cast<double>(r + 1) * H + y0;
    const auto bits = row_bits(n, r);
    for (std::size_t j = 0; j < n; ++j) {
      out += "<text class=\"ovp-t\" x=\"" + fixed1((static_cast<double>(j) + 0.5) * W + x0) + "\" y=\"" +
             fixed1(yr + B) + "\" text-anchor=\"middle\" font-size=\"" + short_number(F) + "\">" +
             std::to_string(bits[j]) + "</text>";
    }
    for (std::size_t k = 0; k < columns.size(); ++k) {
      const double xk = static_cast<double>(k) * W + xs;
      const auto& cells = columns[k].cells;
      // This tests whether a value is present, not what it is: a stored 0 is drawn as a value,
      // while an absent cell or a column shorter than the table gets a dash.
      if (r < cells.size() && cells[r]) {
        out += value_cell(xk + 3, yr + 1, W - 6, H - 2, xk + W / 2, yr + B, F, *cells[r]);
      } else {
        out += "<text class=\"ovp-t\" x=\"" + fixed1(xk + W / 2) + "\" y=\"" + fixed1(yr + B) +
               "\" text-anchor=\"middle\" font-size=\"" + short_number(F) + "\">-</text>";
      }
    }
    // Appended after the row's cells, so that the ring is painted over them.
    if (ringed && *ringed == r) out += ring(x0 - 2, yr, c * W + 4, H);
  }
}

void draw_karnaugh_map(std::string& out, const std::vector<std::string>& variables,
                       const std::vector<std::optional<double>>& cells, std::optional<std::uint64_t> ringed,
                       std::string_view heading) {
  draw_heading_line(out, heading);
  const std::size_t n = variables.size();
  // An odd variable goes to the columns: three variables give p = 1 and q = 2, a map of 2 rows by
  // 4 columns. A single variable gives p = 0, one row with an empty label.
  const std::size_t p = n / 2, q = n - p;
  const std::uint64_t row_count = std::uint64_t{1} << p, column_count = std::uint64_t{1} << q;
  const double across = canvas_width() - 140;  // from column 120, 20 short of the canvas's edge
  // Cells are square, so the tightest of the width, the height and the cap of 48 decides. Eight
  // rows allow at most 240 / 8 = 30.
  const double S = std::min({across / static_cast<double>(column_count), 240.0 / static_cast<double>(row_count), 48.0});
  const double F = std::clamp(0.4 * S, 8.0, 14.0);
  const double x0 = (across - static_cast<double>(column_count) * S) * 0.5 + 120;
  out += "<text class=\"ovp-l\" x=\"" + fixed1(static_cast<double>(column_count) * S / 2 + x0) +
         "\" y=\"48\" text-anchor=\"middle\">" + xml_escape(joined(variables, p, n)) + "</text><text class=\"ovp-l\" x=\"" +
         fixed1(x0 - 40) + "\" y=\"68.0\" text-anchor=\"end\">" + xml_escape(joined(variables, 0, p)) + "</text>";
  for (std::uint64_t i = 0; i < column_count; ++i) {
    out += "<text class=\"ovp-lt\" x=\"" + fixed1((static_cast<double>(i) + 0.5) * S + x0) +
           "\" y=\"68.0\" text-anchor=\"middle\">" + bit_digits(i ^ (i >> 1), q) + "</text>";
  }
  for (std::uint64_t r = 0; r < row_count; ++r) {
    const double yr = static_cast<double>(r) * S + 74;
    // Gray order runs 0, 1, 3, 2 for two bits, so neighbouring rows differ in one variable.
    const std::uint64_t gr = r ^ (r >> 1);
    out += "<text class=\"ovp-lt\" x=\"" + fixed1(x0 - 6) + "\" y=\"" + fixed1(yr + S / 2 + 4) +
           "\" text-anchor=\"end\">" + bit_digits(gr, p) + "</text>";
    for (std::uint64_t j = 0; j < column_count; ++j) {
      const double xj = static_cast<double>(j) * S + x0;
      // Turns the place on the map back into a row number of the table. With p = q = 2, row 2 has
      // code 3 and column 3 has code 2, so the cell shown is 3 * 4 + 2 = 14.
      const std::uint64_t index = (gr << q) | (j ^ (j >> 1));
      if (index < cells.size() && cells[index]) {
        out += value_cell(xj, yr, S - 2, S - 2, xj + S / 2 - 1, yr + S / 2 + 0.35 * F, F, *cells[index]);
      } else {
        out += "<rect class=\"ovp-f\" x=\"" + fixed1(xj) + "\" y=\"" + fixed1(yr) + "\" width=\"" + fixed1(S - 2) +
               "\" height=\"" + fixed1(S - 2) + "\"/>";
      }
      // The ringed number is a table row, so it is compared with the decoded index and not with
      // the place on the map. The ring stands 2 units outside the cell's box on each side.
      if (ringed && *ringed == index) out += ring(xj - 2, yr - 2, S + 2, S + 2);
    }
  }
}

}  // namespace ov::figures
