/*
 * Pins the exact wording and markup that figures are built from: escaping, shortening,
 * capitalisation, number formats, field descriptions and the SVG frame. Most tests are tables of
 * input and expected output, compared as whole strings, so a change of one character in a helper
 * shows up here. The frame test differs in that its calls share one growing list of figures, whose
 * length decides each figure's number and whether another is accepted.
 */
#include "figures/figure_text.h"

#include <gtest/gtest.h>

#include "figures/field_text.h"
#include "figures/svg_document.h"

namespace ov::figures {
namespace {

// Five characters are at issue in the first row, and the apostrophe is the one left alone. Text
// that is already escaped is escaped again, so "&lt;" shows literally. Tab, line feed and carriage
// return stay while other control characters vanish, and a stray byte that is not UTF-8 becomes
// U+FFFD. The inputs are std::string because one holds a NUL, which would end a C string early.
TEST(FigureText, XmlEscapeDropsWhatXmlForbids) {
  struct Case {
    std::string in;
    const char* out;
  } cases[] = {
      {"a < b & \"c\" > 'd'", "a &lt; b &amp; &quot;c&quot; &gt; 'd'"},
      {"&lt;", "&amp;lt;"},
      {std::string("tab\tline\ncr\r bell\a nul") + '\0' + "x\x1b", "tab\tline\ncr\r bell nulx"},
      {"\xEF\xBF\xBE\xEF\xBF\xBF", ""},  // U+FFFE, U+FFFF
      {"bad \xC3 byte", "bad \xEF\xBF\xBD byte"},
      {"é ∑", "é ∑"},
  };
  for (const Case& c : cases) EXPECT_EQ(xml_escape(c.in), c.out) << c.in;
}

TEST(FigureText, ShortenAndCut) {
  // The limit includes the dots: 25 letters and "..." make 28. In the next text the cut after 25
  // characters leaves two trailing spaces, which shorten_text removes and truncate_chars keeps. A
  // text of exactly 28 characters passes unchanged.
  EXPECT_EQ(shorten_text("abcdefghijklmnopqrstuvwxy abcd", 28), "abcdefghijklmnopqrstuvwxy...");
  EXPECT_EQ(shorten_text("abcdefghijklmnopqrstuvw   abcdef", 28), "abcdefghijklmnopqrstuvw...");
  EXPECT_EQ(truncate_chars("abcdefghijklmnopqrstuvw   abcdef", 28), "abcdefghijklmnopqrstuvw  ...");
  EXPECT_EQ(shorten_text("abcdefghijklmnopqrstuvwxyz12", 28), "abcdefghijklmnopqrstuvwxyz12");
  // Lengths are counted in characters, not bytes: each é takes two bytes in UTF-8, yet one é and
  // three dots fill a limit of 4.
  EXPECT_EQ(shorten_text("ééééé", 4), "é...");
  // Cutting from the left keeps the end of the text and spends two characters on dots, so a limit
  // of 10 leaves the last 8.
  EXPECT_EQ(truncate_left("abcdefghijkl", 10), "..efghijkl");
  EXPECT_EQ(truncate_left("interest", 6), "..rest");
}

TEST(FigureText, CaseAndWording) {
  struct Case {
    const char* in;
    const char* lower_first;
    const char* stripped;
  } cases[] = {
      {"Payment per period", "payment per period", "Payment per period"},
      {"IRR of the flows", "IRR of the flows", "IRR of the flows"},
      {"X", "X", "X"},
      {"Rate (per year)", "rate (per year)", "Rate"},
      {"Rate (a) and (b)", "rate (a) and (b)", "Rate (a) and"},
      {" (a)", " (a)", ""},
      {"Éclair now", "éclair now", "Éclair now"},
  };
  // A first word in capitals, such as IRR or a lone X, is left as it is. Only a bracketed group at
  // the very end is stripped, so "(a)" survives in the middle of "Rate (a) and (b)".
  for (const Case& c : cases) {
    EXPECT_EQ(lowercase_first_word(c.in), c.lower_first) << c.in;
    EXPECT_EQ(strip_parenthetical(c.in), c.stripped) << c.in;
  }
  // When stripping would leave nothing, the label keeps its original text, unlike
  // strip_parenthetical, which returns an empty string for the same input.
  EXPECT_EQ(label_without_unit(" (a)"), " (a)");
  // One character may become two in upper case, so the result can be longer than the input.
  EXPECT_EQ(capitalize_first("ßa"), "SSa");
  EXPECT_EQ(capitalize_first(""), "");
}

// A text that opens with a symbol keeps its case: only words are capitalised.
TEST(FigureText, CapitalizeFirstLeavesSymbols) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"payment per period", "Payment per period"},
      {"a new loan", "A new loan"},
      {"éclair", "Éclair"},
      {"b = S_xy / S_xx", "b = S_xy / S_xx"},
      {"a = mean y - b mean x", "a = mean y - b mean x"},
      {"mortality_rates, entry 3", "mortality_rates, entry 3"},
      {"x, entry 5", "x, entry 5"},
      {"x", "x"},
      {"d1 of the Black-Scholes formula", "d1 of the Black-Scholes formula"},
      {"sqrt(SSR/(n - 2) / S_xx)", "sqrt(SSR/(n - 2) / S_xx)"},
      {"x^alpha utility", "x^alpha utility"},
  };
  // The letter "a" shows that the first word alone does not decide: it is raised before "new loan"
  // but kept before "= mean y". Underscores, digits, brackets and "^" in the opening word also
  // mark it as a symbol.
  for (const auto& c : cases) EXPECT_EQ(capitalize_first(c.in), c.out) << c.in;
}

