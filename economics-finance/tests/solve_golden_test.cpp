// A fixed batch of requests over every capability (worked examples, jittered copies,
// refusals and malformed requests) answers byte for byte as recorded in
// solve_golden/answers.jsonl. Any change of a digit, a message or a member's order in
// an answer is a change of what users are told; regenerate the file only from a build
// whose answers are known right (ov-solve < requests.jsonl > answers.jsonl).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/request.h"
#include "lib/model_instance.h"

namespace ef {
namespace {

std::vector<std::string> lines_of(const std::string& file_name) {
  std::filesystem::path path = std::filesystem::path(OV_SOLVE_GOLDEN_DIR) / file_name;
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(SolveGolden, EveryAnswerAsRecorded) {
  const std::vector<std::string> requests = lines_of("requests.jsonl");
  const std::vector<std::string> answers = lines_of("answers.jsonl");
  ASSERT_GT(requests.size(), 96u * 10);
  ASSERT_EQ(requests.size(), answers.size());
  const ov::Model& model = get_model();
  size_t wrong = 0;
  for (size_t i = 0; i < requests.size() && wrong < 10; ++i) {
    std::string answer = ov::solve_request_text(model, requests[i]);
    if (answer == answers[i]) continue;
    ++wrong;
    ADD_FAILURE() << "line " << i + 1 << ": " << requests[i] << "\n  want " << answers[i]
                  << "\n  got  " << answer;
  }
}

}  // namespace
}  // namespace ef
