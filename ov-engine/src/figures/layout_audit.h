// Checks a finished figure as its reader sees it, from the SVG text alone: every text lies
// whole inside the 520 x 340 canvas, clear of the others, of every series and of the frame;
// no marked point sits on the frame; no text or caption is cut inside brackets or right
// after a number; axis titles name their quantity in words, and they and the figure's title
// are whole; every point of a series is drawn, inside the frame; no two tick labels of an
// axis read alike; a legend names every kind of shading, cell or bar, whole; the caption
// names every series drawn, and no line guesses at a bend between samples far apart; bars of
// different heights read differently; and across the
// figures of one answer a category keeps its colour. Texts are measured as the rasteriser
// lays them out (text_measure.h). For tests and ov-figures --check.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ov::figures {

// What is wrong with one figure, one line per fault, e.g.
//   text "weights (0.5602, 0.4398)" reaches x 591.9, beyond the canvas
//   texts "semiannual" and "quarterly" touch
//   ovp-c draws 21 points of its path nowhere, the first at 96.0,265.5
//   text "payment = 1199 at annual_rate = 0.06" is crossed by ovp-c
//   text "0.2521" touches the frame
//   the marked point at 504.0,120.3 touches the frame
//   text "Durbin-Watson statistic (about 2" leaves a bracket open
//   text "elasticity = 1.174..." is cut after a number
//   axis title "b = S_xy / S_xx" is a formula
//   axis title "Rate at which both projects'..." is cut short
//   tick label "185.1" repeats on one axis
//   ovp-c runs outside the frame, to 116.4,20.3
//   legend name "inferi..." is cut short
//   ovp-s2 has no legend entry
//   the caption leaves out the drawn series "risk_premium"
//   ovp-c is sampled too coarsely for its bend at 300.0,61.8
//   bars of different heights are labelled alike, "1105"
[[nodiscard]] std::vector<std::string> figure_layout_faults(std::string_view svg);

// The size of the figure's smallest text in canvas units, 0 when it has none: how large the
// figure must be shown for every text to be read.
[[nodiscard]] double least_text_size(std::string_view svg);

// Categories (the names of legend entries) that take two colours across these figures.
[[nodiscard]] std::vector<std::string> category_colour_faults(std::span<const std::string_view> svgs);

}  // namespace ov::figures
