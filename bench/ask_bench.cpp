// The question reader: the documented questions, a few free ones, each question of a
// set on its own (the median over them closes the report), and the question index
// built from the package.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "ask/ask.h"
#include "ask/question_index.h"
#include "lib/model_instance.h"
#include "median_reporter.h"
#include "registrations.h"

namespace {

std::vector<std::string> documented_questions() {
  std::vector<std::string> questions;
  for (const ov::json::Value& form : ef::get_model().package.forms) {
    questions.emplace_back(form.get("q").as_string().value_or(""));
  }
  return questions;
}

void BM_AskDocumentedQuestion(benchmark::State& state) {
  const ov::Model& model = ef::get_model();
  const std::vector<std::string> questions = documented_questions();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ov::ask::ask_question(model, questions[i++ % questions.size()]));
  }
}
BENCHMARK(BM_AskDocumentedQuestion);

// Questions in words that no documented question matches: the readers' road.
void BM_AskFreeQuestion(benchmark::State& state) {
  const ov::Model& model = ef::get_model();
  const std::vector<std::string> questions = {
      "What is the monthly payment on a 30-year mortgage of $250,000 at 6.5%?",
      "How much simple interest do I earn on 1000 at 5% for 3 years?",
      "Find the arithmetic mean return of returns of 5%, 2%, -1% and 4%.",
      "What is the break-even point with fixed costs of 10000, price 50 and unit cost 30?"};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ov::ask::ask_question(model, questions[i++ % questions.size()]));
  }
}
BENCHMARK(BM_AskFreeQuestion);

// The questions of a file named by OV_BENCH_QUESTIONS, one a line (a JSON line's
// "question" member, or the line itself); without it, every example question of the
// package's procedures.
std::vector<std::string> question_set() {
  std::vector<std::string> questions;
  if (const char* path = std::getenv("OV_BENCH_QUESTIONS")) {
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
      if (line.empty()) continue;
      const auto parsed = ov::json::parse(line);
      const auto text = parsed.ok() ? parsed.value().get("question").as_string() : std::nullopt;
      questions.emplace_back(text ? std::string(*text) : line);
    }
  }
  if (questions.empty()) {
    for (const ov::ProcedureSpec& procedure : ef::get_model().package.procedures) {
      questions.insert(questions.end(), procedure.questions.begin(), procedure.questions.end());
    }
  }
  return questions;
}

void BM_AskQuestion(benchmark::State& state, const std::string& question) {
  const ov::Model& model = ef::get_model();
  for (auto _ : state) benchmark::DoNotOptimize(ov::ask::ask_question(model, question));
}

void BM_BuildQuestionIndex(benchmark::State& state) {
  const ov::Model& model = ef::get_model();
  for (auto _ : state) benchmark::DoNotOptimize(ov::ask::build_question_index(model));
}
BENCHMARK(BM_BuildQuestionIndex)->Unit(benchmark::kMillisecond);

void BM_WordSearch(benchmark::State& state) {
  const ov::Model& model = ef::get_model();
  for (auto _ : state) {
    benchmark::DoNotOptimize(ov::ask::search_question_index(model, "black schol", 60));
  }
}
BENCHMARK(BM_WordSearch);

}  // namespace

// One benchmark per question of the set, so that the closing line can give the median
// time of a question, which a few slow ones do not move.
void register_question_benchmarks(MedianReporter& reporter) {
  const std::vector<std::string> questions = question_set();
  for (std::size_t i = 0; i < questions.size(); ++i) {
    benchmark::RegisterBenchmark(("BM_AskQuestion/" + std::to_string(i + 1)).c_str(),
                                 BM_AskQuestion, questions[i])
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(0.05);
  }
  reporter.add_family("BM_AskQuestion/", "questions", "question");
}