TEST(FigureText, ComputedTitle) {
  // A label that brings its own article gets a suffix, since a prefix would give "The computed the
  // spread".
  EXPECT_EQ(computed_title("The spread"), "The spread, as computed");
  EXPECT_EQ(computed_title("Spread"), "The computed spread");
  EXPECT_EQ(computed_title("Net present value"), "The computed net present value");
  EXPECT_EQ(computed_title("NPV"), "The computed NPV");
  // The label is cut to 70 characters, 67 letters and the dots, before the 13 characters of the
  // prefix are added, so the title is 83 long.
  EXPECT_EQ(computed_title(std::string(75, 'a')), "The computed " + std::string(67, 'a') + "...");
}

TEST(FigureText, Numbers) {
  EXPECT_EQ(fixed1(300), "300.0");
  // 127.25 is held exactly in binary, so this is a true tie, and it goes to the even digit 2
  // rather than up to 127.3.
  EXPECT_EQ(fixed1(127.25), "127.2");
  EXPECT_EQ(sig4(1234567), "1.235e+06");
  EXPECT_EQ(sig4(0.00012346), "0.0001235");
  // Four digits would turn this into "1" and the next value into "-1", hiding which side of 1 they
  // lie on, so extra digits are kept near 1. A difference in the last bit of a double still prints
  // as "1".
  EXPECT_EQ(sig4(1.0000007), "1.000001");  // an elasticity just above 1 is not "1"
  EXPECT_EQ(sig4(-0.99996), "-0.99996");
  EXPECT_EQ(sig4(1.0000000000000002), "1");
  EXPECT_EQ(sig4(12345.6), "1.235e+04");
  EXPECT_EQ(short_number(14), "14");
  EXPECT_EQ(short_number(10.8), "10.8");
  // Ten values with four wanted gives a step of 9 / 3 = 3, so the first and last values are both
  // kept.
  EXPECT_EQ(pick_evenly({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 4), (std::vector<double>{0, 3, 6, 9}));
}

json::Value parsed(std::string_view text) { return json::parse(text).value(); }

TEST(FieldText, ValueReaders) {
  EXPECT_EQ(short_value_text(parsed("true")), "yes");
  EXPECT_FALSE(short_value_text(parsed("\"\"")));
  EXPECT_FALSE(short_value_text(parsed(("\"" + std::string(49, 'a') + "\"").c_str())));
  // Zero and minus zero compare equal, so this does not check the sign of the imaginary part. The
  // text form below does matter: a zero imaginary part is dropped, whereas a zero real part is
  // written out.
  EXPECT_EQ(complex_from_json(parsed(R"({"re": 2, "im": -0.0})")), (std::pair{2.0, -0.0}));
  EXPECT_FALSE(complex_from_json(parsed(R"({"re": 1, "im": "2"})")));
  EXPECT_FALSE(complex_from_json(parsed(R"({"re": 1})")));
  EXPECT_FALSE(complex_from_json(parsed("1e999")));
  EXPECT_EQ(complex_text(2, -0.0), "2");
  EXPECT_EQ(complex_text(1.5, -2), "1.5 - 2i");
  EXPECT_EQ(complex_text(0, 0.125), "0 + 0.125i");
  // Rows of unequal length, and a row with no entries, are not matrices.
  EXPECT_FALSE(matrix_rows(parsed("[[1, 2], [3]]")));
  EXPECT_FALSE(matrix_rows(parsed("[[]]")));
  EXPECT_EQ(matrix_rows(parsed("[[1, 2], [3, 4]]"))->size(), 2u);
}

TEST(FieldText, DescribeField) {
  struct Case {
    const char* value;
    const char* unit;
    const char* text;
  } cases[] = {
      {"1234.5678", "USD", "<x = 1235 USD>"},
      {"0.5", "1", "<x = 0.5>"},
      {"[1, 2, 3, 4, 5, 6]", "%", "<x = [1, 2, 3, 4, ...] %>"},
      {"[1, 2]", "", "<x = [1, 2]>"},
      {R"({"re": 1, "im": 2})", "m", "<x = 1 + 2i>"},
      {"\"accept\"", "", "<x = accept>"},
      {"null", "", "none"},
      {"[]", "", "none"},
  };
  for (const Case& c : cases) {
    // The angle brackets keep a real text apart from the word "none" used when no description
    // comes back. A unit of "1" is not printed, a complex value is shown without its unit, and a
    // list of six stops after four entries but still carries its unit.
    const auto text = describe_field(FigureField{"x", c.unit, "", parsed(c.value)});
    EXPECT_EQ(text ? "<" + *text + ">" : "none", c.text) << c.value;
  }
}

TEST(FieldText, Labels) {
  const std::vector<FigureField> fields{{"w", "1", "weights", parsed("[1, 2]")},
                                        {"npv", "USD", "", parsed("3")}};
  // Entry indexes count from 0 in the code and from 1 in the text, so index 1 reads "entry 2" here
  // and "w[2]" below.
  EXPECT_EQ(series_label(fields, {"w", 1}), "Weights, entry 2");
  // Without a meaning the symbol serves as the label, capitalised for a series. A field that is
  // not in the list falls back to its name in the same way, though field_label leaves its case
  // alone.
  EXPECT_EQ(series_label(fields, {"npv", std::nullopt}), "Npv (USD)");
  EXPECT_EQ(series_label(fields, {"gone", std::nullopt}), "Gone");
  EXPECT_EQ(series_name({"w", 1}), "w[2]");
  EXPECT_EQ(field_label(fields, "gone"), "gone");
}

TEST(SvgDocument, StyleSheetAndFrame) {
  // The full markup below embeds the style sheet by reference, so a changed sheet would still
  // match there; its fixed length is the check on the sheet itself.
  EXPECT_EQ(kFigureStyleSheet.size(), 1230u);
  std::vector<Figure> figures;
  // Needed so that the figure examined below is the second: the number in its slug and ids comes
  // from its place in the list.
  assemble_svg(" Your inputs: a = 1.", "loan-payment", figures, DrawnFigure{"first", "", "one."});
  assemble_svg(" Your inputs: a = 1.", "loan-payment", figures,
               DrawnFigure{"A < B & C", "<clipPath id=\"CLIPID\"/><g clip-path=\"url(#CLIPID)\"/>", "two."});
  ASSERT_EQ(figures.size(), 2u);
  const Figure& second = figures[1];
  EXPECT_EQ(second.slug, "loan-payment-live-2");
  EXPECT_EQ(second.title, "A < B & C");
  EXPECT_EQ(second.caption, "two. Your inputs: a = 1.");
  // The title is stored raw but escaped inside the SVG. Each CLIPID in the drawing, in the
  // definition and in the reference alike, becomes the same per-figure id; were only one replaced,
  // the clip would point at nothing.
  EXPECT_EQ(second.svg,
            "<svg class=\"ovp\" viewBox=\"0 0 520 340\" role=\"img\" aria-labelledby=\"ovr-loan-payment-2-t\" "
            "aria-describedby=\"ovr-loan-payment-2-d\" xmlns=\"http://www.w3.org/2000/svg\" "
            "font-family=\"system-ui, sans-serif\" font-size=\"12\" width=\"520\" height=\"340\"><style>" +
                std::string(kFigureStyleSheet) +
                "</style><title id=\"ovr-loan-payment-2-t\">A &lt; B &amp; C</title><desc "
                "id=\"ovr-loan-payment-2-d\">two. Your inputs: a = 1.</desc><clipPath id=\"ovr-loan-payment-2-k\"/>"
                "<g clip-path=\"url(#ovr-loan-payment-2-k)\"/></svg>");
  assemble_svg("", "x", figures, DrawnFigure{"3", "", ""});
  assemble_svg("", "x", figures, DrawnFigure{"4", "", ""});
  // The list already holds four figures, so this one is dropped and "4" stays last. An empty
  // drawing adds nothing either.
  assemble_svg("", "x", figures, DrawnFigure{"5", "", ""});
  assemble_svg("", "x", figures, std::nullopt);
  EXPECT_EQ(figures.size(), 4u);
  EXPECT_EQ(figures.back().title, "4");
}

// A cut never ends inside brackets: the bracketed part goes whole.
TEST(FigureText, ShortenedTextsDropABracketedPartWhole) {
  const struct {
    const char* text;
    std::size_t limit;
    const char* shortened;
  } cases[] = {
      {"Durbin-Watson statistic (about 2: no first-order autocorrelation)", 48, "Durbin-Watson statistic"},
      {"Rate (per year) of the loan, compounded", 12, "Rate..."},
      {"Rate of the loan (per year)", 22, "Rate of the loan"},
      {"(a note) then words that run on", 12, "(a note)..."},
      {"(a note that runs on and on)", 12, "(a note...)"},  // all in brackets: closed after the dots
  };
  // Dots mark lost text outside the brackets: "Rate..." has lost "of the loan", while a text whose
  // closing bracket ends it loses only the note and gets none. In the last row the dots and the
  // added bracket both count, leaving 8 of the 12 characters for text.
  for (const auto& c : cases) EXPECT_EQ(shorten_text(c.text, c.limit), c.shortened) << c.text;
}

// Titles and labels are cut where a reader expects: after a clause that keeps at least half
// of the room, else between words, never after a word that links to what was cut.
TEST(FigureText, ShortenAtWordsCutsBetweenWords) {
  const struct {
    const char* text;
    std::size_t limit;
    const char* shortened;
  } cases[] = {
      {"nominal annual interest rate, the APR, as a decimal (0.06 for 6%)", 52, "nominal annual interest rate, the APR"},
      {"Herfindahl-Hirschman index on the 0 to 10000 scale", 34, "Herfindahl-Hirschman index..."},
      {"Change of the call price per 1 change of the price", 46, "Change of the call price per 1 change..."},
      {"Balance, the amount still owed after those payments", 34, "Balance, the amount still owed..."},
      {"Term in years", 34, "Term in years"},
      {"Durbin-Watson statistic (about 2: no first-order autocorrelation)", 34, "Durbin-Watson statistic"},
  };
  // "nominal annual interest rate, the APR" has 37 characters, over half of 52, so it ends at the
  // comma without dots. "Balance" has 7, under half of 34, so that text is cut between words
  // instead. "on" and "of" are dropped before the dots because they would lead into the missing
  // part.
  for (const auto& c : cases) EXPECT_EQ(shorten_at_words(c.text, c.limit), c.shortened) << c.text;
}

}  // namespace
}  // namespace ov::figures
