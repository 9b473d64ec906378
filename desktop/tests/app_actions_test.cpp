#include "app/app_actions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_update.h"
#include "app/launch_actions.h"
#include "app/reading_shown.h"
#include "search/question_adapter.h"

namespace orvane {
namespace {

constexpr std::string_view kModel = "economics_finance";

// An App whose workers, textures and question reader are recorded instead of run.
struct Harness {
  App app;
  std::vector<ComputeRequest> computes;
  std::vector<FigureRedraw> redraws;  // the redraws started
  std::vector<std::string> questions;
  AskResult answer = AskMessage{};

  Harness() {
    app.services.start_compute = [this](ComputeRequest request) {
      computes.push_back(std::move(request));
      return true;
    };
    app.services.start_redraw = [this](FigureRedraw redraw) {
      redraws.push_back(std::move(redraw));
      return true;
    };
    app.services.upload = [](std::vector<RenderedFigure> figures) {
      std::vector<FigureTexture> textures;
      for (RenderedFigure& figure : figures) textures.push_back({nullptr, std::move(figure)});
      return textures;
    };
    app.services.ask = [this](std::string_view question) {
      questions.emplace_back(question);
      return answer;
    };
  }

  CapabilityPage& page() { return std::get<CapabilityPage>(app.page); }

  // Asks a question that the reader reads as `reading`.
  void ask(QuestionReading reading) {
    answer = std::move(reading);
    app.question = "a question";
    route_question(app);
  }
  // The latest computation's result, taken by the page.
  void finish_computing() {
    post_result(app.generation);
    apply_results(app);
  }

