// ov-ask: reads questions in words with the built-in model, for checking the question
// reader and timing many questions in one process.
//
//   ov-ask 'What is the payment on a 200000 loan at 4.5% for 30 years?'
//   ov-ask < questions.txt          one question per line, one outcome per line
//   ov-ask --search 'black scholes' the word search's hits
#include <iostream>
#include <string>
#include <string_view>

#include "ask/ask.h"
#include "json/json.h"
#include "lib/model_instance.h"

int main(int argc, char** argv) {
  const ov::Model& model = ef::get_model();
  if (argc > 2 && std::string_view(argv[1]) == "--search") {
    std::cout << ov::ask::search_question_index(model, argv[2], 60) << '\n';
    return 0;
  }
  if (argc > 1) {
    std::cout << ov::json::write(ov::ask::ask_question(model, argv[1])) << '\n';
    return 0;
  }
  std::ios::sync_with_stdio(false);
  std::string line;
  while (std::getline(std::cin, line)) {
    std::cout << ov::json::write(ov::ask::ask_question(model, line)) << '\n';
  }
  return 0;
}