  void post_result(std::uint64_t generation, std::vector<RenderedFigure> figures = {}, bool dark = true,
                   std::string outcome = "SOLVED") {
    ComputedResult result;
    result.outcome.outcome = outcome;
    result.outcome.solved = outcome == "SOLVED";
    result.outcome.request_json = "{\"g\":" + std::to_string(generation) + "}";
    result.figures = std::move(figures);
    result.generation = generation;
    result.look.dark = dark;
    app.result_tx.send(std::move(result));
  }
  void post_figures(std::uint64_t generation, std::vector<RenderedFigure> figures, bool dark, float scale = 2.0f,
                    double canvas_width = 520) {
    app.result_tx.send(FiguresOnly{std::move(figures), generation, {dark, scale, canvas_width}});
  }
};

std::vector<RenderedFigure> one_figure(std::string slug = "curve") {
  RenderedFigure figure;
  figure.slug = std::move(slug);
  figure.title = "A curve";
  return {figure};
}

SearchHit hit(std::string key) {
  SearchHit h;
  h.key = std::move(key);
  h.name = h.key;
  h.model_id = kModel;
  return h;
}

TEST(OpenCapability, OpensPrefilledAndComputesWithANewGeneration) {
  Harness h;
  h.app.dark = false;
  ASSERT_TRUE(open_capability(h.app, kModel, "loan_payment", true));
  CapabilityPage& page = h.page();
  EXPECT_EQ(page.title, "Loan payment (amortizing loan)");
  EXPECT_EQ(page.topic, "Loans and annuities");
  EXPECT_TRUE(page.busy);
  EXPECT_FALSE(page.textures_look.dark);
  ASSERT_NE(page.cap_data, nullptr);
  ASSERT_EQ(h.computes.size(), 1u);
  EXPECT_EQ(h.computes[0].generation, h.app.generation);
  EXPECT_EQ(h.computes[0].inputs.key, "loan_payment");
  EXPECT_FALSE(h.computes[0].look.dark);
  EXPECT_EQ(h.app.reveal_capability, (CapabilityRef{kModel, "loan_payment"}));
  EXPECT_TRUE(h.app.scroll_to_top);

  // The worker has its own copy: later edits stay on the page.
  page.inputs.fields[0].value = "5";
  EXPECT_NE(h.computes[0].inputs.fields[0].value, "5");
}

TEST(OpenCapability, UnknownModelOrKeyLeavesThePage) {
  Harness h;
  ASSERT_TRUE(open_capability(h.app, kModel, "simple_interest", false));
  const std::uint64_t generation = h.app.generation;
  for (auto [model, key] : {std::pair{"Economics_Finance", "loan_payment"}, std::pair{"other_model", "npv"},
                            std::pair{"economics_finance", "no_such_capability"}}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(open_capability(h.app, model, key, true));
    EXPECT_EQ(h.page().key, "simple_interest");
    EXPECT_EQ(h.app.generation, generation);
  }
  EXPECT_TRUE(h.computes.empty());
}

TEST(ApplyResults, OnlyTheLatestComputationCompletesThePage) {
  Harness h;
  open_capability(h.app, kModel, "loan_payment", true);
  launch_compute(h.app);  // Compute pressed again before the first result
  ASSERT_EQ(h.computes.size(), 2u);
  const std::uint64_t first = h.computes[0].generation, second = h.computes[1].generation;
  EXPECT_EQ(second, first + 1);

  h.post_result(first);
  apply_results(h.app);
  EXPECT_TRUE(h.page().busy);
  EXPECT_FALSE(h.page().outcome);
  EXPECT_FALSE(h.page().reveal_outcome);

  h.post_result(second, one_figure());
  apply_results(h.app);
  EXPECT_FALSE(h.page().busy);
  ASSERT_TRUE(h.page().outcome);
  EXPECT_TRUE(h.page().reveal_outcome);  // the answer is brought into view when drawn
  EXPECT_TRUE(h.page().outcome->request_json.empty());
  EXPECT_EQ(h.page().request_text, "{\"g\":" + std::to_string(second) + "}");
  EXPECT_EQ(h.page().figure_textures.size(), 1u);
}

TEST(ApplyResults, MessagesOfOneFrameAreAllAppliedInOrder) {
  Harness h;
  open_capability(h.app, kModel, "loan_payment", true);
  const std::uint64_t g = h.app.generation;
  h.post_result(g, one_figure("first"));
  h.post_figures(g, one_figure("second"), true);
  apply_results(h.app);
  ASSERT_EQ(h.page().figure_textures.size(), 1u);
  EXPECT_EQ(h.page().figure_textures[0].figure.slug, "second");
  EXPECT_TRUE(h.page().outcome);
}

// The reason a paste was refused stays under its field while computing still fails, and
// goes once a computation with what the field holds succeeds.
TEST(ApplyResults, ARefusedPastesReasonGoesWithASuccessfulComputation) {
  Harness h;
  open_capability(h.app, kModel, "npv", false);
  h.page().refused_paste = std::pair{std::string("cash_flows"), std::string("a reason")};
  launch_compute(h.app);
  h.post_result(h.app.generation, {}, true, "INVALID_INPUT");
  apply_results(h.app);
  ASSERT_TRUE(h.page().outcome);
  EXPECT_TRUE(h.page().refused_paste);
  launch_compute(h.app);
  h.finish_computing();
  ASSERT_TRUE(h.page().outcome && h.page().outcome->solved);
  EXPECT_FALSE(h.page().refused_paste);
}

TEST(ApplyResults, ResultsForAPageThatWasLeftAreDropped) {
  Harness h;
  open_capability(h.app, kModel, "loan_payment", true);
  const std::uint64_t g = h.app.generation;
  go_home(h.app);
  h.post_result(g);
  apply_results(h.app);
  EXPECT_TRUE(std::holds_alternative<HomePage>(h.app.page));

  // Opened again from the topic list: the old result stays dropped.
  h.post_result(g);
  open_capability(h.app, kModel, "loan_payment", true);
  apply_results(h.app);
  EXPECT_FALSE(h.page().outcome);
  EXPECT_TRUE(h.page().busy);
}

TEST(ApplyResults, APageOpenedWithoutComputingIgnoresTheResultOfThePageItReplaced) {
  Harness h;
  open_capability(h.app, kModel, "loan_payment", true);
  const std::uint64_t g = h.app.generation;
  // A question opens simple_interest and waits for an input: nothing is computed.
  QuestionReading reading;
  reading.hit = hit("simple_interest");
  reading.needs = {"rate"};
  h.answer = reading;
  h.app.question = "simple interest on 1000";
  route_question(h.app);
  ASSERT_EQ(h.page().key, "simple_interest");
  EXPECT_EQ(h.computes.size(), 1u);

  h.post_result(g);
  apply_results(h.app);
  EXPECT_FALSE(h.page().outcome);
}

TEST(ApplyResults, FiguresOnlyReplaceFiguresAndTheirTheme) {
  Harness h;
  open_capability(h.app, kModel, "loan_payment", true);
  const std::uint64_t g = h.app.generation;
  h.post_result(g, one_figure("old"), true);
  apply_results(h.app);
  launch_compute(h.app);
  h.post_figures(h.app.generation, one_figure("new"), true);
  h.page().reveal_outcome = false;
  apply_results(h.app);
  EXPECT_EQ(h.page().figure_textures[0].figure.slug, "new");
  EXPECT_TRUE(h.page().busy);  // only the full result clears it
  EXPECT_TRUE(h.page().outcome);
  EXPECT_FALSE(h.page().reveal_outcome);  // new figures move nothing
}

TEST(ThemeSwitch, RerendersOnlyFiguresDrawnInTheOtherTheme) {
  Harness h;
  switch_theme(h.app);  // Home: nothing to draw again
  EXPECT_TRUE(h.redraws.empty());
  h.app.dark = true;

  open_capability(h.app, kModel, "loan_payment", true);
  switch_theme(h.app);  // no figures yet
  EXPECT_TRUE(h.redraws.empty());
  h.app.dark = true;
  h.post_result(h.app.generation, one_figure(), true);
  apply_results(h.app);

  switch_theme(h.app);
  ASSERT_EQ(h.redraws.size(), 1u);
  EXPECT_FALSE(h.redraws[0].look.dark);
  EXPECT_EQ(h.redraws[0].generation, h.app.generation);
  switch_theme(h.app);  // back before the re-render arrived: figures match the theme again
  EXPECT_EQ(h.redraws.size(), 1u);
}

TEST(ThemeSwitch, FiguresArrivingInTheThemeNoLongerUsedAreDrawnOnceMore) {
  Harness h;
  open_capability(h.app, kModel, "loan_payment", true);  // started in the dark theme
  switch_theme(h.app);                                    // light before the result came
  h.post_result(h.app.generation, one_figure(), true);
  apply_results(h.app);
  EXPECT_TRUE(h.page().textures_look.dark);
  ASSERT_EQ(h.redraws.size(), 1u);
  EXPECT_FALSE(h.redraws[0].look.dark);

  // The re-rendered figures match the theme: no further re-render.
  h.post_figures(h.app.generation, std::move(h.redraws[0].figures), false);
  apply_results(h.app);
  EXPECT_FALSE(h.page().textures_look.dark);
  EXPECT_EQ(h.redraws.size(), 1u);

  // A result without figures starts none either.
  launch_compute(h.app);
  h.app.dark = true;
  h.post_result(h.app.generation, {}, false);
  apply_results(h.app);
  EXPECT_EQ(h.redraws.size(), 1u);
}

// Figures are drawn at the size they are shown: when the window or the layout shows them at
// another size, they are drawn again at that size, one re-render at a time.
TEST(FigureSize, FiguresShownAtAnotherSizeAreDrawnAgainAtThatSize) {
  Harness h;
  open_capability(h.app, kModel, "loan_payment", true);
  h.app.figure_scale = 0.85f;  // a 760 x 520 window shows a figure 440 pixels wide
  EXPECT_FLOAT_EQ(h.computes.back().look.scale, 2.0f);  // launched before it was shown
  h.post_result(h.app.generation, one_figure(), true);
  apply_results(h.app);
  ASSERT_EQ(h.redraws.size(), 1u);
  EXPECT_FLOAT_EQ(h.redraws[0].look.scale, 0.85f);
  EXPECT_TRUE(h.redraws[0].look.dark);

  h.app.figure_scale = 1.6f;  // the window grew while the re-render was on its way
  apply_results(h.app);
  EXPECT_EQ(h.redraws.size(), 1u);
  h.post_figures(h.app.generation, std::move(h.redraws[0].figures), true, 0.85f);
  apply_results(h.app);
  ASSERT_EQ(h.redraws.size(), 2u);
  EXPECT_FLOAT_EQ(h.redraws[1].look.scale, 1.6f);

  // Once drawn at about the size shown, they stay.
  h.post_figures(h.app.generation, std::move(h.redraws[1].figures), true, 1.6f);
  h.app.figure_scale = 1.5f;
  apply_results(h.app);
  EXPECT_EQ(h.redraws.size(), 2u);
  EXPECT_FLOAT_EQ(h.page().textures_look.scale, 1.6f);

  // The next computation draws its figures at the size last shown.
  launch_compute(h.app);
  EXPECT_FLOAT_EQ(h.computes.back().look.scale, 1.5f);

  // A narrower card asks for the figures on a narrower canvas: planned again, from the
  // page's request.
  h.app.figure_scale = 2.0f;  // as the result's figures were drawn
  h.post_result(h.app.generation, one_figure(), true);
  apply_results(h.app);
  const std::size_t before = h.redraws.size();
  h.app.figure_canvas_width = 360;
  apply_results(h.app);
  ASSERT_EQ(h.redraws.size(), before + 1);
  EXPECT_EQ(h.redraws.back().look.canvas_width, 360);
  EXPECT_EQ(h.redraws.back().request_text, h.page().request_text.value_or("?"));
  EXPECT_NE(h.redraws.back().get_model, nullptr);
}

TEST(RouteQuestion, BlankQuestionsChangeNothing) {
  Harness h;
  h.app.question = " \t\u3000 ";
  route_question(h.app);
  EXPECT_TRUE(h.questions.empty());
  EXPECT_FALSE(h.app.ask_message);
  EXPECT_TRUE(std::holds_alternative<HomePage>(h.app.page));
}

TEST(RouteQuestion, AnUnreadQuestionKeepsItsMessageAndThePage) {
  Harness h;
  h.app.reading = QuestionReading{};
  h.answer = AskMessage{"No model reads this question.", {hit("loan_payment")}};
  h.app.question = "  what is love  ";
  route_question(h.app);
  ASSERT_EQ(h.questions.size(), 1u);
  EXPECT_EQ(h.questions[0], "what is love");
  EXPECT_EQ(h.app.question, "  what is love  ");
  EXPECT_FALSE(h.app.reading);
  ASSERT_TRUE(h.app.ask_message);
  EXPECT_EQ(h.app.ask_message->suggestions.size(), 1u);
  EXPECT_TRUE(std::holds_alternative<HomePage>(h.app.page));
}

TEST(GoHome, ForgetsTheReadingButKeepsTheUnreadQuestionsMessage) {
  Harness h;
  open_capability(h.app, kModel, "loan_payment", true);
  h.app.reading = QuestionReading{};
  h.app.ask_message = AskMessage{"not read", {}};
  go_home(h.app);
  EXPECT_TRUE(std::holds_alternative<HomePage>(h.app.page));
  EXPECT_FALSE(h.app.reading);
  EXPECT_TRUE(h.app.ask_message);
}

TEST(ReopenCapability, OwnReadingFillsReadValuesAndFocusesWhatIsNeeded) {
  Harness h;
  QuestionReading reading;
  reading.hit = hit("simple_interest");
  reading.values = {{"principal", "2500", ""}};
  reading.needs = {"rate"};
  h.answer = reading;
  h.app.question = "simple interest on 2500";
  route_question(h.app);
  const CapabilityPage& page = h.page();
  EXPECT_EQ(page.inputs.fields[0].value, "2500");
  for (std::size_t i = 1; i < page.inputs.fields.size(); ++i) EXPECT_EQ(page.inputs.fields[i].value, "");
  EXPECT_EQ(h.app.focus_input, "rate");
  EXPECT_TRUE(h.computes.empty());
  EXPECT_EQ(h.app.question_target, (CapabilityRef{kModel, "simple_interest"}));
  EXPECT_TRUE(page.filled_from_question);
}

TEST(ReopenCapability, AnsweredOwnReadingComputesEvenWithEmptyInputs) {
  Harness h;
  QuestionReading reading;
  reading.hit = hit("simple_interest");
  reading.answered = true;
  h.answer = reading;
  h.app.question = "simple interest";
  route_question(h.app);
  EXPECT_EQ(h.computes.size(), 1u);
  EXPECT_FALSE(h.app.focus_input);
}

// Another reading opens with the values the reader found for that capability: computed when
// they are complete, else shown in the form with what is missing focused. A worked example
// is never computed under the user's question (a mortgage question's "Sinking fund payment"
// showed the sinking fund's example answer, 1846.27).
TEST(ReopenCapability, AnotherReadingTakesItsOwnValuesAndComputesOnlyWhenComplete) {
  Harness h;
  QuestionReading reading;
  reading.hit = hit("loan_payment");
  reading.values = {{"principal", "250000", ""}, {"years", "30", ""}};
  reading.alternatives = {hit("sinking_fund"), hit("simple_interest"), hit("present_value")};
  reading.alternative_readings = {{"sinking_fund", {{"periods", "30", ""}}, false},
                                  {"simple_interest", {{"principal", "250000", ""}, {"rate", "0.05", ""},
                                                       {"years", "30", ""}}, true}};
  h.app.reading = reading;

  reopen_capability(h.app, kModel, "sinking_fund");
  EXPECT_TRUE(h.computes.empty());
  EXPECT_EQ(h.app.focus_input, "future_value");
  for (const InputField& field : h.page().inputs.fields) {
    EXPECT_EQ(field.value, field.name == "periods" ? "30" : "") << field.name;
  }

  h.app.focus_input.reset();
  reopen_capability(h.app, kModel, "simple_interest");
  ASSERT_EQ(h.computes.size(), 1u);
  EXPECT_EQ(h.computes[0].inputs.fields[0].value, "250000");
  EXPECT_FALSE(h.app.focus_input);

  // Not read as this capability at all: an empty form, its first required input focused.
  reopen_capability(h.app, kModel, "present_value");
  EXPECT_EQ(h.computes.size(), 1u);
  EXPECT_EQ(h.app.focus_input, "future_value");
  for (const InputField& field : h.page().inputs.fields) EXPECT_EQ(field.value, "") << field.name;
}

TEST(ReopenCapability, AnUnknownCapabilityLeavesTheOpenPageAlone) {
  Harness h;
  open_capability(h.app, kModel, "loan_payment", false);
  h.page().inputs.fields[0].value = "123";
  QuestionReading reading;
  reading.hit = hit("loan_payment");
  reading.answered = true;
  h.app.reading = reading;
  reopen_capability(h.app, kModel, "no_such_capability");
  EXPECT_EQ(h.page().key, "loan_payment");
  EXPECT_EQ(h.page().inputs.fields[0].value, "123");
  EXPECT_TRUE(h.computes.empty());
  EXPECT_FALSE(h.app.question_target);
}

// The reading of a question stands under the answer computed from it and on the form of a
// reading that was not complete, and only on the page of the capability it was read as:
// neither once the user computes again or resets the form, nor on another reading's page.
TEST(ReadingShown, OnlyWhereThePageHoldsWhatTheQuestionGave) {
  Harness h;
  QuestionReading solved;
  solved.hit = hit("loan_payment");
  solved.answered = true;
  h.ask(solved);
  EXPECT_EQ(reading_place(h.app, h.page()), ReadingPlace::none);  // computing: no answer yet
  h.finish_computing();
  EXPECT_EQ(reading_place(h.app, h.page()), ReadingPlace::answer);
  launch_compute(h.app);  // the user's Compute, whatever the fields hold now
  h.finish_computing();
  EXPECT_EQ(reading_place(h.app, h.page()), ReadingPlace::none);

  QuestionReading incomplete;
  incomplete.hit = hit("loan_payment");
  incomplete.values = {{"principal", "250000", ""}};
  incomplete.needs = {"annual_rate"};
  incomplete.alternatives = {hit("sinking_fund")};
  h.ask(incomplete);
  EXPECT_EQ(reading_place(h.app, h.page()), ReadingPlace::form);
  launch_compute(h.app);  // completed by the user: the form still shows what was read
  h.finish_computing();
  EXPECT_EQ(reading_place(h.app, h.page()), ReadingPlace::form);
  h.page().filled_from_question = false;  // Reset
  EXPECT_EQ(reading_place(h.app, h.page()), ReadingPlace::none);

  reopen_capability(h.app, kModel, "sinking_fund");
  EXPECT_EQ(reading_place(h.app, h.page()), ReadingPlace::none);
  open_capability(h.app, kModel, "loan_payment", true);  // the same capability, not from the question
  EXPECT_EQ(reading_place(h.app, h.page()), ReadingPlace::none);
}

TEST(ReadingShown, EachValueBesideItsWordsAndTheDefaultsInTheirInputsWords) {
  QuestionReading reading;
  reading.hit = hit("loan_payment");
  reading.values = {{"principal", "250000", "", "", "$250,000"},
                    {"annual_rate", "0.06", "", "", "6% a year"},
                    {"years", "30", "", "", "30"},
                    {"rate", "0.005", "", "6% a year over 12 periods a year", "6%"},
                    {"mass", "12", "kg", "", ""}};
  reading.defaults = {{"payments_per_year", "12: not stated"}, {"no_such_input", "1: not stated"}};
  const std::optional<CapabilityInputs> inputs = capability_input_fields("loan_payment");
  ASSERT_TRUE(inputs);
  const ReadingShown shown = reading_shown(reading, *inputs);
  std::vector<std::string> lines;
  for (const ReadingLine& line : shown.values) lines.push_back(line.text());
  EXPECT_EQ(lines, (std::vector<std::string>{"principal: $250,000 \u2192 250000",
                                             "annual_rate: 6% a year \u2192 0.06", "years: 30",
                                             "rate: 6% \u2192 0.005 (6% a year over 12 periods a year)",
                                             "mass = 12 kg"}));
  EXPECT_EQ(shown.defaults, "payments per year 12: not stated; no_such_input 1: not stated");
  EXPECT_EQ(reading_shown(QuestionReading{}, *inputs).defaults, "");
}

// Through the engine's reader: the card shows the question's own words, and the words that
// set an input without a number, beside what they were read as.
TEST(ReadingShown, TheQuestionsOwnWordsThroughTheReader) {
  AskResult result = ask_in_words("What monthly payment repays a 250k mortgage at 6.5 percent over 25 years?");
  const QuestionReading* reading = std::get_if<QuestionReading>(&result);
  ASSERT_NE(reading, nullptr);
  const std::optional<CapabilityInputs> inputs = capability_input_fields("loan_payment");
  ASSERT_TRUE(inputs);
  std::vector<std::string> lines;
  for (const ReadingLine& line : reading_shown(*reading, *inputs).values) lines.push_back(line.text());
  EXPECT_EQ(lines, (std::vector<std::string>{"principal: 250k \u2192 250000", "annual_rate: 6.5 percent \u2192 0.065",
                                             "years: 25 years \u2192 25", "payments_per_year: monthly \u2192 12"}));
}

TEST(GlobalKeys, EnterComputesOnlyOnACapabilityPageWithoutFocus) {
  struct Case {
    const char* what;
    bool on_capability;
    bool ctrl_enter;
    int enter;
    bool focused;
    std::size_t computes;
  };
  const Case cases[] = {
      {"Ctrl+Enter at home", false, true, 0, false, 0},
      {"Ctrl+Enter in a field", true, true, 0, true, 1},
      {"Enter in a field", true, false, 1, true, 0},
      {"Enter with nothing focused", true, false, 2, false, 1},
      {"Enter at home", false, false, 1, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    if (c.on_capability) open_capability(h.app, kModel, "loan_payment", false);
    FrameInput keys;
    keys.ctrl_enter = c.ctrl_enter;
    keys.enter_presses = c.enter;
    handle_global_keys(h.app, keys, c.focused);
    EXPECT_EQ(h.computes.size(), c.computes);
  }
  Harness h;
  FrameInput keys;
  keys.ctrl_k = true;
  handle_global_keys(h.app, keys, true);
  EXPECT_TRUE(h.app.focus_search);
}

// Enter on a button the focus ring focuses presses the button, and does not compute; Ctrl+L
// asks for the question box with its text selected, and ends the button's focus.
TEST(GlobalKeys, EnterOnAFocusedButtonPressesItAndCtrlLAsksForTheQuestionBox) {
  Harness h;
  open_capability(h.app, kModel, "loan_payment", false);
  h.app.focus_ring.add({7, false});
  h.app.focus_ring.start_frame(0, {false});
  ASSERT_TRUE(h.app.focus_ring.button_focused(7));
  FrameInput enter;
  enter.enter_presses = 1;
  handle_global_keys(h.app, enter, false);
  EXPECT_TRUE(h.computes.empty());
  FrameInput ctrl_l;
  ctrl_l.ctrl_l = true;
  handle_global_keys(h.app, ctrl_l, false);
  EXPECT_EQ(h.app.focus_question, OnTakingKeys::SelectAll);
  EXPECT_FALSE(h.app.focus_ring.has_button_focus());
}

TEST(LaunchOptions, OpenNamesThisModelAndACapability) {
  struct Case {
    const char* open;
    const char* page;  // "home", "model" or the capability key
    const char* notice = nullptr;
  };
  const Case cases[] = {
      {"economics_finance/loan_payment", "loan_payment"},
      {"economics_finance", "model"},
      {"economics_finance/", "model"},
      {"economics_finance/loan_payment/x", "home",
       "--open economics_finance/loan_payment/x: the model has no capability \"loan_payment/x\", so the "
       "overview is shown."},
      {"economics_finance/loan_paymant", "home",
       "--open economics_finance/loan_paymant: the model has no capability \"loan_paymant\", so the overview "
       "is shown."},
      {"other_model/loan_payment", "home",
       "--open other_model/loan_payment: there is no model \"other_model\" here (this one is "
       "economics_finance), so the overview is shown."},
      {"Economics_finance/loan_payment", "home",
       "--open Economics_finance/loan_payment: there is no model \"Economics_finance\" here (this one is "
       "economics_finance), so the overview is shown."},
      {"", "home", "--open : there is no model \"\" here (this one is economics_finance), so the overview is shown."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.open);
    Harness h;
    apply_launch_options(h.app, {c.open, std::nullopt, std::nullopt});
    std::string shown = std::holds_alternative<HomePage>(h.app.page)    ? "home"
                        : std::holds_alternative<ModelPage>(h.app.page) ? "model"
                                                                         : h.page().key;
    EXPECT_EQ(shown, c.page);
    EXPECT_EQ(h.computes.size(), shown == "loan_payment" ? 1u : 0u);
    EXPECT_EQ(h.app.notice, c.notice ? std::optional<std::string>(c.notice) : std::nullopt);
  }
  // The notice stays on the overview until another page opens.
  Harness h;
  apply_launch_options(h.app, {"economics_finance/nothing", std::nullopt, std::nullopt});
  ASSERT_TRUE(h.app.notice);
  open_capability(h.app, kModel, "npv", false);
  EXPECT_FALSE(h.app.notice);
}

TEST(LaunchOptions, AskWinsOverOpen) {
  Harness h;
  apply_launch_options(h.app, {"economics_finance/loan_payment", std::nullopt, "how much interest"});
  EXPECT_EQ(h.app.question, "how much interest");
  EXPECT_EQ(h.questions.size(), 1u);
  EXPECT_TRUE(std::holds_alternative<HomePage>(h.app.page));

  Harness empty;
  apply_launch_options(empty.app, {std::nullopt, std::nullopt, ""});
  EXPECT_TRUE(empty.questions.empty());
}

TEST(LaunchOptions, ThemeNamesDarkOrLightExactly) {
  EXPECT_TRUE(launch_theme_is_dark("dark", false));
  EXPECT_FALSE(launch_theme_is_dark("light", true));
  EXPECT_TRUE(launch_theme_is_dark("Dark", true));
  EXPECT_FALSE(launch_theme_is_dark("Dark", false));
  EXPECT_TRUE(launch_theme_is_dark(std::nullopt, true));
}

TEST(ResetToExample, RestoresValuesUnitsAndTarget) {
  Harness h;
  open_capability(h.app, kModel, "loan_payment", false);
  CapabilityInputs& inputs = h.page().inputs;
  const std::string example = inputs.fields[0].value;
  inputs.fields[0].value = "1";
  inputs.fields[0].unit = "kg";
  inputs.target = "principal";
  reset_to_example(inputs);
  EXPECT_EQ(inputs.fields[0].value, example);
  EXPECT_EQ(inputs.fields[0].unit, inputs.fields[0].example_unit);
  EXPECT_EQ(inputs.target, inputs.initial_target);
}

}  // namespace
}  // namespace orvane
